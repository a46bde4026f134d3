/*
 * Runs the time shift and geotag services on real photo files through ExifTool, and reads the
 * files back to see what was written. Both services work in the same two steps: preview builds one
 * row per photo, and apply takes those rows together with the same request. The undo service then
 * reverts the batch, and the tests compare the tags with those read beforehand. The services share
 * one ExifTool service and the test platform's directories, which init creates afresh before each
 * test.
 */
#include "services/exiftool_service.h"
#include "services/geotag_service.h"
#include "services/time_shift_service.h"
#include "services/undo_last_batch_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QDir>
#include <QMap>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace testing_support;
using nlohmann::ordered_json;

namespace {

// Every tag ExifTool reads from the file, except the file system's own dates and size.
QMap<QString, QString> metadataOf(const QString& path)
{
    // -j gives JSON, -G1 puts the specific group before the tag name, and -a keeps tags that occur
    // more than once. With the groups in the keys, the same date in EXIF and in XMP makes two
    // entries.
    const ProcessResult read = runExifTool({"-j", "-G1", "-a", "-s", path});
    const ordered_json json = ordered_json::parse(read.standardOutput.toStdString());
    QMap<QString, QString> tags;
    // dump keeps the JSON form of a value, quotes included, so text and numbers stay distinct when
    // two maps are compared.
    for (const auto& [key, value] : json.at(0).items())
        tags[QString::fromStdString(key)] = QString::fromStdString(value.dump());
    for (const char* volatileKey : {"SourceFile", "System:FileSize", "System:FileModifyDate",
                                    "System:FileAccessDate", "System:FileInodeChangeDate"})
        tags.remove(volatileKey);
    return tags;
}

QString tagOf(const QString& path, const QString& tag)
{
    return runExifTool({"-s3", "-n", "-" + tag, path}).standardOutput.trimmed();
}

// A track of a walk: a point a minute from 10:00 to 10:10 UTC, then a hole until 11:00, then
// points to 11:05.
QString writeTrack(const QString& folder)
{
    QString points;
    // The minute counts from 10:00 and may pass 60: 65 gives hour 10 + 1 and minute 5, so 11:05.
    const auto point = [&points](int minute, double lat, double lon, double ele) {
        points += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>2024-06-01T%4:%5:00Z</time></trkpt>\n")
                      .arg(lat, 0, 'f', 6)
                      .arg(lon, 0, 'f', 6)
                      .arg(ele)
                      .arg(10 + minute / 60, 2, 10, QLatin1Char('0'))
                      .arg(minute % 60, 2, 10, QLatin1Char('0'));
    };
    // Values rise evenly, so expected positions can be worked out by hand: 10:04 is 48.04, 11.08,
    // 540 m and 10:05 is 48.05, 11.10, 550 m.
    for (int minute = 0; minute <= 10; ++minute)
        point(minute, 48.0 + minute * 0.01, 11.0 + minute * 0.02, 500 + minute * 10);
    // These points go into the same track segment as the first ones, so the 50-minute hole is not
    // marked by a segment break; it shows in the times alone.
    for (int minute = 60; minute <= 65; ++minute)
        point(minute, 49.0, 12.0, 800);
    const QString gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                        "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n" +
                        points + "</trkseg></trk></gpx>\n";
    const QString path = folder + "/walk.gpx";
    writeFile(path, gpx.toUtf8());
    return path;
}

} // namespace

class TimePlaceBatchesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    // Declared after the platform and before the services built on it. Members are destroyed in
    // reverse order, so the services go first at the end; keep this order when adding one.
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<TimeShiftService> shifts;
    std::unique_ptr<GeotagService> geotags;
    std::unique_ptr<UndoLastBatchService> undo;

    // Needs the platform, so it can be used from init onwards.
    QString folder() const { return test->root.path() + "/photos"; }

    // Writes a photo, then adds the given tags with ExifTool. -overwrite_original stops ExifTool
    // from leaving a backup copy beside the photo. A failure ends the whole run through qFatal,
    // since a test on a badly prepared photo would mean nothing.
    QString photo(const QString& name, const QStringList& tags)
    {
        const QString path = writePhoto(folder(), name);
        QStringList arguments{"-q", "-overwrite_original"};
        arguments << tags << path;
        const ProcessResult written = runExifTool(arguments);
        if (written.exitCode != 0)
            qFatal("exiftool could not prepare %s: %s", qPrintable(name), qPrintable(written.standardError));
        return path;
    }

