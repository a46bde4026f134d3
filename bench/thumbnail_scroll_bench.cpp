// Scrolls a grid of many large JPEGs through the photo views' thumbnail path and reports frame
// times, stalls of the interface thread and memory. Not run by the tests.
//
//   thumbnail_scroll_bench [folder] [photo count] [distinct pictures]
//
// The folder is filled on first use with a few generated 6000x4000 JPEGs, hard-linked under
// distinct names up to the photo count (so every name is decoded on its own).

#include "features/workspace/presentation/photo_list_model.h"
#include "features/workspace/presentation/thumbnail_provider.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>


namespace {

// Returns the number of a "Name:  value kB" line in /proc/self/status, or -1 when the file cannot
// be opened or no line starts with field. Pass the colon too: with "VmRSS:" the line "VmRSS:
// 51200 kB" is cut to "51200 kB", and the first word gives 51200.
long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

// The seed alone decides the picture, so a source deleted from the folder is generated again with
// the same pixels. Hues wrap at 360: seed 6 gives 318 at one corner and (318 + 140) % 360 = 98 at
// the other.
QImage generatedPicture(int seed)
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 6000, 4000);
    gradient.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 160, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 53 + 140) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    for (int i = 0; i < 4000; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate() | 0xFF000000));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(6000), random.bounded(4000)), random.bounded(10, 160),
                            random.bounded(10, 160));
    }
    // Painting has to be finished before the loop below writes to the pixels directly.
    painter.end();
    // Fine noise, so the JPEG is as heavy as a real photo.
    for (int y = 0; y < image.height(); y += 2) {
        // The XOR mask covers the low four bits of red, green and blue, so a channel moves by at
        // most 15 and the picture keeps its look. Every other row is enough to make it hard to
        // compress.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] ^= random.generate() & 0x0F0F0F;
    }
    return image;
}

// Files already in the folder are kept, so a second run skips the slow generation. It also means
// that a different number of distinct pictures does not change the names linked earlier.
QStringList preparePhotos(const QString& folder, int count, int distinct)
{
    QDir().mkpath(folder);
    QStringList sources;
    for (int i = 0; i < distinct; ++i) {
        const QString path = QStringLiteral("%1/source_%2.jpg").arg(folder).arg(i);
        if (!QFile::exists(path)) {
            std::printf("generating %s\n", qPrintable(path));
            std::fflush(stdout);
            generatedPicture(i + 1).save(path, "JPEG", 90);
        }
        sources << path;
    }
    QStringList photos;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/photo_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        // With 6 sources photo_0007 is a link to source_1. Links take no space for picture data;
        // where the file system refuses one, a real copy takes its place.
        if (!QFile::exists(path) && ::link(QFile::encodeName(sources[i % distinct]).constData(),
                                           QFile::encodeName(path).constData()) != 0)
            QFile::copy(sources[i % distinct], path);
        photos << path;
    }
    return photos;
}

// The sizes here are repeated as numbers in main's scroll arithmetic, so change both together:
// 1400 and 900 less two margins of 8 leave 1384 x 884, and a cell is 228 wide. sourceSize is
// rounded up to steps of 32, so a 220 px wide tile asks for 224.
const char* scene = R"(
import QtQuick
import QtQuick.Controls
import Quillmar.Workspace

