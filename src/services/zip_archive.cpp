/*
 * Reads and writes ZIP archives through QuaZip and reports what goes wrong as a StateFailure with
 * an error code. Reading is one walk in forEachEntry: an entry passes the name filter, then the
 * checks on its declared method and sizes, and is inflated under a byte cap before the visitor
 * gets it. readEntries runs that walk over a memory buffer and collects the results, while
 * writeEntries builds an archive in a buffer and returns its bytes once it is closed.
 */
#include "services/zip_archive.h"

#include "utils/app_failure.h"
#include "utils/errors.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace zip_archive {

namespace {

QString mebibytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MiB");
}

// Inflates the current entry, refusing to go past limit bytes whatever the archive declares.
QByteArray readCurrentEntry(QuaZip& zip, const QString& name, qint64 limit)
{
    // This opens whichever entry zip stands on, so the caller must have moved there first.
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        throw StateFailure({.code = ErrorCode::zipEntryNotOpened, .arguments = {name}});
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 read = file.read(chunk, sizeof chunk);
        if (read < 0)
            throw StateFailure({.code = ErrorCode::zipEntryNotRead, .arguments = {name}});
        if (read == 0)
            break;
        // Checked before the append, so the result never exceeds the limit. With a limit of
        // 100000, a first chunk of 65536 fits, but a second of 34465 would make 100001 and is
        // refused.
        if (bytes.size() + read > limit)
            throw StateFailure({.code = ErrorCode::zipEntryTooLarge, .arguments = {name, mebibytes(limit)}});
        bytes.append(chunk, static_cast<qsizetype>(read));
    }
    file.close();
    // The checksum is compared when a fully read entry is closed, so damage that still inflates
    // shows up only here.
    if (file.getZipError() != UNZ_OK)
        throw StateFailure({.code = ErrorCode::zipEntryDamaged, .arguments = {name}});
    return bytes;
}

// An archive of nothing but its end record: valid, but QuaZip will not open it.
bool isEmptyArchive(QIODevice& archive)
{
    static const QByteArray endRecord("PK\x05\x06", 4);
    if (archive.size() < 22 || !archive.seek(0))
        return false;
    const QByteArray head = archive.peek(22);
    // Bytes 8 to 11 hold the two entry counts, for this disk and for the whole archive. Both must
    // be zero; an archive comment after the 22 bytes does not matter.
    return head.size() == 22 && head.startsWith(endRecord) && head[8] == 0 && head[9] == 0 && head[10] == 0 &&
           head[11] == 0;
}

// The compression methods the reader accepts: the program's own export writes Deflate only.
bool isReadableMethod(int method)
{
    return method == 0 || method == Z_DEFLATED;
}

} // namespace

// Entries are visited as the walk goes, so a failure at a later one leaves the earlier ones
// already handed over. A caller that needs all or nothing must hold its results back until this
// returns.
void forEachEntry(QIODevice& archive, bool (*accept)(const QString& name),
                  const std::function<void(Entry entry)>& visit, qint64 entryLimit, qint64 totalLimit)
{
    if (isEmptyArchive(archive))
        return;
    QuaZip zip(&archive);
    if (!zip.open(QuaZip::mdUnzip))
        throw StateFailure({.code = ErrorCode::zipNotReadable, .arguments = {}});

    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw StateFailure({.code = ErrorCode::zipDirectoryDamaged, .arguments = {}});
        // Entries passed over here skip the method and size checks and do not count towards the
        // total.
        if (info.name.endsWith(QLatin1Char('/')) || !accept(info.name))
            continue;
        // Decided from the central directory, before any of the entry's data is read: the
        // system library can spin for ever on a damaged stream of another method (bzip2).
        if (!isReadableMethod(info.method))
            throw StateFailure({.code = ErrorCode::zipEntryMethodUnsupported,
                                .arguments = {info.name, QString::number(info.method)}});
        const qint64 declared = static_cast<qint64>(info.uncompressedSize);
        if (declared > entryLimit)
            throw StateFailure({.code = ErrorCode::zipEntryTooLarge, .arguments = {info.name, mebibytes(entryLimit)}});
        if (total + declared > totalLimit)
            throw StateFailure({.code = ErrorCode::zipEntriesTooLarge, .arguments = {mebibytes(totalLimit)}});
        // The smaller bound wins: with the default limits and 230 MiB already read, this entry may
        // inflate to 26 MiB at most.
        QByteArray bytes = readCurrentEntry(zip, info.name, std::min(entryLimit, totalLimit - total));
        total += bytes.size();
        visit({info.name, std::move(bytes)});
    }
    // The loop ends both after the last entry and on a failed move; only the error code tells them
    // apart.
    if (zip.getZipError() != UNZ_OK)
        throw StateFailure({.code = ErrorCode::zipDamaged, .arguments = {}});
}

QList<Entry> readEntries(const QByteArray& archive, bool (*accept)(const QString& name), qint64 entryLimit,
                         qint64 totalLimit)
{
    QBuffer buffer;
    buffer.setData(archive);
    if (!buffer.open(QIODevice::ReadOnly))
        throw StateFailure({.code = ErrorCode::zipNotReadable, .arguments = {}});
    QList<Entry> entries;
    forEachEntry(
        buffer, accept, [&](Entry entry) { entries.push_back(std::move(entry)); }, entryLimit, totalLimit);
    return entries;
}

QByteArray writeEntries(const QList<Entry>& entries, const QDateTime& modified)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            throw StateFailure({.code = ErrorCode::zipNotCreated, .arguments = {}});
        for (const Entry& entry : entries) {
            QuaZipNewInfo info(entry.name);
            info.dateTime = modified;
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ||
                file.write(entry.bytes) != entry.bytes.size()) {
                throw StateFailure({.code = ErrorCode::zipEntryNotAdded, .arguments = {entry.name}});
            }
            file.close();
            if (file.getZipError() != ZIP_OK)
                throw StateFailure({.code = ErrorCode::zipEntryNotAdded, .arguments = {entry.name}});
        }
        // Closing writes the central directory, without which the buffer would not be a readable
        // archive.
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            throw StateFailure({.code = ErrorCode::zipNotFinished, .arguments = {}});
    }
    return buffer.data();
}

} // namespace zip_archive
