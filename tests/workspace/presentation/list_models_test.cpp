/*
 * Checks what three list models hold and, just as much, which change signals they send while being
 * updated. Most tests fill a model, attach a ChangeLog or a signal spy, apply a second set of rows
 * and compare the signals with the smallest expected set, since a needless reset would cost a view
 * its scroll position and delegates. The remaining tests read roles through model indexes, as a
 * view would. A log sees only what happens after it is attached, so the first fill has to come
 * before it.
 */
#include "features/workspace/presentation/metadata_entry_list_model.h"
#include "features/workspace/presentation/photo_list_model.h"
#include "features/workspace/presentation/workflow_choice_list_model.h"
#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

PhotoRow photo(const QString& name, bool selected = false)
{
    // The path is built from the name, so two rows made with the same name share one path, and
    // giving a row a new name also gives it a new path.
    return {QStringLiteral("/photos/") + name, name, selected};
}

// Records what a model told its views, as "insert 1-2", "remove 0-0", "change 3", "reset".
class ChangeLog : public QObject {
public:
    // Passing the log as the context object ends the connections when it is destroyed, so the
    // lambdas cannot write to a list that is gone.
    explicit ChangeLog(QAbstractItemModel* model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { events << QStringLiteral("insert %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { events << QStringLiteral("remove %1-%2").arg(first).arg(last); });
        // Only the first row of the range is recorded. A single signal for rows 1 to 2 would
        // appear as "change 1", so rows that expect "change 1" and "change 2" also require two
        // separate signals.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex&) { events << QStringLiteral("change %1").arg(from.row()); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { events << QStringLiteral("reset"); });
    }
    QStringList events;
};

} // namespace

using PhotoRows = QList<PhotoRow>;

class ListModelsTest : public QObject {
    Q_OBJECT

private slots:
    void photoUpdatesByIdentity_data()
    {
        QTest::addColumn<PhotoRows>("before");
        QTest::addColumn<PhotoRows>("after");
        QTest::addColumn<QStringList>("events");

        const PhotoRows abc{photo("a.jpg"), photo("b.jpg"), photo("c.jpg")};
        QTest::newRow("fill an empty workspace") << PhotoRows{} << abc << QStringList{"insert 0-2"};
        QTest::newRow("append") << abc << (abc + PhotoRows{photo("d.jpg"), photo("e.jpg")})
                                << QStringList{"insert 3-4"};
        QTest::newRow("remove in the middle") << abc << PhotoRows{photo("a.jpg"), photo("c.jpg")}
                                              << QStringList{"remove 1-1"};
        // Row numbers count at the moment of each signal: once a.jpg has left row 0, c.jpg has
        // moved from row 2 to row 1.
        QTest::newRow("remove first and last") << abc << PhotoRows{photo("b.jpg")}
                                               << QStringList{"remove 0-0", "remove 1-1"};
        QTest::newRow("remove all") << abc << PhotoRows{} << QStringList{"remove 0-2"};
        QTest::newRow("select one") << abc << PhotoRows{photo("a.jpg"), photo("b.jpg", true), photo("c.jpg")}
                                    << QStringList{"change 1"};
        // The new paths match nothing in the old list, yet the number of rows is the same, so the
        // rows change where they stand instead of being removed and inserted.
        QTest::newRow("renamed in place") << abc
                                          << PhotoRows{photo("a.jpg"), photo("2024-b.jpg"), photo("2024-c.jpg")}
                                          << QStringList{"change 1", "change 2"};
        QTest::newRow("unchanged says nothing") << abc << abc << QStringList{};
        // After the removal b.jpg and c.jpg are at rows 0 and 1, which puts d.jpg at row 2 and not
        // at 3.
        QTest::newRow("remove and append at once") << abc << PhotoRows{photo("b.jpg"), photo("c.jpg"), photo("d.jpg")}
                                                   << QStringList{"remove 0-0", "insert 2-2"};
        QTest::newRow("reordered falls back to reset") << abc << PhotoRows{photo("c.jpg"), photo("b.jpg"), photo("a.jpg")}
                                                       << QStringList{"reset"};
        // A path cannot be relied on to be unique: the second a.jpg must become a row of its own
        // and not be taken for the first.
        QTest::newRow("same path twice") << PhotoRows{photo("a.jpg")} << PhotoRows{photo("a.jpg"), photo("a.jpg")}
                                         << QStringList{"insert 1-1"};
    }
    void photoUpdatesByIdentity()
    {
        QFETCH(PhotoRows, before);
        QFETCH(PhotoRows, after);
        PhotoListModel model;
        // The tester follows the model's signals and fails the test when they disagree with its
        // contents, for example when a row count changes without an insert.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.applyRows(before);
        // Attached after the first fill, so the log holds only the events of the second update.
        ChangeLog log(&model);
        model.applyRows(after);
        QTEST(log.events, "events");
        QCOMPARE(model.rows(), after);
    }

