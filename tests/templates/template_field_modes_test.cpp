/*
 * Checks the template editor's model directly, without a dialog: how a field's write mode reaches
 * the stored key, returns on reopening and shapes the preview, and how repeated keywords and
 * overlong values are reported. Each test opens a new template, switches a field on, gives it a
 * value and, where needed, a mode, then reads the outcome back through model roles, preview rows
 * or the stored file. Rows are found by key, so the tests don't depend on their order.
 */
#include "features/templates/application/template_value_preview.h"
#include "support/await_task.h"
#include "support/test_registry.h"
#include "template_editor_fixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace testing_support;

namespace {

// One field's row of the editor's catalogue.
QModelIndex fieldRow(TemplateEditorModel& model, const QString& key)
{
    // A linear search through the rows; an unknown key gives an invalid index, not an error.
    TextRowListModel& fields = *model.fields();
    for (int row = 0; row < fields.rowCount(); ++row) {
        if (fields.data(fields.index(row), TextRowListModel::KeyRole).toString() == key)
            return fields.index(row);
    }
    return {};
}

QVariant fieldData(TemplateEditorModel& model, const QString& key, int role)
{
    return model.fields()->data(fieldRow(model, key), role);
}

// A preview row's key carries the mode, as in "XMP.Creator (append)", so a change of mode also
// changes the key to ask for. When no row matches, the returned text names the key, which makes
// the failed comparison explain itself.
QString previewDetailOf(TemplateEditorModel& model, const QString& key)
{
    TextRowListModel& rows = *model.previewRows();
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.data(rows.index(row), TextRowListModel::KeyRole).toString() == key)
            return rows.data(rows.index(row), TextRowListModel::DetailRole).toString();
    }
    return "<no row " + key + ">";
}

// The model takes a mode as its position in fieldWriteModes(). Working that out from the name
// keeps the tests valid if the list is reordered. The name must be a known one, because the lookup
// result is dereferenced directly.
int modeIndex(const char* name)
{
    return int(fieldWriteModes().indexOf(*fieldWriteModeNamed(name)));
}

} // namespace

class TemplateFieldModesTest : public QObject {
    Q_OBJECT

private slots:
    // A mode chosen in the editor is stored in the key, comes back when the template is opened
    // again, and a field without one stays as files have always had it.
    void modesAreStoredAndReadBack()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        // Attached before the edits, so it checks the consistency of the model's signals and rows
        // through all the changes below.
        QAbstractItemModelTester tester(model.fields());
        model.openEditor(QString());
        model.setName("Modes");
        model.setFieldSelected("XMP.Keywords", true);
        model.setFieldValue("XMP.Keywords", "boat, sea");
        model.setFieldMode("XMP.Keywords", modeIndex("append"));
        model.setFieldSelected("XMP.LocationShownCity", true);
        model.setFieldValue("XMP.LocationShownCity", "Oslo");
        model.setFieldMode("XMP.LocationShownCity", modeIndex("fill if empty"));
        model.setFieldSelected("XMP.Title", true);
        model.setFieldValue("XMP.Title", "Harbour");
        QCOMPARE(fieldData(model, "XMP.Keywords", TextRowListModel::ChoiceRole).toInt(), modeIndex("append"));
        QCOMPARE(fieldData(model, "XMP.Keywords", TextRowListModel::TitleRole).toString(), QString("Keywords"));
        // No mode was set for the title, so it must report replace.
        QCOMPARE(fieldData(model, "XMP.Title", TextRowListModel::ChoiceRole).toInt(), modeIndex("replace"));
        QCOMPARE(model.modeNames().size(), fieldWriteModes().size());

        const auto id = awaitTask(fixture.editor().save());
        QVERIFY(id);
        const nlohmann::ordered_json stored = fixture.storedFile("Default", *id);
        // The raw string needs its own delimiter because the text contains a bracket followed by a
        // quote, which would end a plain one. Since ordered_json keeps insertion order, the
        // comparison also fixes the order of the fields. The title, in replace mode, has no
        // suffix.
        QCOMPARE(QString::fromStdString(stored.at("fields").dump()),
                 QString(R"j({"XMP.Keywords (append)":"boat, sea","XMP.LocationShownCity (fill if empty)":"Oslo",)j"
                         R"j("XMP.Title":"Harbour"})j"));

