/*
 * Runs the apply flow from start to end and looks at what it leaves behind. The tests build a
 * FlowWorkspace with photos, wrap it in FlowUnderTest, set the answers of the fake dialogs, and
 * start flows by a call or a key press. They then wait on the flowFinished spy before they check
 * file names, tags, messages and warnings. The spy is not cleared between flows, so a wait for 2
 * or 3 means the second or third flow of that test has ended. Results that arrive after the flow,
 * such as the reread metadata, need a wait of their own.
 */
#include "app/quillmar_metadata_app.h"
#include "features/workspace/application/workflow_selection.h"
#include "flow_fixture.h"

#include "features/apply/presentation/apply_flow_model.h"
#include "features/apply/presentation/batch_history_model.h"
#include "features/workspace/presentation/main_screen_shortcuts.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace testing_support;

namespace {

// The flow on a workspace, with the template and rule in effect and fake dialogs.
struct FlowUnderTest {
    // The flow and the shortcuts are built from the workspace's container and messages, so tests
    // declare the workspace first; locals are destroyed in reverse order, and it goes last.
    explicit FlowUnderTest(FlowWorkspace& workspace)
        : flow(applyFlowSources(workspace.container), workspace.messages),
          shortcuts(shortcutSources(workspace.container), [this] { flow.applySelection(); })
    {
        // The constructor body runs after all members are built, so the address of dialogs can be
        // handed over although dialogs is declared after flow.
        flow.setDialogs(&dialogs);
        // An inactive MainScreenShortcuts leaves keys alone, and press() would then return false
        // for every shortcut.
        shortcuts.setIsActive(true);
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
    }
    // Must stay above shortcuts and finished: the shortcut callback calls flow, the spy connects
    // to it, and members are built in the order they are declared.
    ApplyFlowModel flow;
    MainScreenShortcuts shortcuts;
    FakeApplyFlowDialogs dialogs;
    // Counts the end of a flow however it ends: a finished batch, a refused confirmation, an undo,
    // or an undo with nothing left to do.
    QSignalSpy finished{&flow, &ApplyFlowModel::flowFinished};
};

// One look at the apply bar's running state.
struct BarState {
    bool applying;
    bool indeterminate;
    // Compared exactly by operator==. That works because the batch under test has four photos, and
    // 0.25, 0.5 and 0.75 have exact binary values.
    double progress;
    QString file;
    QString status;
    QString count;
    // The defaulted comparison covers every field, so whole lists of states can be compared with
    // ==.
    bool operator==(const BarState&) const = default;
};

// Gives one line per state for the failure text of a list comparison, which QVERIFY2 would not
// print by itself.
QString describe(const QList<BarState>& states)
{
    QStringList lines;
    // The three strings go into a single arg() call, which fills %4 to %6 in one pass; a percent
    // sign in a file name or status is then not taken for a placeholder.
    for (const auto& s : states)
        lines << QStringLiteral("applying=%1 indeterminate=%2 progress=%3 file=%4 status=%5 count=%6")
                     .arg(s.applying)
                     .arg(s.indeterminate)
                     .arg(s.progress)
                     .arg(s.file, s.status, s.count);
    return lines.join('\n');
}

// Hands a key event straight to the handler, so no window or focus is needed. The result says
// whether the key was taken, not whether anything happened: while a batch runs, a bound key
// returns true and does nothing.
bool press(MainScreenShortcuts& shortcuts, Qt::Key key, Qt::KeyboardModifiers modifiers,
           QEvent::Type type = QEvent::KeyPress, bool autoRepeat = false)
{
    const QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    return shortcuts.handleKeyEvent(event);
}

} // namespace

