#include "features/workspace/presentation/metadata_entry_list_model.h"
#include "features/workspace/presentation/photo_list_model.h"
#include "features/workspace/presentation/workflow_choice_list_model.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

PhotoRow photo(const QString& name, bool selected = false)
{
    return {QStringLiteral("/photos/") + name, name, selected};
}

// Records what a model told its views, as "insert 1-2", "remove 0-0", "change 3", "reset".
class ChangeLog : public QObject {
public:
    explicit ChangeLog(QAbstractItemModel* model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { events << QStringLiteral("insert %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { events << QStringLiteral("remove %1-%2").arg(first).arg(last); });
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
        QTest::newRow("remove first and last") << abc << PhotoRows{photo("b.jpg")}
                                               << QStringList{"remove 0-0", "remove 1-1"};
        QTest::newRow("remove all") << abc << PhotoRows{} << QStringList{"remove 0-2"};
        QTest::newRow("select one") << abc << PhotoRows{photo("a.jpg"), photo("b.jpg", true), photo("c.jpg")}
                                    << QStringList{"change 1"};
        QTest::newRow("renamed in place") << abc
                                          << PhotoRows{photo("a.jpg"), photo("2024-b.jpg"), photo("2024-c.jpg")}
                                          << QStringList{"change 1", "change 2"};
        QTest::newRow("unchanged says nothing") << abc << abc << QStringList{};
        QTest::newRow("remove and append at once") << abc << PhotoRows{photo("b.jpg"), photo("c.jpg"), photo("d.jpg")}
                                                   << QStringList{"remove 0-0", "insert 2-2"};
        QTest::newRow("reordered falls back to reset") << abc << PhotoRows{photo("c.jpg"), photo("b.jpg"), photo("a.jpg")}
                                                       << QStringList{"reset"};
        QTest::newRow("same path twice") << PhotoRows{photo("a.jpg")} << PhotoRows{photo("a.jpg"), photo("a.jpg")}
                                         << QStringList{"insert 1-1"};
    }
    void photoUpdatesByIdentity()
    {
        QFETCH(PhotoRows, before);
        QFETCH(PhotoRows, after);
        PhotoListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.applyRows(before);
        ChangeLog log(&model);
        model.applyRows(after);
        QTEST(log.events, "events");
        QCOMPARE(model.rows(), after);
    }

    void photoRoles()
    {
        PhotoListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.applyRows({photo("a b#%.jpg", true)});
        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(PhotoListModel::PathRole).toString(), QStringLiteral("/photos/a b#%.jpg"));
        QCOMPARE(first.data(PhotoListModel::FileNameRole).toString(), QStringLiteral("a b#%.jpg"));
        QCOMPARE(first.data(PhotoListModel::IsSelectedRole).toBool(), true);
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
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{PhotoListModel::IsSelectedRole});
    }

    void metadataEntriesFollowTheFocusedPhoto()
    {
        MetadataEntryListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TextMap first;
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
        QCOMPARE(log.events, (QStringList{"change 0", "change 1"}));
        QCOMPARE(model.index(1).data(MetadataEntryListModel::KeyRole).toString(), QStringLiteral("File:FileName"));

        model.showMetadata({});
        QCOMPARE(model.rowCount(), 0);
    }

    void choicesMarkFavourites()
    {
        WorkflowChoiceListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.applyRows({WorkflowChoiceRow::forItem("fav", "Wedding", true),
                         WorkflowChoiceRow::forItem("plain", "Studio", false)});
        QCOMPARE(model.index(0).data(WorkflowChoiceListModel::LabelRole).toString(), QString::fromUtf8("\u2605 Wedding"));
        QCOMPARE(model.index(1).data(WorkflowChoiceListModel::LabelRole).toString(), QStringLiteral("Studio"));
        QCOMPARE(model.indexOfId("plain"), 1);
        QCOMPARE(model.indexOfId("missing"), -1);
    }
};

QUILLMAR_TEST(ListModelsTest);
#include "list_models_test.moc"