    void photoRoles()
    {
        PhotoListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A space, # and % have a meaning in URLs. The path and name roles must return them
        // unescaped, whatever the thumbnail URL does with them.
        model.applyRows({photo("a b#%.jpg", true)});
        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(PhotoListModel::PathRole).toString(), QStringLiteral("/photos/a b#%.jpg"));
        QCOMPARE(first.data(PhotoListModel::FileNameRole).toString(), QStringLiteral("a b#%.jpg"));
        QCOMPARE(first.data(PhotoListModel::IsSelectedRole).toBool(), true);
        // Only the scheme is checked: "image" is what makes QML ask an image provider instead of
        // loading a file.
        const QUrl source = first.data(PhotoListModel::ThumbnailSourceRole).toUrl();
        QCOMPARE(source.scheme(), QStringLiteral("image"));
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.value(PhotoListModel::ThumbnailSourceRole), QByteArray("thumbnailSource"));
        QCOMPARE(names.value(PhotoListModel::IsSelectedRole), QByteArray("isSelected"));
    }

    void selectionChangeNamesItsRole()
    {
        PhotoListModel model;
        model.applyRows({photo("a.jpg")});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.applyRows({photo("a.jpg", true)});
        QCOMPARE(changed.size(), 1);
        // The third signal argument lists the changed roles. Naming only the selection lets a view
        // keep its thumbnail binding untouched; an empty list would mean that everything changed.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{PhotoListModel::IsSelectedRole});
    }

    void metadataEntriesFollowTheFocusedPhoto()
    {
        MetadataEntryListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TextMap first;
        // The title goes in first but is expected at row 1, because the model sorts by key.
        first["XMP-dc:Title"] = "Harbour";
        first["EXIF:Make"] = "Canon";
        model.showMetadata(first);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0).data(MetadataEntryListModel::KeyRole).toString(), QStringLiteral("EXIF:Make"));
        QCOMPARE(model.index(1).data(MetadataEntryListModel::ValueRole).toString(), QStringLiteral("Harbour"));

        TextMap second;
        second["EXIF:Make"] = "Nikon";
        second["File:FileName"] = "b.jpg";
        ChangeLog log(&model);
        model.showMetadata(second);
        // Both photos have two entries, so the rows are rewritten in place. Row 1 even changes its
        // key, from XMP-dc:Title to File:FileName, without a removal or an insert.
        QCOMPARE(log.events, (QStringList{"change 0", "change 1"}));
        QCOMPARE(model.index(1).data(MetadataEntryListModel::KeyRole).toString(), QStringLiteral("File:FileName"));

        model.showMetadata({});
        QCOMPARE(model.rowCount(), 0);
    }

    void choicesMarkFavourites()
    {
        WorkflowChoiceListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        MetadataTemplate wedding{.id = "fav", .name = "Wedding", .isFavorite = true};
        MetadataTemplate studio{.id = "plain", .name = "Studio"};
        model.applyRows({WorkflowChoiceRow::forTemplate(wedding), WorkflowChoiceRow::forTemplate(studio)});
        // The star is part of the label text itself, so a view needs no separate role to show a
        // favourite.
        QCOMPARE(model.index(0).data(WorkflowChoiceListModel::LabelRole).toString(), QString::fromUtf8("\u2605 Wedding"));
        QCOMPARE(model.index(1).data(WorkflowChoiceListModel::LabelRole).toString(), QStringLiteral("Studio"));
        QCOMPARE(model.indexOfId("plain"), 1);
        // An unknown id gives -1, which a combo box understands as no current item.
        QCOMPARE(model.indexOfId("missing"), -1);
    }

    // Below each name, what the item holds: a template's values, a rule's pattern and the name
    // it gives the sample photo.
    void choicesDescribeWhatTheItemHolds_data()
    {
        QTest::addColumn<QStringList>("fields");  // key, value, key, value...
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("description");
        // Only the part after the dot is shown, so XMP.Title becomes Title, while Creator has no
        // group and stays as it is. The fields keep the order in which they were given.
        QTest::newRow("template values, group dropped")
            << QStringList{"XMP.Title", "Sunset", "IPTC.Keywords", "sea, dusk", "Creator", "Ann"} << QString()
            << QString::fromUtf8("Title: Sunset \u00b7 Keywords: sea, dusk \u00b7 Creator: Ann");
        // The line break and the tab each become one space, which keeps the description on a
        // single line.
        QTest::newRow("multi-line value on one line")
            << QStringList{"XMP.Description", "two\nlines\there"} << QString() << "Description: two lines here";
        QTest::newRow("template without fields") << QStringList{} << QString() << "No fields yet";
        // The description shows the pattern, an arrow and the resulting name: {sequence:3} pads
        // the number 1 to 001, and the extension is added although the pattern does not mention
        // it.
        QTest::newRow("rule with its sample name")
            << QStringList{} << "{year}-{month}-{day}_{sequence:3}_{metadata:author}"
            << QString::fromUtf8("{year}-{month}-{day}_{sequence:3}_{metadata:author} \u2192 "
                                 "2026-05-01_001_tobren_quillmar.jpg");
        QTest::newRow("rule with a title") << QStringList{} << "{title}_{hour}{minute}"
                                           << QString::fromUtf8("{title}_{hour}{minute} \u2192 Sample_1030.jpg");
    }

    void choicesDescribeWhatTheItemHolds()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, pattern);
        QFETCH(QString, description);
        WorkflowChoiceRow row;
        // An empty pattern marks a template row, so a rename rule without a pattern cannot be
        // expressed in this table.
        if (pattern.isEmpty()) {
            MetadataTemplate item{.id = "t", .name = "T"};
            // Keys and values alternate in the flat list. Testing i + 1 keeps the loop from
            // reading past the end if a key has no value.
            for (int i = 0; i + 1 < fields.size(); i += 2)
                item.fields[fields[i]] = fields[i + 1];
            row = WorkflowChoiceRow::forTemplate(item);
        } else {
            row = WorkflowChoiceRow::forConvention(RenameConvention{.id = "r", .name = "R", .pattern = pattern});
        }
        WorkflowChoiceListModel model;
        model.applyRows({row});
        QCOMPARE(model.index(0).data(WorkflowChoiceListModel::DescriptionRole).toString(), description);
    }
};

QUILLMAR_TEST(ListModelsTest);
#include "list_models_test.moc"
