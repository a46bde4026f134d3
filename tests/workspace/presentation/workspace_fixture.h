#pragma once

#include "support/fake_platform.h"
#include "state/service_container.h"
#include "ui/transient_messages.h"

#include <QStringList>

#include <memory>

class PhotoBrowserController;
class AppSettingsController;
class LibraryCatalogController;

// A container on a test platform, with a library of templates and rename rules written as real
// files into its documents folder, and helpers to fill the workspace with generated photos.
class WorkspaceFixture {
public:
    struct LibraryItem {
        QString id;
        QString name;
        bool isFavorite = false;
    };

    WorkspaceFixture(const QList<LibraryItem>& templates = {}, const QList<LibraryItem>& rules = {});
    ~WorkspaceFixture();

    ServiceContainer& container() { return *container_; }
    PhotoBrowserController& browser();
    AppSettingsController& settings();
    LibraryCatalogController& catalog();
    FakeFileDialogs& dialogs() { return *platform_.fileDialogs; }
    FakeDesktopIntegration& desktop() { return *platform_.desktop; }
    // A message bar of the test's own.
    TransientMessages& messages() { return messages_; }

    // Waits until the settings and the library catalogue have loaded.
    void waitForLoads();
    // Writes generated JPEGs with these names into the photo folder; returns their paths.
    QStringList writePhotos(const QStringList& fileNames);
    // Adds the photos through the photo browser and waits for their metadata.
    QStringList addPhotos(const QStringList& fileNames);
    QString photoFolder() const;

private:
    TestPlatform platform_;
    std::unique_ptr<ServiceContainer> container_;
    TransientMessages messages_{nullptr};
};
