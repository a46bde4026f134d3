/*
 * Checks the way from a picture file to the thumbnail a view shows. The size calculation is tested
 * alone first, then decodeThumbnail with ordinary formats, HEIC, RAW files and broken files, where
 * a null image has to come with a reason. The last tests go through ThumbnailProvider in a real
 * QML engine, and through the shared cache that the provider fills and PhotoListModel empties as
 * photos leave its list. The HEIC picture tests are built only with libheif, as they write their
 * own files with it.
 */
#include "features/workspace/presentation/photo_list_model.h"
#include "features/workspace/presentation/thumbnail_provider.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QFile>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace testing_support;

#ifdef QUILLMAR_HAVE_LIBHEIF
#include <libheif/heif.h>

namespace {

// Makes an 8-bit RGB image with every pixel set to one colour. The caller owns the result and must
// pass it to heif_image_release.
heif_image* filledHeifImage(QSize size, QColor colour)
{
    heif_image* image = nullptr;
    heif_image_create(size.width(), size.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, size.width(), size.height(), 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Rows may be padded, so a row starts at a multiple of the stride reported by libheif,
            // not of width * 3; within a row a pixel takes three bytes.
            uint8_t* pixel = pixels + y * stride + x * 3;
            pixel[0] = uint8_t(colour.red());
            pixel[1] = uint8_t(colour.green());
            pixel[2] = uint8_t(colour.blue());
        }
    }
    return image;
}

// A HEIC file of one colour; with a thumbnail of another colour when thumbnailEdge > 0.
void writeHeic(const QString& path, QSize size, QColor colour, int thumbnailEdge, QColor thumbnailColour)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    QCOMPARE(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code, heif_error_Ok);
    // Lossy coding shifts colours slightly, so tests on these files compare colours with a
    // tolerance.
    heif_encoder_set_lossy_quality(encoder, 60);
    heif_image* image = filledHeifImage(size, colour);
    heif_image_handle* handle = nullptr;
    QCOMPARE(heif_context_encode_image(context, image, encoder, nullptr, &handle).code, heif_error_Ok);
    if (thumbnailEdge > 0) {
        // The source has the full picture's size; libheif scales it down to fit a square of
        // thumbnailEdge and attaches it to the picture behind handle. The main picture must
        // therefore be encoded first.
        heif_image* thumbnailSource = filledHeifImage(size, thumbnailColour);
        heif_image_handle* thumbnail = nullptr;
        QCOMPARE(heif_context_encode_thumbnail(context, thumbnailSource, handle, encoder, nullptr, thumbnailEdge,
                                               &thumbnail)
                     .code,
                 heif_error_Ok);
        heif_image_handle_release(thumbnail);
        heif_image_release(thumbnailSource);
    }
    // Up to here everything lives in memory; the file exists only after this call, so the
    // thumbnail has to be added before it.
    QCOMPARE(heif_context_write_to_file(context, QFile::encodeName(path).constData()).code, heif_error_Ok);
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
}

} // namespace
#endif

