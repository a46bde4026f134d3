#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// Runs the real quillmar-metadata executable the way a script would: no display at all (no
// DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM) and a home folder of its own, so documents,
// settings and the unpack folder all live in a temporary folder.
struct ProgramResult {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

class ProgramSandbox {
public:
    ProgramSandbox();

    QString home() const { return dir_.path() + QStringLiteral("/home"); }
    QString documents() const { return home() + QStringLiteral("/Documents"); }
    // A folder for the photos of a test.
    QString photos() const { return dir_.path() + QStringLiteral("/photos"); }
    QString undoLogPath() const { return documents() + QStringLiteral("/apply_logs/last_apply.json"); }

    // Library items, written where the program's library looks for them.
    void addTemplate(const QString& fileBase, const QByteArray& json);
    void addRule(const QString& fileBase, const QByteArray& json);
    // The program's preferences file (the settings the window keeps).
    void writePreferences(const QByteArray& json);

    // PATH for the program; empty keeps the test's own.
    void setPath(const QString& path) { path_ = path; }
    // The language the program is to speak (LANGUAGE); empty keeps the test's own.
    void setLanguage(const QString& language) { language_ = language; }

    ProgramResult run(const QStringList& arguments, const QString& workingDirectory = QString()) const;
    // The same program started and handed over running.
    std::unique_ptr<QProcess> start(const QStringList& arguments) const;
    // The same run inside a pseudo-terminal (through `script`), so that standard error is a
    // terminal; standard output and standard error arrive together in standardOutput.
    ProgramResult runOnTerminal(const QStringList& arguments) const;

    static QString program();

private:
    QTemporaryDir dir_;
    QString path_;
    QString language_;
};
