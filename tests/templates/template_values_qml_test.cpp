/*
 * Works through two QML dialogs with simulated clicks and key presses: codes are entered in the
 * replacements list, then used in a template in the editor. Both dialogs' models are built on the
 * same replacements controller, which is how a code typed in the first is resolved in the second's
 * preview. Results that settle through the event loop are polled with the QTRY macros. At the end
 * the saved file is read back to show that it keeps the tokens and not their computed values.
 */
#include "features/templates/application/code_replacements_controller.h"
#include "features/templates/presentation/code_replacements_model.h"
#include "support/dialog_under_test.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_registry.h"
#include "template_editor_fixture.h"

#include <QLocale>
#include <QQuickItem>
#include <QTest>

using testing_support::clickItem;
using testing_support::DialogUnderTest;
using testing_support::findItem;

namespace {

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// The field must have the focus before keys are sent, because they go to the window and not to the
// field. By default a failed wait returns from this helper alone, and the calling test carries on.
void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text)
{
    clickItem(field);
    QTRY_VERIFY(field->hasActiveFocus());
    testing_support::typeText(window, text);
}

} // namespace

// A user writes a code into the replacements list, then a template whose values hold tokens and
// that code, and sees each value as the sample photo receives it.
class TemplateValuesQmlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void codeThenTemplateWithVariables()
    {
        // Declared first so that it is in place before any QML loads; its warnings are read at the
        // very end.
        QmlWarningGuard guard;
        TemplateEditorFixture fixture;
        auto& replacements = fixture.container.read(codeReplacementsControllerProvider);

        CodeReplacementsModel codes(replacements, *fixture.platform.fileDialogs);
        DialogUnderTest list("Quillmar.Templates", "CodeReplacementsDialog", &codes, QSize(900, 700));
        QVERIFY(list.dialog());
        // The dialog is a QML object, so its open method is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(list.dialog(), "open");
        QTRY_VERIFY(list.isOpen());
        typeInto(list.window(), list.item("newCode"), "jd");
        typeInto(list.window(), list.item("newText"), "Jane Doe");
        clickItem(list.item("addReplacement"));
        typeInto(list.window(), list.item("newCode"), "kp");
        typeInto(list.window(), list.item("newText"), "Kim Park");
        // The first entry was added with the button; this one is added with Return, so both ways
        // are covered.
        QTest::keyClick(list.window(), Qt::Key_Return);
        QTRY_COMPARE(textOf(list.item("replacementCount")), QStringLiteral("2 code(s)"));
        // A code with a space in it is refused, and the message has to mention spaces.
        typeInto(list.window(), list.item("newCode"), "j d");
        clickItem(list.item("addReplacement"));
        QTRY_VERIFY(textOf(list.item("replacementMessage")).contains("spaces"));
        // Neither "jd" nor "Jane Doe" holds a "k", so that row has to go while "kp" stays.
        typeInto(list.window(), list.item("replacementSearch"), "k");
        QTRY_VERIFY(list.item("replacement_kp"));
        QTRY_VERIFY(!list.item("replacement_jd"));
        list.saveScreenshot("code-replacements");

        // No workspace is given, so there is no focused photo to preview and the switch checked
        // below is disabled.
        TemplateEditorModel model(fixture.editor(), nullptr, &replacements);
        DialogUnderTest ui("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
        QVERIFY(ui.openEditor(QString()));
        typeInto(ui.window(), ui.item("templateNameField"), "Computed");
        QQuickItem* copyright = ui.item("group_Common", "field_XMP.Copyright");
        clickItem(findItem(copyright, "fieldSwitch"));
        QQuickItem* value = findItem(copyright, "valueField");
        QTRY_VERIFY(value->isVisible());
        typeInto(ui.window(), value, "(c) {taken:year} \\jd\\ for {metadata:City>upper}");
        QTRY_COMPARE(textOf(ui.item("previewRow_XMP.Copyright", "previewValue")),
                     QStringLiteral("(c) 2026 Jane Doe for BERGEN"));
        QCOMPARE(textOf(ui.item("previewPhotoName")), QStringLiteral("Values for Sample photo IMG_1000.jpg"));
        QVERIFY(!ui.item("previewOnFocused")->property("enabled").toBool());

        QQuickItem* title = ui.item("group_Common", "field_XMP.Title");
        clickItem(findItem(title, "fieldSwitch"));
        QTRY_VERIFY(findItem(title, "valueField")->isVisible());
        typeInto(ui.window(), findItem(title, "valueField"), "{filename} {colour}");
        // "{filename}" fills characters 1 to 10, a space is 11 and the next brace 12, so the
        // unknown name starts at 13.
        QTRY_COMPARE(textOf(ui.item("valueProblem")), QStringLiteral("XMP.Title: Unknown token \"colour\" (at character 13); written as it stands"));
        ui.saveScreenshot("template-editor-variables");

        clickItem(ui.item("saveButton"));
        QTRY_VERIFY(!ui.isOpen());
        // The stored value is the text as typed, so the tokens can be worked out anew for another
        // photo.
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Computed")["fields"]["XMP.Copyright"].get<std::string>()),
                 QStringLiteral("(c) {taken:year} \\jd\\ for {metadata:City>upper}"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

QUILLMAR_TEST(TemplateValuesQmlTest);
#include "template_values_qml_test.moc"
