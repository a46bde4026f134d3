/*
 * Prepares the files a settings page reads, then builds the service container and the page model
 * on first request. The constructor writes only the item files, so a test can still store
 * preferences or break a folder before any controller loads. Container and model are each built
 * once, so a test and the page work on the same controllers.
 */
#include "settings_screen_fixture.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "state/providers.h"
#include "support/library_item_files.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <nlohmann/json.hpp>

using testing_support::writeFile;

namespace {

void writeItem(const QString& folder, const SettingsScreenFixture::LibraryItem& item, const char* extraKey,
               const nlohmann::ordered_json& extraValue)
{
    testing_support::writeLibraryItem(folder, item.id, item.name, item.isFavorite, extraKey, extraValue);
}

} // namespace

SettingsScreenFixture::SettingsScreenFixture(const QList<LibraryItem>& templates, const QList<LibraryItem>& rules)
{
    const QString documents = platform_.directories->documentsDir();
    QDir().mkpath(documents + "/metadata_templates");
    QDir().mkpath(documents + "/rename_conventions");
    // Each template gets one field derived from its name, so "Alpha" carries the title "From
    // Alpha".
    for (const LibraryItem& item : templates)
        writeItem(documents + "/metadata_templates", item, "fields",
                  nlohmann::ordered_json{{"XMP.Title", "From " + item.name.toStdString()}});
    for (const LibraryItem& item : rules)
        writeItem(documents + "/rename_conventions", item, "pattern", "{year}_{sequence:3}");
}

void SettingsScreenFixture::storePreferences(const QByteArray& json)
{
    writeFile(preferencesPath(), json);
}

void SettingsScreenFixture::breakTemplateLibrary()
{
    const QString folder = platform_.directories->documentsDir() + "/metadata_templates";
    // The folder has to go before a file can take its name. The template files written by the
    // constructor go with it, while the rename rules stay readable.
    QDir(folder).removeRecursively();
    writeFile(folder, "not a folder");
}

void SettingsScreenFixture::breakPreferencesStore()
{
    // This also deletes a preferences file that was already written, so a test of a failing write
    // should let the settings load first.
    const QString folder = QFileInfo(preferencesPath()).path();
    QDir(folder).removeRecursively();
    writeFile(folder, "not a folder");
}

QString SettingsScreenFixture::preferencesPath() const
{
    return platform_.preferences->filePath();
}

ServiceContainer& SettingsScreenFixture::container()
{
    if (!container_)
        container_ = std::make_unique<ServiceContainer>(platform_.platform());
    return *container_;
}

SettingsScreenModel& SettingsScreenFixture::model()
{
    if (!model_) {
        ServiceContainer& c = container();
        // The model works on the container's own controllers. It is declared after the container
        // in the class and is therefore destroyed before it.
        model_ = std::make_unique<SettingsScreenModel>(
            c.read(appSettingsControllerProvider), c.read(libraryCatalogControllerProvider),
            c.read(photoBrowserControllerProvider), c.read(templateLibraryControllerProvider),
            c.read(renameLibraryControllerProvider), platform_.desktop, messages_);
    }
    return *model_;
}

void SettingsScreenFixture::waitForLoads()
{
    auto& settings = container().read(appSettingsControllerProvider);
    auto& catalog = container().read(libraryCatalogControllerProvider);
    QTRY_VERIFY_WITH_TIMEOUT(settings.state().isLoaded, 10000);
    // Waiting for isLoading to end, rather than for success, lets this return after a failed
    // library read too.
    QTRY_VERIFY_WITH_TIMEOUT(!catalog.state().isLoading, 10000);
}