        // On reading, the suffix is split off again: the selected fields are plain keys, and the
        // mode comes back through ChoiceRole.
        QVERIFY(model.openEditor(*id));
        QCOMPARE(fixture.editor().state().selectedFields,
                 (QStringList{"XMP.Keywords", "XMP.LocationShownCity", "XMP.Title"}));
        QCOMPARE(fieldData(model, "XMP.LocationShownCity", TextRowListModel::ChoiceRole).toInt(),
                 modeIndex("fill if empty"));
        QCOMPARE(fieldData(model, "XMP.LocationShownCity", TextRowListModel::DetailRole).toString(), QString("Oslo"));
        // Back to replace: the plain key again.
        model.setFieldMode("XMP.Keywords", modeIndex("replace"));
        // Read from the validated result, as nothing has been saved since the mode changed.
        QVERIFY(fixture.editor().validatedResult()->fields.contains("XMP.Keywords"));
    }

    // The preview shows what the photo holds after the write, built on what it holds now.
    void previewShowsTheFieldAfterTheWrite()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setFieldSelected("XMP.Creator", true);
        model.setFieldValue("XMP.Creator", "Bob");
        model.setFieldMode("XMP.Creator", modeIndex("append"));
        // The sample photo's creator is Ann Example.
        QCOMPARE(previewDetailOf(model, "XMP.Creator (append)"), QString("Ann Example; Bob"));
        model.setFieldMode("XMP.Creator", modeIndex("fill if empty"));
        // The creator is already filled, so "Bob" is left out and the present value stays.
        QCOMPARE(previewDetailOf(model, "XMP.Creator (fill if empty)"), QString("Ann Example"));
        model.setFieldSelected("XMP.LocationShownCity", true);
        model.setFieldValue("XMP.LocationShownCity", "Oslo");
        model.setFieldMode("XMP.LocationShownCity", modeIndex("prepend"));
        // The sample photo's city is Bergen, and prepend puts the new value in front of it.
        QCOMPARE(previewDetailOf(model, "XMP.LocationShownCity (prepend)"), QString("Oslo; Bergen"));
        model.setFieldMode("XMP.LocationShownCity", modeIndex("remove"));
        // Remove ignores the typed value: "Oslo" is still set but does not appear.
        QCOMPARE(previewDetailOf(model, "XMP.LocationShownCity (remove)"), QString("Removed from the photo"));
    }

    // A keyword twice in one field (letter case and blanks aside) is named under the field and
    // refused on save; taking one out lets the save through.
    void repeatedKeywordsAreRefused()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setName("Tidy");
        model.setFieldSelected("XMP.Keywords", true);
        // Splits into "Boat", "sea" and "boat" once blanks are trimmed, so the third entry repeats
        // the first.
        model.setFieldValue("XMP.Keywords", "Boat, sea,  boat ");
        const QString message = "XMP.Keywords lists \"boat\" twice (letter case aside): remove one before saving.";
        QCOMPARE(fieldData(model, "XMP.Keywords", TextRowListModel::NoteRole).toString(), message);
        QCOMPARE(model.problemFields(), QStringList{"XMP.Keywords"});
        // A refused save yields no id, and the checks after it make sure that the reason is kept
        // in the model and that no file content was written.
        QCOMPARE(awaitTask(fixture.editor().save()), std::nullopt);
        QCOMPARE(model.saveError(), message);
        QVERIFY(fixture.storedFile("Default", "Tidy").empty());

        // Positions count from zero, so 2 is the second "boat"; the first keeps its capital letter
        // in the saved text.
        model.removeKeyword("XMP.Keywords", 2);
        QCOMPARE(model.problemFields(), QStringList{});
        QVERIFY(awaitTask(fixture.editor().save()));
        QCOMPARE(QString::fromStdString(fixture.storedFile("Default", "Tidy").at("fields").at("XMP.Keywords").get<std::string>()),
                 QString("Boat, sea"));
    }

    // Where legacy IPTC keeps fewer bytes, the editor counts them and says when a value is cut.
    void legacyLimitsAreCounted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("problem");
        QTest::newRow("title within") << "XMP.Title" << "Harbour" << "7 of 64 bytes (IPTC:ObjectName)" << false;
        QTest::newRow("title cut") << "XMP.Title" << QString(70, 'x')
                                   << "70 bytes; IPTC:ObjectName keeps 64 and cuts the rest (XMP keeps it whole)"
                                   << true;
        // Ten characters, three of which (Æ and two ø) take two bytes in UTF-8: 7 + 6 = 13.
        QTest::newRow("bytes, not characters") << "XMP.LocationShownCity" << QString::fromUtf8("Ærøskøbing")
                                               << "13 of 32 bytes (IPTC:City)" << false;
        // The limit applies to each keyword and not to the whole list: the longest has 65 bytes,
        // one over 64, while the field's total of 68 plays no part.
        QTest::newRow("longest keyword") << "XMP.Keywords" << "a, " + QString(65, 'k')
                                         << "A keyword is 65 bytes long; IPTC:Keywords keeps 64 and cuts the rest "
                                            "(XMP keeps it whole)"
                                         << true;
        // With no legacy counterpart there is nothing to count, so even 300 characters give an
        // empty note.
        QTest::newRow("no legacy home") << "XMP.Event" << QString(300, 'e') << "" << false;
    }

    void legacyLimitsAreCounted()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, note);
        QFETCH(bool, problem);
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setFieldSelected(key, true);
        model.setFieldValue(key, value);
        QCOMPARE(fieldData(model, key, TextRowListModel::NoteRole).toString(), note);
        // Checked apart from the note, because a value within its limit has a note too but must
        // not be listed as a problem. Neither needs a save: both follow from setting the value.
        QCOMPARE(model.problemFields().contains(key), problem);
    }
};

QUILLMAR_TEST(TemplateFieldModesTest);
#include "template_field_modes_test.moc"