// The apply flow from the Apply button to the messages after the batch, on real photos with the
// real exiftool (or, where a test says so, with no ExifTool to be found).
class ApplyRunTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedBatchRenamesAndWritesPhotos()
    {
        // The title in the names is the one the template writes, not one the photos bring along:
        // undoPutsTheLastBatchBackOnce shows that they have no title before the batch.
        FlowWorkspace workspace(2, "{title}_{sequence:2}");
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();

        run.dialogs.answer = {.accepted = true};
        run.flow.applySelection();
        // The wait keeps the event loop running, which the batch needs to move on. The limit is
        // long because exiftool runs as a separate program.
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        QVERIFY(!run.flow.isApplying());
        QCOMPARE(workspace.fileNames(), (QStringList{"Sea_01.jpg", "Sea_02.jpg"}));
        QCOMPARE(exifToolTag(workspace.photoFolder() + "/Sea_01.jpg", "XMP-dc:Title"), QStringLiteral("Sea"));
        // Idle with the summary kept in the bar, while the workspace follows the files and reads
        // them again behind it.
        QCOMPARE(run.flow.lastOutcomeText(), QStringLiteral("Processed 2 photo(s): 2 metadata write(s), 2 rename(s)."));
        QCOMPARE(workspace.photos().state().photos.value(0).path, workspace.photoFolder() + "/Sea_01.jpg");
        // The flow ends before the photos are read again, so the metadata below may be looked at
        // only when loading has stopped.
        QTRY_VERIFY_WITH_TIMEOUT(!workspace.photos().state().isLoading, 60000);
        QVERIFY(!run.flow.isReadingMetadata());
        const TextMap reread = workspace.photos().state().photos.value(0).fullMetadata;
        // Checked before at(), so that a missing tag fails here with a readable message.
        QVERIFY(reread.contains("XMP-dc:Title"));
        QCOMPARE(reread.at("XMP-dc:Title"), QStringLiteral("Sea"));
        QCOMPARE(run.dialogs.messageTexts(),
                 QStringList{"Processed 2 photo(s): 2 metadata write(s), 2 rename(s)."});
        QCOMPARE(run.dialogs.messages.value(0).durationMs, 4000);
        QVERIFY(run.dialogs.warnings.isEmpty());
        QVERIFY(workspace.settings().state().errorLog.isEmpty());
        // The preview still lists the selection under its new names.
        QCOMPARE(run.flow.statusText(), QStringLiteral("2 photo(s) ready"));
    }

    // The preview, the confirmation and the batch agree on every name: a name taken on disk and
    // names taken by earlier photos of the batch get their suffixes; a photo without a date taken
    // is named by its file time, and the preview says so.
    void previewShowsTheNamesTheBatchGives()
    {
        // The pattern has no counter, so all three photos ask for the same name and the suffixes
        // have to tell them apart.
        FlowWorkspace workspace(3, "{taken:year}_beach");
        FlowUnderTest run(workspace);
        const QString year = QString::number(QDate::currentDate().year()); // the photos were just written
        // Written after the workspace took in its three photos, so this name is taken on disk but
        // belongs to no photo of the batch.
        writePhoto(workspace.photoFolder(), year + "_beach.jpg");
        run.flow.togglePreview();
        workspace.select(3);

        // The file on disk holds the plain name, so the first photo gets _1. The second collides
        // with that name and adds _2 to it, giving _1_2; the third collides again and adds _3,
        // giving _1_2_3.
        const QStringList expected{year + "_beach_1.jpg", year + "_beach_1_2.jpg", year + "_beach_1_2_3.jpg"};
        QTRY_VERIFY(!run.flow.previewPending());
        // The rows are read only after the wait above; before it they could still belong to an
        // earlier selection.
        auto* rows = run.flow.previewRows();
        QStringList previewed;
        QStringList notes;
        for (int row = 0; row < rows->rowCount(); ++row) {
            previewed << rows->data(rows->index(row), ApplyPreviewListModel::NewNameRole).toString();
            notes << rows->data(rows->index(row), ApplyPreviewListModel::NoteRole).toString();
        }
        QCOMPARE(previewed, expected);
        QCOMPARE(notes, QStringList(3, "no date taken: file time"));

        run.dialogs.answer = {.accepted = true};
        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        QStringList confirmed;
        // If no confirmation was opened, value(0) is an empty request and the comparison below
        // fails on an empty list.
        for (const ApplyPreviewRow& row : run.dialogs.confirmations.value(0).rows)
            confirmed << row.newName;
        QCOMPARE(confirmed, expected);
        // The file that held the name first is still there beside the three renamed photos, so
        // nothing was overwritten.
        QCOMPARE(workspace.fileNames(), QStringList{year + "_beach.jpg"} + expected);
    }

    // Cancel while the second of four photos is handled: that photo is finished, the rest are
    // untouched, the summary counts what was done, and undo covers exactly the done photos.
    void cancelStopsTheBatchBetweenPhotos_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel on the bar") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelStopsTheBatchBetweenPhotos()
    {
        FlowWorkspace workspace(4, "{sequence:2}_x");
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();
        bool cancelShownWhileRunning = false;
        // The cancel has to come from inside the signal, because the test itself is waiting
        // further down while the batch runs.
        QObject::connect(&run.flow, &ApplyFlowModel::applyStateChanged, &run.flow, [&] {
            // canCancel() turns false with the first cancel, so the branch is not entered again
            // when the changed status sends the signal once more.
            if (run.flow.progressCountText() == QStringLiteral("2 of 4") && run.flow.canCancel()) {
                // Kept in a variable and checked after the batch. If the second photo was never
                // seen, it stays false and that check fails too.
                cancelShownWhileRunning = run.flow.cancelVisible();
                QFETCH(bool, byEscape);
                if (byEscape)
                    QVERIFY(press(run.shortcuts, Qt::Key_Escape, Qt::NoModifier));
                else
                    run.flow.cancelBatch();
                QVERIFY(!run.flow.canCancel());
                QCOMPARE(run.flow.statusText(), QStringLiteral("Cancelling after this photo..."));
            }
        });
        // What the workspace reads again after the batch.
        int reread = 0;
        // Keeps the largest total seen, since the state may change again before the test looks at
        // it.
        QObject::connect(&workspace.photos(), &StateNotifier::stateChanged, &run.flow,
                         [&] { reread = std::max(reread, workspace.photos().state().loadTotal); });
        run.dialogs.answer = {.accepted = true};
        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        // The reread starts after the batch, so the count is final only when loading has stopped.
        QTRY_VERIFY_WITH_TIMEOUT(!workspace.photos().state().isLoading, 60000);
        // Only the two photos the batch changed: an undo does not wait behind the others.
        QCOMPARE(reread, 2);

        QVERIFY(cancelShownWhileRunning);
        QVERIFY(!run.flow.cancelVisible());
        QCOMPARE(workspace.fileNames(), (QStringList{"01_x.jpg", "02_x.jpg", "photo_03.jpg", "photo_04.jpg"}));
        // Unchanged names alone would not show that the metadata of the remaining photos was left
        // alone as well.
        QCOMPARE(exifToolTag(workspace.photoFolder() + "/photo_03.jpg", "XMP-dc:Title"), QString());
        QCOMPARE(run.dialogs.messageTexts(),
                 QStringList{"Cancelled: 2 of 4 photo(s) done (2 metadata write(s), 2 rename(s))."});
        QVERIFY(run.flow.canUndo());

        run.dialogs.undoAnswer = true;
        run.flow.undoLastBatch();
        // An undo is a flow of its own and sends the same signal, which brings the count to 2.
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 2, 120000);
        // Two rows and not four: the batch recorded the photos it finished, not the ones selected.
        QCOMPARE(run.dialogs.undoConfirmations.value(0).rows.size(), 2);
        QCOMPARE(workspace.fileNames(), (QStringList{"photo_01.jpg", "photo_02.jpg", "photo_03.jpg", "photo_04.jpg"}));
    }

    // Undo from the bar and from its shortcut: a refusal changes nothing, the confirmation lists
    // every photo with the name it gets back, the files and the workspace follow, and a batch is
    // undone only once.
    void undoPutsTheLastBatchBackOnce()
    {
        FlowWorkspace workspace(2, "{title}_{sequence:2}");
        FlowUnderTest run(workspace);
        // No batch has run yet in this workspace, so there is nothing to take back.
        QVERIFY(!run.flow.canUndo());
        workspace.photos().selectAllPhotos();
        run.dialogs.answer = {.accepted = true};
        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        QCOMPARE(workspace.fileNames(), (QStringList{"Sea_01.jpg", "Sea_02.jpg"}));
        // Waited for, because the flow may end before the model knows that there is a batch to
        // undo.
        QTRY_VERIFY(run.flow.canUndo());

        // Ctrl+Z asks; a refusal leaves everything as it is.
        QVERIFY(press(run.shortcuts, Qt::Key_Z, Qt::ControlModifier));
        // undoAnswer has not been set yet, so the fake dialog refuses. The refused undo still ends
        // as a flow.
        QTRY_COMPARE(run.finished.size(), 2);
        QCOMPARE(run.dialogs.undoConfirmations.size(), 1);
        const UndoConfirmationRequest asked = run.dialogs.undoConfirmations.value(0);
        QVERIFY2(asked.message.contains("\"Numbered\" and \"Holiday\""), qPrintable(asked.message));
        QStringList rows;
        // The rows run the other way than for an apply: fileName is the present name and newName
        // the one the photo gets back.
        for (const ApplyPreviewRow& row : asked.rows)
            rows << row.fileName + " -> " + row.newName;
        QCOMPARE(rows, (QStringList{"Sea_01.jpg -> photo_01.jpg", "Sea_02.jpg -> photo_02.jpg"}));
        QCOMPARE(workspace.fileNames(), (QStringList{"Sea_01.jpg", "Sea_02.jpg"}));

        run.dialogs.undoAnswer = true;
        run.flow.undoLastBatch();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 3, 120000);
        QCOMPARE(workspace.fileNames(), (QStringList{"photo_01.jpg", "photo_02.jpg"}));
        // The batch had written a title; an empty one shows that the metadata was put back
        // together with the name.
        QCOMPARE(exifToolTag(workspace.photoFolder() + "/photo_01.jpg", "XMP-dc:Title"), QString());
        // The workspace has to follow the undo as well, or its entry would point to a path that no
        // longer exists.
        QCOMPARE(workspace.photos().state().photos.value(0).path, workspace.photoFolder() + "/photo_01.jpg");
        QCOMPARE(run.dialogs.messageTexts().last(), QStringLiteral("Undo: 2 of 2 photo(s) restored."));
        QVERIFY(!run.flow.canUndo());

        // Once only.
        run.flow.undoLastBatch();
        QTRY_COMPARE(run.finished.size(), 4);
        // Still two, one refused and one accepted: the last call ends with a message and opens no
        // dialog.
        QCOMPARE(run.dialogs.undoConfirmations.size(), 2);
        QCOMPARE(run.dialogs.messageTexts().last(), QStringLiteral("The last batch was already undone."));
    }

    // A RAW and its JPEG twin are one photo to the user: the undo confirmation, the History list
    // and the summary after undo count them once, as the apply confirmation does.
    void undoCountsARawAndItsTwinAsOnePhoto()
    {
        REQUIRE_RAW_FIXTURES();
        // One plain JPEG is there first, so the pair added below becomes the second photo and gets
        // number 02.
        FlowWorkspace workspace(1, "{title}_{sequence:2}");
        FlowUnderTest run(workspace);
        // The shared base name IMG_1 is what ties the RAW and the JPEG together.
        const QString raw = copyRawFixture("CanonRaw.cr2", workspace.photoFolder(), "IMG_1.CR2");
        const QString twin = writePhoto(workspace.photoFolder(), "IMG_1.JPG");
        awaitTask(workspace.photos().addPaths({raw, twin}));
        workspace.photos().selectAllPhotos();
        run.dialogs.answer = {.accepted = true};
        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        // Three files are selected, but the pair counts once: one plain JPEG and one pair make 2
        // photos.
        QCOMPARE(run.dialogs.confirmations.value(0).message,
                 QStringLiteral("This will change 2 photo(s) using \"Numbered\" and \"Holiday\"."));
        QVERIFY2(workspace.fileNames().contains("Sea_02.CR2"), qPrintable(workspace.fileNames().join(", ")));
        QTRY_VERIFY(run.flow.canUndo());

        BatchHistoryListModel& rows = *run.flow.history()->rows();
        run.flow.history()->refresh();
        // The refresh fills the list later, so the test waits for the row before reading it.
        QTRY_COMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.data(rows.index(0), BatchHistoryListModel::CountTextRole).toString(),
                 QStringLiteral("2 photo(s)"));

        run.dialogs.undoAnswer = true;
        run.flow.undoLastBatch();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 2, 120000);
        const QString asked = run.dialogs.undoConfirmations.value(0).message;
        // The colon and the space before the number keep a text with 12 photos from matching.
        QVERIFY2(asked.contains(": 2 photo(s) get their names and metadata back."), qPrintable(asked));
        QCOMPARE(run.dialogs.messageTexts().last(), QStringLiteral("Undo: 2 of 2 photo(s) restored."));
        QCOMPARE(run.dialogs.warnings, QStringList{});
        // The sidecar the batch made for the RAW goes back with it.
        QCOMPARE(workspace.fileNames(), (QStringList{"IMG_1.CR2", "IMG_1.JPG", "IMG_1.xmp", "photo_01.jpg"}));
    }

    void confirmationListsEveryPhotoAndARefusalStartsNothing()
    {
        FlowWorkspace workspace(10);
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();
        // Created after the selection, so a change of the bar counted here can come only from the
        // apply flow.
        QSignalSpy barChanges(&run.flow, &ApplyFlowModel::applyStateChanged);

        run.dialogs.answer = {.accepted = false, .dontShowAgain = true};
        run.flow.applySelection();
        QTRY_COMPARE(run.finished.size(), 1);

        QCOMPARE(run.dialogs.confirmations.size(), 1);
        const ApplyConfirmationRequest& request = run.dialogs.confirmations[0];
        QCOMPARE(request.message,
                 QStringLiteral("This will change 10 photo(s) using \"Numbered\" and \"Holiday\"."));
        QCOMPARE(request.rows.size(), 10);
        for (int i = 0; i < 10; ++i) {
            // The numbers are padded with zeros to two digits in the old name and three in the new
            // one: i = 9 gives photo_10.jpg and 010.jpg.
            QCOMPARE(request.rows[i].fileName, QStringLiteral("photo_%1.jpg").arg(i + 1, 2, 10, QChar('0')));
            QCOMPARE(request.rows[i].newName, QStringLiteral("%1.jpg").arg(i + 1, 3, 10, QChar('0')));
        }
        // Refused (whatever the box said): no batch, no message, the setting untouched.
        QCOMPARE(barChanges.size(), 0);
        QVERIFY(run.dialogs.messages.isEmpty());
        QCOMPARE(workspace.fileNames().first(), QStringLiteral("photo_01.jpg"));
        QVERIFY(workspace.settings().state().showApplyConfirmation);
    }

    void dontShowAgainTurnsTheConfirmationOffBeforeTheBatch()
    {
        FlowWorkspace workspace(1);
        FlowUnderTest run(workspace);
        workspace.select(1);
        // The setting as it is when the batch starts.
        std::optional<bool> confirmationAtStart;
        // The signal comes many times during a batch. The empty optional lets only the first one
        // with isApplying() true store a value, so a setting saved too late would be seen as true.
        connect(&run.flow, &ApplyFlowModel::applyStateChanged, &run.flow, [&] {
            if (run.flow.isApplying() && !confirmationAtStart)
                confirmationAtStart = workspace.settings().state().showApplyConfirmation;
        });

        run.dialogs.answer = {.accepted = true, .dontShowAgain = true};
        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 60000);
        // If the batch never started the optional is still empty, which does not equal false, so
        // that case fails too.
        QCOMPARE(confirmationAtStart, std::optional<bool>(false));
        QCOMPARE(workspace.fileNames(), QStringList{"001.jpg"});

        // Kept on disk, and the next batch starts without asking.
        AppSettingsController reloaded(workspace.platform.platform().preferences);
        // A second controller on the same preferences shows what was stored, not what the first
        // one holds in memory.
        awaitTask(reloaded.load());
        QVERIFY(!reloaded.state().showApplyConfirmation);
        // The selection has to survive the rename to 001.jpg, or the second apply would have
        // nothing to work on.
        QCOMPARE(workspace.selectedCount(), 1);
        // Apply waits for the re-read of the batch's photos, as the bar's button does.
        QTRY_VERIFY_WITH_TIMEOUT(run.flow.canApply(), 60000);
        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 2, 60000);
        // Still one after two batches, so the second one ran without a dialog.
        QCOMPARE(run.dialogs.confirmations.size(), 1);
    }

    void progressMovesPhotoByPhoto()
    {
        FlowWorkspace workspace(4);
        // Without the confirmation the batch starts inside the applySelection() call, so
        // isApplying() can be checked right after it without a wait.
        awaitTask(workspace.settings().setShowApplyConfirmation(false));
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();
        QList<BarState> seen;
        // Takes a snapshot at each signal, so states that last only a moment are in the list as
        // well.
        connect(&run.flow, &ApplyFlowModel::applyStateChanged, &run.flow, [&] {
            seen << BarState{run.flow.isApplying(), run.flow.progressIndeterminate(),
                             run.flow.applyProgress(), run.flow.applyProgressFile(),
                             run.flow.statusText(), run.flow.progressCountText()};
        });

        run.flow.applySelection();
        QVERIFY(run.flow.isApplying());
        QVERIFY(!run.flow.canApply());
        QCOMPARE(run.flow.applyButtonText(), QStringLiteral("Applying..."));
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        // Without this wait the list could be compared before the reading states at its end have
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!run.flow.isReadingMetadata(), 60000);

        // Idle as soon as the last photo is done, then the photos are read again, counted.
        const QList<BarState> expected{
            {true, true, 0, "", "Applying changes...", ""},
            {true, false, 0.25, "photo_01.jpg", "photo_01.jpg", "1 of 4"},
            {true, false, 0.5, "photo_02.jpg", "photo_02.jpg", "2 of 4"},
            {true, false, 0.75, "photo_03.jpg", "photo_03.jpg", "3 of 4"},
            {true, false, 1, "photo_04.jpg", "photo_04.jpg", "4 of 4"},
            {false, false, 0, "", "4 photo(s) ready", ""},
            {false, true, 0, "", "Reading metadata 0 of 4", ""},
            {false, false, 1, "", "Reading metadata 4 of 4", ""},
            {false, false, 0, "", "4 photo(s) ready", ""},
        };
        // The list is compared as a whole, so a missing, repeated or swapped signal fails just
        // like a wrong value. Progress is photos handled divided by the total, so 3 of 4 gives
        // 0.75, and it goes back to 0 when the batch ends.
        QVERIFY2(seen == expected, qPrintable(describe(seen)));
        QCOMPARE(run.flow.applyButtonText(), QStringLiteral("Apply"));
        QVERIFY(run.flow.canApply());
    }

    void warningsFollowTheFullDetailsSetting_data()
    {
        QTest::addColumn<bool>("fullDetails");
        QTest::newRow("full details on") << true;
        QTest::newRow("full details off") << false;
    }

    void warningsFollowTheFullDetailsSetting()
    {
        QFETCH(bool, fullDetails);
        // No ExifTool anywhere: renames go on with a warning, and a vanished photo adds another.
        QTemporaryDir emptyPath;
        // Stands before the workspace, so that what is built from here on finds no exiftool on the
        // path.
        const PathGuard noExifTool(emptyPath.path());
        FlowWorkspace workspace(3);
        awaitTask(workspace.settings().setShowApplyConfirmation(false));
        awaitTask(workspace.settings().setShowFullErrorDetails(fullDetails));
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();
        const QString vanished = workspace.photoFolder() + "/photo_02.jpg";
        // Deleted after the selection, so the workspace still lists the photo and the batch itself
        // has to find out that it is gone.
        QVERIFY(QFile::remove(vanished));

        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 60000);

        // The vanished photo keeps its place in the count: the third one becomes 003.jpg and does
        // not move up to 002.jpg.
        QCOMPARE(workspace.fileNames(), (QStringList{"001.jpg", "003.jpg"}));
        const QStringList log = workspace.settings().state().errorLog;
        QCOMPARE(log.size(), 2);
        // Log entries have text in front of the two spaces, so this looks inside the entry and the
        // next check at its end.
        QVERIFY2(log[0].contains("  Metadata engine unavailable. Renames will proceed, metadata writes skipped: "),
                 qPrintable(log[0]));
        QVERIFY2(log[1].endsWith("  File not found: " + vanished), qPrintable(log[1]));
        // Three photos were selected, but the vanished one is not counted, and without ExifTool
        // there are no metadata writes.
        QCOMPARE(run.dialogs.messages.value(0).text,
                 QStringLiteral("Processed 2 photo(s): 0 metadata write(s), 2 rename(s)."));
        QCOMPARE(run.dialogs.messages.size(), 2);
        // The normal summary comes first and the message about warnings second.
        const TransientMessage& summary = run.dialogs.messages[1];
        if (fullDetails) {
            QCOMPARE(summary.text, QStringLiteral("Completed with 2 warning(s)."));
            QCOMPARE(summary.durationMs, 6000);
            QCOMPARE(summary.actionLabel, QStringLiteral("View"));
            QCOMPARE(run.dialogs.warnings.size(), 1);
            // The dialog gets one string with one warning per line, in the order of the log.
            const QStringList shown = run.dialogs.warnings[0].split('\n');
            QCOMPARE(shown.size(), 2);
            QVERIFY(shown[0].startsWith("Metadata engine unavailable."));
            QCOMPARE(shown[1], "File not found: " + vanished);
            // "View" opens the same warnings again.
            summary.action();
            QCOMPARE(run.dialogs.warnings.size(), 2);
            QCOMPARE(run.dialogs.warnings[1], run.dialogs.warnings[0]);
        } else {
            QCOMPARE(summary.text, QStringLiteral("Completed with warning(s). Details are saved in Settings."));
            QCOMPARE(summary.durationMs, 4000);
            QVERIFY(summary.actionLabel.isEmpty());
            // Without a label there must be no callback either; an empty callable tests as false.
            QVERIFY(!summary.action);
            QVERIFY(run.dialogs.warnings.isEmpty());
        }
    }

    void batchFailingAsAWholeEndsTheRunAndIsShown()
    {
        // The batch's clock fails when the first photo is named: the batch fails as a whole.
        FlowWorkspace workspace(2, "{sequence:3}", [](ServiceContainer& container) {
            // The workspace gets its photos and settings as usual; only the batch service is
            // replaced, and in it only the clock. ExifTool and the directories still come from the
            // container.
            container.overrideWith(batchApplyServiceProvider, [](ServiceContainer& c) {
                return std::make_unique<BatchApplyService>(
                    c.read(exifToolServiceProvider), c.platform().directories,
                    []() -> std::chrono::system_clock::time_point {
                        // This text has to reach the user and the log unchanged, as the checks at
                        // the end show.
                        throw std::runtime_error("The system clock could not be read");
                    });
            });
        });
        awaitTask(workspace.settings().setShowApplyConfirmation(false));
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();

        run.flow.applySelection();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 60000);
        QVERIFY(!run.flow.isApplying());
        // After a failure the flow must be ready for another apply, not stuck in its running
        // state.
        QVERIFY(run.flow.canApply());
        QCOMPARE(run.dialogs.warnings, QStringList{"The system clock could not be read"});
        QVERIFY(workspace.settings().state().errorLog.value(0).endsWith("  The system clock could not be read"));
        // A summary would claim work that was not done, so the error appears only in the warnings
        // dialog and the log.
        QVERIFY(run.dialogs.messages.isEmpty());
        QCOMPARE(workspace.fileNames(), (QStringList{"photo_01.jpg", "photo_02.jpg"}));
    }

    void shortcutsMatchExactModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("photosLeft");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("confirmations");
        QTest::addColumn<int>("pickerRequests");
        // Plain ints, because a data row accepts only the exact type of its column. Each modifier
        // is a bit of its own, so adding two gives the same value as combining the flags.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier,
                  meta = Qt::MetaModifier, keypad = Qt::KeypadModifier;
        // Three photos, the first selected.
        QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A) << ctrl << true << 3 << 3 << 0 << 0;
        QTest::newRow("Ctrl+Shift+A unselects all") << int(Qt::Key_A) << ctrl + shift << true << 3 << 0 << 0 << 0;
        // Rows that are not handled expect 3 photos and 1 selected, the state the test sets up, so
        // a key that acts but reports nothing is caught.
        QTest::newRow("Ctrl+Alt+A is no shortcut") << int(Qt::Key_A) << ctrl + alt << false << 3 << 1 << 0 << 0;
        QTest::newRow("Ctrl+Meta+A is no shortcut") << int(Qt::Key_A) << ctrl + meta << false << 3 << 1 << 0 << 0;
        QTest::newRow("A alone is no shortcut") << int(Qt::Key_A) << 0 << false << 3 << 1 << 0 << 0;
        // One of three photos is selected, so two are left and nothing is selected any more.
        QTest::newRow("Delete removes the selection") << int(Qt::Key_Delete) << 0 << true << 2 << 0 << 0 << 0;
        QTest::newRow("Shift+Delete is no shortcut") << int(Qt::Key_Delete) << shift << false << 3 << 1 << 0 << 0;
        QTest::newRow("Ctrl+Enter applies") << int(Qt::Key_Return) << ctrl << true << 3 << 1 << 1 << 0;
        // The keypad key brings a modifier of its own, so the set is no longer exactly Ctrl and
        // does not match.
        QTest::newRow("Ctrl+keypad Enter is no shortcut") << int(Qt::Key_Enter) << ctrl + keypad << false << 3 << 1 << 0 << 0;
        QTest::newRow("Ctrl+O picks photos") << int(Qt::Key_O) << ctrl << true << 3 << 1 << 0 << 1;
        QTest::newRow("Ctrl+Shift+O is no shortcut") << int(Qt::Key_O) << ctrl + shift << false << 3 << 1 << 0 << 0;
    }

    void shortcutsMatchExactModifiers()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FlowWorkspace workspace(3);
        FlowUnderTest run(workspace);
        workspace.select(1);

        QFETCH(int, confirmations);
        // QTEST compares with the value in the named column of the current row.
        QTEST(press(run.shortcuts, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), "handled");
        // The confirmation's names are planned on the thread pool first.
        QTRY_COMPARE(int(run.dialogs.confirmations.size()), confirmations);
        // Both counts are 0 for keys that start no flow. Ctrl+Enter makes both 1, as the fake
        // dialog's answer was not set to accept.
        QTRY_COMPARE(run.dialogs.confirmations.size(), run.finished.size()); // a started flow ends
        QTEST(int(workspace.photos().state().photos.size()), "photosLeft");
        QTEST(workspace.selectedCount(), "selectedAfter");
        QTEST(int(run.dialogs.confirmations.size()), "confirmations");
        // The fake file dialog records each request, so no real dialog opens.
        QTEST(int(workspace.platform.fileDialogs->requests.size()), "pickerRequests");
    }

    void shortcutsFollowThePageTheKeyAndTheSettings()
    {
        FlowWorkspace workspace(3);
        FlowUnderTest run(workspace);

        // Another page is shown: the main screen leaves the key alone.
        run.shortcuts.setIsActive(false);
        QVERIFY(!press(run.shortcuts, Qt::Key_A, Qt::ControlModifier));
        // Checked besides the return value: a handler could report false and select the photos all
        // the same.
        QCOMPARE(workspace.selectedCount(), 0);
        run.shortcuts.setIsActive(true);

        // Releases and auto-repeats are not presses.
        QVERIFY(!press(run.shortcuts, Qt::Key_A, Qt::ControlModifier, QEvent::KeyRelease));
        QVERIFY(!press(run.shortcuts, Qt::Key_A, Qt::ControlModifier, QEvent::KeyPress, true));
        QCOMPARE(workspace.selectedCount(), 0);

        // A binding of the user's replaces the default one.
        awaitTask(workspace.settings().setKeyboardShortcut(
            PhotoShortcutCommand::selectAll, KeyboardShortcutBinding{.key = LogicalKey(0x73) /* s */, .alt = true}));
        // The old key must not just do nothing, it must also be left for others, hence the false
        // result.
        QVERIFY(!press(run.shortcuts, Qt::Key_A, Qt::ControlModifier));
        QCOMPARE(workspace.selectedCount(), 0);
        // The binding holds the small letter s (0x73) while Qt::Key_S is 0x53, so this also checks
        // that the two are brought together.
        QVERIFY(press(run.shortcuts, Qt::Key_S, Qt::AltModifier));
        QCOMPARE(workspace.selectedCount(), 3);
    }

    void aSecondApplyWhileTheConfirmationIsOpenStartsNothing()
    {
        FlowWorkspace workspace(2);
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();
        // Keeps the fake confirmation open until release fires, which gives the test time to press
        // more keys.
        run.dialogs.holdConfirmation = true;
        run.dialogs.answer = {.accepted = true};
        run.flow.applySelection();
        // The confirmation's names are planned on the thread pool first.
        QTRY_COMPARE(run.dialogs.confirmations.size(), 1);

        // The key and the button again, and a key that would change the selection: all taken,
        // none acts while the dialog is open.
        QVERIFY(press(run.shortcuts, Qt::Key_Return, Qt::ControlModifier));
        run.flow.applySelection();
        QVERIFY(press(run.shortcuts, Qt::Key_Delete, Qt::NoModifier));
        // That nothing happens cannot be waited for with QTRY, so the event loop gets 100 ms in
        // which a wrongly started second flow would show up.
        QTest::qWait(100);
        QCOMPARE(run.dialogs.confirmations.size(), 1);
        QCOMPARE(workspace.photos().state().photos.size(), 2);

        // The held dialog answers once release fires, and the wait below runs the event loop for
        // it.
        run.dialogs.release.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 60000);
        QTest::qWait(100);
        // A second flow held back until the dialog closed would have raised the count by now.
        QCOMPARE(run.finished.size(), 1);
        QCOMPARE(run.dialogs.messageTexts(),
                 QStringList{"Processed 2 photo(s): 2 metadata write(s), 2 rename(s)."});
        QCOMPARE(workspace.fileNames(), (QStringList{"001.jpg", "002.jpg"}));

        // The flow has ended: the next press asks again.
        run.dialogs.holdConfirmation = false;
        // Refused this time, since it only matters that the dialog opens again.
        run.dialogs.answer = {.accepted = false};
        QVERIFY(press(run.shortcuts, Qt::Key_Return, Qt::ControlModifier));
        QTRY_COMPARE(run.dialogs.confirmations.size(), 2);
        QTRY_COMPARE(run.finished.size(), 2);
    }

    void shortcutsAreBlindWhileABatchRuns()
    {
        FlowWorkspace workspace(2);
        awaitTask(workspace.settings().setShowApplyConfirmation(false));
        FlowUnderTest run(workspace);
        workspace.photos().selectAllPhotos();

        run.flow.applySelection();
        // True right after the call because the confirmation is off, so the keys below arrive
        // while the batch runs.
        QVERIFY(run.flow.isApplying());
        // Matching keys are taken and do nothing; other keys pass.
        QVERIFY(press(run.shortcuts, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(press(run.shortcuts, Qt::Key_Delete, Qt::NoModifier));
        QVERIFY(press(run.shortcuts, Qt::Key_Return, Qt::ControlModifier));
        // Ctrl+B has no binding, so it is passed on even during a batch; only bound keys are
        // swallowed.
        QVERIFY(!press(run.shortcuts, Qt::Key_B, Qt::ControlModifier));
        // Ctrl+Shift+A would have left 0 selected and Delete would have removed both photos, so
        // two and two show that neither acted.
        QCOMPARE(workspace.selectedCount(), 2);
        QCOMPARE(workspace.photos().state().photos.size(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 120000);
        // One batch only: one summary, and no second flow still to end.
        QVERIFY(!run.flow.isApplying());
        QCOMPARE(workspace.fileNames(), (QStringList{"001.jpg", "002.jpg"}));
        QCOMPARE(run.dialogs.messages.size(), 1);
        QTest::qWait(100);
        // Catches a second batch that Ctrl+Enter might have queued behind the first one.
        QCOMPARE(run.finished.size(), 1);
        // Idle again: the same key works.
        QVERIFY(press(run.shortcuts, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier));
        // The same key did nothing during the batch, so it was the running batch that held it
        // back.
        QCOMPARE(workspace.selectedCount(), 0);
    }
};

QUILLMAR_TEST(ApplyRunTest);
#include "apply_run_test.moc"
