#include "features/workspace/presentation/thumbnail_provider.h"

#include "services/raw_embedded_preview.h"
#include "utils/heif_image.h"
#include "utils/photo_file_types.h"

#include <QBuffer>
#include <QTransform>

#include <QImageReader>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QRunnable>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

QSize thumbnailDecodeSize(QSize originalSize, QSize requestedSize)
{
    if (originalSize.isEmpty())
        return {};
    const double width = originalSize.width();
    const double height = originalSize.height();
    double scale = 1.0;
    if (requestedSize.width() > 0 || requestedSize.height() > 0) {
        // Cover the box: the larger of the two ratios wins.
        scale = std::max(std::max(requestedSize.width(), 0) / width,
                         std::max(requestedSize.height(), 0) / height);
    } else {
        scale = fallbackThumbnailEdge / std::max(width, height);
    }
    scale = std::min(scale, 1.0);
    return QSize(std::max(1, int(std::ceil(width * scale))), std::max(1, int(std::ceil(height * scale))));
}

namespace {

// Decodes what the reader holds at the size that covers the requested box, upright after the
// picture's own orientation tag.
QImage decodeScaled(QImageReader& reader, QSize requestedSize, QString* errorText)
{
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize target = thumbnailDecodeSize(upright, requestedSize);
        // The scaled size applies before the picture is turned upright.
        reader.setScaledSize(turned ? target.transposed() : target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (errorText)
            *errorText = reader.errorString();
        return {};
    }
    if (!stored.isValid()) {
        // A format that tells its size only after decoding: scale now, at least.
        const QSize target = thumbnailDecodeSize(image.size(), requestedSize);
        if (target != image.size())
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage decodeRawThumbnail(const QString& path, QSize requestedSize, QString* errorText)
{
    const QSize box = requestedSize.isEmpty() ? QSize(fallbackThumbnailEdge, fallbackThumbnailEdge) : requestedSize;
    RawEmbeddedPreview preview = readRawEmbeddedPreview(path, box, errorText);
    if (preview.bytes.isEmpty())
        return {};
    QBuffer buffer(&preview.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, preview.format);
    // A preview usually carries no orientation of its own; the RAW's then says how to hold it.
    const bool ownOrientation = reader.transformation() != QImageIOHandler::TransformationNone;
    if (!ownOrientation && turnsSideways(preview.fileOrientation))
        requestedSize.transpose();
    QImage image = decodeScaled(reader, requestedSize, errorText);
    if (image.isNull() && preview.format == "tiff") {
        // A DNG's preview is a JPEG stored as the strip of a TIFF directory whose tags need not
        // match it (libtiff then refuses): the JPEG itself decodes.
        const qsizetype start = preview.bytes.indexOf(QByteArrayLiteral("\xFF\xD8\xFF"));
        if (start >= 0) {
            QByteArray jpeg = preview.bytes.mid(start);
            QBuffer jpegBuffer(&jpeg);
            jpegBuffer.open(QIODevice::ReadOnly);
            QImageReader jpegReader(&jpegBuffer, "jpeg");
            image = decodeScaled(jpegReader, requestedSize, errorText);
            // The view takes any reason given as a failure.
            if (!image.isNull() && errorText)
                errorText->clear();
        }
    }
    if (!image.isNull() && !ownOrientation)
        image = image.transformed(orientationTransform(preview.fileOrientation));
    return image;
}

} // namespace

QTransform orientationTransform(int exifOrientation)
{
    QTransform transform;
    switch (exifOrientation) {
    case 2: return transform.scale(-1, 1);
    case 3: return transform.rotate(180);
    case 4: return transform.scale(1, -1);
    case 5: return transform.rotate(-90).scale(-1, 1);
    case 6: return transform.rotate(90);
    case 7: return transform.rotate(90).scale(-1, 1);
    case 8: return transform.rotate(-90);
    default: return transform;
    }
}

bool turnsSideways(int exifOrientation)
{
    return exifOrientation >= 5 && exifOrientation <= 8;
}

QImage decodeThumbnail(const QString& path, QSize requestedSize, QString* errorText)
{
    if (isRawFileName(path))
        return decodeRawThumbnail(path, requestedSize, errorText);
    if (isHeifFileName(path)) {
        const QSize wanted = requestedSize.isEmpty() ? QSize(fallbackThumbnailEdge, fallbackThumbnailEdge) : requestedSize;
        QImage image = decodeHeifImage(path, wanted, errorText);
        const QSize target = thumbnailDecodeSize(image.size(), requestedSize);
        if (!image.isNull() && target != image.size())
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    QImageReader reader(path);
    return decodeScaled(reader, requestedSize, errorText);
}

ThumbnailCache::ThumbnailCache(qsizetype maxBytes) : images_(std::max<qsizetype>(1, maxBytes / 1024)) {}

std::optional<QImage> ThumbnailCache::find(const QString& key)
{
    QMutexLocker lock(&mutex_);
    if (const QImage* image = images_.object(key))
        return *image;
    return std::nullopt;
}

void ThumbnailCache::insert(const QString& key, const QImage& image)
{
    QMutexLocker lock(&mutex_);
    images_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

const std::shared_ptr<ThumbnailCache>& ThumbnailCache::shared()
{
    static const auto cache = std::make_shared<ThumbnailCache>(ThumbnailProvider::defaultCacheBytes);
    return cache;
}

void ThumbnailCache::forget(const QSet<QString>& paths)
{
    if (paths.isEmpty())
        return;
    QMutexLocker lock(&mutex_);
    const QList<QString> keys = images_.keys();
    for (const QString& key : keys) {
        if (paths.contains(key.left(key.lastIndexOf(QLatin1Char('|')))))
            images_.remove(key);
    }
}

qsizetype ThumbnailCache::totalBytes()
{
    QMutexLocker lock(&mutex_);
    return images_.totalCost() * 1024;
}

namespace {

struct ThumbnailRequest {
    QString path;
    QSize requestedSize;
    QString cacheKey() const
    {
        return QStringLiteral("%1|%2x%3").arg(path).arg(requestedSize.width()).arg(requestedSize.height());
    }
};

// The decoding job, run on the provider's pool. A request the view gave up on before its turn
// is dropped without decoding.
class ThumbnailJob final : public QObject, public QRunnable {
    Q_OBJECT
public:
    ThumbnailJob(ThumbnailRequest request, std::shared_ptr<ThumbnailCache> cache,
                 std::shared_ptr<std::atomic_bool> cancelled)
        : request_(std::move(request)), cache_(std::move(cache)), cancelled_(std::move(cancelled))
    {
    }

    void run() override
    {
        QImage image;
        QString error;
        if (auto cached = cache_->find(request_.cacheKey())) {
            image = *cached;
        } else if (!cancelled_->load()) {
            image = decodeThumbnail(request_.path, request_.requestedSize, &error);
            if (image.isNull() && error.isEmpty())
                error = QStringLiteral("Preview unavailable");
            if (!image.isNull())
                cache_->insert(request_.cacheKey(), image);
        }
        emit done(image, error);
    }

signals:
    void done(const QImage& image, const QString& error);

private:
    ThumbnailRequest request_;
    std::shared_ptr<ThumbnailCache> cache_;
    std::shared_ptr<std::atomic_bool> cancelled_;
};

// One request of a view. finished() is emitted from the response's own thread once the job is
// done (also after a cancel: the engine deletes the response only then).
class ThumbnailResponse final : public QQuickImageResponse {
public:
    ThumbnailResponse(ThumbnailRequest request, std::shared_ptr<ThumbnailCache> cache, QThreadPool& pool)
    {
        auto* job = new ThumbnailJob(std::move(request), std::move(cache), cancelled_);
        connect(job, &ThumbnailJob::done, this, [this](const QImage& image, const QString& error) {
            image_ = image;
            error_ = error;
            emit finished();
        });
        pool.start(job);
    }

    void cancel() override { cancelled_->store(true); }
    QString errorString() const override { return error_; }
    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }

private:
    std::shared_ptr<std::atomic_bool> cancelled_ = std::make_shared<std::atomic_bool>(false);
    QImage image_;
    QString error_;
};

} // namespace

ThumbnailProvider::ThumbnailProvider(std::shared_ptr<ThumbnailCache> cache) : cache_(std::move(cache))
{
    // Decoding is the heavy part of scrolling; leave the interface thread its share of the cores.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

ThumbnailProvider::~ThumbnailProvider()
{
    pool_.clear();
    pool_.waitForDone();
}

void ThumbnailProvider::installInto(QQmlEngine* engine)
{
    if (engine && !engine->imageProvider(QLatin1String(providerId)))
        engine->addImageProvider(QLatin1String(providerId), new ThumbnailProvider);
}

QUrl ThumbnailProvider::sourceFor(const QString& path)
{
    // Base64 keeps every character of a path (spaces, '#', '%', '?') out of the URL's syntax.
    const QByteArray encoded =
        path.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), QLatin1String(encoded)));
}

QString ThumbnailProvider::pathFromId(const QString& id)
{
    return QString::fromUtf8(QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding));
}

QQuickImageResponse* ThumbnailProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    return new ThumbnailResponse({pathFromId(id), requestedSize}, cache_, pool_);
}

#include "thumbnail_provider.moc"
