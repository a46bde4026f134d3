// Kills the real program part way through batches and undos of 40 photos at many seeded points
// (with its ExifTool, as a power cut would) and checks after each kill that recovery lists exactly
// the photos touched and that undo brings every one back. Every other kill works on RAW+JPEG
// shots with sidecars, whose every file must come back. Built on request only:
//   cmake --build build --target batch_kill_stress && build/bench/batch_kill_stress [KILLS] [SEED]
#include "../tests/cli/batch_kill_scenario.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int kills = arguments.size() > 1 ? arguments[1].toInt() : 40;
    const quint32 seed = arguments.size() > 2 ? arguments[2].toUInt() : 27;
    QRandomGenerator seeded(seed);
    int failedKills = 0;
    int photosChecked = 0;
    int photosTouched = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const bool duringUndo = kill % 4 == 3;
        const bool rawUnits = kill % 2 == 1;
        const int killAt = seeded.bounded(1, 41);
        const int delayMs = seeded.bounded(0, 20);
        QTemporaryDir folder;
        BatchKillScenario scenario(QStringLiteral(QUILLMAR_PROGRAM), folder.path());
        if (rawUnits)
            scenario.shootRawUnits(QStringLiteral(QUILLMAR_RAW_FIXTURES_DIR));
        const KillRun run = duringUndo ? scenario.killUndo(40, killAt, delayMs)
                                       : scenario.killBatch(40, killAt, delayMs);
        photosChecked += run.checked;
        photosTouched += run.touched;
        std::printf("%-5s %-8s kill at photo %2d + %2d ms: %2d touched, %2d files checked, %s\n",
                    duringUndo ? "undo" : "apply", rawUnits ? "RAW+JPEG" : "JPEG", killAt, delayMs, run.touched,
                    run.checked,
                    run.failures.isEmpty() ? (run.finishedFirst ? "ended before the kill, all back" : "all back")
                                           : "FAILED");
        for (const QString& failure : run.failures)
            std::printf("      %s\n", qPrintable(failure));
        std::fflush(stdout);
        failedKills += run.failures.isEmpty() ? 0 : 1;
    }
    std::printf("%d kills (seed %u): %d photos touched, %d files checked, %d kill(s) failed\n", kills, seed,
                photosTouched, photosChecked, failedKills);
    return failedKills == 0 ? 0 : 1;
}
