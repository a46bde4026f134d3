#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A batch (or its undo) of the real program, killed part way with its whole process group (the
// program and its ExifTool, as a power cut would), then answered as a user would: recovery must
// list exactly the photos that were touched, and undo must bring every one back (names and
// tags), none lost, none doubled. Shared by the command-line tests (a few seeded points) and the
// stress program bench/batch_kill_stress (many).
struct KillRun {
    QStringList failures; // empty when everything held
    int touched = 0;      // photos the killed run had touched
    int checked = 0;      // photos compared after the undo
    bool finishedFirst = false; // the run ended on its own before the kill came
};

class BatchKillScenario {
public:
    // `program`: the quillmar-metadata executable; `folder`: an empty folder for the home and photos.
    BatchKillScenario(QString program, QString folder);

    // Kills `apply` on `photoCount` photos once it reports photo `killAt`, `delayMs` later.
    KillRun killBatch(int photoCount, int killAt, int delayMs);
    // Applies to `photoCount` photos, then kills `undo` once it reports photo `killAt`.
    KillRun killUndo(int photoCount, int killAt, int delayMs);

private:
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Result run(const QStringList& arguments) const;
    // Starts the program and kills its process group after progress line "<label> <killAt>/".
    // False when it could not be killed there; `finishedFirst` when it had ended by itself.
    bool runAndKill(const QStringList& arguments, const QString& label, int killAt, int delayMs,
                    QString& failure, bool& finishedFirst) const;
    void preparePhotos(int photoCount);
    // Runs `undo`, then compares every photo with `before`: names, tags, nothing more or less.
    KillRun checkedAfterUndo(const QMap<QString, QString>& before, KillRun outcome) const;
    KillRun checkedAgainst(const QMap<QString, QString>& before, KillRun outcome) const;
    QString photos() const;
    QString home() const;

    QString program_;
    QString folder_;
};
