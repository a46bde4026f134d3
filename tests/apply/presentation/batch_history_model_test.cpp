/*
 * Drives the apply flow and its batch history against a temporary workspace and checks the outcome
 * in the history rows and in the files on disk. One test runs two batches through the flow and
 * takes them back newest first. The other two call the batch service directly and throw from its
 * progress callback, which leaves a half-finished batch that the history is then told to undo or
 * to keep. Because the service is called behind the history's back there, those tests call
 * refresh() before they look at it.
 */
#include "flow_fixture.h"
#include "features/apply/presentation/apply_flow_model.h"
#include "features/apply/presentation/batch_history_model.h"
#include "features/workspace/application/workflow_selection.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "services/batch_apply_service.h"
#include "app/quillmar_metadata_app.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;

namespace {

// A type of its own, so that the throw checks below accept this exception and not some error the
// batch service raises itself.
struct PowerCut : std::runtime_error {
    PowerCut() : std::runtime_error("power cut") {}
};

QVariant roleOf(BatchHistoryListModel& rows, int row, int role)
{
    return rows.data(rows.index(row), role);
}

} // namespace

// The History dialog's model and the question asked after an interrupted batch.
namespace {

// The workspace's file names once the first `done` of `total` photos are renamed.
QStringList namesAfter(int done, int total)
{
    // Listed in the order fileNames() returns them: digits sort before letters, so the renamed
    // files come first. namesAfter(16, 18) is 001_x.jpg to 016_x.jpg, then photo_17.jpg and
    // photo_18.jpg.
    QStringList names;
    // The widths match their sources: three digits for the pattern {sequence:3}_x, two for the
    // names the fixture gives its photos.
    for (int i = 1; i <= total; ++i)
        names << (i <= done ? QStringLiteral("%1_x.jpg").arg(i, 3, 10, QChar('0'))
                            : QStringLiteral("photo_%1.jpg").arg(i, 2, 10, QChar('0')));
    return names;
}

} // namespace

