/*
 * Reads a photo's tags through ExifTool and turns to the EXIF reader when that fails or finds
 * nothing. The single read and the batch read take the same path: check that the file exists, ask
 * ExifTool, lay a RAW's sidecar values over its own, else parse the file's bytes directly. The
 * batch sends photos and sidecars as one list and finds each answer again by position, so the
 * order of that list ties results to photos. The summary is a separate step over a finished map.
 */
#include "services/exif_reader_service.h"

#include "services/exiftool_service.h"
#include "services/exiv2_tag_reader.h"
#include "services/rename_unit.h"
#include "services/sidecar_overlay.h"
#include "utils/photo_file_types.h"
#include "utils/errors.h"

#include <QFile>
#include <QFileInfo>

ExifReaderService::ExifReaderService(ExifToolService& exifTool) : exifTool_(exifTool)
{
}

QCoro::Task<TextMap> ExifReaderService::readAllMetadata(QString path)
{
    if (!QFileInfo(path).isFile())
        co_return TextMap{{QStringLiteral("Status"), QStringLiteral("File not found")}};

    try {
        TextMap metadata = co_await exifTool_.readMetadata(path);
        if (!metadata.empty()) {
            if (const auto sidecar = sidecarToRead(path)) {
                const TextMap sidecarMetadata = co_await exifTool_.readMetadata(*sidecar);
                metadata = withSidecarValues(metadata, sidecarMetadata, QFileInfo(*sidecar).fileName());
            }
            co_return metadata;
        }
    } catch (...) {
        // Whatever went wrong with ExifTool, the EXIF reader below still gives the user something.
    }

    co_return readWithoutExifTool(path);
}

QCoro::Task<QList<MetadataReadOutcome>> ExifReaderService::readAllMetadataOfEach(QStringList paths)
{
    QList<MetadataReadOutcome> outcomes(paths.size());
    QStringList present;
    QList<bool> missing(paths.size(), false);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        missing[i] = !QFileInfo(paths[i]).isFile();
        if (missing[i])
            outcomes[i].metadata = TextMap{{QStringLiteral("Status"), QStringLiteral("File not found")}};
        else
            present << paths[i];
    }
    // The sidecars of RAWs are read in the same command, after the photos.
    const qsizetype photoCount = present.size();
    // Positions stay valid while `present` grows, and they also index the answers. With A.jpg,
    // B.nef and C.jpg present and a sidecar for B, this holds {1, sidecar}, and the sidecar's
    // answer is read[3 + 0].
    QList<std::pair<qsizetype, QString>> sidecars; // index in `present`, sidecar path
    // Stops at photoCount, not at the growing size, so the sidecars appended here are not looked
    // up themselves.
    for (qsizetype i = 0; i < photoCount; ++i) {
        if (const auto sidecar = sidecarToRead(present[i])) {
            sidecars << std::pair{i, *sidecar};
            present << *sidecar;
        }
    }
    QList<MetadataReadOutcome> read;
    if (!present.isEmpty())
        read = co_await exifTool_.readMetadataOfEach(present);
    for (qsizetype s = 0; s < sidecars.size(); ++s) {
        MetadataReadOutcome& photo = read[sidecars[s].first];
        const MetadataReadOutcome& sidecar = read[photoCount + s];
        // A sidecar that could not be read leaves the photo its own values. A photo without values
        // is not overlaid, so that it still counts as empty below and goes to the EXIF reader.
        if (!photo.failure && !photo.metadata.empty() && !sidecar.failure)
            photo.metadata = withSidecarValues(photo.metadata, sidecar.metadata, QFileInfo(sidecars[s].second).fileName());
    }

    // Moves on only for files that were present: if the second of three is missing, paths[2] takes
    // read[1].
    qsizetype next = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (missing[i])
            continue;
        MetadataReadOutcome& outcome = read[next++];
        if (!outcome.failure && !outcome.metadata.empty()) {
            outcomes[i] = std::move(outcome);
            continue;
        }
        try {
            outcomes[i].metadata = readWithoutExifTool(paths[i]);
        } catch (...) {
            // Kept with its photo, so that one damaged file does not cost the others their
            // results.
            outcomes[i].failure = std::current_exception();
        }
    }
    co_return outcomes;
}

std::optional<QString> ExifReaderService::sidecarToRead(const QString& path)
{
    if (!isRawFileName(path))
        return std::nullopt;
    return existingSidecarOf(path, SidecarNaming::baseName);
}

TextMap ExifReaderService::readWithoutExifTool(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll has no way to report an error itself; without this check, a read that broke off
    // would be parsed as if it were the whole file.
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(file.errorString());
    return readExifTags(bytes);
}

TextMap ExifReaderService::buildSummary(const TextMap& fullMetadata)
{
    TextMap summary;
    // A tag that is absent adds no entry, so the summary holds no empty values.
    const auto copy = [&](const QString& from, const QString& to) {
        if (const auto found = fullMetadata.find(from); found != fullMetadata.end())
            summary.insert({to, found->second});
    };
    copy(QStringLiteral("Image ImageDescription"), QStringLiteral("Title"));
    copy(QStringLiteral("EXIF DateTimeOriginal"), QStringLiteral("Date"));
    copy(QStringLiteral("Image Artist"), QStringLiteral("Author"));
    const auto latitude = fullMetadata.find(QStringLiteral("GPS GPSLatitude"));
    const auto longitude = fullMetadata.find(QStringLiteral("GPS GPSLongitude"));
    // One coordinate alone gives no place, so both must be there.
    if (latitude != fullMetadata.end() && longitude != fullMetadata.end())
        summary.insert({QStringLiteral("GPS"), latitude->second + QStringLiteral(" / ") + longitude->second});
    // Counts the full metadata, not the entries of the summary: 42 tags give "42 found".
    summary.insert({QStringLiteral("Tags"), QString::number(fullMetadata.size()) + QStringLiteral(" found")});
    return summary;
}
