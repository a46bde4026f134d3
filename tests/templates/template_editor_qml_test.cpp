/*
 * Drives the metadata template editor through its QML dialog with real clicks and key presses,
 * then follows the result outwards from the dialog's items to the model, the library state and the
 * stored JSON. Each test sets up the warning guard, the fixture and the dialog in that order, and
 * the dialog works on the fixture's model. Opening with an empty id starts a new template, while
 * an existing id loads that one. The guard's list is read last, so QML warnings from the whole run
 * fail the test.
 */
#include "features/library/application/library_catalog_controller.h"
#include "support/dialog_under_test.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
#include "support/test_registry.h"
#include "template_editor_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using testing_support::clickItem;
using testing_support::scrollIntoView;
using testing_support::DialogUnderTest;
using testing_support::findItem;

namespace {

// A null item gives a marker text, so a failed lookup shows up as a readable mismatch in the
// comparison instead of a crash.
QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// Clicks into a text field and types, as a user does.
void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text)
{
    // The keys are sent to the window, which passes them to whichever item has focus, so typing
    // must wait until the click has moved focus here. If the wait fails, the macro returns from
    // this helper and not from the test that called it.
    clickItem(field);
    QTRY_VERIFY(field->hasActiveFocus());
    testing_support::typeText(window, text);
}

} // namespace

