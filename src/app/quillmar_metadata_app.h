#pragma once

#include "app/external_link_opener.h"
#include "app/freed_memory_release.h"
#include "features/apply/presentation/apply_flow_model.h"
#include "features/library/presentation/library_qml_dialogs.h"
#include "features/library/presentation/library_screen_model.h"
#include "features/rename/presentation/rename_rule_editor_model.h"
#include "features/settings/application/app_settings_enums.h"
#include "features/settings/presentation/settings_screen_model.h"
#include "features/templates/presentation/code_replacements_model.h"
#include "features/templates/presentation/keyword_list_model.h"
#include "features/templates/presentation/template_editor_model.h"
#include "features/timeplace/presentation/time_place_tools.h"
#include "features/workspace/presentation/main_screen_model.h"
#include "features/workspace/presentation/main_screen_shortcuts.h"
#include "platform/system_color_scheme.h"
#include "state/service_container.h"
#include "ui/app_theme.h"
#include "ui/transient_messages.h"

#include <QObject>
#include <QQmlApplicationEngine>

// The window's theme mode and dark theme for a preset of the settings.
ThemeSelection themeSelectionFor(AppThemePreset preset);

// What each main-screen model reads, taken from the container's entries.
MainScreenModel::Sources mainScreenSources(ServiceContainer& container);
ApplyFlowModel::Sources applyFlowSources(ServiceContainer& container);
MainScreenShortcuts::Sources shortcutSources(ServiceContainer& container);

// The main screen's presentation: the workspace, the apply panel and the shortcuts, wired to the
// container's holders. The shell hands them to the root window; tests of the screen make their own.
struct MainScreenPresentation {
    MainScreenPresentation(ServiceContainer& container, TransientMessages& messages);

    MainScreenModel workspace;
    ApplyFlowModel applyFlow;
    MainScreenShortcuts shortcuts;
    TimePlaceTools timePlace;
    FreedMemoryRelease memoryRelease;

    // The root window's (or the screen's) initial properties that carry them.
    QVariantMap properties();
};

// The Workflows page's presentation: its dialogs and its model on the container's holders.
struct LibraryScreenPresentation {
    LibraryScreenPresentation(ServiceContainer& container, TransientMessages& messages);

    LibraryQmlDialogs dialogs;
    LibraryScreenModel model;

    QVariantMap properties();
};

// The application object: creates the holders that must load from the start, turns the theme
// preset of the settings into the window's theme, builds the screens' presentation models and
// shows the root window.
class QuillmarMetadataApp : public QObject {
    Q_OBJECT

public:
    explicit QuillmarMetadataApp(ServiceContainer& container, QObject* parent = nullptr);
    // Loads the root window; false when it could not be created.
    bool start();
    QQmlApplicationEngine& engine() { return engine_; }
    AppTheme& theme() { return theme_; }
    TransientMessages& messages() { return messages_; }
    SystemColorScheme& systemColorScheme() { return systemColorScheme_; }

private:
    void applyThemePreset();
    // The starter rules and template on the very first start, then the selectors show them.
    QCoro::Task<void> createStarterWorkflows();

    ServiceContainer& container_;
    SystemColorScheme systemColorScheme_;
    AppTheme theme_{nullptr};
    TransientMessages messages_{nullptr};
    MainScreenPresentation mainScreen_;
    SettingsScreenModel settingsScreen_;
    LibraryScreenPresentation libraryScreen_;
    // The editors the Workflows page opens.
    TemplateEditorModel templateEditor_;
    RenameRuleEditorModel renameRuleEditor_;
    CodeReplacementsModel codeReplacements_;
    KeywordListModel keywordList_;
    ExternalLinkOpener links_;
    // Last: the window ends before the models it binds to.
    QQmlApplicationEngine engine_;
};
