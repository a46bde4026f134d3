/*
 * Builds the screens' models from the controllers of a service container and connects them to the
 * QML window. Free functions gather the controllers a model needs, and the presentation classes
 * hold the models and hand out pointers to them by name. The constructor of QuillmarMetadataApp
 * sets up theme, palette and settings and waits for the starter workflows; start() then merges the
 * named pointers into one map and loads the main QML file with it. A settings change reaches the
 * theme through applyThemePreset, and the theme's own signal carries it on to the widget palette.
 */
#include "app/quillmar_metadata_app.h"

#include "app/shell_logging.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/rename/application/rename_rule_editor_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/code_replacements_controller.h"
#include "features/templates/application/keyword_list_controller.h"
#include "features/templates/application/template_editor_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "features/apply/application/apply_controller.h"
#include "features/apply/application/batch_history_controller.h"
#include "features/timeplace/application/time_place_controller.h"
#include "features/workspace/presentation/thumbnail_provider.h"
#include "services/import_export_service.h"
#include "services/rename_convention_storage_service.h"
#include "services/starter_workflows.h"
#include "services/template_storage_service.h"
#include "utils/errors.h"
#include "state/providers.h"
#include "ui/widget_palette.h"

#include <QApplication>

Q_LOGGING_CATEGORY(lcShell, "quillmar.shell")

ThemeSelection themeSelectionFor(AppThemePreset preset)
{
    // There is no default case, which lets the compiler warn when a new preset is not handled.
    // Navy and charcoal are dark themes, so they force the dark mode and differ from the plain
    // dark preset only in the colours.
    switch (preset) {
    case AppThemePreset::system:
        return {.mode = ThemeModeChoice::followSystem, .dark = seedDarkTheme()};
    case AppThemePreset::light:
        return {.mode = ThemeModeChoice::alwaysLight, .dark = seedDarkTheme()};
    case AppThemePreset::dark:
        return {.mode = ThemeModeChoice::alwaysDark, .dark = seedDarkTheme()};
    case AppThemePreset::navyBlue:
        return {.mode = ThemeModeChoice::alwaysDark, .dark = navyTheme()};
    case AppThemePreset::charcoalGray:
        return {.mode = ThemeModeChoice::alwaysDark, .dark = charcoalTheme()};
    }
    // Reached only by a value without a case above; it gives a default-constructed selection.
    return {};
}

MainScreenModel::Sources mainScreenSources(ServiceContainer& container)
{
    // Designated initializers have to follow the order in which Sources declares its members, here
    // and in the two functions below; another order does not compile.
    return {.browser = container.read(photoBrowserControllerProvider),
            .settings = container.read(appSettingsControllerProvider),
            .catalog = container.read(libraryCatalogControllerProvider),
            .selection = container.read(workflowSelectionControllerProvider)};
}

ApplyFlowModel::Sources applyFlowSources(ServiceContainer& container)
{
    // The desktop integration comes from the container's platform, unlike the controllers, which
    // are read through their providers.
    return {.controller = container.read(applyControllerProvider),
            .photos = container.read(photoBrowserControllerProvider),
            .catalog = container.read(libraryCatalogControllerProvider),
            .settings = container.read(appSettingsControllerProvider),
            .selection = container.read(workflowSelectionControllerProvider),
            .history = container.read(batchHistoryControllerProvider),
            .desktop = container.platform().desktop};
}

MainScreenShortcuts::Sources shortcutSources(ServiceContainer& container)
{
    return {.photos = container.read(photoBrowserControllerProvider),
            .settings = container.read(appSettingsControllerProvider),
            .apply = container.read(applyControllerProvider)};
}

// The shortcut callback captures this to reach applyFlow, so the object must stay at one address:
// a copied or moved one would still call into the old object.
MainScreenPresentation::MainScreenPresentation(ServiceContainer& container, TransientMessages& messages)
    : workspace(mainScreenSources(container), messages), applyFlow(applyFlowSources(container), messages),
      shortcuts(shortcutSources(container), [this] { applyFlow.applySelection(); }),
      timePlace(container.read(timePlaceControllerProvider)),
      memoryRelease(container.read(photoBrowserControllerProvider))
{
}

// The map holds plain pointers to members, so it may be used only while this object lives. The
// keys are the property names the QML side sees; renaming one means changing both sides.
QVariantMap MainScreenPresentation::properties()
{
    return {{QStringLiteral("workspace"), QVariant::fromValue(&workspace)},
            {QStringLiteral("applyFlow"), QVariant::fromValue(&applyFlow)},
            {QStringLiteral("shortcuts"), QVariant::fromValue(&shortcuts)},
            {QStringLiteral("timePlace"), QVariant::fromValue(&timePlace)}};
}

// model is given dialogs, so the class has to declare dialogs first: members are constructed in
// the order of declaration, whatever the order of this list.
LibraryScreenPresentation::LibraryScreenPresentation(ServiceContainer& container, TransientMessages& messages)
    : dialogs(messages),
      model(container.read(templateLibraryControllerProvider), container.read(renameLibraryControllerProvider),
            container.read(appSettingsControllerProvider), container.read(importExportServiceProvider),
            container.read(templateStorageServiceProvider), container.read(renameConventionStorageServiceProvider),
            dialogs)
{
}

QVariantMap LibraryScreenPresentation::properties()
{
    return {{QStringLiteral("library"), QVariant::fromValue(&model)},
            {QStringLiteral("libraryDialogs"), QVariant::fromValue(&dialogs)}};
}

