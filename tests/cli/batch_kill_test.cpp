#include "batch_kill_scenario.h"
#include "program_run.h"
#include "support/test_registry.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// A batch of 40 photos and its undo, killed with their ExifTool at a few seeded points; the
// stress program bench/batch_kill_stress tries many more.
class BatchKillTest : public QObject {
    Q_OBJECT

private slots:
    void killedBatchIsUndoneExactly_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<int>("delayMs");
        QRandomGenerator seeded(27);
        for (int run = 0; run < 3; ++run) {
            const int killAt = seeded.bounded(2, 34);
            const int delayMs = seeded.bounded(0, 12);
            QTest::addRow("photo %d + %d ms", killAt, delayMs) << killAt << delayMs;
        }
    }

    void killedBatchIsUndoneExactly()
    {
        QFETCH(int, killAt);
        QFETCH(int, delayMs);
        QTemporaryDir folder;
        BatchKillScenario scenario(ProgramSandbox::program(), folder.path());
        const KillRun run = scenario.killBatch(40, killAt, delayMs);
        QVERIFY2(run.failures.isEmpty(), qPrintable(run.failures.join(QLatin1Char('\n'))));
        // Photos go sixteen to a group, all reported before the group is written: the groups
        // before the one in progress were done when it was reported.
        QVERIFY(run.touched >= (killAt - 1) / 16 * 16);
        QCOMPARE(run.checked, 40);
    }

    void killedUndoResumes_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<int>("delayMs");
        QRandomGenerator seeded(2027);
        for (int run = 0; run < 2; ++run) {
            const int killAt = seeded.bounded(2, 34);
            const int delayMs = seeded.bounded(0, 12);
            QTest::addRow("photo %d + %d ms", killAt, delayMs) << killAt << delayMs;
        }
    }

    void killedUndoResumes()
    {
        QFETCH(int, killAt);
        QFETCH(int, delayMs);
        QTemporaryDir folder;
        BatchKillScenario scenario(ProgramSandbox::program(), folder.path());
        const KillRun run = scenario.killUndo(40, killAt, delayMs);
        QVERIFY2(run.failures.isEmpty(), qPrintable(run.failures.join(QLatin1Char('\n'))));
        QCOMPARE(run.checked, 40);
    }
};

QUILLMAR_TEST(BatchKillTest);

#include "batch_kill_test.moc"
