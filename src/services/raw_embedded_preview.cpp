/*
 * Picks one of the pictures embedded in a photo file through Exiv2 and returns its bytes
 * undecoded, with their format, the stored size and the file's orientation. The orientation is
 * read before any preview is judged, because it decides whether a preview's sides are swapped when
 * they are compared with the box. Exiv2 errors stop at the public function and come back as an
 * empty result with a text.
 */
#include "services/raw_embedded_preview.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace {

void prepareExiv2()
{
    // Both settings hold for Exiv2 as a whole, so threads that arrive together wait here until the
    // first has made them. BMFF is the container of CR3 files, among others.
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::enableBMFF(true);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

int orientationOf(const Exiv2::ExifData& exif)
{
    const auto found = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (found == exif.end() || found->count() == 0)
        return 1;
    const long value = found->toLong();
    return value >= 1 && value <= 8 ? int(value) : 1;
}

bool turnsSideways(int orientation)
{
    // Values 5 to 8 include a quarter turn: a preview stored as 6000x4000 is shown as 4000x6000.
    return orientation >= 5 && orientation <= 8;
}

bool covers(const Exiv2::PreviewProperties& preview, QSize box, int orientation)
{
    QSize size(int(preview.width_), int(preview.height_));
    if (turnsSideways(orientation))
        size.transpose();
    return size.width() >= box.width() && size.height() >= box.height();
}

QByteArray formatOf(const Exiv2::PreviewProperties& preview)
{
    if (preview.mimeType_ == "image/jpeg")
        return QByteArrayLiteral("jpeg");
    if (preview.mimeType_ == "image/tiff")
        return QByteArrayLiteral("tiff");
    return {};
}

} // namespace

RawEmbeddedPreview readRawEmbeddedPreview(const QString& path, QSize box, QString* errorText)
{
    prepareExiv2();
    RawEmbeddedPreview result;
    try {
        // Exiv2 maps the file and reads only the directories it needs.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        image->readMetadata();
        result.fileOrientation = orientationOf(image->exifData());
        Exiv2::PreviewManager manager(*image);
        // Smallest first (Exiv2 sorts them by pixel count).
        const Exiv2::PreviewPropertiesList previews = manager.getPreviewProperties();
        const Exiv2::PreviewProperties* chosen = nullptr;
        for (const Exiv2::PreviewProperties& preview : previews) {
            if (formatOf(preview).isEmpty() || preview.width_ == 0 || preview.height_ == 0)
                continue;
            // Kept even when too small, so the last usable one stays if none covers the box. For a
            // 1000x1000 box, 160x120 is passed over and 1620x1080 ends the loop.
            chosen = &preview;
            if (covers(preview, box, result.fileOrientation))
                break;
        }
        if (!chosen) {
            if (errorText)
                *errorText = QStringLiteral("Preview unavailable");
            // The orientation read above stays in this result, though the bytes are empty.
            return result;
        }
        const Exiv2::PreviewImage picture = manager.getPreviewImage(*chosen);
        result.bytes = QByteArray(reinterpret_cast<const char*>(picture.pData()), int(picture.size()));
        result.format = formatOf(*chosen);
        result.size = QSize(int(chosen->width_), int(chosen->height_));
    } catch (const Exiv2::AnyError& error) {
        if (errorText)
            *errorText = QString::fromStdString(error.what());
        // Drops whatever was filled in before the error, so the orientation is 1 again.
        result = {};
    }
    return result;
}
