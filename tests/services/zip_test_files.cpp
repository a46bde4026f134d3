/*
 * Builds ZIP archives in memory, reads them back, and makes archives whose headers contradict
 * their data. Well-formed archives are compressed by QuaZip itself. For a false size the data is
 * deflated with zlib first and handed over raw, while a false method is patched into the finished
 * bytes.
 */
#include "zip_test_files.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <stdexcept>

namespace zip_test_files {

QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries, int level)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            throw std::runtime_error("cannot create test archive");
        for (const auto& [name, bytes] : entries) {
            QuaZipFile file(&zip);
            // The checksum argument is 0 because QuaZip computes it itself unless the entry is
            // written raw.
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, level == 0 ? 0 : Z_DEFLATED, level))
                throw std::runtime_error("cannot add test entry");
            // A folder entry stays empty, whatever bytes its pair holds.
            if (!name.endsWith('/'))
                file.write(bytes);
            file.close();
        }
        // Closing writes the central directory; the buffer is a complete archive only after this.
        zip.close();
    }
    return buffer.data();
}

QByteArray makeLyingZip(const QString& name, const QByteArray& bytes, qint64 declaredSize)
{
    // Raw deflate data of the real bytes.
    z_stream stream{};
    // Window bits of -15 give a bare deflate stream without zlib header and trailer, the form a
    // ZIP entry holds.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the upper limit of the output, so one deflate call with Z_FINISH is enough;
    // the array is then cut to total_out.
    QByteArray compressed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))),
                          '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    deflate(&stream, Z_FINISH);
    compressed.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    // ZIP checksums cover the uncompressed bytes, which a raw writer never sees.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        zip.open(QuaZip::mdCreate);
        QuaZipNewInfo info(name);
        // In raw mode this number goes into the header unchecked.
        info.uncompressedSize = static_cast<qulonglong>(declaredSize);
        QuaZipFile file(&zip);
        // The final true selects raw mode: the bytes are written as they are, not deflated again.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, static_cast<quint32>(crc), Z_DEFLATED,
                       Z_BEST_SPEED, true))
            throw std::runtime_error("cannot add raw test entry");
        file.write(compressed);
        file.close();
        zip.close();
    }
    return buffer.data();
}

QByteArray withMethod(QByteArray archive, quint16 method)
{
    const auto patch = [&](const QByteArray& signature, qsizetype methodOffset) {
        for (qsizetype at = archive.indexOf(signature); at >= 0; at = archive.indexOf(signature, at + 4)) {
            // ZIP fields are little-endian, so method 12 becomes the bytes 0C 00.
            archive[at + methodOffset] = char(method & 0xFF);
            archive[at + methodOffset + 1] = char(method >> 8);
        }
    };
    patch(QByteArray("PK\x03\x04", 4), 8);   // local file header
    patch(QByteArray("PK\x01\x02", 4), 10);  // central directory header
    return archive;
}

QList<StoredEntry> readZip(const QByteArray& archive)
{
    QBuffer buffer;
    buffer.setData(archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        throw std::runtime_error("not a readable archive");
    QList<StoredEntry> entries;
    // An archive without entries ends the loop at once and gives an empty list.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        // The size comes from the header and the bytes from inflating, so the two can differ.
        entries.push_back({info.name, file.readAll(), info.method, info.dateTime,
                           static_cast<qint64>(info.uncompressedSize)});
        file.close();
    }
    return entries;
}

} // namespace zip_test_files
