/*
 * Decodes a picture into a QImage that owns its pixels, going from file to context, to primary
 * handle, to a thumbnail handle where one is large enough, to decoded image. Each libheif object
 * passes into a unique_ptr as soon as it is obtained, so the early returns free whatever exists by
 * then. Failures on the main path end in a null image and a message, while a thumbnail that cannot
 * be opened is just skipped. Without QUILLMAR_HAVE_LIBHEIF the name check still works, but
 * decoding only reports an error.
 */
#include "utils/heif_image.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef QUILLMAR_HAVE_LIBHEIF
#include <libheif/heif.h>
#endif

bool isHeifFileName(const QString& path)
{
    // Only the part after the last dot counts, so "a.jpg.HEIC" passes and "heic.jpg" does not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("heic") || suffix == QLatin1String("heif") || suffix == QLatin1String("avif");
}

#ifdef QUILLMAR_HAVE_LIBHEIF

namespace {

struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;

// Returns true on an error, so callers can test and leave in one line; errorText may be null and
// is left untouched on success.
bool failed(const heif_error& error, QString* errorText)
{
    if (error.code == heif_error_Ok)
        return false;
    if (errorText)
        *errorText = QString::fromUtf8(error.message);
    return true;
}

// The smallest thumbnail that still covers `minimumSize`; none when there is no such thumbnail.
Handle coveringThumbnail(heif_image_handle* primary, QSize minimumSize)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    // An empty minimum size (either side zero or less) asks for no reduction, so the full picture
    // gets decoded.
    if (count <= 0 || minimumSize.isEmpty())
        return {};
    std::vector<heif_item_id> ids(std::size_t(count), 0);
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    Handle best;
    for (const heif_item_id id : ids) {
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok)
            continue;
        // Owned from here on, so a thumbnail that is not chosen is released at the end of its
        // round.
        Handle candidate(thumbnail);
        const int width = heif_image_handle_get_width(thumbnail);
        const int height = heif_image_handle_get_height(thumbnail);
        // Either orientation: the thumbnail is turned like the picture.
        const bool covers = std::max(width, height) >= std::max(minimumSize.width(), minimumSize.height()) &&
                            std::min(width, height) >= std::min(minimumSize.width(), minimumSize.height());
        // On equal widths the earlier thumbnail stays.
        if (covers && (!best || width < heif_image_handle_get_width(best.get())))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

QImage decodeHeifImage(const QString& path, QSize minimumSize, QString* errorText)
{
    Context context(heif_context_alloc());
    if (failed(heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr), errorText))
        return {};
    heif_image_handle* primaryHandle = nullptr;
    if (failed(heif_context_get_primary_image_handle(context.get(), &primaryHandle), errorText))
        return {};
    const Handle primary(primaryHandle);
    const Handle thumbnail = coveringThumbnail(primary.get(), minimumSize);

    heif_image* decoded = nullptr;
    // Interleaved RGBA has four bytes per pixel in the order Format_RGBA8888 expects; changing one
    // means changing the other.
    if (failed(heif_decode_image(thumbnail ? thumbnail.get() : primary.get(), &decoded, heif_colorspace_RGB,
                                 heif_chroma_interleaved_RGBA, nullptr),
               errorText))
        return {};
    const Image image(decoded);
    int stride = 0;
    // Rows may be padded, so the stride reported here, not width * 4, must reach QImage.
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0) {
        if (errorText)
            *errorText = QStringLiteral("The picture has no pixels");
        return {};
    }
    // A copy: the pixels belong to libheif's image, released on return.
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
}

#else

QImage decodeHeifImage(const QString&, QSize, QString* errorText)
{
    if (errorText)
        *errorText = QStringLiteral("This build cannot show HEIC pictures");
    return {};
}

#endif
