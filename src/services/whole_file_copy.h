#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// A file's bytes, as far as telling a faithful copy from a damaged one needs.
struct FileFingerprint {
    qint64 size = 0;
    QByteArray sha256Hex;
    bool operator==(const FileFingerprint&) const = default;
};

// Streams the file at `from` into a new file at `to`, which must not exist yet (nothing is ever
// written over), and flushes it. Gives the size and SHA-256 of the bytes copied. Fails with a
// PlatformError; a partly written copy is removed.
FileFingerprint copyFileExclusively(const QString& from, const QString& to);

// How putting a file back from its copy went.
struct PutBackOutcome {
    enum class Status { restored, copyDamaged, failed };
    // The batch's file, left under a hidden name beside the photo when it could not be deleted or
    // renamed back: its name and the system's reason.
    struct LeftAside {
        QString fileName;
        QString reason;
    };
    Status status = Status::failed;
    std::optional<QString> text; // why it failed, in the system's words
    std::optional<LeftAside> leftAside;
};

// Puts the bytes of `copyPath` back at `originalPath` in place of the file at `currentPath` (the
// same path, or the one the file was renamed to), without ever writing over a file: the copy is
// checked against `expected` while it streams into a new hidden file beside the original, the
// current file is renamed out of the way, the new file renamed to the original path, and only
// then the current file deleted. On any failure everything is left as it was.
PutBackOutcome putBackFromCopy(const QString& copyPath, const FileFingerprint& expected,
                               const QString& currentPath, const QString& originalPath);
