#include "services/zip_archive.h"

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
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Could not open '%1' in the ZIP archive").arg(name));
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 read = file.read(chunk, sizeof chunk);
        if (read < 0)
            throw StateError(QStringLiteral("Could not read '%1' in the ZIP archive").arg(name));
        if (read == 0)
            break;
        if (bytes.size() + read > limit)
            throw StateError(
                QStringLiteral("'%1' in the ZIP archive is larger than %2").arg(name, mebibytes(limit)));
        bytes.append(chunk, static_cast<qsizetype>(read));
    }
    file.close();
    if (file.getZipError() != UNZ_OK)
        throw StateError(QStringLiteral("'%1' in the ZIP archive is damaged").arg(name));
    return bytes;
}

// An archive of nothing but its end record: valid, but QuaZip will not open it.
bool isEmptyArchive(const QByteArray& archive)
{
    static const QByteArray endRecord("PK\x05\x06", 4);
    return archive.size() >= 22 && archive.startsWith(endRecord) && archive[8] == 0 && archive[9] == 0 &&
           archive[10] == 0 && archive[11] == 0;
}

} // namespace

QList<Entry> readEntries(const QByteArray& archive, bool (*accept)(const QString& name), qint64 entryLimit,
                         qint64 totalLimit)
{
    if (isEmptyArchive(archive))
        return {};
    QBuffer buffer;
    buffer.setData(archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        throw StateError(QStringLiteral("The file is not a readable ZIP archive"));

    QList<Entry> entries;
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw StateError(QStringLiteral("The ZIP archive's directory is damaged"));
        if (info.name.endsWith(QLatin1Char('/')) || !accept(info.name))
            continue;
        const qint64 declared = static_cast<qint64>(info.uncompressedSize);
        if (declared > entryLimit)
            throw StateError(QStringLiteral("'%1' in the ZIP archive is larger than %2")
                                 .arg(info.name, mebibytes(entryLimit)));
        if (total + declared > totalLimit)
            throw StateError(QStringLiteral("The ZIP archive's entries are larger than %1 together")
                                 .arg(mebibytes(totalLimit)));
        QByteArray bytes = readCurrentEntry(zip, info.name, std::min(entryLimit, totalLimit - total));
        total += bytes.size();
        entries.push_back({info.name, std::move(bytes)});
    }
    if (zip.getZipError() != UNZ_OK)
        throw StateError(QStringLiteral("The ZIP archive is damaged"));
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
            throw StateError(QStringLiteral("Could not create the ZIP archive"));
        for (const Entry& entry : entries) {
            QuaZipNewInfo info(entry.name);
            info.dateTime = modified;
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ||
                file.write(entry.bytes) != entry.bytes.size()) {
                throw StateError(QStringLiteral("Could not add '%1' to the ZIP archive").arg(entry.name));
            }
            file.close();
            if (file.getZipError() != ZIP_OK)
                throw StateError(QStringLiteral("Could not add '%1' to the ZIP archive").arg(entry.name));
        }
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            throw StateError(QStringLiteral("Could not finish the ZIP archive"));
    }
    return buffer.data();
}

} // namespace zip_archive