Rectangle {
    width: 1400; height: 900; color: "white"
    property alias grid: grid
    GridView {
        id: grid
        anchors.fill: parent
        anchors.margins: 8
        cellWidth: tileWidth + 8
        cellHeight: tileWidth / 0.82 + 8
        property real tileWidth: 220
        model: photoModel
        cacheBuffer: cellHeight * 2
        delegate: Item {
            required property url thumbnailSource
            width: grid.tileWidth; height: grid.tileWidth / 0.82
            // The same image settings as the photo views' PhotoPreview.
            Image {
                anchors.fill: parent; anchors.bottomMargin: 40
                asynchronous: true
                source: parent.thumbnailSource
                sourceSize: Qt.size(Math.ceil(width / 32) * 32, Math.ceil(height / 32) * 32)
                fillMode: Image.PreserveAspectCrop
                clip: true
            }
        }
    }
}
)";

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/quillmar_scroll_bench";
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int distinct = argc > 3 ? std::atoi(argv[3]) : 6;

    const QStringList photos = preparePhotos(folder, count, distinct);
    std::printf("photos: %lld, rss before window: %ld MiB\n", qsizetype(photos.size()), statusKiB("VmRSS:") / 1024);

    // Declared before the view, so the view and its engine are destroyed while the model still
    // exists.
    PhotoListModel model;
    QList<PhotoRow> rows;
    for (const QString& path : photos)
        rows.append({path, QFileInfo(path).fileName(), false});
    model.applyRows(rows);

    QQuickView view;
    // The context property and the import path have to be in place before setSource, which creates
    // the scene and resolves both.
    view.engine()->rootContext()->setContextProperty(QStringLiteral("photoModel"), &model);
    // The real screen installs the provider through its model; the bench does it directly.
    ThumbnailProvider::installInto(view.engine());
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString scenePath = folder + QStringLiteral("/scene.qml");
    {
        // The inner block closes the file, so the whole scene is on disk before the view reads it.
        QFile file(scenePath);
        file.open(QIODevice::WriteOnly);
        file.write(scene);
    }
    view.setSource(QUrl::fromLocalFile(scenePath));
    auto* root = view.rootObject();
    if (!root) {
        for (const auto& error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    view.resize(1400, 900);
    view.show();
    auto* grid = root->property("grid").value<QQuickItem*>();

    // Frame intervals and stalls of the interface thread.
    QList<qint64> frameGaps;
    QElapsedTimer frameClock;
    // The first frame only starts the clock; later ones add the milliseconds since the one before.
    // Having app as context keeps the lambda on the interface thread even when a render thread
    // emits the signal, so frameGaps needs no lock.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&] {
        if (frameClock.isValid())
            frameGaps << frameClock.restart();
        else
            frameClock.start();
    });
    qint64 longestStall = 0;
    QElapsedTimer tickClock;
    tickClock.start();
    QTimer ticker;
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        // An idle thread gives about 2 ms, the timer's interval; a thread blocked for 120 ms shows
        // up as a gap of about that length.
        longestStall = std::max(longestStall, tickClock.restart());
    });
    ticker.start();

    // Scroll the whole grid at about 1500 px/s (a brisk wheel scroll), then back up.
    long peakRss = 0;
    // floor(1384 / 228) is 6 columns, so 1000 photos make ceil(166.7) = 167 rows of about 276.3
    // px, some 46141 px in all. std::floor returns a double, which keeps the fraction that ceil
    // needs.
    const double contentHeight = std::ceil(count / std::floor(1384.0 / 228.0)) * (220 / 0.82 + 8);
    double position = 0;
    int direction = 1;
    QTimer scroller;
    scroller.setInterval(16);
    QElapsedTimer total;
    total.start();
    QObject::connect(&scroller, &QTimer::timeout, &app, [&] {
        position += direction * 24;
        // The last position shows the bottom row at the lower edge of the 884 px viewport. When
        // all rows fit, as with 18 photos or fewer, the limit is negative and the run ends on the
        // first tick.
        if (position > contentHeight - 884) {
            position = contentHeight - 884;
            direction = -1;
        }
        grid->setProperty("contentY", position);
        peakRss = std::max(peakRss, statusKiB("VmRSS:"));
        if (direction < 0 && position <= 0) {
            scroller.stop();
            app.quit();
        }
    });
    // The first second is left for the window and its first thumbnails; the gaps and the stall
    // gathered during it are dropped.
    QTimer::singleShot(1000, &app, [&] {
        frameGaps.clear();
        longestStall = 0;
        tickClock.restart();
        scroller.start();
    });
    app.exec();

    std::sort(frameGaps.begin(), frameGaps.end());
    // Relies on the sort above. With 10 gaps the median is index 5 and p95 index 9; the clamp
    // keeps the index inside the list, and an empty list gives 0.
    const auto percentile = [&](double p) {
        return frameGaps.isEmpty() ? 0 : frameGaps[std::min<qsizetype>(frameGaps.size() - 1, qsizetype(p * frameGaps.size()))];
    };
    std::printf("scrolled %.0f px down and up in %.1f s\n", contentHeight, total.elapsed() / 1000.0);
    std::printf("frames: %lld, frame interval median %lld ms, p95 %lld ms, max %lld ms\n",
                frameGaps.size(), percentile(0.5), percentile(0.95), frameGaps.isEmpty() ? 0 : frameGaps.last());
    std::printf("longest stall of the interface thread: %lld ms\n", longestStall);
    // The peak is sampled at scroll ticks only, while VmHWM is the kernel's maximum for the whole
    // process, including any pictures generated at the start.
    std::printf("resident memory: peak while scrolling %ld MiB, high-water mark %ld MiB\n", peakRss / 1024,
                statusKiB("VmHWM:") / 1024);
    return 0;
}
