// Measures the loading of photos into the workspace: adds N generated photos (N from the command
// line, default 100; a second number sets the ExifTool sessions) to the photo browser, which reads each one's metadata through the real
// ExifTool, and prints the time and the longest pause of the event loop meanwhile (a window
// would freeze that long), the best of three rounds ("--rounds K": of K). Then, in the same run,
// one ExifTool call reads all N photos with the same arguments: the floor the loading is compared
// with.
// With "--raw" the photos are camera RAW files (the shared RAW fixtures, CR2, CR3, CRW, DNG and
// NEF in turn, every other one with an XMP sidecar that is read with it); the floor then reads the
// RAWs and their sidecars.

#include "bench_support.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "platform/platform.h"
#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"
#include "services/file_selection_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <limits>

#include <unistd.h>

namespace {

// One ExifTool call reading all photos with the arguments of a photo's read.
double floorSeconds(const QString& exifTool, const QStringList& paths)
{
    QStringList arguments{QStringLiteral("-j"),  QStringLiteral("-G1"),  QStringLiteral("-a"),
                          QStringLiteral("-s"),  QStringLiteral("-ee"),  QStringLiteral("-api"),
                          QStringLiteral("RequestAll=2")};
    arguments << paths;
    const bench::TimedRun run = bench::timedExifToolCall(exifTool, arguments);
    if (run.standardOutput.count("\"SourceFile\"") != paths.size())
        qFatal("the floor's ExifTool call did not read every photo");
    return run.seconds;
}

// count RAW files copied from the fixtures in turn; every second one gets a NAME.xmp sidecar,
// which is listed too.
QStringList copyRawFixtures(const QString& folder, int count, QStringList* sidecars)
{
    const QString fixtures = QStringLiteral(QUILLMAR_RAW_FIXTURES_DIR);
    const QStringList kinds{QStringLiteral("CanonRaw.cr2"), QStringLiteral("CanonRaw.cr3"),
                            QStringLiteral("CanonRaw.crw"), QStringLiteral("DNG.dng"), QStringLiteral("Nikon.nef")};
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString kind = kinds[i % kinds.size()];
        const QString base = folder + QStringLiteral("/RAW_%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString path = base + kind.mid(kind.lastIndexOf(QLatin1Char('.'))).toUpper();
        if (!QFile::copy(fixtures + QLatin1Char('/') + kind, path))
            qFatal("could not copy the RAW fixture %s (is ../shared/fixtures/raw there?)", qPrintable(kind));
        if (i % 2 == 0) {
            const QString sidecar = base + QStringLiteral(".xmp");
            QFile::copy(fixtures + QStringLiteral("/XMP.xmp"), sidecar);
            *sidecars << sidecar;
        }
        paths << path;
    }
    return paths;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool raw = arguments.removeAll(QStringLiteral("--raw")) > 0;
    const int rounds = bench::takeRoundsOption(arguments);
    const int count = arguments.size() > 0 ? std::max(1, arguments[0].toInt()) : 100;
    // Optional: the number of ExifTool sessions (default: one per core, at most four).
    ExifToolSessionLimits limits;
    if (arguments.size() > 1)
        limits.maxSessions = std::max(1, arguments[1].toInt());

    QTemporaryDir root;
    QDir().mkpath(root.path() + "/photos");
    QDir().mkpath(root.path() + "/floor");
    QStringList sidecars;
    QStringList floorSidecars;
    const QStringList photos = raw ? copyRawFixtures(root.path() + "/photos", count, &sidecars)
                                   : bench::generateJpegs(root.path() + "/photos", count);
    const QStringList floorPhotos = raw ? copyRawFixtures(root.path() + "/floor", count, &floorSidecars)
                                        : bench::generateJpegs(root.path() + "/floor", count);

    Platform platform;
    platform.directories = std::make_shared<bench::FolderDirectories>(root.path());
    platform.resources = std::make_shared<bench::EmptyResources>();
    platform.processes = std::make_shared<QProcessRunner>();
    platform.fileDialogs = std::make_shared<QtFileDialogs>();
    // On the disk before anything is timed, as a card's photos are.
    ::sync();

    // The event loop's longest pause: a timer that should fire every few milliseconds.
    QElapsedTimer sinceTick;
    qint64 longestPauseNs = 0;
    QTimer ticker;
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestPauseNs = std::max(longestPauseNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    // The best of a few rounds, each with a newly started engine: this machine's speed drifts too
    // much for one try to say anything.
    double seconds = std::numeric_limits<double>::max();
    int loaded = 0;
    int sessions = 0;
    QString exifToolPath;
    for (int round = 0; round < rounds; ++round) {
        ExifToolService exifTool(MetadataTagMapper(), platform, limits);
        ExifReaderService reader(exifTool);
        FileSelectionService fileSelection(platform.fileDialogs);
        PhotoBrowserController browser(reader, fileSelection, {});
        exifToolPath = QCoro::waitFor(exifTool.ensureBinaryReady());
        QElapsedTimer timer;
        timer.start();
        sinceTick.start();
        ticker.start();
        QCoro::waitFor(browser.addPaths(photos));
        seconds = std::min(seconds, double(timer.nsecsElapsed()) / 1e9);
        ticker.stop();
        loaded = 0;
        for (const PhotoItem& photo : browser.state().photos)
            loaded += photo.fullMetadata.empty() ? 0 : 1;
        sessions = exifTool.sessionCount();
    }
    const double floor = floorSeconds(exifToolPath, floorPhotos + floorSidecars);
    const QString kind = raw ? QStringLiteral("RAW files (%1 with a sidecar)").arg(sidecars.size())
                             : QStringLiteral("photos");

    QTextStream(stdout) << QStringLiteral("metadata_load_bench: %1 %6 loaded in %2 s (%3 with metadata); "
                                          "%4 ExifTool sessions; longest event-loop pause %5 ms (goal: at most "
                                          "50 ms); best of %7 rounds\n")
                               .arg(count)
                               .arg(seconds, 0, 'f', 2)
                               .arg(loaded)
                               .arg(sessions)
                               .arg(double(longestPauseNs) / 1e6, 0, 'f', 1)
                               .arg(kind)
                               .arg(rounds)
                        << QStringLiteral("one exiftool call reading the same %1 %4: %2 s; loading / floor = "
                                          "%3x (goal: at most 1.5x)\n")
                               .arg(count)
                               .arg(floor, 0, 'f', 2)
                               .arg(seconds / floor, 0, 'f', 2)
                               .arg(raw ? QStringLiteral("RAW files and their sidecars") : QStringLiteral("photos"));
    return loaded == count ? 0 : 1;
}
