/*
 * Drives the rename rule dialog with clicks and key presses and checks that its fields, chips,
 * preview and messages agree with the model behind it. Each test creates the warning guard first,
 * then the fixture, the model and the dialog on that model, and opens the editor before it looks
 * up items by name. Effects that may need the event loop are awaited with the QTRY macros. Each
 * test ends by checking that the guard has collected no warnings.
 */
#include "features/library/application/library_catalog_controller.h"
#include "rename_editor_fixture.h"
#include "support/dialog_under_test.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using testing_support::clickItem;
using testing_support::DialogUnderTest;
using testing_support::findItem;

namespace {

// A missing item gives a text of its own, so a comparison fails with a readable message instead of
// a crash and is not mistaken for an empty label.
QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// Walks the visual tree depth first, a parent before its children, so the texts come in child
// order. isVisible() is also false for an item inside a hidden parent, which keeps collapsed parts
// out of the list. A null root gives an empty list.
QStringList visibleTexts(QQuickItem* root, const QString& name)
{
    QStringList texts;
    if (!root)
        return texts;
    if (root->objectName() == name && root->isVisible())
        texts << root->property("text").toString();
    for (QQuickItem* child : root->childItems())
        texts << visibleTexts(child, name);
    return texts;
}

} // namespace

class RenameRuleEditorQmlTest : public QObject {
    Q_OBJECT

private slots:
    // The chips put their token where the pattern's cursor or selection stands, although the
    // click on the chip happens outside the field; Tab reaches a chip and Enter does the same.
    void chipsInsertAtTheCursor_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("byKeyboard");
        // The columns follow the same sum as in the model's test: the cursor ends at the start
        // plus the five characters of "{day}", here 2 + 5 = 7.
        QTest::newRow("cursor after ab") << 2 << 2 << "ab{day}cd" << 7 << false;
        QTest::newRow("bc selected") << 1 << 3 << "a{day}d" << 6 << false;
        QTest::newRow("cursor at the end") << 4 << 4 << "abcd{day}" << 9 << false;
        QTest::newRow("cursor after ab, by keyboard") << 2 << 2 << "ab{day}cd" << 7 << true;
        QTest::newRow("bc selected, by keyboard") << 1 << 3 << "a{day}d" << 6 << true;
    }

    void chipsInsertAtTheCursor()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, result);
        QFETCH(int, cursor);
        QFETCH(bool, byKeyboard);
        // Created before the dialog, so that warnings raised while the QML loads are collected
        // too.
        QmlWarningGuard guard;
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        DialogUnderTest ui("Quillmar.Rename", "RenameRuleEditorDialog", &model);
        QVERIFY(ui.openEditor(QString()));
        QQuickItem* pattern = ui.item("patternField");
        clickItem(pattern);
        QTRY_VERIFY(pattern->hasActiveFocus());
        // Selects the default pattern, so that the typed text replaces it instead of being added
        // to it.
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        testing_support::typeText(ui.window(), "abcd");
        QCOMPARE(model.pattern(), QStringLiteral("abcd"));
        // select() belongs to the QML text item and not to QQuickItem, so it is called by name.
        // Equal start and end values only place the cursor.
        QMetaObject::invokeMethod(pattern, "select", Q_ARG(int, start), Q_ARG(int, end));
        QQuickItem* chip = ui.item("chip_{day}");
        if (byKeyboard) {
            // The number of Tab stops before the chip does not matter; the limit of 80 presses
            // ends the loop when focus never gets there.
            for (int press = 0; press < 80 && !chip->hasActiveFocus(); ++press)
                QTest::keyClick(ui.window(), Qt::Key_Tab);
            QVERIFY(chip->hasActiveFocus());
            QCOMPARE(model.pattern(), QStringLiteral("abcd")); // Tab typed nothing into the pattern
            QTest::keyClick(ui.window(), Qt::Key_Return);
        } else {
            clickItem(chip);
        }
        QTRY_COMPARE(textOf(pattern), result);
        QCOMPARE(model.pattern(), result);
        QCOMPARE(pattern->property("cursorPosition").toInt(), cursor);
        QCOMPARE(pattern->property("selectedText").toString(), QString());
        // Typing goes on right after the token.
        testing_support::typeText(ui.window(), "_");
        // insert() changes the string in place, so it works on a copy: "ab{day}cd" with the cursor
        // at 7 becomes "ab{day}_cd".
        QCOMPARE(model.pattern(), QString(result).insert(cursor, '_'));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // A user builds a rule from scratch: the preview follows the pattern, the warnings come and
    // go, Enter adds no line, and Save stores the rule where the library and catalogue show it.
    void buildAndSaveARule()
    {
        QmlWarningGuard guard;
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        // The catalogue is read before anything is saved, so finding one convention in it at the
        // end shows that it picked up the new rule.
        auto& catalog = fixture.container.read(libraryCatalogControllerProvider);
        DialogUnderTest ui("Quillmar.Rename", "RenameRuleEditorDialog", &model);
        // The signal is given as text, which lets the spy find it at run time on the dialog
        // object.
        QSignalSpy saved(ui.dialog(), SIGNAL(saved(QString)));
        QVERIFY(ui.openEditor(QString()));
        QCOMPARE(textOf(ui.item("dialogTitle")), QStringLiteral("Create Rename Rule"));
        ui.saveScreenshot("rename-rule-editor-new");
        QCOMPARE(visibleTexts(ui.item("livePreview"), "previewName"),
                 (QStringList{"2026-05-01_001_tobren_quillmar.jpg", "2026-05-01_002_tobren_quillmar.jpg",
                              "2026-05-01_003_tobren_quillmar.jpg", "2026-05-01_004_tobren_quillmar.jpg"}));
        QCOMPARE(visibleTexts(ui.item("livePreview"), "warningText"), QStringList());

        // The chip appends while the pattern never had a cursor.
        clickItem(ui.item("chip_{hour}"));
        QTRY_COMPARE(model.pattern(), QStringLiteral("{year}-{month}-{day}_{sequence:3}_{metadata:author}{hour}"));

        QQuickItem* pattern = ui.item("patternField");
        clickItem(pattern);
        // The new text replaces the whole pattern, and the Enter that follows has to leave it at
        // exactly "{year}".
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        testing_support::typeText(ui.window(), "{year}");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QCOMPARE(model.pattern(), QStringLiteral("{year}"));
        QTRY_COMPARE(visibleTexts(ui.item("livePreview"), "warningText"),
                     (QStringList{"Add a sequence token to avoid duplicate filenames.",
                                  "Preview contains duplicate output names."}));
        ui.saveScreenshot("rename-rule-editor-warnings");
        // The field's cursor still stands after "{year}", so the token lands there. With a counter
        // in the pattern both warnings go away.
        clickItem(ui.item("chip_{sequence:2}"));
        QTRY_COMPARE(model.pattern(), QStringLiteral("{year}{sequence:2}"));
        QTRY_COMPARE(visibleTexts(ui.item("livePreview"), "warningText"), QStringList());
        // The year 2026 followed by the fourth sample's counter in two digits gives 202604.
        QCOMPARE(visibleTexts(ui.item("livePreview"), "previewName").last(), QStringLiteral("202604.jpg"));

        // Saving without a name keeps the dialog open with the message under the name.
        clickItem(ui.item("saveButton"));
        QTRY_COMPARE(textOf(ui.item("nameError")), QStringLiteral("Enter a rename rule name before saving."));
        QVERIFY(ui.isOpen());

        clickItem(ui.item("ruleNameField"));
        QTRY_VERIFY(ui.item("ruleNameField")->hasActiveFocus());
        testing_support::typeText(ui.window(), "Yearly");
        QCOMPARE(model.name(), QStringLiteral("Yearly"));
        // Typing a name takes its message away without another save.
        QTRY_VERIFY(!ui.item("nameError")->isVisible());
        clickItem(ui.item("saveButton"));
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("Yearly"));
        // Closing is awaited separately, as the dialog may still be open when the saved signal
        // arrives.
        QTRY_VERIFY(!ui.isOpen());
        QCOMPARE(fixture.library().state().items.size(), 1);
        QCOMPARE(fixture.library().state().items.first().pattern, QStringLiteral("{year}{sequence:2}"));
        QCOMPARE(catalog.state().conventions.size(), 1);
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Yearly")["pattern"].get<std::string>()),
                 QStringLiteral("{year}{sequence:2}"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    void emptyPatternMessageReplacesTheHelpLine()
    {
        QmlWarningGuard guard;
        RenameEditorFixture fixture;
        // Written before the model is created, because that is when the library loads.
        fixture.writeRule("Default", "Plain", "Plain", false, "{sequence}");
        RenameRuleEditorModel& model = fixture.model();
        DialogUnderTest ui("Quillmar.Rename", "RenameRuleEditorDialog", &model);
        QVERIFY(ui.openEditor("Plain"));
        QCOMPARE(textOf(ui.item("dialogTitle")), QStringLiteral("Edit Rename Rule"));
        QCOMPARE(textOf(ui.item("patternHelp")),
                 QStringLiteral("Example: {year}-{month}-{day}_{sequence:3}_{metadata:author}"));
        clickItem(ui.item("patternField"));
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window(), Qt::Key_Delete);
        clickItem(ui.item("saveButton"));
        // The message appears in the same item that showed the example, so the same name is looked
        // up again.
        QTRY_COMPARE(textOf(ui.item("patternHelp")), QStringLiteral("Enter a naming pattern before saving."));
        // The rule still has its name "Plain", so only the pattern is complained about.
        QCOMPARE(textOf(ui.item("nameError")), QString());
        QVERIFY(ui.isOpen());
        // A refused save has to leave the stored file with its old pattern.
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Plain")["pattern"].get<std::string>()),
                 QStringLiteral("{sequence}"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // A typo in a token is named under the field and underlined where it stands; the preview
    // keeps the text as written, as names always have.
    void typoIsPointedAt()
    {
        QmlWarningGuard guard;
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        DialogUnderTest ui("Quillmar.Rename", "RenameRuleEditorDialog", &model);
        QVERIFY(ui.openEditor(QString()));
        QQuickItem* mark = ui.item("patternProblemMark");
        QVERIFY(mark);
        // The mark exists from the start but stays hidden while the tokens are all known, as in
        // the default pattern.
        QVERIFY(!mark->isVisible());
        clickItem(ui.item("patternField"));
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        testing_support::typeText(ui.window(), "{taken:year}_{sequense:3}");
        // "{taken:year}" takes 12 characters, then come "_" and "{", so "sequense" starts at the
        // 15th.
        QTRY_COMPARE(textOf(ui.item("patternHelp")),
                     QStringLiteral("Unknown token \"sequense\" (at character 15)"));
        QTRY_VERIFY(mark->isVisible());
        // Exact pixels depend on the font, so the test only asks that the mark starts right of the
        // edge and is more than a sliver wide.
        QVERIFY(mark->x() > 0);
        QVERIFY(mark->width() > 6);
        ui.saveScreenshot("rename-rule-editor-typo");
        // The known token is still replaced by 2026, while the unknown one stays with its braces
        // and width.
        QCOMPARE(visibleTexts(ui.item("livePreview"), "previewName").first(), QStringLiteral("2026_{sequense:3}.jpg"));
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        testing_support::typeText(ui.window(), "{taken:year}_{sequence:3}");
        QTRY_VERIFY(!mark->isVisible());
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

QUILLMAR_TEST(RenameRuleEditorQmlTest);
#include "rename_rule_editor_qml_test.moc"
