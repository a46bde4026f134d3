// Measures the real main screen (its models and QML, offscreen) with N generated photos (N from the
// command line, default 2000): the time until every photo has its metadata, a batch over all of
// them (the five text fields and a rename, as batch_apply_bench), the time from a click, a hover,
// Ctrl+A or a selection change to the next frame drawn, the longest pause of the event loop during
// the loading and the batch (a 2 ms timer's longest gap; beside it, on the detail line, the longest
// wait of an event another thread hands to the window, as input arrives: a timer can also be late
// while the loop is idle, when ExifTool's output keeps it answering), and the resident memory with the photos
// and after removing them (beside the memory after a first use with a few photos, which is what removing
// should return to). The load and the batch are the best of three rounds, each on fresh photos (the clicks
// are timed in the first). After each round it runs one round of metadata_load_bench and of
// batch_apply_bench (built beside it) for the same number of photos, and prints the screen's best times as
// ratios to their best, in one line:
//   main_screen_bench: N photos; load 1.10x; batch 1.15x; click p95 32 ms; longest pause 41 ms; rss 420 MB;
//   rss after removing 300 MB
// With --screen-only after N the engine's benches are skipped (the ratios print as 0): for profiling
// the window alone.

#include "app/quillmar_metadata_app.h"
#include "bench_support.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "features/workspace/presentation/thumbnail_provider.h"
#include "platform/desktop_integration.h"
#include "platform/file_dialogs.h"
#include "platform/freed_memory.h"
#include "platform/platform.h"
#include "platform/preferences_store.h"
#include "state/providers.h"
#include "ui/transient_messages.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

// One of the memory figures of /proc/self/status, in MB: "VmRSS" (all resident memory), "RssAnon"
// (the heap and other memory of the program's own) or "RssFile" (code and files mapped in).
double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    const auto match =
        QRegularExpression(QString::fromLatin1(field) + QStringLiteral(":\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

// The heap's live allocations in MB, beside what it keeps freed (glibc's own count).
std::pair<double, double> heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return {double(info.uordblks) / (1024 * 1024), double(info.fordblks) / (1024 * 1024)};
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

// Runs one round of a bench built beside this one and returns the seconds its first line reports.
double engineSeconds(const QString& bench, int count, const QRegularExpression& seconds)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + bench,
                  {QString::number(count), QStringLiteral("--rounds"), QStringLiteral("1")});
    if (!process.waitForFinished(-1))
        qFatal("%s did not finish", qPrintable(bench));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const auto match = seconds.match(output);
    if (!match.hasMatch())
        qFatal("%s printed no time: %s", qPrintable(bench), qPrintable(output));
    return match.captured(1).toDouble();
}

void writeLibraryItem(const QString& folder, const QString& id, const QString& name, const QByteArray& extra)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + id + QStringLiteral(".json"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("could not write %s", qPrintable(file.fileName()));
    file.write("{\n  \"name\": \"" + name.toUtf8() + "\",\n  \"isFavorite\": false,\n  " + extra + "\n}\n");
}

// Sleeps until the window has an event, then handles it, as the program's own event loop does.
// (The overload with a time limit never sleeps: waiting with it would spin a core beside ExifTool.)
void waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The event loop's longest pause while it runs: a timer that should fire every few milliseconds.
class PauseWatch {
public:
    PauseWatch()
    {
        ticker_.setInterval(2);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const qint64 pause = sinceTick_.nsecsElapsed();
            longestNs = std::max(longestNs, pause);
            if (pause > overGoalNs)
                overGoal_ << QStringLiteral("%1 ms at %2 s")
                                 .arg(pause / 1000000)
                                 .arg(double(sincePhase_.elapsed()) / 1000, 0, 'f', 2);
            sinceTick_.restart();
        });
    }
    void start()
    {
        sincePhase_.start();
        sinceTick_.start();
        ticker_.start();
    }
    // Stops watching; the pauses over the goal seen since start() go to the error output, with
    // their time into the phase, to be found again in a profile.
    void stop(const char* phase)
    {
        ticker_.stop();
        if (!overGoal_.isEmpty())
            QTextStream(stderr) << "pauses over 50 ms while " << phase << " (begun at "
                                << sincePhase_.msecsSinceReference()
                                << " ms of the monotonic clock): " << overGoal_.join(QStringLiteral(", "))
                                << "\n";
        overGoal_.clear();
    }
    qint64 longestNs = 0;

