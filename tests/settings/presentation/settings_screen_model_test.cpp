/*
 * Drives the settings page's model the way the page would and compares three views of the result:
 * what the model shows, what the settings controller holds, and what reaches the preferences file.
 * The controller takes a change first and the file follows later, so file checks poll where the
 * write may still be pending. Tests that need broken files or stored preferences arrange them
 * before the model is first requested, because its controllers load from those files. The
 * remaining tests cover key capture, the error log, the bug report and the support links.
 */
#include "settings_screen_fixture.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/external_links.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using testing_support::awaitTask;
using testing_support::readFile;
using Item = SettingsScreenFixture::LibraryItem;

namespace {

// The favourite is listed second on purpose: the catalogue moves it to the front, so its order
// differs from the order here.
const QList<Item> templates{{"t-alpha", "Alpha"}, {"t-beta", "Beta", true}};
const QList<Item> rules{{"r-one", "One"}};

// Collects one role from each row, so a test can compare a whole list, including its order and
// length, at once.
QStringList labelsOf(const QAbstractItemModel& model, int role)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels << model.index(row, 0).data(role).toString();
    return labels;
}

nlohmann::json storedJson(const QString& path)
{
    const QByteArray bytes = readFile(path);
    // Empty bytes would make the parser throw, so they count as an object without keys.
    return bytes.isEmpty() ? nlohmann::json::object() : nlohmann::json::parse(bytes.begin(), bytes.end());
}

// What the preferences file holds under a key, as text ("" when absent).
QString stored(const QString& path, const char* key)
{
    const auto json = storedJson(path);
    if (!json.contains(key))
        return {};
    const auto& value = json[key];
    // Strings are returned without quotes and other kinds as JSON text, so a stored boolean true
    // and a stored string "true" look alike here.
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// Needed beside stored(), which returns the same empty text for an absent key and for an empty
// string.
bool isStored(const QString& path, const char* key)
{
    return storedJson(path).contains(key);
}

// Returns the controller the model itself uses, so a test can change settings without going
// through the page.
AppSettingsController& settingsOf(SettingsScreenFixture& fixture)
{
    return fixture.container().read(appSettingsControllerProvider);
}

// Sends one key event to the capture, as the window would deliver it.
void sendKey(ShortcutCapture& capture, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
             bool autoRepeat = false)
{
    // The event carries no text, so a label has to come from the key and modifiers. sendEvent
    // delivers before it returns, so results can be checked straight away.
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(&capture, &event);
}

} // namespace

