#include "services/exif_reader_service.h"

#include "services/exiftool_service.h"
#include "services/exiv2_tag_reader.h"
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
        if (!metadata.empty())
            co_return metadata;
    } catch (...) {
        // Whatever went wrong with ExifTool, the EXIF reader below still gives the user something.
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(file.errorString());
    co_return readExifTags(bytes);
}

TextMap ExifReaderService::buildSummary(const TextMap& fullMetadata)
{
    TextMap summary;
    const auto copy = [&](const QString& from, const QString& to) {
        if (const auto found = fullMetadata.find(from); found != fullMetadata.end())
            summary.insert({to, found->second});
    };
    copy(QStringLiteral("Image ImageDescription"), QStringLiteral("Title"));
    copy(QStringLiteral("EXIF DateTimeOriginal"), QStringLiteral("Date"));
    copy(QStringLiteral("Image Artist"), QStringLiteral("Author"));
    const auto latitude = fullMetadata.find(QStringLiteral("GPS GPSLatitude"));
    const auto longitude = fullMetadata.find(QStringLiteral("GPS GPSLongitude"));
    if (latitude != fullMetadata.end() && longitude != fullMetadata.end())
        summary.insert({QStringLiteral("GPS"), latitude->second + QStringLiteral(" / ") + longitude->second});
    summary.insert({QStringLiteral("Tags"), QString::number(fullMetadata.size()) + QStringLiteral(" found")});
    return summary;
}
