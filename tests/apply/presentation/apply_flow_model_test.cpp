#include "flow_fixture.h"
#include "ui/transient_messages.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/apply/presentation/apply_flow_model.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "support/await_task.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using testing_support::awaitTask;

namespace {

QStringList column(ApplyPreviewListModel* model, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->data(model->index(row), role).toString();
    return values;
}

} // namespace

class ApplyFlowModelTest : public QObject {
    Q_OBJECT

private slots:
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
        ApplyFlowModel flow{workspace.container, workspace.messages};
        QAbstractItemModelTester tester(flow.previewRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        flow.setCompact(compact);
        flow.setEffectiveTemplateId(workspace.templateId());
        flow.setEffectiveConventionId(workspace.conventionId());
        workspace.select(selected);

        QCOMPARE(flow.previewRows()->rowCount(), rows);
        QTEST(flow.moreFilesText(), "moreText");
        QCOMPARE(flow.previewSubtitle(), QStringLiteral("%1 selected · Numbered").arg(selected));
        QStringList expectedNames;
        QStringList expectedFiles;
        for (int i = 1; i <= rows; ++i) {
            expectedNames << QStringLiteral("%1.jpg").arg(i, 3, 10, QChar('0'));
            expectedFiles << QStringLiteral("photo_%1.jpg").arg(i, 2, 10, QChar('0'));
        }
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::NewNameRole), expectedNames);
        QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::FileNameRole), expectedFiles);
        QVERIFY(flow.canApply());
    }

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
                                 << "3 photo(s) ready" << false;
        QTest::newRow("no template") << 2 << true << false << "2 selected · Numbered"
                                     << "2 photo(s) ready" << false;
        QTest::newRow("everything") << 4 << true << true << "4 selected · Numbered"
                                    << "4 photo(s) ready" << true;
    }

    void headerAndBarFollowTheChoices()
    {
        QFETCH(int, selected);
        QFETCH(bool, withRule);
        QFETCH(bool, withTemplate);
        FlowWorkspace workspace(4);
        ApplyFlowModel flow{workspace.container, workspace.messages};
        QSignalSpy viewChanges(&flow, &ApplyFlowModel::viewChanged);
        flow.setEffectiveTemplateId(withTemplate ? workspace.templateId() : QString());
        flow.setEffectiveConventionId(withRule ? workspace.conventionId() : "no such rule");
        workspace.select(selected);
        QVERIFY(viewChanges.size() > 0);
        QTEST(flow.previewSubtitle(), "subtitle");
        QTEST(flow.statusText(), "status");
        QTEST(flow.canApply(), "canApply");
        QCOMPARE(flow.applyButtonText(), QStringLiteral("Apply"));
        QVERIFY(!flow.progressIndeterminate());
        const TransientMessages& messages = workspace.messages;
        flow.applySelection();
        QCOMPARE(messages.visible(), !flow.canApply());
        if (!flow.canApply())
            QCOMPARE(messages.text(), ApplyController::missingChoicesMessage);
        if (!withRule) {
            // Without a rule every row keeps its current name.
            QCOMPARE(column(flow.previewRows(), ApplyPreviewListModel::NewNameRole),
                     column(flow.previewRows(), ApplyPreviewListModel::FileNameRole));
        }
    }

    void previewToggleOpensAndCloses()
    {
        FlowWorkspace workspace(1);
        ApplyFlowModel flow{workspace.container, workspace.messages};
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

    void renamedPhotosUpdateTheirRowsInPlace()
    {
        FlowWorkspace workspace(3);
        ApplyFlowModel flow{workspace.container, workspace.messages};
        QAbstractItemModelTester tester(flow.previewRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        flow.setEffectiveConventionId(workspace.conventionId());
        workspace.select(3);
        const QString first = workspace.photos().state().photos[0].path;
        TextMap updates;
        updates[first] = first + ".moved.jpg";
        QSignalSpy resets(flow.previewRows(), &QAbstractItemModel::modelReset);
        workspace.photos().applyPathUpdates(updates);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(flow.previewRows()->data(flow.previewRows()->index(0),
                                          ApplyPreviewListModel::PathRole).toString(),
                 first + ".moved.jpg");
    }
};

QUILLMAR_TEST(ApplyFlowModelTest);
#include "apply_flow_model_test.moc"
