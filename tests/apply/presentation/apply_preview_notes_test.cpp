/*
 * Checks the text the rename preview puts beside the new names. Some tests call
 * previewCounterWarning and plannedPreviewRows directly, on photo lists built by hand or read from
 * a fixture; the others go through ApplyFlowModel on a FlowWorkspace. Each data-driven slot takes
 * its pattern and expected result from the rows of the slot with the same name plus _data. The
 * tests on the model choose a template and a convention first, then select photos and wait,
 * because the preview is worked out asynchronously.
 */
#include "app/quillmar_metadata_app.h"
#include "features/apply/application/apply_controller.h"
#include "features/apply/application/apply_preview_rows.h"
#include "features/apply/presentation/apply_flow_model.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "flow_fixture.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDateTime>
#include <QTest>

using namespace testing_support;

namespace {

// Reads the names through data() and the role, top row first, so the tests compare what a view
// would be given. A model without rows gives an empty list.
QStringList newNames(ApplyPreviewListModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->data(model->index(row), ApplyPreviewListModel::NewNameRole).toString();
    return names;
}

} // namespace

// What the rename preview says beside its names: a counter too narrow for the selection, and a
// photo whose name waits for its metadata.
class ApplyPreviewNotesTest : public QObject {
    Q_OBJECT

private slots:
    void counterTooNarrowForTheSelection_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("warning");
        // The %1 stays open here; each row fills in the highest number its own selection reaches.
        const QString reaches = "The counter of width 2 reaches %1: numbers past 99 get more digits and the "
                                "names no longer sort in order. Use a wider counter.";
        // Five photos from 95 end at 95 + 5 - 1 = 99, the last number with two digits. The sixth
        // makes 100, which is where the warning has to begin.
        QTest::newRow("all fit") << "{sequence:2:start=95}" << 5 << "";
        QTest::newRow("one past") << "{sequence:2:start=95}" << 6 << reaches.arg(100);
        QTest::newRow("all selected") << "{sequence:2:start=95}" << 8 << reaches.arg(102);
        // Width 1 pads nothing, so no warning is expected although the numbers run from 95 to 102
        // and never fit one digit.
        QTest::newRow("no padding") << "{sequence:1:start=95}" << 8 << "";
        QTest::newRow("no counter") << "{filename}" << 8 << "";
    }
    // The preview says it as soon as the selection outgrows the counter, as the confirmation does.
    void counterTooNarrowForTheSelection()
    {
        QFETCH(QString, pattern);
        QFETCH(int, selected);
        QFETCH(QString, warning);
        // The workspace holds eight photos in every row while the selection varies, so the rows
        // with 5 and 6 show that the selection is counted and not the loaded photos.
        FlowWorkspace workspace(8, pattern);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        QCOMPARE(flow.counterWarning(), QString()); // nothing selected
        workspace.select(selected);
        // Selecting starts a new plan, so the warning is read only once the model reports nothing
        // pending.
        QTRY_VERIFY(!flow.previewPending());
        QCOMPARE(flow.counterWarning(), warning);

        // Both effective values are dereferenced unchecked, so this relies on the template and
        // convention chosen above.
        const ApplyConfirmationRequest confirmation = ApplyController::confirmationRequest(
            *flow.effectiveConvention(), flow.selectedPhotos(), *flow.effectiveTemplate(),
            MetadataMergeStrategy::mergeOverwrite, QDateTime::currentDateTime());
        QCOMPARE(confirmation.message.contains("The counter of width"), !warning.isEmpty());
        // Skipped for an empty warning, because endsWith() is true for an empty string and would
        // prove nothing.
        if (!warning.isEmpty())
            QVERIFY(confirmation.message.endsWith(warning));
    }

    // A counter that starts again per folder counts each folder's photos, not the batch's.
    void scopedCounterCountsItsOwnPhotos_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("inFirstFolder");
        QTest::addColumn<int>("highest"); // 0: no warning
        // Starting at 96, four photos in each folder end at 99 and fit. Six in one folder reach
        // 101, and eight counted as one batch reach 103.
        QTest::newRow("per folder, 4 and 4") << "{sequence:2:folder:start=96}" << 4 << 0;
        QTest::newRow("per folder, 6 and 2") << "{sequence:2:folder:start=96}" << 6 << 101;
        QTest::newRow("whole batch") << "{sequence:2:start=96}" << 4 << 103;
    }
    void scopedCounterCountsItsOwnPhotos()
    {
        QFETCH(QString, pattern);
        QFETCH(int, inFirstFolder);
        QFETCH(int, highest);
        QList<PhotoItem> photos;
        for (int i = 0; i < 8; ++i) {
            // With inFirstFolder = 6, photos 0 to 5 go to /shoot/a/ and photos 6 and 7 to
            // /shoot/b/.
            const QString folder = i < inFirstFolder ? "/shoot/a/" : "/shoot/b/";
            photos << PhotoItem{.path = folder + QString::number(i) + ".jpg", .fileName = QString::number(i) + ".jpg"};
        }
        const std::optional<QString> warning = previewCounterWarning(pattern, photos);
        QCOMPARE(warning.has_value(), highest > 0);
        // The colon ends the number, so an expected 101 is not matched by a longer number that
        // begins with 101.
        if (warning)
            QVERIFY2(warning->contains(QStringLiteral("reaches %1:").arg(highest)), qPrintable(*warning));
    }

    void unreadPhotoWaitsForItsName_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("readName");
        QTest::addColumn<bool>("waits");
        QTest::newRow("date taken") << "{taken:year}_{sequence:2}" << "2003_01.jpg" << true;
        // The text part needs no metadata here, but the number depends on when the photo was
        // taken, so the whole name waits.
        QTest::newRow("counter in taken order") << "{filename}_{sequence:2:taken}" << "Canon_01.jpg" << true;
        // The name after the read equals the file name, and still the row must wait: before the
        // read nobody can tell that it will.
        QTest::newRow("title") << "{title}" << "Canon.jpg" << true;
        QTest::newRow("plain counter") << "{sequence:2}" << "01.jpg" << false;
        QTest::newRow("file name") << "{filename}_x" << "Canon_x.jpg" << false;
    }
    // A photo not read yet is never named after a guess (its file time): its row says
    // "reading..." where the name comes from metadata, and the batch's name once it is read.
    void unreadPhotoWaitsForItsName()
    {
        REQUIRE_FIXTURES();
        QFETCH(QString, pattern);
        QFETCH(QString, readName);
        QFETCH(bool, waits);
        FlowWorkspace workspace(0);
        const QString path = copyFixture("Canon.jpg", workspace.photoFolder());
        awaitTask(workspace.photos().addPaths({path}));
        // value(0) gives a default PhotoItem if nothing was added, and the check on fullMetadata
        // then fails instead of an index going out of range.
        const PhotoItem read = workspace.photos().state().photos.value(0);
        QVERIFY(!read.fullMetadata.empty());
        // Path and file name alone, with fullMetadata left empty, make the same photo look not
        // read yet.
        const PhotoItem unread{.path = read.path, .fileName = read.fileName};
        // One naming and one time serve both calls, so the metadata is all that differs between
        // before and after.
        const BatchNaming naming(TextMap{}, pattern, MetadataMergeStrategy::mergeOverwrite);
        const QDateTime now = QDateTime::currentDateTime();

        const ApplyPreviewRow before = plannedPreviewRows(naming, {unread}, now).value(0);
        QCOMPARE(before.newName, waits ? QStringLiteral("reading...") : readName);
        QCOMPARE(before.note, waits ? QStringLiteral("metadata not read yet") : QString());
        const ApplyPreviewRow after = plannedPreviewRows(naming, {read}, now).value(0);
        QCOMPARE(after.newName, readName);
        QCOMPARE(after.note, QString());
    }

    // In the window: photos added and selected while they are read show either "reading..." or
    // their real names, never a name made from their file time, and end with their real names.
    void previewFollowsTheRead()
    {
        REQUIRE_FIXTURES();
        FlowWorkspace workspace(0, "{taken:year}_{sequence:2}");
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        flow.togglePreview();
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        QStringList shown;
        // Each signal adds the whole list as one entry, so a wrong name shown only for a moment is
        // caught too.
        const auto record = [&] { shown << newNames(flow.previewRows()).join(','); };
        connect(flow.previewRows(), &QAbstractItemModel::dataChanged, this, record);
        connect(flow.previewRows(), &QAbstractItemModel::rowsInserted, this, record);

        const QStringList paths{copyFixture("Canon.jpg", workspace.photoFolder()),
                                copyFixture("Nikon.jpg", workspace.photoFolder())};
        // A QCoro task starts running when it is called, so the photos can be selected once both
        // are listed, while their metadata may still be being read. The task is awaited
        // afterwards.
        QCoro::Task<> adding = workspace.photos().addPaths(paths);
        QTRY_COMPARE(workspace.photos().state().photos.size(), 2);
        workspace.photos().selectAllPhotos();
        awaitTask(std::move(adding));
        // The plain counter follows the order of the paths, not the dates: the photo from 2003
        // gets 01 and the one from 2001 gets 02.
        QTRY_COMPARE(newNames(flow.previewRows()), (QStringList{"2003_01.jpg", "2001_02.jpg"}));
        // A name made from a file time of today would hold the current year, which neither
        // expected name does.
        const QString thisYear = QString::number(QDate::currentDate().year());
        for (const QString& names : shown)
            QVERIFY2(!names.contains(thisYear), qPrintable(shown.join('\n')));
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it.
QUILLMAR_TEST(ApplyPreviewNotesTest);
#include "apply_preview_notes_test.moc"