class SettingsScreenModelTest : public QObject {
    Q_OBJECT

private slots:
    void pickersFollowTheCatalogueAndStoreTheChoice()
    {
        SettingsScreenFixture fixture(templates, rules);
        SettingsScreenModel& model = fixture.model();
        // The testers are attached before loading ends so that they also watch the rows arrive. In
        // QtTest mode a broken model rule counts as a test failure.
        QAbstractItemModelTester templateTester(model.templateChoices(),
                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester ruleTester(model.conventionChoices(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        fixture.waitForLoads();

        // "None" first, then the catalogue's order (favourites first).
        QCOMPARE(labelsOf(*model.templateChoices(), SettingsChoiceListModel::LabelRole),
                 (QStringList{"None", QString::fromUtf8("\u2605 Beta"), "Alpha"}));
        QCOMPARE(labelsOf(*model.conventionChoices(), SettingsChoiceListModel::LabelRole),
                 (QStringList{"None", "One"}));
        QCOMPARE(model.defaultTemplateIndex(), 0);

        // Row 2 is Alpha, after "None" and Beta. The setting stores the item's id, not the row,
        // because rows shift when the catalogue changes.
        model.chooseDefaultTemplate(2);
        QTRY_COMPARE(settingsOf(fixture).state().defaultTemplateId, std::optional<QString>("t-alpha"));
        // The index is looked up from the stored id, so it has to lead back to the row that was
        // chosen.
        QCOMPARE(model.defaultTemplateIndex(), 2);
        model.chooseDefaultConvention(1);
        QTRY_COMPARE(settingsOf(fixture).state().defaultConventionId, std::optional<QString>("r-one"));
        QCOMPARE(model.defaultConventionIndex(), 1);
        QTRY_COMPARE(stored(fixture.preferencesPath(), "settings.default_template_id"), QStringLiteral("t-alpha"));

        // "None" clears the default and its key.
        model.chooseDefaultTemplate(0);
        QTRY_COMPARE(settingsOf(fixture).state().defaultTemplateId, std::nullopt);
        QCOMPARE(model.defaultTemplateIndex(), 0);
        // The key has to vanish from the file; an empty value left under it would still count as
        // stored.
        QTRY_VERIFY(!isStored(fixture.preferencesPath(), "settings.default_template_id"));
    }

    // A default naming an item the catalogue no longer has is dropped once both have loaded, but
    // never while the catalogue reports a failed read: the item may be there once it reads again.
    void staleDefaultsAreDroppedOnlyFromASoundCatalogue_data()
    {
        QTest::addColumn<bool>("libraryFails");
        // In this table the column decides what happens to the convention r-gone. The template
        // t-alpha is expected to stay selected in both rows.
        QTest::addColumn<bool>("templateKept");
        QTest::newRow("catalogue sound") << false << false;
        QTest::newRow("library read fails") << true << true;
    }

    void staleDefaultsAreDroppedOnlyFromASoundCatalogue()
    {
        QFETCH(bool, libraryFails);
        QFETCH(bool, templateKept);
        SettingsScreenFixture fixture(templates, rules);
        // t-alpha exists among the templates, but no rule is called r-gone, so only the second
        // default is stale.
        fixture.storePreferences(R"({"settings.default_template_id": "t-alpha",)"
                                 R"( "settings.default_convention_id": "r-gone"})");
        // The folder has to be broken before the model brings its controllers to life, so that
        // their first read meets the failure.
        if (libraryFails)
            fixture.breakTemplateLibrary();
        SettingsScreenModel& model = fixture.model();
        fixture.waitForLoads();
        auto& catalog = fixture.container().read(libraryCatalogControllerProvider);
        QCOMPARE(bool(catalog.state().errorMessage), libraryFails);

        // The missing rule shows "None" at once.
        QCOMPARE(model.defaultConventionIndex(), 0);
        // A setting that must stay unchanged cannot be polled for, so the test allows time for a
        // wrong removal to show. A rightful removal reaches the file in the same time.
        QTest::qWait(50);
        const auto& state = settingsOf(fixture).state();
        QCOMPARE(state.defaultTemplateId, std::optional<QString>("t-alpha"));
        QCOMPARE(state.defaultConventionId,
                 templateKept ? std::optional<QString>("r-gone") : std::optional<QString>());
        // The file has to agree with the state: the stale id is gone from both or kept in both.
        QCOMPARE(isStored(fixture.preferencesPath(), "settings.default_convention_id"), templateKept);

        // With the library broken there is no t-alpha.json left to delete, so the rest applies to
        // the sound catalogue only.
        if (libraryFails)
            return;
        // An item deleted later takes its default with it.
        QVERIFY(QFile::remove(fixture.container().platform().directories->documentsDir() +
                              "/metadata_templates/t-alpha.json"));
        awaitTask(catalog.refresh());
        // The picker falls back to "None" as soon as the refresh is done, while clearing the
        // stored default may take longer and is polled.
        QCOMPARE(model.defaultTemplateIndex(), 0);
        QTRY_COMPARE(settingsOf(fixture).state().defaultTemplateId, std::nullopt);
    }

    void controlsChangeTheSettingsAndOutliveARestart()
    {
        SettingsScreenFixture fixture;
        SettingsScreenModel& model = fixture.model();
        fixture.waitForLoads();
        // Five presets make 0 to 4 the valid indexes, which is why 5 serves as the out-of-range
        // choice at the end.
        QCOMPARE(model.themePresetLabels().size(), 5);
        QCOMPARE(model.writeModeIndex(), 1);

        // The spy starts after loading, so the signals it counts come from the changes below.
        QSignalSpy changed(&model, &SettingsScreenModel::changed);
        model.chooseThemePreset(3);
        QCOMPARE(model.themePresetIndex(), 3);  // at once, before the store is written
        QVERIFY(changed.size() >= 1);
        model.chooseWriteMode(0);
        model.setShowApplyConfirmation(false);
        model.setShowFullErrorDetails(true);
        QCOMPARE(model.writeModeIndex(), 0);
        QCOMPARE(model.showApplyConfirmation(), false);
        QCOMPARE(model.showFullErrorDetails(), true);

        // This was the last of the four changes, so once it is in the file the earlier ones are
        // expected there too and need no polling of their own.
        QTRY_COMPARE(stored(fixture.preferencesPath(), "settings.show_full_error_details"), QStringLiteral("true"));
        // The file holds names, not positions: preset index 3 is stored as navyBlue and write mode
        // index 0 as replaceAll. Reordering a list in the page then leaves saved choices intact.
        QCOMPARE(stored(fixture.preferencesPath(), "settings.theme_preset"), QStringLiteral("navyBlue"));
        QCOMPARE(stored(fixture.preferencesPath(), "settings.merge_strategy"), QStringLiteral("replaceAll"));
        QCOMPARE(stored(fixture.preferencesPath(), "settings.show_apply_confirmation"), QStringLiteral("false"));

        // A choice outside the list changes nothing.
        model.chooseThemePreset(5);
        model.chooseWriteMode(-1);
        QCOMPARE(model.themePresetIndex(), 3);
        QCOMPARE(model.writeModeIndex(), 0);
    }

    void aSettingThatCannotBeStoredIsShown()
    {
        SettingsScreenFixture fixture;
        SettingsScreenModel& model = fixture.model();
        fixture.waitForLoads();
        // The settings have already loaded, so the only thing that can fail is the coming write.
        fixture.breakPreferencesStore();
        // The write failure logs a warning whose wording does not matter here. The pattern must be
        // registered before the change that triggers it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".+"));
        model.chooseThemePreset(2);
        QTRY_VERIFY_WITH_TIMEOUT(fixture.messages().visible(), 5000);
        QVERIFY(!fixture.messages().text().isEmpty());
        // The page keeps showing the choice: the holder has it for this run.
        QCOMPARE(model.themePresetIndex(), 2);
    }

    // The capture turns real key events into a binding: releases, auto-repeats and lone
    // modifiers are ignored, Escape cancels, Tab and Enter are keys like any other.
    void captureTakesTheFirstRealKeyPress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("label");  // "" : nothing captured
        QTest::addColumn<bool>("cancelled");

        const int press = QEvent::KeyPress;
        // Enums and flags travel through the table as int and are cast back just before the event
        // is sent.
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Shift+K") << press << int(Qt::Key_K) << ctrlShift << false << "Ctrl+Shift+K" << false;
        QTest::newRow("Meta+Alt+Space") << press << int(Qt::Key_Space) << int(Qt::MetaModifier | Qt::AltModifier)
                                        << false << "Meta+Alt+Space" << false;
        // Tab normally moves the focus and Enter activates a control, so the capture has to take
        // them itself to make them bindable.
        QTest::newRow("Tab") << press << int(Qt::Key_Tab) << 0 << false << "TAB" << false;
        // Qt calls the main Enter key Key_Return, while the label shows it as "Enter".
        QTest::newRow("Ctrl+Enter") << press << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
                                    << "Ctrl+Enter" << false;
        // Pressing Ctrl on the way to Ctrl+K sends its own key press first. Accepting it would end
        // the capture before the real key arrives.
        QTest::newRow("lone Ctrl") << press << int(Qt::Key_Control) << int(Qt::ControlModifier) << false << ""
                                   << false;
        QTest::newRow("lone Shift") << press << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false << ""
                                    << false;
        QTest::newRow("auto-repeat") << press << int(Qt::Key_K) << 0 << true << "" << false;
        QTest::newRow("release") << int(QEvent::KeyRelease) << int(Qt::Key_K) << 0 << false << "" << false;
        // Escape is the one row that expects the cancelled signal, and it leaves no binding
        // behind.
        QTest::newRow("Escape") << press << int(Qt::Key_Escape) << 0 << false << "" << true;
    }

    void captureTakesTheFirstRealKeyPress()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, label);
        QFETCH(bool, cancelled);

        ShortcutCapture capture;
        QSignalSpy captured(&capture, &ShortcutCapture::captured);
        QSignalSpy cancels(&capture, &ShortcutCapture::cancelled);
        sendKey(capture, QEvent::Type(type), Qt::Key(key), Qt::KeyboardModifiers(modifiers), autoRepeat);
        QCOMPARE(capture.label(), label);
        // The label, the signal count and the binding have to agree: a non-empty label means
        // exactly one captured signal and a binding, an empty one means neither.
        QCOMPARE(captured.size(), label.isEmpty() ? 0 : 1);
        QCOMPARE(cancels.size(), cancelled ? 1 : 0);
        QCOMPARE(bool(capture.binding()), !label.isEmpty());
    }

