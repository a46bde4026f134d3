#include "support/dialog_under_test.h"
#include "support/qml_items.h"
#include "support/qml_warning_guard.h"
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
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text)
{
    clickItem(field);
    QTRY_VERIFY(field->hasActiveFocus());
    testing_support::typeText(window, text);
}

} // namespace

class TemplateModesQmlTest : public QObject {
    Q_OBJECT

private slots:
    // A user switches keywords on, types a keyword twice (the editor says so under the field),
    // takes the repeat out, opens the mode menu beside the value and chooses Append; the preview
    // and the stored template follow.
    void chooseAModeAndTidyKeywords()
    {
        QmlWarningGuard guard;
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        DialogUnderTest ui("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
        QVERIFY(ui.openEditor(QString()));
        typeInto(ui.window(), ui.item("templateNameField"), "Delivery");

        QQuickItem* keywords = ui.item("group_Common", "field_XMP.Keywords");
        QVERIFY(keywords);
        QCOMPARE(textOf(findItem(keywords, "fieldSwitch")), QStringLiteral("Keywords"));
        clickItem(findItem(keywords, "fieldSwitch"));
        QQuickItem* value = findItem(keywords, "valueField");
        QTRY_VERIFY(value->isVisible());
        typeInto(ui.window(), value, "boat, Boat ");
        QQuickItem* note = findItem(keywords, "fieldNote");
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(textOf(note),
                 QStringLiteral("XMP.Keywords lists \"Boat\" twice (letter case aside): remove one before saving."));
        ui.saveScreenshot("template-editor-repeated-keyword");
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(ui.window(), Qt::Key_Backspace);
        QTRY_COMPARE(textOf(note), QStringLiteral("Longest keyword 4 of 64 bytes (IPTC:Keywords)"));

        QQuickItem* modeBox = findItem(keywords, "modeBox");
        QVERIFY(modeBox && modeBox->isVisible());
        QCOMPARE(textOf(modeBox), QString());
        QCOMPARE(modeBox->property("displayText").toString(), QStringLiteral("Replace"));
        clickItem(modeBox);
        QTRY_VERIFY(modeBox->property("popup").value<QObject*>()->property("opened").toBool());
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(modeBox->property("displayText").toString(), QStringLiteral("Append"));
        QTRY_COMPARE(fixture.editor().state().modeOf("XMP.Keywords"), FieldWriteMode::append);
        // The preview shows the sample photo's keywords (none) with the new one after them.
        QTRY_COMPARE(textOf(ui.item("previewValue")), QStringLiteral("boat"));
        ui.saveScreenshot("template-editor-append-mode");

        clickItem(ui.item("saveButton"));
        QTRY_VERIFY(!ui.isOpen());
        QCOMPARE(fixture.library().state().items.first().fields.at("XMP.Keywords (append)"), QStringLiteral("boat"));
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
    // A keyboard user takes keywords out without the mouse: Tab reaches each keyword chip and its
    // remove button; Delete or Backspace on a chip, or Enter on its button, removes the keyword,
    // and the focus stays in the row of chips (then goes back to the field when none is left).
    void removeKeywordsByKeyboard()
    {
        QmlWarningGuard guard;
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        DialogUnderTest ui("Quillmar.Templates", "MetadataTemplateEditorDialog", &model);
        QVERIFY(ui.openEditor(QString()));
        QQuickItem* keywords = ui.item("group_Common", "field_XMP.Keywords");
        QVERIFY(keywords);
        clickItem(findItem(keywords, "fieldSwitch"));
        QQuickItem* value = findItem(keywords, "valueField");
        QTRY_VERIFY(value->isVisible());
        typeInto(ui.window(), value, "boat, sea, sky");
        QTRY_VERIFY(findItem(keywords, "keyword_sky"));
        const auto keywordsNow = [&] { return fixture.editor().state().valueOf("XMP.Keywords"); };
        const auto tabTo = [&](QQuickItem* item) {
            for (int press = 0; press < 20 && item && !item->hasActiveFocus(); ++press)
                QTest::keyClick(ui.window(), Qt::Key_Tab);
            return item && item->hasActiveFocus();
        };

        QVERIFY(tabTo(findItem(keywords, "keyword_sea")));
        ui.saveScreenshot("template-editor-keyword-chip-focused");
        QTest::keyClick(ui.window(), Qt::Key_Delete);
        QTRY_COMPARE(keywordsNow(), QStringLiteral("boat, sky"));
        QQuickItem* sky = findItem(keywords, "keyword_sky");
        QTRY_VERIFY(sky && sky->hasActiveFocus());

        QVERIFY(tabTo(findItem(sky, "removeKeyword")));
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(keywordsNow(), QStringLiteral("boat"));
        QQuickItem* boat = findItem(keywords, "keyword_boat");
        QTRY_VERIFY(boat && boat->hasActiveFocus());

        QTest::keyClick(ui.window(), Qt::Key_Backspace);
        QTRY_COMPARE(keywordsNow(), QString());
        QTRY_VERIFY(value->hasActiveFocus());
        QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join('\n')));
    }
};

QUILLMAR_TEST(TemplateModesQmlTest);
#include "template_modes_qml_test.moc"