QuillmarMetadataApp::QuillmarMetadataApp(ServiceContainer& container, QObject* parent)
    : QObject(parent), container_(container), mainScreen_(container, messages_),
      settingsScreen_(container.read(appSettingsControllerProvider),
                      container.read(libraryCatalogControllerProvider),
                      container.read(photoBrowserControllerProvider),
                      container.read(templateLibraryControllerProvider),
                      container.read(renameLibraryControllerProvider), container.platform().desktop,
                      messages_),
      libraryScreen_(container, messages_),
      templateEditor_(container.read(templateEditorControllerProvider),
                      &container.read(photoBrowserControllerProvider),
                      &container.read(codeReplacementsControllerProvider),
                      &container.read(keywordListControllerProvider)),
      renameRuleEditor_(container.read(renameRuleEditorControllerProvider),
                        &container.read(photoBrowserControllerProvider)),
      codeReplacements_(container.read(codeReplacementsControllerProvider), *container.platform().fileDialogs),
      keywordList_(container.read(keywordListControllerProvider), *container.platform().fileDialogs),
      links_(container.platform().desktop, messages_)
{
    AppTheme::install(&theme_);
    TransientMessages::install(&messages_);

    // The changed signal reports later switches only, so the scheme in force at the start is
    // copied by hand.
    theme_.setSystemDark(systemColorScheme_.isDark());
    connect(&systemColorScheme_, &SystemColorScheme::changed, &theme_, &AppTheme::setSystemDark);
    // The file dialogs are widgets: they take the theme through the application's palette.
    const auto applyWidgetPalette = [this] {
        QApplication::setPalette(widgetPaletteFor(theme_.targetTheme().colors));
    };
    // Connected before the first preset is applied, so that change and later ones reach the widget
    // palette.
    connect(&theme_, &AppTheme::themeChanged, this, applyWidgetPalette);

    // Both begin loading now: the settings for the theme, the catalogue for the selectors.
    auto& settings = container_.read(appSettingsControllerProvider);
    container_.read(libraryCatalogControllerProvider);
    // Templates and rules changed in their folders by hand or by another program show at once.
    container_.read(templateLibraryControllerProvider).followOutsideChanges();
    container_.read(renameLibraryControllerProvider).followOutsideChanges();
    // stateChanged fires for settings of every kind, and the slot simply reads the preset again. A
    // stored preset that arrives when loading ends is applied the same way.
    connect(&settings, &StateNotifier::stateChanged, this, &QuillmarMetadataApp::applyThemePreset);
    applyThemePreset();
    // Set once directly, so the dialogs have matching colours even if applying the preset changed
    // nothing and sent no themeChanged.
    applyWidgetPalette();
    // Done before the window shows (a few small files): no task of the first start may outlive
    // the storage it writes to when the program ends at once.
    QCoro::waitFor(createStarterWorkflows());
}

// Writes the starters and then refreshes the three controllers that list workflows, templates and
// rename rules. The constructor blocks on this task, so this stays valid across each co_await.
QCoro::Task<void> QuillmarMetadataApp::createStarterWorkflows()
{
    // A failure is logged and the program starts without starters (waitFor never returns from a
    // task that throws).
    try {
        // Bound first: g++ 12 destroys a task awaited inside an if's condition too early.
        const bool created = co_await container_.read(starterWorkflowsProvider).createOnFirstStart();
        // Nothing was written, so there is nothing new for the controllers to read.
        if (!created)
            co_return;
        // These controllers may have read their folders before the starters existed. The refreshes
        // run one after another, and an exception in one skips the rest and ends in the warning
        // below.
        co_await container_.read(libraryCatalogControllerProvider).refresh();
        co_await container_.read(templateLibraryControllerProvider).refresh();
        co_await container_.read(renameLibraryControllerProvider).refresh();
    } catch (const std::exception& error) {
        qCWarning(lcShell).noquote() << "Cannot create the starter workflows:" << errorText(error);
    }
}

void QuillmarMetadataApp::applyThemePreset()
{
    const AppThemePreset preset = container_.read(appSettingsControllerProvider).state().themePreset;
    theme_.setSelection(themeSelectionFor(preset));
}

// Everything the QML needs is handed to the engine before load, because loading creates the root
// object at once. The constructor has to be through by then, as the map points at its members.
bool QuillmarMetadataApp::start()
{
    // The photo views ask this provider for their thumbnails.
    ThumbnailProvider::installInto(&engine_);
    QVariantMap properties = mainScreen_.properties();
    properties.insert(QStringLiteral("links"), QVariant::fromValue(&links_));
    properties.insert(QStringLiteral("settings"), QVariant::fromValue(&settingsScreen_));
    // Merges the library screen's entries into the map; an entry with the same key would replace
    // the one already there, so names have to be unique across the screens.
    properties.insert(libraryScreen_.properties());
    properties.insert(QStringLiteral("templateEditor"), QVariant::fromValue(&templateEditor_));
    properties.insert(QStringLiteral("renameRuleEditor"), QVariant::fromValue(&renameRuleEditor_));
    properties.insert(QStringLiteral("codeReplacements"), QVariant::fromValue(&codeReplacements_));
    properties.insert(QStringLiteral("keywordList"), QVariant::fromValue(&keywordList_));
    // The engine sets these on the root object while creating it, so bindings see the models from
    // their first evaluation. Set after load they would have no effect on that object.
    engine_.setInitialProperties(properties);
    // Where the screens' QML modules (Quillmar.Ui, Quillmar.Workspace, ...) are found.
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmar/Main.qml")));
    // load returns nothing; a file that is missing or has errors shows only as an empty list of
    // root objects. The caller gets false then and has no window to run.
    return !engine_.rootObjects().isEmpty();
}
