/*
 * Tests the metadata template editor through its model, the way a view would use it: open a
 * template, switch fields, type values, save. Most tests write their actions as short text steps,
 * which run() turns into model calls, and then compare the preview rows, texts and validated
 * result. The fixture supplies a fresh library on disk for each test, so files a test needs are
 * written before its first call to model(). Where a save matters, the outcome is awaited and then
 * checked in the library or in the stored JSON.
 */
#include "features/templates/application/metadata_field_catalog.h"
#include "support/await_task.h"
#include "support/test_registry.h"
#include "template_editor_fixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Collects one role in row order, so a comparison also fails when the rows are merely in another
// order.
QStringList column(const TextRowListModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row), role).toString();
    return values;
}

QStringList previewKeys(TemplateEditorModel& model)
{
    return column(*model.previewRows(), TextRowListModel::KeyRole);
}

QStringList previewDetails(TemplateEditorModel& model)
{
    return column(*model.previewRows(), TextRowListModel::DetailRole);
}

// Runs steps written as "on:KEY", "off:KEY", "value:KEY=TEXT" or "name:TEXT" on the model.
void run(TemplateEditorModel& model, const QStringList& steps)
{
    for (const QString& step : steps) {
        // The first colon alone separates the verb, so a key that holds a colon, such as
        // "XMP-dc:Source", passes through whole.
        const qsizetype colon = step.indexOf(':');
        const QString verb = step.left(colon);
        const QString rest = step.mid(colon + 1);
        if (verb == "on" || verb == "off") {
            model.setFieldSelected(rest, verb == "on");
        } else if (verb == "value") {
            // The text after the first "=" is the value; "value:XMP.Title=" therefore erases it.
            const qsizetype equals = rest.indexOf('=');
            model.setFieldValue(rest.left(equals), rest.mid(equals + 1));
        } else if (verb == "name") {
            model.setName(rest);
        } else {
            // A misspelt step stops the run instead of being passed over, which could let a test
            // succeed without doing its work.
            qFatal("unknown step %s", qPrintable(step));
        }
    }
}

// The keys come in the map's own order, which is the order in which fields are written.
QStringList keysOf(const TextMap& fields)
{
    QStringList keys;
    for (const auto& [key, value] : fields)
        keys << key;
    return keys;
}

// Values in the same order as keysOf gives the keys, so the two lists match position by position.
QStringList valuesOf(const TextMap& fields)
{
    QStringList values;
    for (const auto& [key, value] : fields)
        values << value;
    return values;
}

QStringList groupSubtitles(TemplateEditorModel& model)
{
    return column(*model.groups(), TextRowListModel::DetailRole);
}

} // namespace

class TemplateEditorModelTest : public QObject {
    Q_OBJECT

private slots:
    void createsWithNothingSelected()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        QAbstractItemModelTester groupsTester(model.groups());
        QAbstractItemModelTester fieldsTester(model.fields());
        QAbstractItemModelTester previewTester(model.previewRows());
        // Leaves a selection and a name behind, so the checks below show that opening a new
        // template resets both.
        run(model, {"on:XMP.Title", "name:Old"});
        QVERIFY(model.openEditor(QString()));

