/*
 * Walks through one user's session with keyword lists in the QML interface, from importing a file
 * to saving a template that uses its keywords. The list page and the template editor are separate
 * dialogs over one KeywordListController, so a keyword added in the editor also shows in the
 * page's model. The steps build on each other: the import supplies the suggestions, and every
 * later text in the value field continues the earlier one. Changes in the interface are awaited
 * with the QTRY macros, as they may arrive after the event that caused them.
 */
#include "features/templates/application/keyword_list_controller.h"
#include "features/templates/presentation/keyword_list_model.h"
#include "services/keyword_list_storage.h"
#include "support/dialog_under_test.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "template_editor_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using testing_support::clickItem;
using testing_support::DialogUnderTest;
using testing_support::findItem;

namespace {

QString textOf(QQuickItem* item)
{
    // The placeholder text lets a comparison fail or retry while an item does not exist, where a
    // null pointer would crash.
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text)
{
    // Keys go to the item with focus, so typing must wait until the click has given it to the
    // field.
    clickItem(field);
    QTRY_VERIFY(field->hasActiveFocus());
    testing_support::typeText(window, text);
}

} // namespace

class KeywordListQmlTest : public QObject {
    Q_OBJECT

private slots:
    // A user imports a keyword list on the Workflows page, then types in a template's keyword
    // field: the list's keywords show with where they sit, one is chosen with the keyboard and
    // one with the mouse, and a keyword the list lacks is added to it.
    // A closed popup may hold no list at all.
    static bool suggestionsClosed(DialogUnderTest& ui)
    {
        // QtTest runs just the slots without arguments, so this helper is not taken for a test
        // although it stands among them.
        QQuickItem* list = ui.item("keywordSuggestions");
        return !list || !list->isVisible();
    }

    void importThenCompleteWhileTyping()
    {
        // Created before any dialog, so that the check at the end covers warnings from both of
        // them.
        QmlWarningGuard guard;
        TemplateEditorFixture fixture;
        KeywordListController& keywords = fixture.container.read(keywordListControllerProvider);
        const QString listFile = fixture.platform.root.filePath("exported keywords.txt");
        testing_support::writeFile(listFile, "[Places]\r\n\tEurope\r\n\t\tNorway\r\n\t\t\t{Norge}\r\n\t\tSweden\r\n"
                                             "[Subjects]\r\n\tboat\r\n\t\tsailing boat\r\n\t\tred, blue\r\n");

        KeywordListModel list(keywords, *fixture.platform.fileDialogs);
        DialogUnderTest page("Quillmar.Templates", "KeywordListDialog", &list, QSize(900, 700));
        QMetaObject::invokeMethod(page.dialog(), "open");
        QTRY_VERIFY(page.isOpen());
        QVERIFY(page.item("keywordListEmpty")->isVisible());
        // The fake file dialog needs its answer queued before the click that opens it.
        fixture.platform.fileDialogs->openAnswers.push_back({listFile});
        clickItem(page.item("importKeywords"));
        QTRY_COMPARE(textOf(page.item("keywordCount")), QStringLiteral("5 keyword(s)"));
        QTRY_VERIFY(page.item("keywordImportText")->isVisible());
        QCOMPARE(textOf(page.item("keywordImportText")),
                 QStringLiteral("5 keyword(s) added\nNot read as written:\nline 9: “red, blue” holds “,” or “|”, which "
                                "separate keywords in a template; skipped"));
        QTRY_VERIFY(page.item("keywordRow_Norway — Places › Europe"));
        // Filtering by "sail" removes the Norway row and keeps the row of "sailing boat".
        typeInto(page.window(), page.item("keywordSearch"), "sail");
        QTRY_VERIFY(!page.item("keywordRow_Norway — Places › Europe"));
        QVERIFY(page.item("keywordRow_sailing boat — Subjects › boat"));
        page.saveScreenshot("keyword-list");
        QCOMPARE(keyword_list_storage::load(fixture.platform.directories->documentsDir()).keywordCount(), 5);

        // The editor gets the same controller as the page, which is why it can suggest what was
        // just imported.
        TemplateEditorModel model(fixture.editor(), nullptr, nullptr, &keywords);
        DialogUnderTest ui("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
        QVERIFY(ui.openEditor(QString()));
        typeInto(ui.window(), ui.item("templateNameField"), "Trip");
        QQuickItem* field = ui.item("group_Common", "field_XMP.Keywords");
        // The value field is shown once the field's switch is on, so nothing can be typed before
        // this.
        clickItem(findItem(field, "fieldSwitch"));
        QQuickItem* value = findItem(field, "valueField");
        QTRY_VERIFY(value->isVisible());

        typeInto(ui.window(), value, "nor");
        QTRY_VERIFY(ui.item("suggestion_0") && ui.item("suggestion_0")->isVisible());
        QCOMPARE(textOf(ui.item("suggestion_0")), QStringLiteral("Norway — Places › Europe"));
        ui.saveScreenshot("keyword-completion");
        // Down and Return choose the suggestion without the mouse.
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(textOf(value), QStringLiteral("Europe|Norway, "));
        QVERIFY(suggestionsClosed(ui));
        // 13 characters of "Europe|Norway" and 2 of the separator.
        QCOMPARE(value->property("cursorPosition").toInt(), 15);

        // No click is needed: focus and cursor are still behind the separator, and the capitals
        // show that letter case is ignored.
        testing_support::typeText(ui.window(), "SAIL");
        QTRY_VERIFY(ui.item("suggestion_0") && ui.item("suggestion_0")->isVisible());
        QCOMPARE(textOf(ui.item("suggestion_0")), QStringLiteral("sailing boat — Subjects › boat"));
        clickItem(ui.item("suggestion_0"));
        QTRY_COMPARE(textOf(value), QStringLiteral("Europe|Norway, boat|sailing boat, "));

        testing_support::typeText(ui.window(), "Fjords");
        QTRY_VERIFY(ui.item("addKeywordChoice") && ui.item("addKeywordChoice")->isVisible());
        QCOMPARE(textOf(ui.item("addKeywordChoice")), QStringLiteral("Add “Fjords” to the keyword list"));
        clickItem(ui.item("addKeywordChoice"));
        // The five imported keywords and the new one, which is stored last and outside any
        // category.
        QTRY_COMPARE(keywords.state().entries.size(), qsizetype(6));
        QCOMPARE(keywords.state().entries.last().path, QStringLiteral("Fjords"));
        QTRY_COMPARE(textOf(ui.item("suggestion_0")), QStringLiteral("Fjords"));
        // Escape closes the suggestions alone; the dialog around them must stay open.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(suggestionsClosed(ui));
        QVERIFY(ui.isOpen());

        clickItem(ui.item("saveButton"));
        QTRY_VERIFY(!ui.isOpen());
        // "Fjords" was added and not chosen, so no separator follows it in the saved value.
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Trip")["fields"]["XMP.Keywords"].get<std::string>()),
                 QStringLiteral("Europe|Norway, boat|sailing boat, Fjords"));
        // The page's model was made before the addition and still counts it, through the shared
        // controller.
        QCOMPARE(list.countText(), QStringLiteral("6 keyword(s)"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

QUILLMAR_TEST(KeywordListQmlTest);
#include "keyword_list_qml_test.moc"
