#include "../presentation/flow_fixture.h"

#include "features/apply/application/apply_controller.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "services/batch_apply_service.h"
#include "services/undo_last_batch_service.h"
#include "state/providers.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QTest>

#include <map>
#include <utility>

namespace {

using P = ApplyPhase;
using E = ApplyEvent;

QString name(P phase)
{
    switch (phase) {
    case P::idle: return "idle";
    case P::confirming: return "confirming";
    case P::applying: return "applying";
    case P::cancelling: return "cancelling";
    case P::undoing: return "undoing";
    case P::finishing: return "finishing";
    }
    return "?";
}

QString name(E event)
{
    switch (event) {
    case E::start: return "start";
    case E::declined: return "declined";
    case E::applyConfirmed: return "applyConfirmed";
    case E::undoConfirmed: return "undoConfirmed";
    case E::cancelPressed: return "cancelPressed";
    case E::workEnded: return "workEnded";
    case E::ended: return "ended";
    }
    return "?";
}

// A controller of its own on the workspace's services, so that a test can destroy it.
std::unique_ptr<ApplyController> makeController(FlowWorkspace& workspace)
{
    ServiceContainer& c = workspace.container;
    return std::make_unique<ApplyController>(c.read(batchApplyServiceProvider), c.read(undoLastBatchServiceProvider),
                                             workspace.photos(), workspace.catalog(), workspace.settings());
}

} // namespace

// The apply flow's phases, and a flow whose controller goes while it waits.
class ApplyFlowPhasesTest : public QObject {
    Q_OBJECT

private slots:
    // Every phase against every event: the moves a flow makes, and everything else ignored.
    void transitionsAsATable()
    {
        const std::map<std::pair<P, E>, P> moves{
            {{P::idle, E::start}, P::confirming},
            {{P::confirming, E::declined}, P::idle},
            {{P::confirming, E::applyConfirmed}, P::applying},
            {{P::confirming, E::undoConfirmed}, P::undoing},
            {{P::confirming, E::ended}, P::idle},
            {{P::applying, E::cancelPressed}, P::cancelling},
            {{P::applying, E::workEnded}, P::finishing},
            {{P::applying, E::ended}, P::idle},
            {{P::cancelling, E::workEnded}, P::finishing},
            {{P::cancelling, E::ended}, P::idle},
            {{P::undoing, E::workEnded}, P::finishing},
            {{P::undoing, E::ended}, P::idle},
            {{P::finishing, E::ended}, P::idle},
        };
        const QList<P> phases{P::idle, P::confirming, P::applying, P::cancelling, P::undoing, P::finishing};
        const QList<E> events{E::start,         E::declined,  E::applyConfirmed, E::undoConfirmed,
                              E::cancelPressed, E::workEnded, E::ended};
        QStringList wrong;
        for (P phase : phases) {
            for (E event : events) {
                const auto expected = moves.find({phase, event});
                const std::optional<P> actual = applyTransition(phase, event);
                const QString want = expected == moves.end() ? "ignored" : name(expected->second);
                const QString got = actual ? name(*actual) : "ignored";
                if (want != got)
                    wrong << name(phase) + " x " + name(event) + ": " + got + ", expected " + want;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));

        // What the bar reads from each phase.
        for (P phase : phases) {
            const ApplyState state{.phase = phase};
            QCOMPARE(state.flowRunning(), phase != P::idle);
            QCOMPARE(state.isApplying(), phase == P::applying || phase == P::cancelling || phase == P::undoing);
            QCOMPARE(state.cancelRequested(), phase == P::cancelling);
            QCOMPARE(state.isUndoing(), phase == P::undoing);
        }
    }

    // The controller is destroyed while its flow waits, in the confirmation or in the middle of
    // the batch: the flow stops touching it, shows nothing more, and nothing crashes.
    void destroyedOwnerEndsItsFlowQuietly_data()
    {
        QTest::addColumn<bool>("duringBatch");
        QTest::newRow("confirmation open") << false;
        QTest::newRow("batch running") << true;
    }
    void destroyedOwnerEndsItsFlowQuietly()
    {
        QFETCH(bool, duringBatch);
        FlowWorkspace workspace(3);
        std::unique_ptr<ApplyController> owned = makeController(workspace);
        QPointer<ApplyController> controller = owned.get();
        FakeApplyFlowDialogs dialogs;
        dialogs.answer = {.accepted = true};
        dialogs.holdConfirmation = !duringBatch;
        controller->setDialogs(&dialogs);
        workspace.photos().selectAllPhotos();

        if (duringBatch) {
            // Gone on the next turn of the event loop after the batch starts: the flow is then
            // suspended inside the batch, which goes on writing the files.
            connect(controller, &StateNotifier::stateChanged, controller, [&] {
                if (controller && controller->state().isApplying())
                    owned.release()->deleteLater();
            });
        }
        controller->applySelection(workspace.catalog().state().templates.value(0),
                                   workspace.catalog().state().conventions.value(0),
                                   workspace.photos().state().photos);
        QVERIFY(controller->state().flowRunning());
        if (!duringBatch) {
            QTRY_COMPARE_WITH_TIMEOUT(dialogs.confirmations.size(), 1, 60000);
            owned.reset();
            dialogs.release.start(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(controller.isNull(), 60000);

        const QStringList before{"photo_01.jpg", "photo_02.jpg", "photo_03.jpg"};
        const QStringList renamed{"001.jpg", "002.jpg", "003.jpg"};
        if (duringBatch)
            QTRY_COMPARE_WITH_TIMEOUT(workspace.fileNames(), renamed, 60000);
        // Time for the flow to come back from its wait and find its owner gone.
        QTest::qWait(1000);
        QCOMPARE(workspace.fileNames(), duringBatch ? renamed : before);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messageTexts().join('\n')));
        QVERIFY(dialogs.warnings.isEmpty());
    }
};

QUILLMAR_TEST(ApplyFlowPhasesTest);
#include "apply_flow_phases_test.moc"
