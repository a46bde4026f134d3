#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>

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

// Hands the uncompressed bytes of every file entry (not folder entries) whose name the filter
// accepts to visit, in the archive's order, one entry at a time: only one is in memory at once.
// The archive is read from the device, open for reading (a file need not be read whole). Nothing is written to
// disk. Fails with a StateError when the device holds no readable archive, an accepted entry is
// damaged or compressed with a method other than stored or Deflate (the only ones the program
// writes, and the only ones whose reading is well tested), or the size bounds would be passed
// (checked on the sizes the archive declares and again on the bytes actually inflated).
void forEachEntry(QIODevice& archive, bool (*accept)(const QString& name),
                  const std::function<void(Entry entry)>& visit, qint64 entryLimit = maxEntryBytes,
                  qint64 totalLimit = maxTotalBytes);
// All of them at once, from bytes in memory.
QList<Entry> readEntries(const QByteArray& archive, bool (*accept)(const QString& name),
                         qint64 entryLimit = maxEntryBytes, qint64 totalLimit = maxTotalBytes);

// An archive holding the entries in order, Deflate-compressed, each with the given time as its
// modification time. Fails with a StateError.
QByteArray writeEntries(const QList<Entry>& entries, const QDateTime& modified);

} // namespace zip_archive