private:
    static constexpr qint64 overGoalNs = 50'000'000;
    QTimer ticker_;
    QElapsedTimer sinceTick_;
    QElapsedTimer sincePhase_;
    QStringList overGoal_;
};

// How long an event handed to the window's thread waits before it is handled, as a click or a
// key press would: another thread hands one over every 2 ms, once the last was handled.
class PostedEventWatch {
public:
    void start()
    {
        longestNs = 0;
        running_ = true;
        done_ = false;
        thread_ = std::thread([this] {
            while (running_) {
                QElapsedTimer posted;
                posted.start();
                auto handled = std::make_shared<std::atomic<bool>>(false);
                QMetaObject::invokeMethod(
                    qApp, [handled] { *handled = true; }, Qt::QueuedConnection);
                while (!*handled)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                const qint64 waited = posted.nsecsElapsed();
                longestNs = std::max<qint64>(longestNs, waited);
                if (waited > 50'000'000)
                    overGoal_.push_back(waited);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            done_ = true;
        });
    }
    void stop(const char* phase)
    {
        running_ = false;
        // Its last event is handled here.
        while (!done_)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        thread_.join();
        QStringList over;
        for (qint64 waited : overGoal_)
            over << QString::number(waited / 1000000);
        if (!over.isEmpty())
            QTextStream(stderr) << "events waited over 50 ms while " << phase << ": "
                                << over.join(QStringLiteral(", ")) << " ms\n";
        overGoal_.clear();
    }
    std::atomic<qint64> longestNs = 0;

private:
    std::atomic<bool> running_ = false;
    std::atomic<bool> done_ = false;
    std::thread thread_;
    std::vector<qint64> overGoal_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    keepLargeBlocksApart(); // as the program's window does
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;
    // The load and the batch are timed in a few rounds and the best of each counts, as the engine's
    // benches do: this machine's speed drifts too much for one try to say anything.
    constexpr int rounds = 3;
    const bool screenOnly = argc > 2 && QByteArray(argv[2]) == "--screen-only";

    QTemporaryDir root;
    const QString documents = root.path() + QStringLiteral("/documents");
    writeLibraryItem(documents + "/metadata_templates", "bench", "Bench",
                     "\"fields\": {\"XMP.Title\": \"Harbour at dusk\", \"XMP.Description\": \"Fishing boats "
                     "coming home after a long day\", \"XMP.Keywords\": \"harbour, boats, dusk, sea\", "
                     "\"XMP.Copyright\": \"(c) 2026 Jane Doe\", \"XMP.Creator\": \"Jane Doe\"}");
    writeLibraryItem(documents + "/rename_conventions", "bench", "Bench",
                     "\"pattern\": \"{year}-{month}-{day}_{sequence:3}\"");
    QDir().mkpath(root.path() + "/support");
    // Fresh photos for every round: a batch renames and writes them.
    QList<QStringList> photoSets;
    for (int round = 0; round < rounds; ++round) {
        const QString folder = root.path() + QStringLiteral("/photos%1").arg(round);
        QDir().mkpath(folder);
        photoSets << bench::generateJpegs(folder, count);
    }
    // On the disk before anything is timed, as a card's photos are: else every flush of the
    // batch's journal would write them out on the batch's time (the engine's bench does the same).
    ::sync();

    Platform platform;
    platform.directories = std::make_shared<bench::FolderDirectories>(root.path());
    platform.resources = std::make_shared<bench::EmptyResources>();
    platform.processes = std::make_shared<QProcessRunner>();
    platform.fileDialogs = std::make_shared<QtFileDialogs>();
    platform.desktop = std::make_shared<NativeDesktopIntegration>(platform.processes);
    platform.preferences = std::make_shared<JsonPreferencesStore>(root.path() + "/support/preferences.json");
    ServiceContainer container(platform);
    TransientMessages messages(nullptr);
    TransientMessages::install(&messages);
    auto& settings = container.read(appSettingsControllerProvider);
    auto& browser = container.read(photoBrowserControllerProvider);
    MainScreenPresentation presentation(container, messages);
    QCoro::waitFor(settings.setShowApplyConfirmation(false));

    QQuickView view;
    ThumbnailProvider::installInto(view.engine());
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QVariantMap properties = presentation.properties();
    properties.insert(QStringLiteral("isActive"), true);
    view.setInitialProperties(properties);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quillmar/Workspace/MainScreen.qml")));
    view.resize(1400, 900);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        qFatal("the main screen was not shown");
    QTest::qWait(200);
    container.read(workflowSelectionControllerProvider).chooseTemplate(QStringLiteral("bench"));
    container.read(workflowSelectionControllerProvider).chooseConvention(QStringLiteral("bench"));
    QSignalSpy finished(&presentation.applyFlow, &ApplyFlowModel::flowFinished);
    const auto applyToAllAndWait = [&] {
        browser.selectAllPhotos();
        finished.clear();
        QTest::qWait(100);
        presentation.applyFlow.applySelection();
        while (finished.isEmpty() || presentation.applyFlow.isApplying())
            waitForEvents();
    };
    const auto removeAll = [&] {
        browser.selectAllPhotos();
        browser.removeSelectedPhotos();
        // Memory is measured once the work a removal ends (freeing, the history read after the
        // batch) has settled, as a person would look a few seconds later.
        QTest::qWait(3000);
    };
    QTest::qWait(300);
    const double rssCold = residentMegabytes();
    // A few photos loaded, written and removed first: what the window keeps after its first use
    // (compiled delegates, thread pools, caches) is not memory the photos hold, so the figure to
    // come back to is the window's after that first use.
    QDir().mkpath(root.path() + "/warmup");
    QCoro::waitFor(browser.addPaths(bench::generateJpegs(root.path() + "/warmup", 20)));
    applyToAllAndWait();
    while (browser.state().isLoading)
        waitForEvents();
    removeAll();
    const double rssBefore = residentMegabytes();
    const double anonBefore = statusMegabytes("RssAnon");
    const auto heapBefore = heapMegabytes();
    const double fileBefore = statusMegabytes("RssFile");

    // Where the run is, on the error output: a run of 10,000 photos takes over ten minutes.
    QElapsedTimer sinceStart;
    sinceStart.start();
    const auto phase = [&sinceStart](const char* name) {
        QTextStream(stderr)
            << QStringLiteral("[%1 s] %2\n").arg(sinceStart.elapsed() / 1000).arg(QLatin1String(name));
    };
    PauseWatch pauses;
    PostedEventWatch waits;
    QElapsedTimer timer;
    double loadSeconds = std::numeric_limits<double>::max();
    double batchSeconds = std::numeric_limits<double>::max();
    qint64 longestWaitNs = 0;
    double rssLoaded = 0;
    double clickP95 = 0;
    double rssRemoved = 0;
    // Without the engine's benches the ratios print as 0.
    double engineLoad = qInf();
    double engineBatch = qInf();
    for (int round = 0; round < rounds; ++round) {
        QTextStream(stderr) << "round " << round + 1 << " of " << rounds << "\n";
        // Loading: until every photo has its metadata and the bar is idle.
        phase("loading");
        timer.start();
        pauses.start();
        waits.start();
        QCoro::waitFor(browser.addPaths(photoSets[round]));
        loadSeconds = std::min(loadSeconds, double(timer.nsecsElapsed()) / 1e9);
        pauses.stop("loading");
        waits.stop("loading");
        longestWaitNs = std::max<qint64>(longestWaitNs, waits.longestNs);
        if (round == 0)
            rssLoaded = residentMegabytes();

        // Clicks, hovers, Ctrl+A and selection changes, in the first round: to the next frame drawn.
        if (round == 0) {
            phase("clicking");
            QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
            QList<double> clickMs;
            for (int attempt = 0; attempt < 100; ++attempt) {
                QQuickItem* grid = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("photoGrid"));
                if (!grid)
                    qFatal("no photo grid");
                const QPoint tile = grid->mapToScene(QPointF(40 + (attempt % 4) * 60, 40)).toPoint();
                frames.clear();
                QElapsedTimer clock;
                clock.start();
                switch (attempt % 4) {
                case 0:
                    QTest::mouseClick(&view, Qt::LeftButton, {}, tile);
                    break;
                case 1:
                    QTest::mouseMove(&view, tile + QPoint(attempt % 7, 0));
                    break;
                case 2:
                    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
                    break;
                case 3:
                    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
                    break;
                }
                view.update();
                while (frames.isEmpty() && clock.elapsed() < 2000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                clickMs << double(clock.nsecsElapsed()) / 1e6;
            }
            std::sort(clickMs.begin(), clickMs.end());
            clickP95 = clickMs.at(int(clickMs.size() * 95 / 100) - 1);
        }

        // The batch over every photo: until the flow has ended and the bar is idle again.
        phase("batch");
        browser.selectAllPhotos();
        QTest::qWait(100);
        timer.restart();
        pauses.start();
        waits.start();
        finished.clear();
        presentation.applyFlow.applySelection();
        while (finished.isEmpty() || presentation.applyFlow.isApplying())
            waitForEvents();
        batchSeconds = std::min(batchSeconds, double(timer.nsecsElapsed()) / 1e9);
        // The photos are read again behind the idle bar; the pause watch covers that too.
        while (browser.state().isLoading)
            waitForEvents();
        pauses.stop("applying and reading again");
        waits.stop("applying and reading again");
        longestWaitNs = std::max<qint64>(longestWaitNs, waits.longestNs);

        phase("removing");
        removeAll();
        // The summary's figure is the first round's, as a person who loads a shoot and removes it
        // sees it; the detail line adds the figure after every round.
        if (round == 0)
            rssRemoved = residentMegabytes();

        // The engine's round right after the screen's, so that both see the machine at the same
        // speed, which drifts over minutes.
        if (!screenOnly) {
            phase("the engine's benches");
            engineLoad = std::min(engineLoad,
                                  engineSeconds(QStringLiteral("metadata_load_bench"), count,
                                                QRegularExpression(QStringLiteral("loaded in ([0-9.]+) s"))));
            engineBatch = std::min(engineBatch,
                                   engineSeconds(QStringLiteral("batch_apply_bench"), count,
                                                 QRegularExpression(QStringLiteral("photos in ([0-9.]+) s"))));
        }
    }
    const double rssAfterRounds = residentMegabytes();
    const double anonRemoved = statusMegabytes("RssAnon");
    const auto heapRemoved = heapMegabytes();
    const double fileRemoved = statusMegabytes("RssFile");


    QTextStream(stdout) << QStringLiteral(
                               "screen: load %1 s, batch %2 s; engine: load %3 s, batch %4 s; "
                               "rss before the photos %5 MB (%6 MB before the window's first use); "
                               "heap and code before the photos %7 + %8 MB, after removing %9 + %10 MB; "
                               "allocated %11 MB (%12 MB free) before, %13 MB (%14 MB free) after; "
                               "an event handed to the window waited at most %15 ms; "
                               "rss after removing the photos of all %16 rounds %17 MB (the three figures "
                               "after removing are after the last round)\n")
                               .arg(loadSeconds, 0, 'f', 2)
                               .arg(batchSeconds, 0, 'f', 2)
                               .arg(engineLoad, 0, 'f', 2)
                               .arg(engineBatch, 0, 'f', 2)
                               .arg(rssBefore, 0, 'f', 0)
                               .arg(rssCold, 0, 'f', 0)
                               .arg(anonBefore, 0, 'f', 0)
                               .arg(fileBefore, 0, 'f', 0)
                               .arg(anonRemoved, 0, 'f', 0)
                               .arg(fileRemoved, 0, 'f', 0)
                               .arg(heapBefore.first, 0, 'f', 1)
                               .arg(heapBefore.second, 0, 'f', 1)
                               .arg(heapRemoved.first, 0, 'f', 1)
                               .arg(heapRemoved.second, 0, 'f', 1)
                               .arg(double(longestWaitNs) / 1e6, 0, 'f', 0)
                               .arg(rounds)
                               .arg(rssAfterRounds, 0, 'f', 0)
                        << QStringLiteral(
                               "main_screen_bench: %1 photos; load %2x; batch %3x; click p95 %4 ms; "
                               "longest pause %5 ms; rss %6 MB; rss after removing %7 MB\n")
                               .arg(count)
                               .arg(loadSeconds / engineLoad, 0, 'f', 2)
                               .arg(batchSeconds / engineBatch, 0, 'f', 2)
                               .arg(clickP95, 0, 'f', 0)
                               .arg(double(pauses.longestNs) / 1e6, 0, 'f', 0)
                               .arg(rssLoaded, 0, 'f', 0)
                               .arg(rssRemoved, 0, 'f', 0);
    return 0;
}
