#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QTransform>
#include <QUrl>

#include <memory>
#include <optional>

class QQmlEngine;

// Largest edge a thumbnail is decoded at when the view asks for no size.
inline constexpr int fallbackThumbnailEdge = 512;

// The size a picture of originalSize is decoded at so that it covers a box of requestedSize
// (the view crops the rest). Never larger than the original; an empty request gives a picture
// that fits fallbackThumbnailEdge.
QSize thumbnailDecodeSize(QSize originalSize, QSize requestedSize);

// Decodes the picture at path scaled down while reading (JPEGs decode at a fraction of their
// size), turned upright after its orientation tag. A camera RAW gives the smallest embedded
// preview that covers the box, upright after the preview's orientation or else the RAW's; its
// RAW image data is never decoded. A null image and the reason when the file cannot be decoded
// ("Preview unavailable" for a RAW without a preview).
QImage decodeThumbnail(const QString& path, QSize requestedSize, QString* errorText = nullptr);

// The turn and mirror that make a picture with this EXIF orientation (1 to 8) upright.
QTransform orientationTransform(int exifOrientation);
// Orientations 5 to 8 swap width and height.
bool turnsSideways(int exifOrientation);

// Decoded thumbnails, bounded by their total size in bytes; shared by the decoding threads.
// Keys are "<path>|<size>".
class ThumbnailCache {
public:
    explicit ThumbnailCache(qsizetype maxBytes);
    // The one the window's views decode into, so that the photo list can let go of the
    // thumbnails of photos that left it.
    static const std::shared_ptr<ThumbnailCache>& shared();

    std::optional<QImage> find(const QString& key);
    void insert(const QString& key, const QImage& image);
    // Drops every size of these photos' thumbnails.
    void forget(const QSet<QString>& paths);
    qsizetype totalBytes();

private:
    QMutex mutex_;
    QCache<QString, QImage> images_;  // cost in KiB
};

// Serves "image://thumbnail/<encoded path>" to the photo views: decoded on a small pool of
// threads at the size the view shows, so the interface never waits for a 24-megapixel JPEG.
class ThumbnailProvider final : public QQuickAsyncImageProvider {
public:
    static constexpr const char* providerId = "thumbnail";
    static constexpr qsizetype defaultCacheBytes = 160LL * 1024 * 1024;

    // Decodes into the shared cache unless given one of its own.
    explicit ThumbnailProvider(std::shared_ptr<ThumbnailCache> cache = ThumbnailCache::shared());
    ~ThumbnailProvider() override;

    // Registers a provider with the engine unless it has one.
    static void installInto(QQmlEngine* engine);
    static QUrl sourceFor(const QString& path);
    static QString pathFromId(const QString& id);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    QThreadPool pool_;
    std::shared_ptr<ThumbnailCache> cache_;
};
