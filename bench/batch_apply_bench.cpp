// Measures the batch: writes a template of the five common text fields into N generated photos
// (N from the command line, default 50) with the real ExifTool, renames them, and prints one line
// with the photos per second and the number of ExifTool processes started. Then, in the same run,
// one ExifTool call writes the same tags into N fresh photos: the floor the batch is compared with.
// A shared machine's speed drifts by a factor of two within a minute, so the batches and the floor
// take turns over a few rounds, each on fresh photos, and the best time of each is compared.

#include "bench_support.h"
#include "platform/platform.h"
#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "utils/error_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>

#include <unistd.h>

namespace {

// Counts every program the service starts.
class CountingProcessRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                   QString workingDirectory) override
    {
        ++started;
        co_return co_await real_.run(std::move(program), std::move(arguments), std::move(workingDirectory));
    }
    QCoro::Task<std::unique_ptr<RunningProcess>> start(QString program, QStringList arguments,
                                                        QString workingDirectory) override
    {
        ++started;
        co_return co_await real_.start(std::move(program), std::move(arguments), std::move(workingDirectory));
    }
    int started = 0;

private:
    QProcessRunner real_;
};

QList<PhotoItem> generatePhotos(const QString& folder, int count)
{
    QList<PhotoItem> photos;
    for (const QString& path : bench::generateJpegs(folder, count))
        photos << PhotoItem{.path = path, .fileName = QFileInfo(path).fileName()};
    return photos;
}

// The photos with their metadata read, as the window hands them to a batch once it has shown
// them and the command line once it has read them: names and values computed from a photo's
// metadata need no read of their own then.
QList<PhotoItem> readAsTheWindowDoes(ExifToolService& exifTool, QList<PhotoItem> photos)
{
    QStringList paths;
    for (const PhotoItem& photo : photos)
        paths << photo.path;
    const QList<MetadataReadOutcome> read = QCoro::waitFor(exifTool.readMetadataOfEach(paths));
    for (qsizetype index = 0; index < photos.size(); ++index)
        photos[index].fullMetadata = read[index].metadata;
    return photos;
}