class TemplateEditorQmlTest : public QObject {
    Q_OBJECT

private slots:
    // A user builds a template from scratch: names it, switches a field on, types its value,
    // switches it off and on again (the value comes back), and saves; the template is then in
    // the library, in the catalogue the pages read, and on disk.
    void buildAndSaveATemplate()
    {
        QmlWarningGuard guard;
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        auto& catalog = fixture.container.read(libraryCatalogControllerProvider);
        DialogUnderTest ui("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
        QVERIFY(ui.dialog());
        // The signal is matched by its text signature at run time. A renamed signal or changed
        // argument type would still compile, and the spy would then stay at zero.
        QSignalSpy saved(ui.dialog(), SIGNAL(saved(QString)));
        QVERIFY(ui.openEditor(QString()));
        QCOMPARE(textOf(ui.item("dialogTitle")), QStringLiteral("Create Metadata Template"));
        QCOMPARE(textOf(ui.item("countLine")), QStringLiteral("0 field(s) will be written."));
        QVERIFY(ui.item("emptyPreview")->isVisible());

        // Saving without a name shows the message and stays open.
        clickItem(ui.item("saveButton"));
        QTRY_COMPARE(textOf(ui.item("nameError")), QStringLiteral("Enter a template name before saving."));
        QVERIFY(ui.isOpen());

        typeInto(ui.window(), ui.item("templateNameField"), "Studio");
        QCOMPARE(model.name(), QStringLiteral("Studio"));
        QVERIFY(!ui.item("nameError")->isVisible());

        QQuickItem* title = ui.item("group_Common", "field_XMP.Title");
        QVERIFY(title);
        // Looked up beneath this row because other rows hold items with the same names. The
        // pointer is used again after switching off and on, so the row has to hide its value
        // field, not destroy it.
        QQuickItem* valueField = findItem(title, "valueField");
        QVERIFY(!valueField->isVisible());
        clickItem(findItem(title, "fieldSwitch"));
        QTRY_VERIFY(valueField->isVisible());
        QCOMPARE(valueField->property("placeholderText").toString(),
                 QStringLiteral("Leave blank to preserve existing metadata"));
        // A field that is on but blank counts as selected and means that the photo's own value
        // stays.
        QCOMPARE(textOf(ui.item("previewValue")), QStringLiteral("Preserve existing"));
        typeInto(ui.window(), valueField, "Portrait");
        QCOMPARE(textOf(ui.item("previewValue")), QStringLiteral("Portrait"));
        QCOMPARE(textOf(ui.item("groupSubtitle")), QStringLiteral("1 selected"));

        clickItem(findItem(title, "fieldSwitch"));
        QTRY_VERIFY(!valueField->isVisible());
        QVERIFY(ui.item("emptyPreview")->isVisible());
        clickItem(findItem(title, "fieldSwitch"));
        QTRY_VERIFY(valueField->isVisible());
        QCOMPARE(textOf(valueField), QStringLiteral("Portrait"));
        QCOMPARE(textOf(ui.item("countLine")), QStringLiteral("1 field(s) will be written."));

        // A closed group opens on a click on its header; its subtitle counts its own fields.
        QQuickItem* iso = ui.item("group_EXIF", "field_EXIF.ISO");
        QVERIFY(!iso->isVisible());
        clickItem(ui.item("group_EXIF", "groupHeader"));
        QTRY_VERIFY(iso->isVisible());
        // The row may lie outside the visible part of the list even when its group is open, and a
        // click needs it in view.
        scrollIntoView(iso);
        clickItem(findItem(iso, "fieldSwitch"));
        QTRY_COMPARE(textOf(ui.item("group_EXIF", "groupSubtitle")), QStringLiteral("1 selected"));
        QCOMPARE(textOf(ui.item("group_Common", "groupSubtitle")), QStringLiteral("1 selected"));
        QCOMPARE(textOf(ui.item("countLine")), QStringLiteral("2 field(s) will be written."));
        ui.saveScreenshot("template-editor-filled");

        clickItem(ui.item("saveButton"));
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("Studio"));
        QTRY_VERIFY(!ui.isOpen());

        const auto& stored = fixture.library().state().items;
        // The size check returns on failure, so first() is not reached on an empty list.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().fields.at("XMP.Title"), QStringLiteral("Portrait"));
        // ISO was switched on but given no value, so its stored text is blank.
        QCOMPARE(stored.first().fields.at("EXIF.ISO"), QString());
        QCOMPARE(catalog.state().templates.size(), 1);
        QCOMPARE(catalog.state().templates.first().name, QStringLiteral("Studio"));
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Studio")["fields"]["XMP.Title"].get<std::string>()),
                 QStringLiteral("Portrait"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }

    // Editing opens with the template's values; Cancel and Escape store nothing.
    void cancelStoresNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelStoresNothing()
    {
        QFETCH(bool, byEscape);
        QmlWarningGuard guard;
        TemplateEditorFixture fixture;
        // Written before the editor opens, so that there is a stored template to load.
        fixture.writeTemplate("Default", "Travel", "Travel", false, {{"XMP.Title", "Alps"}});
        TemplateEditorModel& model = fixture.model();
        DialogUnderTest ui("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
        QSignalSpy saved(ui.dialog(), SIGNAL(saved(QString)));
        QVERIFY(ui.openEditor("Travel"));
        QCOMPARE(textOf(ui.item("dialogTitle")), QStringLiteral("Edit Metadata Template"));
        QCOMPARE(textOf(ui.item("templateNameField")), QStringLiteral("Travel"));
        // This is the whole row; the text field inside it is looked up at each use.
        QQuickItem* valueField = ui.item("group_Common", "field_XMP.Title");
        QCOMPARE(textOf(findItem(valueField, "valueField")), QStringLiteral("Alps"));
        typeInto(ui.window(), findItem(valueField, "valueField"), " and lakes");
        // Escape goes to the window while the text field still has focus, so it has to close the
        // dialog from there too.
        if (byEscape)
            QTest::keyClick(ui.window(), Qt::Key_Escape);
        else
            clickItem(ui.item("cancelButton"));
        QTRY_VERIFY(!ui.isOpen());
        // Counted after the dialog is seen to close; checked earlier, a zero would prove nothing.
        QCOMPARE(saved.count(), 0);
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Travel")["fields"]["XMP.Title"].get<std::string>()),
                 QStringLiteral("Alps"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

QUILLMAR_TEST(TemplateEditorQmlTest);
#include "template_editor_qml_test.moc"