        QCOMPARE(model.title(), QStringLiteral("Create Metadata Template"));
        QCOMPARE(model.name(), QString());
        QCOMPARE(model.countText(), QStringLiteral("0 field(s) will be written."));
        QVERIFY(!model.hasSelection());
        QCOMPARE(model.previewRows()->rowCount(), 0);
        QCOMPARE(column(*model.groups(), TextRowListModel::TitleRole),
                 (QStringList{"Common", "IPTC", "EXIF", "Delivery", "Location", "People and rights", "Advanced"}));
        // One subtitle for each of the seven groups.
        QCOMPARE(groupSubtitles(model), QStringList(7, "0 selected"));
        QList<bool> expanded;
        for (int row = 0; row < 7; ++row)
            expanded << model.groups()->data(model.groups()->index(row), TextRowListModel::OnRole).toBool();
        // The first group alone starts expanded.
        QCOMPARE(expanded, (QList<bool>{true, false, false, false, false, false, false}));
        // One row per catalogue key, every switch off.
        QCOMPARE(model.fields()->rowCount(), 49);
        for (int row = 0; row < model.fields()->rowCount(); ++row)
            QVERIFY(!model.fields()->data(model.fields()->index(row), TextRowListModel::OnRole).toBool());
    }

    void keepsFieldsInTheOrderSwitchedOn_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("in order") << QStringList{"on:XMP.Title", "on:EXIF.ISO", "on:IPTC.Caption"}
                                  << QStringList{"XMP.Title", "EXIF.ISO", "IPTC.Caption"};
        QTest::newRow("not catalogue order") << QStringList{"on:XMP.Rating", "on:XMP.Title"}
                                             << QStringList{"XMP.Rating", "XMP.Title"};
        // Switching a field off gives up its place, so the title comes back behind the creator.
        QTest::newRow("off and on moves last")
            << QStringList{"on:XMP.Title", "on:XMP.Creator", "off:XMP.Title", "on:XMP.Title"}
            << QStringList{"XMP.Creator", "XMP.Title"};
        QTest::newRow("switched off leaves") << QStringList{"on:XMP.Title", "on:XMP.Creator", "off:XMP.Creator"}
                                             << QStringList{"XMP.Title"};
        // Typing a value does not switch its field on.
        QTest::newRow("value alone selects nothing") << QStringList{"value:XMP.Title=x"} << QStringList{};
    }

    void keepsFieldsInTheOrderSwitchedOn()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, order);
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        run(model, steps);
        // A name is needed because validatedResult() refuses a blank one; it has no effect on the
        // order.
        run(model, {"name:Ordered"});
        QCOMPARE(previewKeys(model), order);
        QCOMPARE(model.countText(), QString::number(order.size()) + " field(s) will be written.");
        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        // The result to be saved must have the same order as the preview.
        QCOMPARE(keysOf(result->fields), order);
    }

    void remembersValuesOfFieldsSwitchedOff()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        // The title is switched off after its value was typed, and another field is edited in
        // between.
        run(model, {"on:XMP.Title", "value:XMP.Title=Portrait", "on:XMP.Creator", "off:XMP.Title",
                    "value:XMP.Creator=Ann"});
        QCOMPARE(previewKeys(model), QStringList{"XMP.Creator"});
        run(model, {"on:XMP.Title"});
        // The title returns with its old value but in last place, since it was switched on last.
        QCOMPARE(previewKeys(model), (QStringList{"XMP.Creator", "XMP.Title"}));
        QCOMPARE(previewDetails(model), (QStringList{"Ann", "Portrait"}));
        // The list of fields keeps the catalogue's order, so the title stays in row 0 whatever the
        // order of selection.
        const QModelIndex title = model.fields()->index(0);
        QCOMPARE(model.fields()->data(title, TextRowListModel::KeyRole).toString(), QStringLiteral("XMP.Title"));
        QCOMPARE(model.fields()->data(title, TextRowListModel::DetailRole).toString(), QStringLiteral("Portrait"));
        QVERIFY(model.fields()->data(title, TextRowListModel::OnRole).toBool());
    }

    void previewShowsValuesOrPreserve()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        // Counts changes to existing preview rows; rows that are inserted are announced by another
        // signal.
        QSignalSpy changes(model.previewRows(), &QAbstractItemModel::dataChanged);
        run(model, {"on:XMP.Title", "on:XMP.Copyright"});
        // A selected field without a value shows this note instead of an empty text.
        QCOMPARE(previewDetails(model), (QStringList{"Preserve existing", "Preserve existing"}));
        run(model, {"value:XMP.Title=Portrait"});
        QCOMPARE(previewDetails(model), (QStringList{"Portrait", "Preserve existing"}));
        // One change signal for the typed value, and none from switching the two fields on.
        QCOMPARE(changes.count(), 1);
        // Erasing the value brings the note back.
        run(model, {"value:XMP.Title="});
        QCOMPARE(previewDetails(model), (QStringList{"Preserve existing", "Preserve existing"}));
    }

    void previewListsTheFirstTenOnly()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        QStringList keys;
        // Joins the groups' keys in catalogue order, so the test needs no key names of its own.
        for (const auto& group : metadataFieldCatalog())
            keys << group.keys;
        // Twelve keys are two more than the preview shows.
        keys = keys.mid(0, 12);
        for (const QString& key : keys)
            model.setFieldSelected(key, true);
        // The count covers the whole selection, although the preview stops after ten rows.
        QCOMPARE(model.countText(), QStringLiteral("12 field(s) will be written."));
        QCOMPARE(previewKeys(model), keys.mid(0, 10));
    }

    void groupSubtitlesCountTheirOwnKeys()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        run(model, {"on:XMP.Title", "on:EXIF.ISO"});
        // The subtitles follow the order of the groups: the title counts in Common, the first, and
        // the ISO value in EXIF, the third.
        QCOMPARE(groupSubtitles(model), (QStringList{"1 selected", "0 selected", "1 selected", "0 selected", "0 selected",
                                                    "0 selected", "0 selected"}));
        // Groups come from the catalogue and not from a key's prefix: XMP.Rating counts in
        // Advanced, the last group, while XMP.Title leaves Common at zero.
        run(model, {"on:EXIF.Make", "on:XMP.Rating", "off:XMP.Title"});
        QCOMPARE(groupSubtitles(model), (QStringList{"0 selected", "0 selected", "2 selected", "0 selected", "0 selected",
                                                    "0 selected", "1 selected"}));
    }

    void blankNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("three spaces") << QStringLiteral("   ");
        QTest::newRow("tab and space") << QStringLiteral("\t ");
        // The model drops control characters from names, so this one is already empty when it is
        // validated.
        QTest::newRow("only a line break") << QStringLiteral("\n");
    }

    void blankNameIsRefused()
    {
        QFETCH(QString, name);
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        run(model, {"on:XMP.Title", "value:XMP.Title=Kept"});
        model.setName(name);
        // Validating does more than return nothing: it also sets the error text checked next.
        QVERIFY(!fixture.editor().validatedResult());
        QCOMPARE(model.nameError(), QStringLiteral("Enter a template name before saving."));
        // What was entered stays.
        QCOMPARE(previewDetails(model), QStringList{"Kept"});
        // One visible character makes the name valid, and the error goes as soon as the name
        // changes, without another validation.
        model.setName(name + "a");
        QCOMPARE(model.nameError(), QString());
    }

    void savesANewTemplateIntoTheLibrary()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        QSignalSpy saved(&model, &TemplateEditorModel::saved);
        model.openEditor(QString());
        // The blanks around the name must not reach the stored name or the file name.
        run(model, {"name:  Studio  ", "on:XMP.Title", "value:XMP.Title=Portrait", "on:XMP.Copyright"});
        QCOMPARE(previewDetails(model), (QStringList{"Portrait", "Preserve existing"}));

        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        // A new template takes its id from the trimmed name.
        QCOMPARE(result->id, QStringLiteral("Studio"));
        QCOMPARE(result->name, QStringLiteral("Studio"));
        QVERIFY(!result->isFavorite);
        // No folder is chosen for a new template; storage puts it under "Default", where the file
        // is looked up below.
        QCOMPARE(result->folderPath, QString());
        QCOMPARE(keysOf(result->fields), (QStringList{"XMP.Title", "XMP.Copyright"}));
        QCOMPARE(valuesOf(result->fields), (QStringList{"Portrait", ""}));

        model.save();
        // Saving finishes later, so the signal is awaited before the library and the file are
        // read.
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("Studio"));
        const auto& items = fixture.library().state().items;
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().id, QStringLiteral("Studio"));
        QCOMPARE(keysOf(items.first().fields), (QStringList{"XMP.Title", "XMP.Copyright"}));
        const auto stored = fixture.storedFile("Default", "Studio");
        // Comparing the whole text also fixes the order of the keys, which ordered_json keeps as
        // they stand in the file.
        QCOMPARE(QByteArray::fromStdString(stored.dump()),
                 QByteArray(R"({"name":"Studio","isFavorite":false,"fields":{"XMP.Title":"Portrait","XMP.Copyright":""}})"));
    }

    void editingKeepsIdentityFavouriteAndFolder()
    {
        TemplateEditorFixture fixture;
        // Written before model() is called, because that call loads the library.
        fixture.writeTemplate("Clients", "Wedding", "Wedding", true, {{"XMP.Title", "Vows"}, {"XMP.Rating", "5"}});
        TemplateEditorModel& model = fixture.model();
        // An unknown id is refused, and the editor can still open another template afterwards.
        QVERIFY(!model.openEditor("Missing"));
        QVERIFY(model.openEditor("Wedding"));
        QCOMPARE(model.title(), QStringLiteral("Edit Metadata Template"));
        QCOMPARE(model.name(), QStringLiteral("Wedding"));
        QCOMPARE(previewKeys(model), (QStringList{"XMP.Title", "XMP.Rating"}));
        run(model, {"name:Ceremony", "value:XMP.Title=Rings"});
        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        // Until it is saved, the result keeps the old id next to the new name, which tells which
        // stored item is being replaced.
        QCOMPARE(result->id, QStringLiteral("Wedding"));
        QCOMPARE(result->name, QStringLiteral("Ceremony"));
        QVERIFY(result->isFavorite);
        QCOMPARE(result->folderPath, QStringLiteral("Clients"));

        QSignalSpy saved(&model, &TemplateEditorModel::saved);
        model.save();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("Ceremony"));
        // Saving under a new name moves the item: the old file is gone and the new one is in the
        // same folder.
        QVERIFY(fixture.storedFile("Clients", "Wedding").empty());
        const auto stored = fixture.storedFile("Clients", "Ceremony");
        QCOMPARE(stored["isFavorite"].get<bool>(), true);
        QCOMPARE(QString::fromStdString(stored["fields"]["XMP.Title"].get<std::string>()), QStringLiteral("Rings"));
        // Still one item, so the rename left no second copy in the library.
        QCOMPARE(fixture.library().state().items.size(), 1);
        QCOMPARE(fixture.library().state().items.first().id, QStringLiteral("Ceremony"));
    }

    void keysOutsideTheCatalogueAreKept()
    {
        TemplateEditorFixture fixture;
        fixture.writeTemplate("Default", "Imported", "Imported", false,
                              {{"XMP-dc:Source", "Archive"}, {"XMP.Title", "T"}});
        TemplateEditorModel& model = fixture.model();
        QVERIFY(model.openEditor("Imported"));
        // Checks the premise of the test: if this key joined the catalogue, the test would no
        // longer cover a foreign key.
        QVERIFY(!isCatalogField("XMP-dc:Source"));
        QCOMPARE(previewKeys(model), (QStringList{"XMP-dc:Source", "XMP.Title"}));
        QCOMPARE(model.countText(), QStringLiteral("2 field(s) will be written."));
        // The foreign key has no switch in the catalogue's list, and changing another field must
        // not lose it.
        run(model, {"off:XMP.Title"});
        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        QCOMPARE(keysOf(result->fields), QStringList{"XMP-dc:Source"});
        QCOMPARE(valuesOf(result->fields), QStringList{"Archive"});
    }

    // Keys the metadata mapping treats as one (letter case and spaces aside) are never both
    // written: the one edited last stays, and the editor says so.
    void keysNamingTheSameMetadataKeepTheLastEdited_data()
    {
        // The template is given as JSON text, so that a row controls the exact spelling and order
        // of the stored keys.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("notice");
        // Switching on the catalogue's spelling removes the imported one, and the new key goes to
        // the end, behind the rating.
        QTest::newRow("switched on over an imported key")
            << QByteArray(R"({"xmp.title": "old", "XMP.Rating": "3"})") << QStringList{"on:XMP.Title"}
            << QStringList{"XMP.Rating", "XMP.Title"}
            << QStringLiteral("\"xmp.title\" and \"XMP.Title\" write the same metadata: only \"XMP.Title\" is kept.");
        QTest::newRow("spaces too") << QByteArray(R"({"XMP. Title": "old"})") << QStringList{"on:XMP.Title"}
                                    << QStringList{"XMP.Title"}
                                    << QStringLiteral("\"XMP. Title\" and \"XMP.Title\" write the same metadata: "
                                                      "only \"XMP.Title\" is kept.");
        // No step is run here: opening the file is enough to settle the pair, and the key that
        // stands later in it wins.
        QTest::newRow("stored twice: the later stays")
            << QByteArray(R"({"XMP.Title": "first", "XMP.Rating": "3", "xmp.TITLE": "second"})")
            << QStringList{} << QStringList{"XMP.Rating", "xmp.TITLE"}
            << QStringLiteral("\"XMP.Title\" and \"xmp.TITLE\" write the same metadata: only \"xmp.TITLE\" is kept.");
        // The same name under another prefix is different metadata, so both keys stay and there is
        // no notice.
        QTest::newRow("different keys stay") << QByteArray(R"({"IPTC.Headline": "h"})")
                                             << QStringList{"on:XMP.Headline"}
                                             << QStringList{"IPTC.Headline", "XMP.Headline"} << QString();
    }

    void keysNamingTheSameMetadataKeepTheLastEdited()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kept);
        QFETCH(QString, notice);
        TemplateEditorFixture fixture;
        fixture.writeTemplate("Default", "Mixed", "Mixed", false,
                              nlohmann::ordered_json::parse(stored.toStdString()));
        TemplateEditorModel& model = fixture.model();
        QVERIFY(model.openEditor("Mixed"));
        run(model, steps);
        QCOMPARE(previewKeys(model), kept);
        // The notice names the dropped key first and the kept one second, in their own spelling.
        QCOMPARE(model.duplicateKeyNotice(), notice);
        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        // The saved result must agree with the preview, or the dropped key would still be written.
        QCOMPARE(keysOf(result->fields), kept);
    }

    void lineBreaksAndControlCharactersAreDropped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("line feed") << QStringLiteral("Two\nlines") << QStringLiteral("Twolines");
        QTest::newRow("carriage return and tab") << QStringLiteral("a\r\n\tb") << QStringLiteral("ab");
        // The length is given because fromUtf16 would otherwise stop at the NUL; a, NUL, b, delete
        // and c make five units.
        QTest::newRow("nul and delete") << QString::fromUtf16(u"a\u0000b\u007fc", 5) << QStringLiteral("abc");
        // U+2028 is not a control character but breaks lines too, so it is dropped as well.
        QTest::newRow("unicode line separator") << QString::fromUtf16(u"a\u2028b") << QStringLiteral("ab");
        // Blanks at the ends stay while typing; a name loses them when it is validated.
        QTest::newRow("spaces and accents stay") << QString::fromUtf16(u" caf\u00e9 ") << QString::fromUtf16(u" caf\u00e9 ");
    }

    void lineBreaksAndControlCharactersAreDropped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setFieldSelected("XMP.Description", true);
        model.setFieldValue("XMP.Description", typed);
        // Names and field values go through the same filtering, so one expected text serves for
        // both.
        model.setName(typed);
        QCOMPARE(previewDetails(model), QStringList{kept});
        QCOMPARE(model.name(), kept);
    }

    void keywordFieldsShowTheirKeywords_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("keywords");
        // The piece between the two commas is blank and gives no keyword.
        QTest::newRow("comma separated") << "XMP.Keywords" << "alpha, beta, , gamma"
                                         << QStringList{"alpha", "beta", "gamma"};
        QTest::newRow("one") << "IPTC.Keywords" << "  solo " << QStringList{"solo"};
        QTest::newRow("only commas") << "XMP.Subject" << ", ," << QStringList{};
        // The comma has no special meaning in a title, so the value is not split.
        QTest::newRow("not a keyword field") << "XMP.Title" << "a, b" << QStringList{};
    }

    void keywordFieldsShowTheirKeywords()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, keywords);
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setFieldSelected(key, true);
        model.setFieldValue(key, value);
        QStringList shown;
        // Rows are searched by key, because a field's position depends on the catalogue and not on
        // when it was switched on.
        for (int row = 0; row < model.fields()->rowCount(); ++row) {
            const QModelIndex index = model.fields()->index(row);
            if (model.fields()->data(index, TextRowListModel::KeyRole).toString() == key)
                shown = model.fields()->data(index, TextRowListModel::PartsRole).toStringList();
        }
        QCOMPARE(shown, keywords);
    }

    void removingAKeywordRewritesTheValue()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        // The missing blank after "beta," is deliberate: the value is put together again with ", "
        // when a keyword is removed.
        run(model, {"on:XMP.Keywords", "value:XMP.Keywords=alpha, beta,gamma"});
        // Positions count from zero, so this removes "beta".
        model.removeKeyword("XMP.Keywords", 1);
        QCOMPARE(previewDetails(model), QStringList{"alpha, gamma"});
        // A position past the end changes nothing.
        model.removeKeyword("XMP.Keywords", 5);
        QCOMPARE(previewDetails(model), QStringList{"alpha, gamma"});
    }

    void storageFailureIsShownAndNothingIsAnnounced()
    {
        TemplateEditorFixture fixture;
        TemplateEditorModel& model = fixture.model();
        model.openEditor(QString());
        run(model, {"name:Blocked"});
        // The item's folder cannot be made: a file stands where it goes.
        QDir(fixture.libraryRoot() + "/Default").removeRecursively();
        QFile blocker(fixture.libraryRoot() + "/Default");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Watches from before the save, so that an announcement at any moment of it would be
        // counted.
        QSignalSpy saved(&model, &TemplateEditorModel::saved);
        model.save();
        // The failure arrives later, like a success, so the error text is awaited.
        QTRY_VERIFY(!model.saveError().isEmpty());
        // The saving state must end with a failure as well, or the editor would look busy for
        // good.
        QVERIFY(!model.isSaving());
        QCOMPARE(saved.count(), 0);
    }
};

QUILLMAR_TEST(TemplateEditorModelTest);
#include "template_editor_model_test.moc"
