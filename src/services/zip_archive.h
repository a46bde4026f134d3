#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// ZIP reading and writing in memory, for the import and export of library items.
namespace zip_archive {

// Largest uncompressed size of one entry that an import reads, and of all of them together.
// An archive beyond either is refused, so a small file cannot inflate into gigabytes.
inline constexpr qint64 maxEntryBytes = 64LL * 1024 * 1024;
inline constexpr qint64 maxTotalBytes = 256LL * 1024 * 1024;

struct Entry {
    QString name; // folder levels separated by "/"
    QByteArray bytes;
};

// The uncompressed bytes of every file entry (not folder entries) whose name the filter accepts,
// in the archive's order. Nothing is written to disk. Fails with a StateError when the bytes
// are no readable archive, an entry is damaged, or the size bounds above would be passed
// (checked on the sizes the archive declares and again on the bytes actually inflated).
QList<Entry> readEntries(const QByteArray& archive, bool (*accept)(const QString& name),
                         qint64 entryLimit = maxEntryBytes, qint64 totalLimit = maxTotalBytes);

// An archive holding the entries in order, Deflate-compressed, each with the given time as its
// modification time. Fails with a StateError.
QByteArray writeEntries(const QList<Entry>& entries, const QDateTime& modified);

} // namespace zip_archive