    void shortcutRowsFollowTheBindings()
    {
        SettingsScreenFixture fixture;
        SettingsScreenModel& model = fixture.model();
        QAbstractItemModelTester tester(model.shortcuts(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        fixture.waitForLoads();
        // These are in row order and pair with the titles below, so "Ctrl+A" belongs to "Select
        // All" and "Ctrl+Z" to "Undo Last Batch".
        const QStringList defaults{"Ctrl+A", "Ctrl+Shift+A", "Delete", "Ctrl+Enter", "Ctrl+O", "Ctrl+Z"};
        QCOMPARE(labelsOf(*model.shortcuts(), ShortcutListModel::TitleRole),
                 (QStringList{"Select All", "Unselect All", "Delete Selected", "Apply", "Pick Photos",
                              "Undo Last Batch"}));
        QCOMPARE(labelsOf(*model.shortcuts(), ShortcutListModel::BindingLabelRole), defaults);

        ShortcutCapture capture;
        // Nothing captured yet: nothing changes.
        model.setShortcut(0, &capture);
        sendKey(capture, QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        model.setShortcut(0, &capture);
        // The six actions fill rows 0 to 5, so row 7 names none of them and the call must change
        // nothing.
        model.setShortcut(7, &capture);
        QCOMPARE(model.shortcuts()->index(0).data(ShortcutListModel::BindingLabelRole).toString(), QStringLiteral("Ctrl+Shift+K"));
        // mid(1) leaves out the changed row and proves that the other five kept their defaults.
        QCOMPARE(labelsOf(*model.shortcuts(), ShortcutListModel::BindingLabelRole).mid(1), defaults.mid(1));
        // The stored text is compared in full, so a change to its format fails here.
        QTRY_COMPARE(stored(fixture.preferencesPath(), "settings.shortcut.selectAll"), QStringLiteral("107|1|0|0|1"));

        model.resetShortcuts();
        QCOMPARE(labelsOf(*model.shortcuts(), ShortcutListModel::BindingLabelRole), defaults);
        // Resetting removes the key instead of writing the default binding into the file.
        QTRY_VERIFY(!isStored(fixture.preferencesPath(), "settings.shortcut.selectAll"));
    }

    void errorLogIsCountedCopiedAndCleared()
    {
        SettingsScreenFixture fixture;
        SettingsScreenModel& model = fixture.model();
        fixture.waitForLoads();
        QCOMPARE(model.errorLogTitle(), QStringLiteral("Last 0 error(s)"));
        QVERIFY(!model.hasErrors());
        // Copying an empty log still replaces the clipboard, with a placeholder sentence, and
        // still confirms it to the user.
        model.copyErrorLog();
        QCOMPARE(fixture.desktop().clipboard, QStringLiteral("No errors logged."));
        QCOMPARE(fixture.messages().text(), QStringLiteral("Error log copied to clipboard."));

        // All three messages go in as one call, and the log has to keep them in the order given.
        awaitTask(settingsOf(fixture).recordErrors({"first", "second", "third"}));
        QCOMPARE(model.errorLogTitle(), QStringLiteral("Last 3 error(s)"));
        QVERIFY(model.hasErrors());
        model.copyErrorLog();
        const QStringList lines = fixture.desktop().clipboard.split('\n');
        QCOMPARE(lines.size(), 3);
        // Only the end of each line is compared, because other text precedes the message and is
        // set apart from it by two spaces.
        QVERIFY2(lines[0].endsWith("  first") && lines[2].endsWith("  third"), qPrintable(lines.join('|')));
        QCOMPARE(lines, model.errorLog());

        model.clearErrorLog();
        // The title drops to zero at once, while removing the key from the file is waited for.
        QCOMPARE(model.errorLogTitle(), QStringLiteral("Last 0 error(s)"));
        QTRY_VERIFY(!isStored(fixture.preferencesPath(), "settings.error_log"));
    }

    void bugReportDescribesTheInstallation()
    {
        SettingsScreenFixture fixture(templates, rules);
        SettingsScreenModel& model = fixture.model();
        fixture.waitForLoads();
        QCOMPARE(model.versionText(), QStringLiteral("Version 2.0"));

        model.copyBugReportDetails();
        QCOMPARE(fixture.messages().text(), QStringLiteral("Bug report details copied to clipboard."));
        QStringList lines = fixture.desktop().clipboard.split('\n');
        // Four opening lines are checked one by one and the other 15 as a list, which makes 19.
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines[0], QStringLiteral("Quillmar Metadata bug report"));
        QCOMPARE(lines[1], QStringLiteral("Version: 2.0"));
        // Platform and program path differ between machines. "Platform: " takes 10 characters, so
        // a size above 12 demands at least three more after it.
        QVERIFY2(lines[2].startsWith("Platform: ") && lines[2].size() > 12, qPrintable(lines[2]));
        QVERIFY2(lines[3].endsWith(QCoreApplication::applicationFilePath()), qPrintable(lines[3]));
        QCOMPARE(lines.mid(4),
                 (QStringList{"Settings loaded: true", "Theme preset: system", "Merge strategy: mergeOverwrite",
                              "Apply confirmation: true", "Show full errors: false",
                              "Default template ID: (none)", "Default naming convention ID: (none)",
                              "Template count: 2", "Naming convention count: 1", "Catalog error: (none)",
                              "Photo browser error: (none)", "Template library error: (none)",
                              "Rename library error: (none)", "Recent errors:", "(none)"}));

        awaitTask(settingsOf(fixture).setDefaultTemplateId(QStringLiteral("t-beta")));
        awaitTask(settingsOf(fixture).setThemePreset(AppThemePreset::charcoalGray));
        // Two separate calls, unlike the single batch in the error log test: the report has to
        // list the later one first.
        awaitTask(settingsOf(fixture).recordErrors({"older"}));
        awaitTask(settingsOf(fixture).recordErrors({"newer"}));
        // bugReportDetails returns the text directly, so this part does not go through the
        // clipboard.
        lines = model.bugReportDetails().split('\n');
        QCOMPARE(lines[5], QStringLiteral("Theme preset: charcoalGray"));
        QCOMPARE(lines[9], QStringLiteral("Default template ID: t-beta"));
        QCOMPARE(lines[17], QStringLiteral("Recent errors:"));
        // The two errors take the place of the single "(none)" line, so 19 lines become 20, with
        // the errors at indexes 18 and 19.
        QCOMPARE(lines.size(), 20);
        QVERIFY(lines[18].endsWith("  newer") && lines[19].endsWith("  older"));
    }

    void bugReportNamesTheCatalogueFailure()
    {
        SettingsScreenFixture fixture(templates, rules);
        // Breaking the folder before the model is requested makes the failure part of the first
        // load.
        fixture.breakTemplateLibrary();
        SettingsScreenModel& model = fixture.model();
        fixture.waitForLoads();
        const QStringList lines = model.bugReportDetails().split('\n');
        // One broken folder shows up twice, as the catalogue's error and as the template library's
        // own. The rename library reads another folder and has to stay free of errors.
        QVERIFY2(lines[13].startsWith("Catalog error: Failed to preload data: "), qPrintable(lines[13]));
        QVERIFY2(lines[15].startsWith("Template library error: Failed to load templates: "), qPrintable(lines[15]));
        QCOMPARE(lines[16], QStringLiteral("Rename library error: (none)"));
    }

    void supportLinksOpenOrFallBackToTheClipboard_data()
    {
        QTest::addColumn<bool>("browserFails");
        QTest::newRow("browser opens") << false;
        QTest::newRow("browser fails") << true;
    }

    void supportLinksOpenOrFallBackToTheClipboard()
    {
        QFETCH(bool, browserFails);
        SettingsScreenFixture fixture;
        SettingsScreenModel& model = fixture.model();
        // The flag has to be set before the first link is opened, since it decides how the fake
        // desktop answers.
        fixture.desktop().failToOpen = browserFails;
        model.openUpdates();
        model.openIssueTracker();
        model.openSponsorship();
        const QStringList pages{web_pages::updates, web_pages::issueTracker, web_pages::sponsorship};
        // The fake records each attempt, even one that fails, so both rows expect the same three
        // pages in the order of the calls.
        QTRY_COMPARE(fixture.desktop().openedUrls, pages);
        // Each failed link overwrites the clipboard with its own address, so the last page,
        // sponsorship, is what remains. A browser that opens leaves the clipboard alone.
        QTRY_COMPARE(fixture.desktop().clipboard, browserFails ? web_pages::sponsorship : QString());
        // A message appears only for the fallback, because a page that opens needs no explanation.
        QCOMPARE(fixture.messages().visible(), browserFails);
        if (browserFails)
            QCOMPARE(fixture.messages().text(), browserFallbackMessage);
    }
};

QUILLMAR_TEST(SettingsScreenModelTest);
#include "settings_screen_model_test.moc"