// Qt Test pairs a test with its rows by name, as in decodeSize and decodeSize_data, so the two
// need not stand next to each other.
class ThumbnailTest : public QObject {
    Q_OBJECT

private slots:
    void decodeSize_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        // The decoded picture covers the requested box and keeps its shape, so the larger of the
        // two scales counts: 224/6000 is about 0.037 and 256/4000 is 0.064, which gives 384x256.
        QTest::newRow("24 MP into a grid tile") << QSize(6000, 4000) << QSize(224, 256) << QSize(384, 256);
        QTest::newRow("portrait into a list thumbnail") << QSize(4000, 6000) << QSize(64, 64) << QSize(64, 96);
        // A zero height sets no demand, so the width alone decides: 300/6000 is 0.05, and 4000 *
        // 0.05 is 200.
        QTest::newRow("only a width") << QSize(6000, 4000) << QSize(300, 0) << QSize(300, 200);
        // With no box the longer edge is held to 512. The other edge is 4000 * 512 / 6000 = 341.3
        // and is rounded up to 342.
        QTest::newRow("no size asked: bounded anyway") << QSize(6000, 4000) << QSize() << QSize(512, 342);
        QTest::newRow("never enlarged") << QSize(100, 50) << QSize(400, 400) << QSize(100, 50);
        // An invalid original size gives an invalid result, so a caller can tell "unknown" from a
        // real size.
        QTest::newRow("unknown original") << QSize() << QSize(100, 100) << QSize();
    }
    void decodeSize()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, requested);
        QTEST(thumbnailDecodeSize(original, requested), "decoded");
    }

    void decodesScaledAndUpright_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("orientation");  // EXIF orientation tag; 0: none written
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("jpeg") << "wide.jpg" << 0 << QSize(180, 120);
        // Orientation 6 is a quarter turn, so the stored 1200x800 is 800x1200 when upright.
        // Covering 120x120 then gives 120x180, which shows that the box applies to the turned
        // picture.
        QTest::newRow("jpeg turned by its tag") << "turned.jpg" << 6 << QSize(120, 180);
        QTest::newRow("png") << "wide.png" << 0 << QSize(180, 120);
        QTest::newRow("tiff") << "wide.tif" << 0 << QSize(180, 120);
        QTest::newRow("webp") << "wide.webp" << 0 << QSize(180, 120);
    }
    void decodesScaledAndUpright()
    {
        QFETCH(QString, fileName);
        QFETCH(int, orientation);
        QTemporaryDir dir;
        const QString path = writePhoto(dir.path(), fileName, QSize(1200, 800));
        if (orientation != 0) {
            // With -n exiftool takes the orientation as a number instead of a description, and
            // -overwrite_original leaves no backup copy beside the photo.
            const auto result = runExifTool({"-n", QStringLiteral("-Orientation=%1").arg(orientation),
                                             "-overwrite_original", path});
            QCOMPARE(result.exitCode, 0);
        }
        QString error;
        const QImage image = decodeThumbnail(path, QSize(120, 120), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QTEST(image.size(), "decoded");
    }

    // The formats of the real-world fixtures show a picture, scaled to cover the box. (The HEIC
    // fixture holds metadata only: its picture data is not a real one.)
    void fixturePhotosHaveAPicture_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("TIFF") << "ExifTool.tif" << QSize(160, 120);
        QTest::newRow("WebP") << "RIFF.webp" << QSize(1, 1);
        // This picture is smaller than the 120x120 box, so it comes back at its own 8x8.
        QTest::newRow("JPEG, never enlarged") << "Canon.jpg" << QSize(8, 8);
    }
    void fixturePhotosHaveAPicture()
    {
        REQUIRE_FIXTURES();
        QFETCH(QString, fileName);
        QString error;
        const QImage image = decodeThumbnail(fixturesDir() + "/" + fileName, QSize(120, 120), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QTEST(image.size(), "decoded");
    }

    void undecodableFileGivesReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named .jpg") << QByteArray("not a picture at all");
        // The length is passed explicitly because the literal contains a zero byte, at which a
        // plain C string would end.
        QTest::newRow("cut-off jpeg header") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
        QTest::newRow("empty file") << QByteArray();
    }