private slots:
    // Qt Test calls this before each test function. The fresh platform is what lets a test expect
    // its own batch to be the sole entry in the history.
    void init()
    {
        test = std::make_unique<TestPlatform>();
        QDir().mkpath(folder());
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
        shifts = std::make_unique<TimeShiftService>(*exifTool, test->directories);
        geotags = std::make_unique<GeotagService>(*exifTool, test->directories);
        undo = std::make_unique<UndoLastBatchService>(*exifTool, test->directories);
    }

    // The two cameras share make and model and differ in serial number alone, so the photos can be
    // told apart by camera just through that number.
    void shiftsTwoCamerasByTheirReferencesAndUndoes()
    {
        const QStringList cameraA{"-Make=Canon", "-Model=EOS R5", "-SerialNumber=111"};
        const QStringList cameraB{"-Make=Canon", "-Model=EOS R5", "-SerialNumber=222"};
        // This photo carries its time in several places, with a fraction of a second and a zone in
        // XMP. The five minutes take it past midnight into 29 February, as 2024 is a leap year.
        const QString a1 = photo("a1.jpg", cameraA + QStringList{"-DateTimeOriginal=2024:02:28 23:58:20",
                                                                 "-CreateDate=2024:02:28 23:58:20",
                                                                 "-SubSecTimeOriginal=42",
                                                                 "-XMP-exif:DateTimeOriginal=2024:02:28 23:58:20.42+01:00"});
        const QString a2 = photo("a2.jpg", cameraA + QStringList{"-DateTimeOriginal=2024:02:28 10:00:00"});
        const QString b1 = photo("b1.jpg", cameraB + QStringList{"-DateTimeOriginal=2024:03:01 00:30:00",
                                                                 "-OffsetTimeOriginal=+01:00"});
        // Belongs to camera 222, which has a reference, but has no date to shift.
        const QString none = photo("none.jpg", cameraB);
        const QMap<QString, QString> before = metadataOf(a1);
        const QMap<QString, QString> beforeB = metadataOf(b1);

        TimeShiftRequest request;
        // Camera 111 runs 5 minutes slow, camera 222 one hour fast.
        request.references = {{a1, QDateTime(QDate(2024, 2, 29), QTime(0, 3, 20))},
                              {b1, QDateTime(QDate(2024, 2, 29), QTime(23, 30, 0))}};
        const QStringList paths{a1, a2, b1, none};
        // Each shift is the right time minus the camera's time. For a1 that is 00:03:20 less
        // 23:58:20 the day before, +5 minutes; for b1 it is 23:30 less 00:30 the next day, -1
        // hour. The photo a2 is no reference itself and takes the +5 minutes of its camera.
        const QList<PhotoShift> plan = awaitTask(shifts->preview(paths, request));
        QCOMPARE(plan.size(), 4);
        QCOMPARE(plan[0].takenNow, QString("2024:02:28 23:58:20"));
        QCOMPARE(plan[0].takenAfter, QString("2024:02:29 00:03:20"));
        QCOMPARE(plan[1].takenAfter, QString("2024:02:28 10:05:00"));
        QCOMPARE(plan[2].takenAfter, QString("2024:02:29 23:30:00"));
        // A photo that can't be shifted still has its row, marked with the reason, so the rows
        // stay in step with the paths.
        QCOMPARE(plan[3].skip, ShiftSkip::noDate);

        const TagChangeResult result = awaitTask(shifts->apply(plan, request));
        QVERIFY2(result.warnings.isEmpty(), qPrintable(errorMessages(result.warnings).join('\n')));
        QCOMPARE(result.changedCount, 3);
        QCOMPARE(tagOf(a1, "EXIF:DateTimeOriginal"), QString("2024:02:29 00:03:20"));
        QCOMPARE(tagOf(a1, "EXIF:CreateDate"), QString("2024:02:29 00:03:20"));
        // The clock part moves, while the fraction .42 and the zone +01:00 stay as they were.
        QCOMPARE(tagOf(a1, "XMP-exif:DateTimeOriginal"), QString("2024:02:29 00:03:20.42+01:00"));
        QCOMPARE(tagOf(a1, "SubSecTimeOriginal"), QString("42"));
        QCOMPARE(tagOf(a2, "EXIF:DateTimeOriginal"), QString("2024:02:28 10:05:00"));
        QCOMPARE(tagOf(b1, "EXIF:DateTimeOriginal"), QString("2024:02:29 23:30:00"));
        QCOMPARE(tagOf(b1, "OffsetTimeOriginal"), QString("+01:00"));

        // The shift is a batch of the history, undone like any other.
        const QList<HistoryEntry> history = undo->history();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].batch.log.templateName, TimeShiftService::batchLabel(request));
        // One operation for each of the three changed photos; the undated one leaves no trace in
        // the batch.
        QCOMPARE(history[0].batch.log.operations.size(), 3);
        const UndoResult undone = awaitTask(undo->undo());
        QVERIFY2(undone.warnings.isEmpty(), qPrintable(errorMessages(undone.warnings).join('\n')));
        QCOMPARE(undone.restoredCount, 3);
        // Compares the whole set of tags, so undo must also leave no extra tag behind, not just
        // put the dates back.
        QCOMPARE(metadataOf(a1), before);
        QCOMPARE(metadataOf(b1), beforeB);
        QCOMPARE(tagOf(a2, "EXIF:DateTimeOriginal"), QString("2024:02:28 10:00:00"));
    }

    void setsTheZoneAndUndoesIt()
    {
        const QString path = photo("z.jpg", {"-DateTimeOriginal=2024:06:01 10:00:00", "-CreateDate=2024:06:01 10:00:00"});
        const QMap<QString, QString> before = metadataOf(path);
        // A shift of zero with a zone leaves the clock times alone and writes just the offsets:
        // 120 minutes become +02:00.
        const TimeShiftRequest request{.amountSeconds = 0, .zoneMinutes = 120};
        const QList<PhotoShift> plan = awaitTask(shifts->preview({path}, request));
        const TagChangeResult result = awaitTask(shifts->apply(plan, request));
        QVERIFY2(result.warnings.isEmpty(), qPrintable(errorMessages(result.warnings).join('\n')));
        QCOMPARE(tagOf(path, "OffsetTimeOriginal"), QString("+02:00"));
        // This is the offset that goes with CreateDate, which EXIF itself calls DateTimeDigitized.
        QCOMPARE(tagOf(path, "OffsetTimeDigitized"), QString("+02:00"));
        QCOMPARE(tagOf(path, "EXIF:DateTimeOriginal"), QString("2024:06:01 10:00:00"));
        awaitTask(undo->undo());
        // The photo had no offset tags at first, so undo has to remove them rather than restore a
        // value.
        QCOMPARE(metadataOf(path), before);
    }

    void geotagsFromATrackAndUndoes()
    {
        const QString track = writeTrack(test->root.path());
        // Times in the camera's zone +02:00 (the photo says so, or the request does).
        const QString onPoint = photo("on.jpg", {"-DateTimeOriginal=2024:06:01 12:02:00", "-OffsetTimeOriginal=+02:00"});
        const QString between = photo("between.jpg", {"-DateTimeOriginal=2024:06:01 12:04:30",
                                                      "-OffsetTimeOriginal=+02:00",
                                                      "-XMP-dc:Title=Keeps its XMP"});
        // 12:35 at +02:00 is 10:35 UTC, 25 minutes from the points on either side and so far
        // beyond the 300 seconds allowed.
        const QString inHole = photo("hole.jpg", {"-DateTimeOriginal=2024:06:01 12:35:00", "-OffsetTimeOriginal=+02:00"});
        // 09:30 UTC, half an hour before the first point; the next photo, at 12:00 UTC, is 55
        // minutes after the last.
        const QString early = photo("early.jpg", {"-DateTimeOriginal=2024:06:01 11:30:00", "-OffsetTimeOriginal=+02:00"});
        const QString late = photo("late.jpg", {"-DateTimeOriginal=2024:06:01 14:00:00", "-OffsetTimeOriginal=+02:00"});
        const QString undated = photo("undated.jpg", {"-Make=Canon"});
        const QMap<QString, QString> beforeBetween = metadataOf(between);

        // With the zone left empty, the offset stored in the photo is used to turn its time into
        // UTC.
        const GeotagRequest request{.trackFiles = {track}, .zoneMinutes = {}, .maxGapSeconds = 300};
        const QStringList paths{onPoint, between, inHole, early, late, undated};
        const QList<PhotoGeotag> preview = awaitTask(geotags->preview(paths, request));
        QCOMPARE(preview.size(), 6);
        QVERIFY(preview[0].position);
        QCOMPARE(preview[0].geotime, QString("2024:06:01 12:02:00+02:00"));
        // 12:02 at +02:00 is 10:02 UTC, exactly on the point of minute 2: 48.0 + 2 × 0.01, 11.0 +
        // 2 × 0.02 and 500 + 2 × 10 m.
        QCOMPARE(preview[0].position->latitude, 48.02);
        QCOMPARE(preview[0].position->longitude, 11.04);
        QCOMPARE(preview[0].position->altitude, std::optional<double>(520));
        // Half way between the points of 10:04 and 10:05 UTC, as ExifTool interpolates.
        QVERIFY(preview[1].position);
        // Between 48.04 and 48.05, 11.08 and 11.10, 540 m and 550 m. QCOMPARE allows two plain
        // doubles a tiny rounding difference.
        QCOMPARE(preview[1].position->latitude, 48.045);
        QCOMPARE(preview[1].position->longitude, 11.09);
        QCOMPARE(preview[1].position->altitude, std::optional<double>(545));
        QCOMPARE(preview[2].miss, GeotagMiss::beyondGap);
        QCOMPARE(preview[3].miss, GeotagMiss::beforeTrack);
        QCOMPARE(preview[4].miss, GeotagMiss::afterTrack);
        QCOMPARE(preview[5].miss, GeotagMiss::noDate);
        for (const PhotoGeotag& row : preview.mid(2))
            QVERIFY(!row.position);
        // The dry run touched no photo.
        QCOMPARE(metadataOf(between), beforeBetween);

        const TagChangeResult result = awaitTask(geotags->apply(preview, request));
        QVERIFY2(result.warnings.isEmpty(), qPrintable(errorMessages(result.warnings).join('\n')));
        // Rows without a position are passed to apply too, but they are not counted as changes and
        // bring no warning.
        QCOMPARE(result.changedCount, 2);
        QCOMPARE(tagOf(between, "GPS:GPSLatitude").toDouble(), 48.045);
        QCOMPARE(tagOf(between, "GPS:GPSLongitude").toDouble(), 11.09);
        // EXIF stores the latitude without a sign; the hemisphere is in this separate tag.
        QCOMPARE(tagOf(between, "GPS:GPSLatitudeRef"), QString("N"));
        QCOMPARE(tagOf(between, "GPS:GPSAltitude").toDouble(), 545.0);
        QCOMPARE(tagOf(onPoint, "GPS:GPSLatitude").toDouble(), 48.02);
        QVERIFY(tagOf(inHole, "GPS:GPSLatitude").isEmpty());
        QVERIFY(tagOf(early, "GPS:GPSLatitude").isEmpty());

        const UndoResult undone = awaitTask(undo->undo());
        QVERIFY2(undone.warnings.isEmpty(), qPrintable(errorMessages(undone.warnings).join('\n')));
        QCOMPARE(undone.restoredCount, 2);
        QCOMPARE(metadataOf(between), beforeBetween);
        QVERIFY(tagOf(onPoint, "GPS:GPSLatitude").isEmpty());
    }

    void aZoneGivenOverridesThePhotos()
    {
        const QString track = writeTrack(test->root.path());
        // The camera says +02:00, but the user knows it was set to UTC.
        const QString path = photo("utc.jpg", {"-DateTimeOriginal=2024:06:01 10:03:00", "-OffsetTimeOriginal=+02:00"});
        // Zero is a zone of its own, UTC, and differs from an empty one. With the photo's +02:00
        // the time would be 08:03 UTC, before the track starts, and there would be no position; as
        // UTC it falls on minute 3, at 48.03.
        const GeotagRequest request{.trackFiles = {track}, .zoneMinutes = 0, .maxGapSeconds = 300};
        const QList<PhotoGeotag> preview = awaitTask(geotags->preview({path}, request));
        QCOMPARE(preview[0].geotime, QString("2024:06:01 10:03:00+00:00"));
        QVERIFY(preview[0].position);
        QCOMPARE(preview[0].position->latitude, 48.03);
    }

    void aMissingTrackIsRefused()
    {
        const QString path = photo("p.jpg", {"-DateTimeOriginal=2024:06:01 10:03:00"});
        const GeotagRequest request{.trackFiles = {test->root.path() + "/nowhere.gpx"}};
        // The error is raised inside the task and has to come out of awaitTask for the macro to
        // see it.
        QVERIFY_THROWS_EXCEPTION(StateError, awaitTask(geotags->preview({path}, request)));
    }
};

QUILLMAR_TEST(TimePlaceBatchesTest);
#include "time_place_batches_test.moc"
