#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// A batch (or its undo) of the real program, killed part way with its whole process group (the
// program and its ExifTool, as a power cut would), then answered as a user would: recovery must
// list exactly the photos that were touched, and undo must bring every one back (names and
// tags), none lost, none doubled. Shared by the command-line tests (a few seeded points) and the
// stress program bench/batch_kill_stress (many).
struct KillRun {
    QStringList failures; // empty when everything held
    int touched = 0;      // photos (shots) the killed run had touched
    int checked = 0;      // files (photos, RAWs, sidecars) back as they were after the undo
    bool finishedFirst = false; // the run ended on its own before the kill came
};

class BatchKillScenario {
public:
    // `program`: the quillmar-metadata executable; `folder`: an empty folder for the home and photos.
    BatchKillScenario(QString program, QString folder);

    // Shoots every third photo as RAW+JPEG ("photo_03.NEF" beside "photo_03.jpg"), every sixth with
    // its sidecar already there ("photo_06.xmp"), copied from `rawFixtures`; all files are given to
    // the batch. A RAW without a sidecar gets one made by the batch: after the undo it may stay,
    // under its first name.
    void shootRawUnits(QString rawFixtures);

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
    // Files the batch made (a RAW's sidecar) that a check allows beside the photos.
    bool isMadeSidecar(const QString& name, const QMap<QString, QString>& before) const;
    // The photos (shots) the touched files belong to.
    static int shotsOf(const QSet<QString>& names);
    // Runs `undo`, then compares every photo with `before`: names, tags, nothing more or less.
    KillRun checkedAfterUndo(const QMap<QString, QString>& before, KillRun outcome) const;
    KillRun checkedAgainst(const QMap<QString, QString>& before, KillRun outcome) const;
    QString photos() const;
    QString home() const;

    QString program_;
    QString folder_;
    QString rawFixtures_; // empty: JPEG photos only
};