#ifdef QUILLMAR_HAVE_LIBHEIF
    // A HEIC photo shows a picture; when it carries a thumbnail that covers the box, that one is
    // decoded instead of the full picture (the thumbnail here has a colour of its own to tell).
    void heicDecodesItsThumbnailWhenLargeEnough_data()
    {
        QTest::addColumn<int>("thumbnailEdge");  // 0: no thumbnail
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QColor>("colour");
        // Blue marks the full picture and red the thumbnail, so the colour tells which of them was
        // decoded.
        QTest::newRow("no thumbnail") << 0 << QSize(120, 120) << QSize(180, 120) << QColor(Qt::blue);
        // The thumbnail is rounded to whole pixels: its shape differs a little.
        QTest::newRow("thumbnail covers the box") << 320 << QSize(120, 120) << QSize(182, 120) << QColor(Qt::red);
        // Fitted to an edge of 96, a 600x400 picture becomes 96x64. That can't cover 120x120
        // without being enlarged, so the full picture has to be used.
        QTest::newRow("thumbnail too small") << 96 << QSize(120, 120) << QSize(180, 120) << QColor(Qt::blue);
    }
    void heicDecodesItsThumbnailWhenLargeEnough()
    {
        QFETCH(int, thumbnailEdge);
        QFETCH(QSize, requested);
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.heic");
        writeHeic(path, QSize(600, 400), Qt::blue, thumbnailEdge, Qt::red);
        QString error;
        const QImage image = decodeThumbnail(path, requested, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QTEST(image.size(), "decoded");
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        QFETCH(QColor, colour);
        // Lossy coding: near the colour, not exactly it.
        QVERIFY2(std::abs(centre.red() - colour.red()) < 40 && std::abs(centre.blue() - colour.blue()) < 40,
                 qPrintable(centre.name()));
    }
#endif

    // Stands outside the libheif condition, so a broken HEIC file must give a reason in builds
    // without the library too.
    void undecodableHeicGivesReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.heic");
        // The literal is split after \x18 because the "f" of "ftyp" is a hex digit and would be
        // read as part of the escape. The length 12 is needed because the text starts with zero
        // bytes.
        writeFile(path, QByteArray("\0\0\0\x18" "ftypheic", 12) + QByteArray(40, 'x'));
        QString error;
        QVERIFY(decodeThumbnail(path, QSize(100, 100), &error).isNull());
        QVERIFY(!error.isEmpty());
    }
    void undecodableFileGivesReason()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.jpg");
        writeFile(path, bytes);
        QString error;
        QVERIFY(decodeThumbnail(path, QSize(100, 100), &error).isNull());
        QVERIFY(!error.isEmpty());
    }

    // A RAW shows its embedded preview (never its RAW data), upright after the RAW's orientation.
    void rawShowsItsEmbeddedPreviewUpright_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("decoded");
        // The preview is 1024x683, so covering the box gives 1024 * 120 / 683 = 179.9, rounded up
        // to 180.
        QTest::newRow("landscape") << "IMG_1.dng" << 1 << QSize(180, 120);
        // The upper-case extension belongs to the test: a RAW has to be recognised whatever the
        // case of its extension.
        QTest::newRow("turned right") << "IMG_2.DNG" << 6 << QSize(120, 180);
        QTest::newRow("turned left") << "IMG_3.dng" << 8 << QSize(120, 180);
        // Its JPEG is not sampled as the directory around it says: the JPEG decodes all the same.
        QTest::newRow("full-colour JPEG preview") << "IMG_4.dng" << 1 << QSize(180, 120);
        QTest::newRow("full-colour JPEG preview, turned") << "IMG_5.dng" << 6 << QSize(120, 180);
    }
    void rawShowsItsEmbeddedPreviewUpright()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(QString, fileName);
        QFETCH(int, orientation);
        QTemporaryDir dir;
        // The row's name chooses the kind of preview: names that start with "full-colour" get the
        // full-colour JPEG. Renaming such a row would silently change what it tests.
        const QString path = writeDngWithPreview(dir.path(), fileName, QSize(1024, 683), Qt::red, orientation,
                                                 QByteArray(QTest::currentDataTag()).startsWith("full-colour"));
        QString error;
        const QImage image = decodeThumbnail(path, QSize(120, 120), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        // A reason beside a picture would make the view show it as broken.
        QCOMPARE(error, QString());
        QTEST(image.size(), "decoded");
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        // The preview is plain red, so a picture made from other data in the file would fail here.
        QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60, qPrintable(centre.name()));
    }

    // The RAW fixtures carry no usable preview (their pictures are stripped): no picture and a
    // reason, whatever the format, and nothing falls back to the RAW data.
    void rawWithoutPreviewIsUnavailable_data()
    {
        QTest::addColumn<QString>("fileName");
        for (const char* name : {"CanonRaw.cr2", "CanonRaw.cr3", "CanonRaw.crw", "DNG.dng", "Nikon.nef"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void rawWithoutPreviewIsUnavailable()
    {
        REQUIRE_RAW_FIXTURES();
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = copyRawFixture(fileName, dir.path());
        QString error;
        QVERIFY(decodeThumbnail(path, QSize(120, 120), &error).isNull());
        QVERIFY(!error.isEmpty());
    }

    // The EXIF orientations turn a picture as Qt's own reader turns a JPEG carrying them.
    void orientationTransformMatchesTheReader_data()
    {
        QTest::addColumn<int>("orientation");
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("%d", orientation) << orientation;
    }
    void orientationTransformMatchesTheReader()
    {
        QFETCH(int, orientation);
        QTemporaryDir dir;
        // Four quadrants of four colours tell every turn and mirror apart.
        QImage picture(40, 20, QImage::Format_RGB32);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                picture.setPixelColor(x, y, colours[(y >= 10) * 2 + (x >= 20)]);
        const QString path = dir.filePath("q.png");
        QVERIFY(picture.save(path));
        const QString jpeg = dir.filePath("q.jpg");
        // Quality 100 keeps the coding loss small, so the colours stay comparable with those of
        // the uncoded picture.
        QVERIFY(picture.save(jpeg, "JPEG", 100));
        QCOMPARE(runExifTool({"-q", "-n", "-overwrite_original", QStringLiteral("-Orientation=%1").arg(orientation),
                              jpeg})
                     .exitCode,
                 0);
        QImageReader reader(jpeg);
        // QImageReader ignores the orientation unless asked; without this the expected picture
        // would be unturned in every row.
        reader.setAutoTransform(true);
        const QImage expected = reader.read();
        const QImage turned = picture.transformed(orientationTransform(orientation));
        QCOMPARE(turned.size(), expected.size());
        // The picture is 40x20, so the reader's result is taller than wide exactly when the
        // orientation includes a quarter turn.
        QCOMPARE(turnsSideways(orientation), expected.width() < expected.height());
        // One point near each corner, two pixels in from the edges, samples each quadrant well
        // away from the borders where JPEG coding mixes neighbouring colours.
        for (const QPoint at : {QPoint(2, 2), QPoint(turned.width() - 3, 2), QPoint(2, turned.height() - 3),
                                QPoint(turned.width() - 3, turned.height() - 3)}) {
            const QColor want = expected.pixelColor(at);
            const QColor got = turned.pixelColor(at);
            QVERIFY2(std::abs(want.red() - got.red()) < 40 && std::abs(want.green() - got.green()) < 40 &&
                         std::abs(want.blue() - got.blue()) < 40,
                     qPrintable(QStringLiteral("%1 at %2,%3: %4").arg(orientation).arg(at.x()).arg(at.y()).arg(got.name())));
        }
    }

    void sourceKeepsAnyPath()
    {
        // The name holds characters that mean something in a URL: "#" starts a fragment, "?" a
        // query, and "%20" would turn into a space if decoded once too often.
        const QString path = QStringLiteral("/tmp/odd name #1 %20 ?x=ü.jpg");
        const QUrl source = ThumbnailProvider::sourceFor(path);
        QCOMPARE(source.scheme(), QStringLiteral("image"));
        QCOMPARE(source.host(), QStringLiteral("thumbnail"));
        // The URL's path starts with a slash that is not part of the image id, so it is cut off
        // before the id is turned back into a path.
        QCOMPARE(ThumbnailProvider::pathFromId(source.path().mid(1)), path);
    }

    // The provider through a real QML Image, as the photo views use it.
    void imageLoadsThroughProvider_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("loaded");
        // The 1500x1000 photo covers the 64x64 box at 96x64, and the Image reports that as its
        // implicit size.
        QTest::newRow("photo") << false << 1 << QSize(96, 64);  // Image.Ready
        QTest::newRow("broken file") << true << 3 << QSize(0, 0);  // Image.Error
    }
    void imageLoadsThroughProvider()
    {
        QFETCH(bool, broken);
        QTemporaryDir dir;
        const QString path = broken ? dir.filePath("b r o k e n.jpg") : writePhoto(dir.path(), "a photo #1.jpg", QSize(1500, 1000));
        if (broken)
            writeFile(path, "garbage");
        QQmlEngine engine;
        ThumbnailProvider::installInto(&engine);
        ThumbnailProvider::installInto(&engine);  // a second screen keeps the first provider
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { asynchronous: true; sourceSize: Qt.size(64, 64); "
                          "fillMode: Image.PreserveAspectCrop }",
                          QUrl());
        // Declared after the engine and the component, so the image is destroyed before them.
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        image->setProperty("source", ThumbnailProvider::sourceFor(path));
        // The image loads asynchronously, so the wait has to keep the event loop running until the
        // status leaves Loading.
        QTRY_VERIFY_WITH_TIMEOUT(image->property("status").toInt() != 2, 10000);  // 2: Loading
        QTEST(image->property("status").toInt(), "status");
        QTEST(QSize(image->property("implicitWidth").toInt(), image->property("implicitHeight").toInt()), "loaded");
    }

    // Photos that leave the list (removed, or renamed by a batch) let go of their decoded
    // thumbnails, every size of them; the photos still listed keep theirs.
    void photosLeavingTheListLetGoOfTheirThumbnails()
    {
        QTemporaryDir dir;
        const QString kept = writePhoto(dir.path(), "kept.jpg", QSize(600, 400));
        // The cache key puts a bar between path and size. A bar in the file name checks that the
        // path is not cut off at the first one.
        const QString gone = writePhoto(dir.path(), "gone | a bar in the name.jpg", QSize(600, 400));
        QQmlEngine engine;
        ThumbnailProvider::installInto(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { asynchronous: true; fillMode: Image.PreserveAspectCrop }", QUrl());
        const auto& cache = ThumbnailCache::shared();
        // Builds keys such as "/dir/kept.jpg|64x64" and has to match the form under which the
        // provider stores its pictures, or the lookups below find nothing.
        const auto key = [](const QString& path, int edge) { return QStringLiteral("%1|%2x%2").arg(path).arg(edge); };
        for (const QString& path : {kept, gone}) {
            for (int edge : {64, 128}) {
                std::unique_ptr<QObject> image(component.create());
                QVERIFY2(image, qPrintable(component.errorString()));
                // The size is set before the source, so the picture is not first requested without
                // a size, which would start a load of its own.
                image->setProperty("sourceSize", QSize(edge, edge));
                image->setProperty("source", ThumbnailProvider::sourceFor(path));
                QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1, 10000);  // Image.Ready
                // Shows that the entry exists at first; otherwise its absence later would prove
                // nothing.
                QVERIFY2(cache->find(key(path, edge)), qPrintable(key(path, edge)));
            }
        }

        // The model works from the paths it is given. Both photos are listed first, because a
        // photo has to be known to the model before it can leave.
        PhotoListModel model;
        model.showPhotos({PhotoItem{.path = kept, .fileName = "kept.jpg"},
                          PhotoItem{.path = gone, .fileName = "gone | a bar in the name.jpg"}});
        model.showPhotos({PhotoItem{.path = kept, .fileName = "kept.jpg"}});
        for (int edge : {64, 128}) {
            QVERIFY(cache->find(key(kept, edge)));
            QVERIFY(!cache->find(key(gone, edge)));
        }
        // Renamed where it stands (a batch's rename): its thumbnails under the old path go too.
        model.showPhotos({PhotoItem{.path = kept + ".renamed.jpg", .fileName = "kept.jpg.renamed.jpg"}});
        // The new path replaces the old one in the same row, so the count stays at one although
        // the old path has left the list.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.rows().at(0).path, kept + ".renamed.jpg");
        QVERIFY(!cache->find(key(kept, 64)));
        QVERIFY(!cache->find(key(kept, 128)));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here, after the
// declaration it refers to.
QUILLMAR_TEST(ThumbnailTest);
#include "thumbnail_test.moc"
