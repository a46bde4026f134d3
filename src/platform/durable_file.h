#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files whose contents must survive a crash or a power cut once written: each write is followed
// by a flush to the disk itself (fsync on POSIX, FlushFileBuffers on Windows), and a file that was
// created or renamed is only safe once its folder is flushed too.

// Flushes a folder's entries (new, removed and renamed names) to disk. Gives the failure's text,
// or none. A no-op on systems whose folders cannot be flushed (Windows flushes them with the file).
std::optional<QString> syncFolder(const QString& folder);

// A file that only grows, flushed on request. Lines appended between two syncs reach the disk
// together: one flush for a whole group of records.
class AppendOnlyFile {
public:
    AppendOnlyFile() = default;
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;
    AppendOnlyFile(AppendOnlyFile&& other) noexcept;
    AppendOnlyFile& operator=(AppendOnlyFile&& other) noexcept;

    // Creates the file, which must not exist yet, and flushes its folder. Fails with a
    // PlatformError.
    static AppendOnlyFile create(const QString& path);
    // Opens an existing file to add to its end. Fails with a PlatformError.
    static AppendOnlyFile openExisting(const QString& path);

    bool isOpen() const { return handle_ >= 0; }
    const QString& path() const { return path_; }

    // Writes the bytes at the end and flushes them to disk. Fails with a PlatformError.
    void appendAndSync(const QByteArray& bytes);
    void close();

private:
    AppendOnlyFile(QString path, int handle) : path_(std::move(path)), handle_(handle) {}

    QString path_;
    int handle_ = -1;
};

// Replaces the file at `path` with `bytes` only once they are complete and on disk (written to a
// new file beside it, flushed, renamed over it, then the folder flushed). Fails with a
// PlatformError.
void replaceFileDurably(const QString& path, const QByteArray& bytes);
