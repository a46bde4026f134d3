#include "features/workspace/presentation/thumbnail_provider.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace testing_support;

class ThumbnailTest : public QObject {
    Q_OBJECT

private slots:
    void decodeSize_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("24 MP into a grid tile") << QSize(6000, 4000) << QSize(224, 256) << QSize(384, 256);
        QTest::newRow("portrait into a list thumbnail") << QSize(4000, 6000) << QSize(64, 64) << QSize(64, 96);
        QTest::newRow("only a width") << QSize(6000, 4000) << QSize(300, 0) << QSize(300, 200);
        QTest::newRow("no size asked: bounded anyway") << QSize(6000, 4000) << QSize() << QSize(512, 342);
        QTest::newRow("never enlarged") << QSize(100, 50) << QSize(400, 400) << QSize(100, 50);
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
        QTest::newRow("jpeg turned by its tag") << "turned.jpg" << 6 << QSize(120, 180);
        QTest::newRow("png") << "wide.png" << 0 << QSize(180, 120);
    }
    void decodesScaledAndUpright()
    {
        QFETCH(QString, fileName);
        QFETCH(int, orientation);
        QTemporaryDir dir;
        const QString path = writePhoto(dir.path(), fileName, QSize(1200, 800));
        if (orientation != 0) {
            const auto result = runExifTool({"-n", QStringLiteral("-Orientation=%1").arg(orientation),
                                             "-overwrite_original", path});
            QCOMPARE(result.exitCode, 0);
        }
        QString error;
        const QImage image = decodeThumbnail(path, QSize(120, 120), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QTEST(image.size(), "decoded");
    }

    void undecodableFileGivesReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named .jpg") << QByteArray("not a picture at all");
        QTest::newRow("cut-off jpeg header") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
        QTest::newRow("empty file") << QByteArray();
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

    void sourceKeepsAnyPath()
    {
        const QString path = QStringLiteral("/tmp/odd name #1 %20 ?x=ü.jpg");
        const QUrl source = ThumbnailProvider::sourceFor(path);
        QCOMPARE(source.scheme(), QStringLiteral("image"));
        QCOMPARE(source.host(), QStringLiteral("thumbnail"));
        QCOMPARE(ThumbnailProvider::pathFromId(source.path().mid(1)), path);
    }

    // The provider through a real QML Image, as the photo views use it.
    void imageLoadsThroughProvider_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("loaded");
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
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        image->setProperty("source", ThumbnailProvider::sourceFor(path));
        QTRY_VERIFY_WITH_TIMEOUT(image->property("status").toInt() != 2, 10000);  // 2: Loading
        QTEST(image->property("status").toInt(), "status");
        QTEST(QSize(image->property("implicitWidth").toInt(), image->property("implicitHeight").toInt()), "loaded");
    }
};

QUILLMAR_TEST(ThumbnailTest);
#include "thumbnail_test.moc"
