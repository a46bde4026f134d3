#include "batch_kill_scenario.h"
#include "program_run.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// A batch of 40 photos and its undo, killed with their ExifTool at a few seeded points, once with
// JPEG photos only and once with RAW+JPEG shots and sidecars; the stress program
// bench/batch_kill_stress tries many more.
class BatchKillTest : public QObject {
    Q_OBJECT

private slots:
    void killedBatchIsUndoneExactly_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("rawUnits");
        QRandomGenerator seeded(27);
        for (int run = 0; run < 6; ++run) {
            const int killAt = seeded.bounded(2, 34);
            const int delayMs = seeded.bounded(0, 12);
            const bool rawUnits = run >= 3;
            QTest::addRow("%s, photo %d + %d ms", rawUnits ? "RAW+JPEG" : "JPEG", killAt, delayMs)
                << killAt << delayMs << rawUnits;
        }
    }

    void killedBatchIsUndoneExactly()
    {
        QFETCH(int, killAt);
        QFETCH(int, delayMs);
        QFETCH(bool, rawUnits);
        if (rawUnits)
            REQUIRE_RAW_FIXTURES();
        QTemporaryDir folder;
        BatchKillScenario scenario(ProgramSandbox::program(), folder.path());
        if (rawUnits)
            scenario.shootRawUnits(testing_support::rawFixturesDir());
        const KillRun run = scenario.killBatch(40, killAt, delayMs);
        QVERIFY2(run.failures.isEmpty(), qPrintable(run.failures.join(QLatin1Char('\n'))));
        // Photos go sixteen to a group, all reported before the group is written: the groups
        // before the one in progress were done when it was reported.
        QVERIFY(run.touched >= (killAt - 1) / 16 * 16);
        QCOMPARE(run.checked, rawUnits ? 40 + 13 + 6 : 40);
    }

    void killedUndoResumes_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("rawUnits");
        QRandomGenerator seeded(2027);
        for (int run = 0; run < 3; ++run) {
            const int killAt = seeded.bounded(2, 34);
            const int delayMs = seeded.bounded(0, 12);
            const bool rawUnits = run >= 2;
            QTest::addRow("%s, photo %d + %d ms", rawUnits ? "RAW+JPEG" : "JPEG", killAt, delayMs)
                << killAt << delayMs << rawUnits;
        }
    }

    void killedUndoResumes()
    {
        QFETCH(int, killAt);
        QFETCH(int, delayMs);
        QFETCH(bool, rawUnits);
        if (rawUnits)
            REQUIRE_RAW_FIXTURES();
        QTemporaryDir folder;
        BatchKillScenario scenario(ProgramSandbox::program(), folder.path());
        if (rawUnits)
            scenario.shootRawUnits(testing_support::rawFixturesDir());
        const KillRun run = scenario.killUndo(40, killAt, delayMs);
        QVERIFY2(run.failures.isEmpty(), qPrintable(run.failures.join(QLatin1Char('\n'))));
        QCOMPARE(run.checked, rawUnits ? 40 + 13 + 6 : 40);
    }
};

QUILLMAR_TEST(BatchKillTest);

#include "batch_kill_test.moc"
