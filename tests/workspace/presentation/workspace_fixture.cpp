/*
 * Builds the workspace a presentation test runs in: library files go to disk first, then a service
 * container is made on the same test platform. The controllers are read from that container on
 * request, so a test and the fixture's own helpers go through the same one. Photos are written
 * under the platform's root and can then be handed to the photo browser.
 */
#include "workspace_fixture.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/library_item_files.h"
#include "support/test_files.h"

#include <QDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace testing_support;

namespace {

void writeItem(const QString& folder, const WorkspaceFixture::LibraryItem& item, const char* extraKey,
               const nlohmann::ordered_json& extraValue)
{
    testing_support::writeLibraryItem(folder, item.id, item.name, item.isFavorite, extraKey, extraValue);
}

} // namespace

WorkspaceFixture::WorkspaceFixture(const QList<LibraryItem>& templates, const QList<LibraryItem>& rules)
{
    const QString documents = platform_.directories->documentsDir();
    // A template named "Travel" gets the title "From Travel", which ties a written value to its
    // template.
    for (const LibraryItem& item : templates)
        writeItem(documents + "/metadata_templates", item, "fields",
                  nlohmann::ordered_json{{"XMP.Title", "From " + item.name.toStdString()}});
    // Rules share one pattern, so they differ only in id, name and favourite flag.
    for (const LibraryItem& item : rules)
        writeItem(documents + "/rename_conventions", item, "pattern", "{year}_{sequence:3}");
    // Needed when a list is empty; mkpath also succeeds on a folder that exists.
    QDir().mkpath(documents + "/metadata_templates");
    QDir().mkpath(documents + "/rename_conventions");
    QDir().mkpath(photoFolder());
    container_ = std::make_unique<ServiceContainer>(platform_.platform());
}

// Members are destroyed in reverse order of declaration, so the container goes before the platform
// it was built on.
WorkspaceFixture::~WorkspaceFixture() = default;

PhotoBrowserController& WorkspaceFixture::browser()
{
    return container_->read(photoBrowserControllerProvider);
}

AppSettingsController& WorkspaceFixture::settings()
{
    return container_->read(appSettingsControllerProvider);
}

LibraryCatalogController& WorkspaceFixture::catalog()
{
    return container_->read(libraryCatalogControllerProvider);
}

void WorkspaceFixture::waitForLoads()
{
    // Requests both controllers up front, so the catalogue isn't first asked for after the
    // settings wait.
    settings();
    catalog();
    // On timeout the macro records a failure and returns from this function only; the calling test
    // carries on.
    QTRY_VERIFY_WITH_TIMEOUT(settings().state().isLoaded, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!catalog().state().isLoading, 10000);
}

QString WorkspaceFixture::photoFolder() const
{
    return platform_.root.path() + "/photos";
}

QStringList WorkspaceFixture::writePhotos(const QStringList& fileNames)
{
    QStringList paths;
    for (const QString& name : fileNames)
        paths << writePhoto(photoFolder(), name, QSize(120, 80));
    return paths;
}

QStringList WorkspaceFixture::addPhotos(const QStringList& fileNames)
{
    const QStringList paths = writePhotos(fileNames);
    // Blocks until the add task ends, so callers can check the browser straight afterwards.
    awaitTask(browser().addPaths(paths));
    return paths;
}
