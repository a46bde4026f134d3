#include "services/exiv2_tag_reader.h"

#include "utils/errors.h"

#include <exiv2/exiv2.hpp>

#include <mutex>
#include <optional>

namespace {

// HEIC and AVIF support is off in Exiv2 until it is switched on, once for the program.
void prepareExiv2()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::enableBMFF(true);
        // Problems reach the caller as exceptions; Exiv2's own console warnings are noise.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

std::optional<QString> directoryFor(const std::string& group)
{
    if (group == "Image")
        return QStringLiteral("Image");
    if (group == "Photo" || group == "Iop")
        return QStringLiteral("EXIF");
    if (group == "GPSInfo")
        return QStringLiteral("GPS");
    if (group == "Thumbnail")
        return QStringLiteral("Thumbnail");
    if (group == "MakerNote" || Exiv2::ExifTags::isMakerGroup(group))
        return QStringLiteral("MakerNote");
    return std::nullopt;
}

// Exiv2 reads past the end of data shorter than a format's signature and fails: such data is not
// in any format it knows.
bool recognised(const Exiv2::byte* data, long size)
{
    try {
        return Exiv2::ImageFactory::getType(data, size) != Exiv2::ImageType::none;
    } catch (const Exiv2::AnyError&) {
        return false;
    }
}

} // namespace

TextMap readExifTags(const QByteArray& bytes)
{
    prepareExiv2();
    TextMap tags;
    const auto* data = reinterpret_cast<const Exiv2::byte*>(bytes.constData());
    const long size = static_cast<long>(bytes.size());
    if (bytes.isEmpty() || !recognised(data, size))
        return tags;
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(data, size);
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        for (const Exiv2::Exifdatum& datum : exif) {
            const auto directory = directoryFor(datum.groupName());
            if (!directory)
                continue;
            const QString key = *directory + QLatin1Char(' ') + QString::fromStdString(datum.tagName());
            if (!tags.contains(key))
                tags.insert({key, QString::fromStdString(datum.print(&exif)).trimmed()});
        }
    } catch (const Exiv2::AnyError& error) {
        throw PlatformError(QString::fromStdString(error.what()));
    }
    return tags;
}
