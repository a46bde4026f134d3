/*
 * Checks the settings controller as a ServiceContainer builds it: it loads without being asked,
 * and a photo browser failure ends up in its error log and in the preferences file. A last test
 * checks where the native platform puts that file. The first two tests each run on their own
 * TestPlatform. Loading finishes on the event loop, so they wait for isLoaded before they rely on
 * the state.
 */
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testing_support::awaitTask;
using testing_support::writeFile;

class SettingsContainerTest : public QObject {
    Q_OBJECT

private slots:
    void readingTheEntryStartsLoading()
    {
        TestPlatform platform;
        // Written before the provider is first read, because that read starts the load.
        writeFile(platform.preferences->filePath(), R"({"settings.theme_preset": "dark"})");
        ServiceContainer container(platform.platform());
        // Nobody awaits the load: creating the holder starts it.
        AppSettingsController& settings = container.read(appSettingsControllerProvider);
        QTRY_VERIFY(settings.state().isLoaded);
        QCOMPARE(settings.state().themePreset, AppThemePreset::dark);
        QCOMPARE(&container.read(appSettingsControllerProvider), &settings);
        QCOMPARE(container.creationOrder(), QStringList{"appSettingsControllerProvider"});
    }

    void photoBrowserErrorsReachTheErrorLog()
    {
        TestPlatform platform;
        platform.fileDialogs->failToOpen = true;
        ServiceContainer container(platform.platform());
        PhotoBrowserController& browser = container.read(photoBrowserControllerProvider);
        // Creating the browser has already created this controller, so the read returns the
        // instance the browser reports to.
        AppSettingsController& settings = container.read(appSettingsControllerProvider);
        QTRY_VERIFY(settings.state().isLoaded);

        awaitTask(browser.pickPhotos());
        const QString message = QStringLiteral("Could not open photo picker: Dialog could not be shown");
        QCOMPARE(browser.state().errorMessage, std::optional<QString>(message));
        const QStringList log = settings.state().errorLog;
        QCOMPARE(log.size(), 1);
        // An entry is a timestamp with three or six fraction digits, two spaces and the message,
        // such as "2025-01-01T00:00:00.000  Could not open photo picker: ...".
        const QRegularExpression entry("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?  " +
                                       QRegularExpression::escape(message) + "$");
        QVERIFY2(entry.match(log.first()).hasMatch(), qPrintable(log.first()));

        // And it is kept with the settings.
        JsonPreferencesStore stored(platform.preferences->filePath());
        // A second store on the same path has to read the file, so a match shows the entry reached
        // the disk.
        awaitTask(stored.open());
        QCOMPARE(stored.readTextList("settings.error_log"), std::optional<QStringList>(log));
    }

    void nativePlatformKeepsPreferencesInTheConfigurationFolder()
    {
        QTemporaryDir config;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        // The variable names the temporary folder only while registerNativePlatform() runs, so the
        // store must settle its path during that call.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const Platform platform = registerNativePlatform();
        qputenv("XDG_CONFIG_HOME", previous);

        const auto* store = dynamic_cast<JsonPreferencesStore*>(platform.preferences.get());
        QVERIFY(store);
        // The added slash keeps a sibling folder whose name merely begins the same way from
        // passing.
        QVERIFY2(store->filePath().startsWith(config.path() + "/"), qPrintable(store->filePath()));
        QVERIFY(store->filePath().endsWith("/preferences.json"));
        awaitTask(platform.preferences->writeBool("settings.show_full_error_details", true));
        QVERIFY(QFile::exists(store->filePath()));
    }
};

QUILLMAR_TEST(SettingsContainerTest);
#include "settings_container_test.moc"