class BatchHistoryModelTest : public QObject {
    Q_OBJECT

private slots:
    void historyUndoesBatchesNewestFirst()
    {
        FlowWorkspace workspace(3, "{sequence:3}_x");
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        FakeApplyFlowDialogs dialogs;
        flow.setDialogs(&dialogs);
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        // The spy is never cleared, so the counts below are running totals: 1 and 2 for the
        // applied batches, 3 for the refused undo, 4 and 5 for the two undos that go through.
        QSignalSpy finished(&flow, &ApplyFlowModel::flowFinished);
        BatchHistoryModel& history = *flow.history();
        BatchHistoryListModel& rows = *history.rows();
        // Watches the rows for the whole test and turns a breach of the item model rules, such as
        // a wrong insert or reset signal, into a test failure.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(history.isEmpty());

        dialogs.answer = {.accepted = true};
        workspace.select(2);
        flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120000);
        // The second batch takes the first batch's first photo again.
        workspace.photos().clearSelection();
        // select() toggles, so a photo still selected from the first batch would be switched off
        // here. That is why the selection is cleared first.
        workspace.select(1);
        // Apply waits for the re-read of the first batch's photos, as the bar's button does.
        QTRY_VERIFY_WITH_TIMEOUT(flow.canApply(), 60000);
        flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 120000);

        // Row 0 is the newest batch, with one photo, and row 1 the older one, with two. The older
        // batch is blocked because the newer one touched one of its photos.
        QTRY_COMPARE(rows.rowCount(), 2);
        QCOMPARE(roleOf(rows, 0, BatchHistoryListModel::CountTextRole).toString(), QStringLiteral("1 photo(s)"));
        QCOMPARE(roleOf(rows, 1, BatchHistoryListModel::CountTextRole).toString(), QStringLiteral("2 photo(s)"));
        QCOMPARE(roleOf(rows, 0, BatchHistoryListModel::CanUndoRole).toBool(), true);
        QCOMPARE(roleOf(rows, 1, BatchHistoryListModel::CanUndoRole).toBool(), false);
        const QString reason = roleOf(rows, 1, BatchHistoryListModel::ReasonRole).toString();
        QVERIFY2(reason.contains(QStringLiteral("undo that batch first")), qPrintable(reason));

        // The older batch is refused with its reason, and nothing changes.
        const QStringList afterBoth = workspace.fileNames();
        // A refused undo also ends in flowFinished, so the test can wait for it in the same way as
        // for a real one.
        history.undoBatch(roleOf(rows, 1, BatchHistoryListModel::BatchIdRole).toString());
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(dialogs.messageTexts().last(), reason);
        QCOMPARE(workspace.fileNames(), afterBoth);

        // The newest first, then the older one.
        dialogs.undoAnswer = true;
        history.undoBatch(roleOf(rows, 0, BatchHistoryListModel::BatchIdRole).toString());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 120000);
        // An undone batch keeps its row, so row 1 still means the older batch in the next steps.
        QTRY_COMPARE(roleOf(rows, 0, BatchHistoryListModel::StateTextRole).toString(), QStringLiteral("Undone"));
        // With the newer batch taken back, nothing stands in the way of the older one any more.
        QCOMPARE(roleOf(rows, 1, BatchHistoryListModel::CanUndoRole).toBool(), true);
        history.undoBatch(roleOf(rows, 1, BatchHistoryListModel::BatchIdRole).toString());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 5, 120000);
        QCOMPARE(workspace.fileNames(), (QStringList{"photo_01.jpg", "photo_02.jpg", "photo_03.jpg"}));
        QTRY_COMPARE(roleOf(rows, 1, BatchHistoryListModel::StateTextRole).toString(), QStringLiteral("Undone"));
    }

    void interruptedBatchIsAskedAboutAndUndone()
    {
        // A batch goes a group of 16 photos at a time, each group reported before it is written:
        // a crash at the 17th report leaves the first group done.
        FlowWorkspace workspace(18, "{sequence:3}_x");
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        BatchHistoryModel& history = *flow.history();
        QVERIFY(!history.interruptedVisible());

        // A batch cut short after the first group, as a crash would leave it.
        auto& batch = workspace.container.read(batchApplyServiceProvider);
        // Reports 1 to 16 pass and report 17 throws. The lambda is a coroutine without captures,
        // so nothing in it depends on how long the closure object lives.
        BatchApplyService::ProgressCallback cut = [](BatchApplyProgress progress) -> QCoro::Task<void> {
            if (progress.current == 17)
                throw PowerCut();
            co_return;
        };
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Holiday", .fields = {{"XMP.Title", "Sea"}}};
        const RenameConvention convention{.id = "c", .name = "Numbered", .pattern = "{sequence:3}_x"};
        // The exception travels out of apply() and through awaitTask() to this check, so the batch
        // gets no chance to finish normally.
        QVERIFY_THROWS_EXCEPTION(PowerCut, awaitTask(batch.apply(workspace.photos().state().photos, metadataTemplate,
                                                                 convention, MetadataMergeStrategy::mergeOverwrite,
                                                                 cut)));
        QCOMPARE(workspace.fileNames(), namesAfter(16, 18));

        // Created after the batch, so it counts only what refresh() and the later steps announce.
        QSignalSpy changed(&history, &BatchHistoryModel::changed);
        history.refresh();
        QVERIFY(history.interruptedVisible());
        QCOMPARE(history.interruptedMessage(), QStringLiteral("The last batch was interrupted after 16 of 18 photos."));
        QCOMPARE(history.undoInterruptedText(), QStringLiteral("Undo them"));
        QVERIFY(changed.size() > 0);

        history.undoInterrupted();
        // The undo runs asynchronously. Waiting for the answer to end as well as for the question
        // to disappear makes sure the outcome text is final when it is read.
        QTRY_VERIFY_WITH_TIMEOUT(!history.interruptedVisible() && !history.answering(), 120000);
        QCOMPARE(history.outcomeText(), QStringLiteral("Undo: 16 photo(s) restored."));
        QCOMPARE(workspace.fileNames(), namesAfter(0, 18));
        // photo_01.jpg was in the finished group, so it had received the title "Sea". An empty tag
        // shows that the undo takes back metadata as well as names.
        QCOMPARE(exifToolTag(workspace.photoFolder() + "/photo_01.jpg", "XMP-dc:Title"), QString());
    }

    void keptBatchStaysInTheHistory()
    {
        FlowWorkspace workspace(18, "{sequence:3}_x");
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        BatchHistoryModel& history = *flow.history();
        auto& batch = workspace.container.read(batchApplyServiceProvider);
        BatchApplyService::ProgressCallback cut = [](BatchApplyProgress progress) -> QCoro::Task<void> {
            if (progress.current == 17)
                throw PowerCut();
            co_return;
        };
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Holiday", .fields = {{"XMP.Title", "Sea"}}};
        const RenameConvention convention{.id = "c", .name = "Numbered", .pattern = "{sequence:3}_x"};
        // The same cut as in the previous test: photos 1 to 16 are done, 17 and 18 are not.
        QVERIFY_THROWS_EXCEPTION(PowerCut, awaitTask(batch.apply(workspace.photos().state().photos, metadataTemplate,
                                                                 convention, MetadataMergeStrategy::mergeOverwrite,
                                                                 cut)));
        history.refresh();
        QVERIFY(history.interruptedVisible());

        // Keeping only closes the question, which is gone as soon as the call returns. The files
        // stay half renamed.
        history.keepInterrupted();
        QVERIFY(!history.interruptedVisible());
        QCOMPARE(workspace.fileNames(), namesAfter(16, 18));
        QCOMPARE(history.rows()->rowCount(), 1);
        // The row counts the 16 photos that were done, not the 18 that were asked for, and the
        // batch can still be undone later.
        QCOMPARE(roleOf(*history.rows(), 0, BatchHistoryListModel::CountTextRole).toString(),
                 QStringLiteral("16 photo(s)"));
        QCOMPARE(roleOf(*history.rows(), 0, BatchHistoryListModel::CanUndoRole).toBool(), true);
    }
};

QUILLMAR_TEST(BatchHistoryModelTest);

#include "batch_history_model_test.moc"
