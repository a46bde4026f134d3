#pragma once

#include "features/settings/presentation/settings_screen_model.h"
#include "state/service_container.h"
#include "support/fake_platform.h"
#include "ui/transient_messages.h"

#include <QList>
#include <QString>

#include <memory>

// A container on a test platform whose library holds the given templates and rename rules as real
// files, and whose preferences file may be written before anything reads it.
class SettingsScreenFixture {
public:
    struct LibraryItem {
        QString id;
        QString name;
        bool isFavorite = false;
    };

    SettingsScreenFixture(const QList<LibraryItem>& templates = {}, const QList<LibraryItem>& rules = {});

    // Preferences stored before the first read, as the JSON object the store keeps.
    void storePreferences(const QByteArray& json);
    // The template library cannot be read: its folder is a file.
    void breakTemplateLibrary();
    // The next write of a setting fails: the settings folder becomes a file.
    void breakPreferencesStore();
    QString preferencesPath() const;

    ServiceContainer& container();
    // The page's model on the container's holders, made on first use.
    SettingsScreenModel& model();
    // Waits until the settings and the catalogue have loaded.
    void waitForLoads();
    FakeDesktopIntegration& desktop() { return *platform_.desktop; }
    TransientMessages& messages() { return messages_; }

private:
    TestPlatform platform_;
    std::unique_ptr<ServiceContainer> container_;
    TransientMessages messages_{nullptr};
    std::unique_ptr<SettingsScreenModel> model_;
};