// Runs the task to its end in a nested event loop; returns its result or rethrows its failure.
BatchApplyResult finish(QCoro::Task<BatchApplyResult> task)
{
    std::optional<BatchApplyResult> result;
    std::exception_ptr failure;
    auto capture = [&](QCoro::Task<BatchApplyResult> running) -> QCoro::Task<> {
        try {
            result = co_await std::move(running);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(capture(std::move(task)));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

// One ExifTool call writing every tag of the fields into all photos, as the floor of the batch.
double floorSeconds(const QString& exifTool, const TextMap& fields, const QList<PhotoItem>& photos)
{
    const MetadataTagMapper mapper;
    QStringList arguments{QStringLiteral("-overwrite_original_in_place")};
    for (const auto& [key, value] : fields) {
        const bool isList = key.endsWith(QStringLiteral("Keywords"));
        const QStringList items = isList ? value.split(QStringLiteral(", ")) : QStringList{value};
        for (const QString& tag : mapper.tagsForField(key)) {
            for (const QString& item : items)
                arguments << QLatin1Char('-') + tag + QLatin1Char('=') + item;
        }
    }
    for (const PhotoItem& photo : photos)
        arguments << photo.path;
    return bench::timedExifToolCall(exifTool, arguments).seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    // "--rounds K": the best of K rounds instead of three.
    const int rounds = bench::takeRoundsOption(arguments);
    const int count = arguments.isEmpty() ? 50 : std::max(1, arguments[0].toInt());

    QTemporaryDir root;

    auto processes = std::make_shared<CountingProcessRunner>();
    Platform platform;
    platform.directories = std::make_shared<bench::FolderDirectories>(root.path());
    platform.resources = std::make_shared<bench::EmptyResources>();
    platform.processes = processes;

    TextMap fields;
    fields["XMP.Title"] = QStringLiteral("Harbour at dusk");
    fields["XMP.Description"] = QStringLiteral("Fishing boats coming home after a long day");
    fields["XMP.Keywords"] = QStringLiteral("harbour, boats, dusk, sea");
    fields["XMP.Copyright"] = QStringLiteral("(c) 2026 Jane Doe");
    fields["XMP.Creator"] = QStringLiteral("Jane Doe");
    const MetadataTemplate metadataTemplate{.id = "bench", .name = "Bench", .fields = fields};
    const RenameConvention convention{
        .id = "bench", .name = "Bench", .pattern = QStringLiteral("{year}-{month}-{day}_{sequence:3}")};

    // The same five fields with values computed per photo: what the tokens cost on top.
    TextMap computedFields = fields;
    computedFields["XMP.Title"] = QStringLiteral("{filename>upper} at dusk");
    computedFields["XMP.Description"] = QStringLiteral("Boats on {taken:%d %B %Y}, photo {sequence:3:day:taken}");
    computedFields["XMP.Copyright"] = QStringLiteral("(c) {taken:year} {metadata:Creator|\"Jane Doe\"}");
    const MetadataTemplate computedTemplate{.id = "computed", .name = "Computed", .fields = computedFields};

    // The window's view of the batch: a timer that should fire every 5 ms on the same event loop;
    // the longest gap between two of its ticks is the longest time the window could not respond.
    // Only the batches are watched, not the making of their photos.
    QElapsedTimer sinceTick;
    qint64 longestPauseMs = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestPauseMs = std::max(longestPauseMs, sinceTick.restart());
    });
    // Fresh photos for every measurement: a batch renames and writes them. They are on the disk
    // before the clock starts, as a card's photos are: else the batch's journal, whose every flush
    // takes the file system's pending writes with it, would write them out on the batch's time.
    int generated = 0;
    const auto freshPhotos = [&] {
        const QString folder = root.path() + QStringLiteral("/set%1").arg(++generated);
        QDir().mkpath(folder);
        const QList<PhotoItem> made = generatePhotos(folder, count);
        ::sync();
        return made;
    };

    BatchApplyResult result;
    struct Measured {
        double bestSeconds = std::numeric_limits<double>::max();
        int processesStarted = 0; // in the first round, where the sessions start
        BatchApplyResult run;
    };
    Measured fixedBatch;
    Measured computedBatch;
    double floor = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        // A new engine each round: every round starts its ExifTool sessions, as the floor starts
        // its ExifTool. Both batches get their photos read, as the window and the command line
        // hand them over (the names need the dates taken); the reading is not on the batch's time.
        ExifToolService exifTool(MetadataTagMapper(), platform);
        BatchApplyService service(exifTool, platform.directories);
        for (const MetadataTemplate& chosen : {metadataTemplate, computedTemplate}) {
            const bool computed = chosen.id == QStringLiteral("computed");
            Measured& measured = computed ? computedBatch : fixedBatch;
            const QList<PhotoItem> batchPhotos = readAsTheWindowDoes(exifTool, freshPhotos());
            const int startedBefore = processes->started;
            sinceTick.start();
            ticker.start();
            QElapsedTimer timer;
            timer.start();
            const BatchApplyResult run = finish(service.apply(
                batchPhotos, chosen, convention, MetadataMergeStrategy::mergeOverwrite, nullptr));
            const double elapsed = double(timer.nsecsElapsed()) / 1e9;
            ticker.stop();
            if (round == 0)
                measured.processesStarted = processes->started - startedBefore;
            measured.bestSeconds = std::min(measured.bestSeconds, elapsed);
            measured.run = run;
            result.warnings << run.warnings;
        }
        const QList<PhotoItem> floorPhotos = freshPhotos();
        floor = std::min(floor, floorSeconds(QCoro::waitFor(exifTool.ensureBinaryReady()), fields, floorPhotos));
    }

    for (const bool computed : {false, true}) {
        const Measured& measured = computed ? computedBatch : fixedBatch;
        QTextStream(stdout) << QStringLiteral(
                                   "batch_apply_bench (%9 values): %1 photos in %2 s = %3 photos/s; %4 ExifTool "
                                   "processes started (%5 per photo); %6 renamed, %7 written, %8 warnings\n")
                                   .arg(count)
                                   .arg(measured.bestSeconds, 0, 'f', 1)
                                   .arg(count / measured.bestSeconds, 0, 'f', 2)
                                   .arg(measured.processesStarted)
                                   .arg(double(measured.processesStarted) / count, 0, 'f', 1)
                                   .arg(measured.run.renamedCount)
                                   .arg(measured.run.metadataWrittenCount)
                                   .arg(measured.run.warnings.size())
                                   .arg(computed ? QStringLiteral("computed") : QStringLiteral("fixed"));
    }
    QTextStream(stdout) << QStringLiteral("longest event-loop pause during the batches: %1 ms, journal included "
                                          "(goal: none over 50 ms)\n")
                               .arg(longestPauseMs);
    const double seconds = std::max(fixedBatch.bestSeconds, computedBatch.bestSeconds);
    QTextStream(stdout) << QStringLiteral("one exiftool call writing the same tags into the same %1 photos: "
                                          "%2 s; slower batch / floor = %3x (goal: at most 1.5x; best of %4 "
                                          "rounds each)\n")
                               .arg(count)
                               .arg(floor, 0, 'f', 2)
                               .arg(seconds / floor, 0, 'f', 2)
                               .arg(rounds);
    for (const QString& warning : errorMessages(result.warnings))
        QTextStream(stderr) << warning << '\n';
    return result.warnings.isEmpty() ? 0 : 1;
}
