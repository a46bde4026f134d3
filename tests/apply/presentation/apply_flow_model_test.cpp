/*
 * Drives the model behind the apply bar and its name preview, and checks the texts, rows and flags
 * that a view would read from it. A test makes a FlowWorkspace, builds the model on its container,
 * then changes the rule, the template or the selection and reads the result. Names are planned off
 * the window's thread, so a test that looks at planned names first waits until previewPending() is
 * false. Subtitle, status and canApply() can be read straight after a change, without that wait.
 * The confirmation test needs no model: it asks ApplyController for the request directly.
 */
#include "app/quillmar_metadata_app.h"
#include "features/workspace/application/workflow_selection.h"
#include "flow_fixture.h"
#include "ui/transient_messages.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/apply/presentation/apply_flow_model.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "support/await_task.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using testing_support::awaitTask;

namespace {

// Collects one role of the model's rows as text, in row order, so that a single QCOMPARE checks
// the values, their order and the number of rows.
QStringList column(ApplyPreviewListModel* model, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->data(model->index(row), role).toString();
    return values;
}

} // namespace

// The tests share no state. Where a model is needed it is declared after the workspace, so it is
// destroyed before the container it was built from.
class ApplyFlowModelTest : public QObject {
    Q_OBJECT

private slots:
    // The preview has room for 8 rows, or 5 when compact, and the rest is only counted: 12
    // selected leave 12 - 8 = 4 more, or 12 - 5 = 7 when compact. When everything fits, as with
    // exactly 8, the text is empty rather than "+ 0 more".
    void previewListsTheFirstSelectedPhotos_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("moreText");
        QTest::newRow("12 selected") << 12 << false << 8 << "+ 4 more file(s)";
        QTest::newRow("12 selected, compact") << 12 << true << 5 << "+ 7 more file(s)";
        QTest::newRow("8 selected") << 8 << false << 8 << "";
        QTest::newRow("1 selected") << 1 << false << 1 << "";
    }

    void previewListsTheFirstSelectedPhotos()
    {
        QFETCH(int, selected);
        QFETCH(bool, compact);
        QFETCH(int, rows);
        FlowWorkspace workspace(12);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        // The tester watches the model from before its first row and reports inconsistent row
        // signals as test failures, so it must be attached before the selection changes.
        QAbstractItemModelTester tester(flow.previewRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        flow.setCompact(compact);
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        workspace.select(selected);

        // The names are planned away from the window's thread.
        QTRY_VERIFY(!flow.previewPending());
        QCOMPARE(flow.previewRows()->rowCount(), rows);
        QTEST(flow.moreFilesText(), "moreText");
        QCOMPARE(flow.previewSubtitle(), QStringLiteral("%1 selected · Numbered").arg(selected));
        QStringList expectedNames;
        QStringList expectedFiles;
        for (int i = 1; i <= rows; ++i) {
            // The fixture's default pattern is {sequence:3}, so photo 1 becomes 001.jpg. The
            // source files are padded to two digits instead, as in photo_01.jpg.
            expectedNames << QStringLiteral("%1.jpg").arg(i, 3, 10, QChar('0'));
            expectedFiles << QStringLiteral("photo_%1.jpg").arg(i, 2, 10, QChar('0'));
        }
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::NewNameRole), expectedNames);
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::FileNameRole), expectedFiles);
        QVERIFY(flow.canApply());
    }

    // The two texts ask for different things. The subtitle is about names, so it misses only the
    // rule; the status line names whatever Apply still needs. With 2 photos and no template the
    // subtitle already reads "2 selected · Numbered" while the status still asks for a template.
    void headerAndBarFollowTheChoices_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("withRule");
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canApply");
        QTest::newRow("nothing selected") << 0 << true << true << "Select photos to preview names"
                                          << "Select photos, a template, and a naming convention."
                                          << false;
        QTest::newRow("no rule") << 3 << false << true
                                 << "3 selected · choose a naming convention"
                                 << "3 selected · choose a naming convention" << false;
        QTest::newRow("no template") << 2 << true << false << "2 selected · Numbered"
                                     << "2 selected · choose a metadata template" << false;
        QTest::newRow("neither") << 1 << false << false << "1 selected · choose a naming convention"
                                 << "1 selected · choose a template and a naming convention" << false;
        QTest::newRow("everything") << 4 << true << true << "4 selected · Numbered"
                                    << "4 photo(s) ready" << true;
    }

    void headerAndBarFollowTheChoices()
    {
        QFETCH(int, selected);
        QFETCH(bool, withRule);
        QFETCH(bool, withTemplate);
        FlowWorkspace workspace(4);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        // The spy has to exist before the first choice is made, or the changes it should count
        // would be over.
        QSignalSpy viewChanges(&flow, &ApplyFlowModel::viewChanged);
        workspace.choices().chooseTemplate(withTemplate ? workspace.templateId() : QString());
        // An id that no rule in the library has must count as no rule chosen, just as the empty
        // template id counts as no template.
        workspace.choices().chooseConvention(withRule ? workspace.conventionId() : "no such rule");
        workspace.select(selected);
        QVERIFY(viewChanges.size() > 0);
        QTEST(flow.previewSubtitle(), "subtitle");
        QTEST(flow.statusText(), "status");
        QTEST(flow.canApply(), "canApply");
        QCOMPARE(flow.applyButtonText(), QStringLiteral("Apply"));
        QVERIFY(!flow.progressIndeterminate());
        const TransientMessages& messages = workspace.messages;
        flow.applySelection();
        // Apply may be called in any state. With a choice missing it shows a message at once and
        // starts nothing visible; with everything chosen the message bar stays hidden.
        QCOMPARE(messages.visible(), !flow.canApply());
        if (!flow.canApply())
            QCOMPARE(messages.text(), ApplyController::missingChoicesMessage);
        if (!withRule) {
            // Without a rule every row keeps its current name.
            QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::NewNameRole),
                     column(flow.previewRows(), ApplyPreviewListModel::FileNameRole));
        }
    }

    // Counters in capture order number a shown photo among every selected one, as the batch does,
    // not among the rows the preview has room for.
    void previewNumbersAmongTheWholeSelection()
    {
        // The third part of the pattern makes the counter follow capture order, and the 2 pads it
        // to two digits.
        FlowWorkspace workspace(12, QStringLiteral("{sequence:2:taken}"));
        // photo_12 was taken first, photo_01 last.
        const QDateTime start(QDate(2026, 6, 1), QTime(9, 0));
        for (int i = 1; i <= 12; ++i) {
            QFile file(workspace.photoFolder() + QStringLiteral("/photo_%1.jpg").arg(i, 2, 10, QChar('0')));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Photo i gets 9:00 plus 12 - i minutes, so photo_12 is at 9:00 and photo_01 at 9:11.
            // Opening with ReadWrite keeps the contents, and setFileTime needs an open file. The
            // times are set before the selection, because selecting with a rule chosen starts the
            // planning.
            QVERIFY(file.setFileTime(start.addSecs(qint64(12 - i) * 60), QFileDevice::FileModificationTime));
        }
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        workspace.select(12);

        QTRY_VERIFY(!flow.previewPending());
        QCOMPARE(flow.previewRows()->rowCount(), 8);
        QStringList expected;
        // Photo i is number 13 - i among all twelve: photo_01 becomes 12.jpg and photo_08 becomes
        // 05.jpg. Counting among the 8 visible rows alone would give photo_01 the number 8.
        for (int i = 1; i <= 8; ++i)
            expected << QStringLiteral("%1.jpg").arg(13 - i, 2, 10, QChar('0'));
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::NewNameRole), expected);
    }

    // Selections that change while names are being planned are planned once that plan ends: the
    // preview ends with the newest selection, never with one that was overtaken.
    void previewEndsWithTheNewestSelection()
    {
        FlowWorkspace workspace(12);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        workspace.select(2);
        // Nothing returns to the event loop between this check and the one after the toggles, so
        // the three changes arrive while the first plan is still pending.
        QVERIFY(flow.previewPending());
        const auto toggle = [&workspace](int index) {
            workspace.photos().toggleSelection(workspace.photos().state().photos.at(index).path);
        };
        // The indexes count from zero. Photos 1 and 2 are selected; this adds photo_03, then
        // photo_04, and the last toggle takes photo_02 out again, which leaves 1, 3 and 4. Their
        // new names still run 001 to 003 without a gap.
        toggle(2);
        toggle(3);
        toggle(1);
        QVERIFY(flow.previewPending());

        QTRY_VERIFY(!flow.previewPending());
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::FileNameRole),
                 (QStringList{"photo_01.jpg", "photo_03.jpg", "photo_04.jpg"}));
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::NewNameRole),
                 (QStringList{"001.jpg", "002.jpg", "003.jpg"}));
        QCOMPARE(flow.previewSubtitle(), QStringLiteral("3 selected · Numbered"));
    }

    // While metadata is read the bar counts the photos read, Apply waits, and a hover plans no
    // names again; a new selection does.
    void barCountsTheMetadataRead()
    {
        // Twenty photos are enough to see a step in between: the count is expected at 0, at 16 and
        // at 20.
        const int count = 20;
        FlowWorkspace workspace(count);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        workspace.choices().chooseTemplate(workspace.templateId());
        workspace.choices().chooseConvention(workspace.conventionId());
        workspace.select(2);
        QTRY_VERIFY(!flow.previewPending());
        QVERIFY(flow.canApply());

        QStringList statuses;
        QList<bool> applicable;
        connect(&flow, &ApplyFlowModel::viewChanged, this, [&] {
            // viewChanged can fire without a new status text, so only a text that differs from the
            // last one is noted, together with canApply() at that moment. The two lists therefore
            // stay the same length and match by index.
            if (statuses.isEmpty() || statuses.last() != flow.statusText()) {
                statuses << flow.statusText();
                applicable << flow.canApply();
                // A failed QCOMPARE in here marks the test as failed but returns only from the
                // lambda; the test function itself goes on.
                QCOMPARE(flow.progressVisible(), flow.isReadingMetadata());
            }
        });
        awaitTask(workspace.photos().refreshAllMetadata());
        const QStringList expected{"Reading metadata 0 of 20", "Reading metadata 16 of 20",
                                   "Reading metadata 20 of 20", "2 photo(s) ready"};
        QCOMPARE(statuses, expected);
        // Apply is off for each of the three reading texts, even though rule, template and photos
        // were chosen before, and comes back together with the ready text.
        QCOMPARE(applicable, (QList<bool>{false, false, false, true}));
        QVERIFY(!flow.progressVisible());

        // A hover changes no name: nothing is planned again. A click on another photo does.
        workspace.photos().focusPhoto(workspace.photos().state().photos.at(5).path);
        // previewPending() turns true as soon as a plan is needed, so reading it right after the
        // focus change shows that none was started.
        QVERIFY(!flow.previewPending());
        workspace.photos().toggleSelection(workspace.photos().state().photos.at(5).path);
        QVERIFY(flow.previewPending());
        QTRY_VERIFY(!flow.previewPending());
        // Photos 1 and 2 were selected before, and the toggle adds the one at index 5, which makes
        // three rows.
        QCOMPARE(flow.previewRows()->rowCount(), 3);
    }

    // A batch that replaces metadata says in its first line what goes (and what stays) and on
    // its Accept button; a merge looks as it always did.
    void replaceAllConfirmationSaysWhatGoes_data()
    {
        // The strategy travels through the data table as an int and is cast back where the request
        // is built.
        QTest::addColumn<int>("strategy");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("accept");
        QTest::newRow("replace all")
            << int(MetadataMergeStrategy::replaceAll)
            << "All existing metadata of these 3 photo(s), including date taken and camera data, will be removed."
            << "Remove all metadata and apply";
        QTest::newRow("replace descriptive")
            << int(MetadataMergeStrategy::replaceDescriptive)
            << "Titles, descriptions, keywords, credits and all other descriptive metadata of these 3 photo(s) "
               "will be removed; date taken, camera, lens, exposure, location and orientation are kept."
            << "Remove descriptive metadata and apply";
        QTest::newRow("merge") << int(MetadataMergeStrategy::mergeOverwrite)
                               << "This will change 3 photo(s) using \"Numbered\" and \"Holiday\"." << "Accept";
    }

    void replaceAllConfirmationSaysWhatGoes()
    {
        QFETCH(int, strategy);
        FlowWorkspace workspace(3);
        const auto& catalog = workspace.catalog().state();
        // The request is built by a static function from plain values, so its wording can be
        // checked without a controller, a dialog or a running flow.
        const ApplyConfirmationRequest request = ApplyController::confirmationRequest(
            catalog.conventions.value(0), workspace.photos().state().photos, catalog.templates.value(0),
            MetadataMergeStrategy(strategy), QDateTime::currentDateTime());
        // For a merge the usual sentence is itself the first line. For the two replacing
        // strategies a warning comes before it, and the same sentence still closes the message, as
        // the check below demands for every row.
        QTEST(request.message.section('\n', 0, 0), "firstLine");
        QTEST(request.acceptText, "accept");
        QVERIFY(request.message.endsWith("This will change 3 photo(s) using \"Numbered\" and \"Holiday\"."));
        QCOMPARE(request.rows.size(), 3);
    }

    // The arrow shows which way the panel will move: up while it is closed, down while it is open.
    // One toggle must give exactly one signal, so neither the selection nor the compact setting
    // may emit another.
    void previewToggleOpensAndCloses()
    {
        FlowWorkspace workspace(1);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        QSignalSpy toggles(&flow, &ApplyFlowModel::previewExpandedChanged);
        QVERIFY(!flow.previewExpanded());
        QCOMPARE(flow.previewToggleText(), QStringLiteral("Preview"));
        QCOMPARE(flow.previewToggleIcon(), QStringLiteral("keyboard_arrow_up"));
        flow.togglePreview();
        QVERIFY(flow.previewExpanded());
        QCOMPARE(flow.previewToggleText(), QStringLiteral("Hide"));
        QCOMPARE(flow.previewToggleIcon(), QStringLiteral("keyboard_arrow_down"));
        // The open state survives changes of selection and choices.
        workspace.select(1);
        flow.setCompact(true);
        QVERIFY(flow.previewExpanded());
        QCOMPARE(toggles.size(), 1);
    }

    // A new path for a photo already listed has to reach its row as a change of data. A reset
    // would make a view drop its state, such as the scroll position, although the same photos are
    // still shown.
    void renamedPhotosUpdateTheirRowsInPlace()
    {
        FlowWorkspace workspace(3);
        ApplyFlowModel flow{applyFlowSources(workspace.container), workspace.messages};
        QAbstractItemModelTester tester(flow.previewRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // No template is chosen here: the rows list the selected photos without one.
        workspace.choices().chooseConvention(workspace.conventionId());
        workspace.select(3);
        const QString first = workspace.photos().state().photos[0].path;
        TextMap updates;
        // The map leads from the old path to the new one. The test moves no file itself; it only
        // tells the photo list about the move.
        updates[first] = first + ".moved.jpg";
        QTRY_VERIFY(!flow.previewPending());
        // The spy starts after the first plan has ended, so resets caused by selecting the three
        // photos are not counted.
        QSignalSpy resets(flow.previewRows(), &QAbstractItemModel::modelReset);
        workspace.photos().applyPathUpdates(updates);
        QTRY_VERIFY(!flow.previewPending());
        QCOMPARE(resets.size(), 0);
        QCOMPARE(flow.previewRows()->data(flow.previewRows()->index(0),
                                          ApplyPreviewListModel::PathRole).toString(),
                 first + ".moved.jpg");
    }
};

// The .moc file included below holds the meta-object code for this class. A Q_OBJECT class defined
// in a .cpp file needs that include, or the program does not link.
QUILLMAR_TEST(ApplyFlowModelTest);
#include "apply_flow_model_test.moc"
