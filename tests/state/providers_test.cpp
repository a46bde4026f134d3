/*
 * Checks how the ServiceContainer builds services from their providers: on first read,
 * dependencies first, and one instance for each provider. Most tests read a provider and compare
 * creationOrder(), the list of provider names in the order their objects were made, with the
 * expected one. Reading again and comparing addresses shows that the same object comes back. Each
 * test makes its own container, so no created object carries over to the next.
 */
#include "features/workspace/application/photo_browser_controller.h"
#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"
#include "features/apply/application/apply_controller.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QTest>

using namespace testing_support;

class ProvidersTest : public QObject {
    Q_OBJECT

private slots:
    void readerIsCreatedWithItsExifToolServiceFirst()
    {
        TestPlatform test;
        ServiceContainer container(test.platform());
        ExifReaderService& reader = container.read(exifReaderServiceProvider);
        // The reader was asked for first but is listed second: building it reads the ExifTool
        // provider, which is finished and recorded before the reader is.
        QCOMPARE(container.creationOrder(),
                 (QStringList{"exifToolServiceProvider", "exifReaderServiceProvider"}));
        QCOMPARE(&container.read(exifReaderServiceProvider), &reader);
        QCOMPARE(container.creationOrder().size(), 2);
    }

    void exifToolServiceIsOneInstance()
    {
        TestPlatform test;
        ServiceContainer container(test.platform());
        ExifToolService& first = container.read(exifToolServiceProvider);
        // Read only for its side effect: building the reader needs the ExifTool service and must
        // pick up the existing one.
        container.read(exifReaderServiceProvider);
        QCOMPARE(&container.read(exifToolServiceProvider), &first);
        QCOMPARE(container.creationOrder().count("exifToolServiceProvider"), 1);
    }

    void photoBrowserCreatesItsServicesDepthFirst()
    {
        TestPlatform test;
        ServiceContainer container(test.platform());
        PhotoBrowserController& browser = container.read(photoBrowserControllerProvider);
        // The reader's own dependency comes before the reader, and the reader before the settings,
        // so each branch is finished before the next begins. The browser, which needs them all, is
        // last.
        QCOMPARE(container.creationOrder(),
                 (QStringList{"fileSelectionServiceProvider", "exifToolServiceProvider",
                              "exifReaderServiceProvider", "appSettingsControllerProvider",
                              "photoBrowserControllerProvider"}));
        QCOMPARE(&container.read(photoBrowserControllerProvider), &browser);
        // It starts from an empty workspace and loads nothing.
        QCOMPARE(browser.state(), PhotoBrowserState{});
    }

    void applyControllerComesAfterWhatItActsOn()
    {
        TestPlatform test;
        ServiceContainer container(test.platform());
        ApplyController& apply = container.read(applyControllerProvider);
        const QStringList order = container.creationOrder();
        QCOMPARE(order.last(), QStringLiteral("applyControllerProvider"));
        // Only presence, exactly once, is checked here; the order of these four among themselves
        // is left open.
        for (const char* entry : {"batchApplyServiceProvider", "photoBrowserControllerProvider",
                                  "libraryCatalogControllerProvider", "appSettingsControllerProvider"})
            QCOMPARE(order.count(QLatin1String(entry)), 1);
        QCOMPARE(&container.read(applyControllerProvider), &apply);
        // No flow runs until the main screen starts one.
        QCOMPARE(apply.state(), ApplyState{});
    }

    void overriddenEntryIsCreatedByItsReplacement()
    {
        TestPlatform test;
        ServiceContainer container(test.platform());
        ExifToolService* replacement = nullptr;
        // Set before any read, because the first read builds the service and later reads return
        // that same object. The container owns the replacement through the returned unique_ptr,
        // and the raw pointer only lets the test compare addresses.
        container.overrideWith(exifToolServiceProvider, [&](ServiceContainer& c) {
            auto created = std::make_unique<ExifToolService>(MetadataTagMapper(), c.platform());
            replacement = created.get();
            return created;
        });
        // Its dependants receive the replacement, and it is still created once, in order.
        container.read(exifReaderServiceProvider);
        // Stays null unless the read above ran the replacement factory.
        QVERIFY(replacement);
        QCOMPARE(&container.read(exifToolServiceProvider), replacement);
        // The replacement is recorded under the name of the provider it stands in for.
        QCOMPARE(container.creationOrder(),
                 (QStringList{"exifToolServiceProvider", "exifReaderServiceProvider"}));
    }

    void locatedExifToolServesEveryReader()
    {
        // The reader's ExifTool service is the container's: a path located through one is the
        // path of the other.
        TestPlatform test;
        ServiceContainer container(test.platform());
        ExifToolService& exifTool = container.read(exifToolServiceProvider);
        // TestPlatform's process runner is the real one, so an ExifTool must be there to be
        // located.
        const QString located = awaitTask(exifTool.ensureBinaryReady());
        const QString photo = writePhoto(test.root.path(), "photo.jpg");
        const TextMap metadata = awaitTask(container.read(exifReaderServiceProvider).readAllMetadata(photo));
        QVERIFY(metadata.contains("System:FileName"));
        QCOMPARE(awaitTask(exifTool.ensureBinaryReady()), located);
    }
};

QUILLMAR_TEST(ProvidersTest);
#include "providers_test.moc"
