/*
 * Checks how a time shift is planned for a batch of photos, using tag maps built in memory instead
 * of real files. A shift comes from a typed amount, from reference photos whose true time is
 * known, or from a time zone; parseShiftAmount and parseZone read the typed forms, and
 * planTimeShift turns the request into one PhotoShift per photo. Paths and tag maps are parallel
 * lists, so an index means the same photo in both and in the plan. The tests look at the planned
 * values or at the reason a photo is skipped.
 */
#include "services/time_shift_plan.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QTest>

namespace {

// Wraps one text as a present, single-valued tag, the form in which the tests hand dates, names
// and offsets to the planner.
PreviousTagValue value(const QString& text)
{
    return PreviousTagValue{.present = true, .isList = false, .items = {text}};
}

// Builds the tags of a photo whose two EXIF dates agree, so a test can see that both move
// together. An empty serial leaves the tag out altogether, which stands for a camera that records
// none.
PreviousTags camera(const QString& make, const QString& model, const QString& serial, const QString& taken)
{
    PreviousTags tags;
    tags["Make"] = value(make);
    tags["Model"] = value(model);
    if (!serial.isEmpty())
        tags["SerialNumber"] = value(serial);
    tags["EXIF:DateTimeOriginal"] = value(taken);
    tags["EXIF:CreateDate"] = value(taken);
    return tags;
}

// Returns the planned new value of a tag, taking the first match. The plan lists just the tags it
// changes, so absence is turned into a marker that cannot be mistaken for a date and can stand in
// a table row.
QString afterOf(const QList<ShiftedTag>& changes, const QString& tag)
{
    for (const ShiftedTag& change : changes) {
        if (change.tag == tag)
            return change.after;
    }
    return QStringLiteral("<unchanged>");
}

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table for the slot of the same
// name, which then runs once per row. Because Q_OBJECT stands in a .cpp file, the .moc include at
// the end is needed for the build.
class TimeShiftPlanTest : public QObject {
    Q_OBJECT

private slots:
    void shiftsEveryDateOfThePhoto_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("after");

        const QString original = "EXIF:DateTimeOriginal";
        // Adding 60 seconds to 23:59:30 carries through day, month and year at once.
        QTest::newRow("across midnight") << original << "2023:12:31 23:59:30" << "+0:01:00" << "2024:01:01 00:00:30";
        // 2024 is a leap year, so 20 seconds before 00:00:10 on 1 March is still 29 February.
        QTest::newRow("back across midnight") << original << "2024:03:01 00:00:10" << "-0:00:20" << "2024:02:29 23:59:50";
        QTest::newRow("into a leap day") << original << "2024:02:28 23:30:00" << "+1:00" << "2024:02:29 00:30:00";
        QTest::newRow("past a leap day") << original << "2024:02:29 12:00:00" << "+1 00:00:00" << "2024:03:01 12:00:00";
        QTest::newRow("no leap day in 2023") << original << "2023:02:28 12:00:00" << "+1d" << "2023:03:01 12:00:00";
        QTest::newRow("month end of a 30-day month") << original << "2024:04:30 22:00:00" << "+3h" << "2024:05:01 01:00:00";
        // The leading minus covers the whole amount: two days back is 30 May 10:00:00, and 3:04:05
        // less gives 06:55:55.
        QTest::newRow("days hours minutes seconds") << original << "2024:06:01 10:00:00" << "-2d3h4m5s"
                                                    << "2024:05:30 06:55:55";
        // XMP keeps the fraction and the zone after the seconds: both stay as they are.
        QTest::newRow("sub-seconds and zone kept") << "XMP-exif:DateTimeOriginal" << "2024:06:01 10:00:00.25+02:00"
                                                   << "+0:05:00" << "2024:06:01 10:05:00.25+02:00";
        // The missing seconds count as zero, and the result is written with them because a shift
        // of 30 seconds could not be shown otherwise.
        QTest::newRow("XMP without seconds gains them") << "XMP-xmp:CreateDate" << "2024:06:01 10:00" << "+0:00:30"
                                                       << "2024:06:01 10:00:30";
        // Two fields mean hours and minutes, so "+0:05" is five minutes and not five seconds.
        QTest::newRow("QuickTime moves too") << "QuickTime:CreateDate" << "2024:06:01 08:00:00" << "+0:05"
                                             << "2024:06:01 08:05:00";
        // A date without a clock has nothing to move.
        QTest::newRow("date only left alone") << "XMP-photoshop:DateCreated" << "2024:06:01" << "+1d"
                                              << "<unchanged>";
        // An all-zero date is a placeholder, not a moment, so no shifted value may be planned for
        // it.
        QTest::newRow("empty date left alone") << original << "0000:00:00 00:00:00" << "+1h" << "<unchanged>";
    }
    void shiftsEveryDateOfThePhoto()
    {
        QFETCH(QString, tag);
        QFETCH(QString, now);
        QFETCH(QString, amount);
        QFETCH(QString, after);
        const auto seconds = parseShiftAmount(amount);
        // Must come before the dereference below: on failure the macro leaves the slot, so an
        // empty optional is never read.
        QVERIFY2(seconds, qPrintable(amount));
        PreviousTags tags;
        tags[tag] = value(now);
        const QList<PhotoShift> plan =
            planTimeShift({"/p/a.jpg"}, {tags}, TimeShiftRequest{.amountSeconds = *seconds});
        // A photo gets its entry even when nothing changes, as in the two "<unchanged>" rows; the
        // check also guards plan[0].
        QCOMPARE(plan.size(), 1);
        QCOMPARE(afterOf(plan[0].changes, tag), after);
    }

    void readsAndWritesShiftAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds"); // -1 for "not an amount"
        QTest::newRow("hours and minutes") << "+1:30" << qint64(5400);
        QTest::newRow("negative seconds") << "-0:00:20" << qint64(-20);
        // The number before the space counts days: 2 * 86400 + 3 * 3600 = 183600.
        QTest::newRow("days first") << "+2 03:00:00" << qint64(2 * 86400 + 3 * 3600);
        // Without a sign the amount is positive, here 93784 seconds.
        QTest::newRow("units") << "1d2h3m4s" << qint64(86400 + 7200 + 180 + 4);
        QTest::newRow("minutes only") << "-15m" << qint64(-900);
        // Minutes above 59 are refused after an hour field, not carried over into 2:15.
        QTest::newRow("minutes beyond 59") << "+1:75" << qint64(-1);
        QTest::newRow("words") << "soon" << qint64(-1);
        QTest::newRow("sign alone") << "+" << qint64(-1);
        QTest::newRow("an option") << "--help" << qint64(-1);
    }
    void readsAndWritesShiftAmounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        const auto parsed = parseShiftAmount(text);
        // As -1 marks a refusal, this table cannot hold a real shift of minus one second.
        if (seconds == -1) {
            QVERIFY2(!parsed, qPrintable(text));
            return;
        }
        QVERIFY2(parsed, qPrintable(text));
        QCOMPARE(*parsed, seconds);
        // The round trip compares seconds, not text, since one amount has several spellings:
        // "-15m" and "-0:15" both mean -900.
        QCOMPARE(parseShiftAmount(shiftAmountText(seconds)), std::optional<qint64>(seconds));
    }

    // A reference gives the true time of one photo; the difference from its recorded time becomes
    // the offset for the photos with the same make, model and serial.
    void referencePhotoShiftsItsCameraOnly()
    {
        // Two bodies of one model tell apart by serial; the third photo is another camera.
        const QStringList paths{"/p/a1.jpg", "/p/a2.jpg", "/p/b1.jpg", "/p/b2.jpg", "/p/c1.jpg"};
        const QList<PreviousTags> tags{camera("Canon", "EOS R5", "111", "2024:06:01 13:58:20"),
                                       camera("Canon", "EOS R5", "111", "2024:06:01 23:59:00"),
                                       camera("Canon", "EOS R5", "222", "2024:06:01 14:10:00"),
                                       camera("Canon", "EOS R5", "222", "2024:06:01 15:00:00"),
                                       camera("Nikon", "Z 6", "", "2024:06:01 14:00:00")};
        TimeShiftRequest request;
        // Camera 111 runs 5 minutes slow; camera 222 one hour fast.
        request.references = {{"/p/a1.jpg", QDateTime(QDate(2024, 6, 1), QTime(14, 3, 20))},
                              {"/p/b2.jpg", QDateTime(QDate(2024, 6, 1), QTime(14, 0, 0))}};
        const QList<PhotoShift> plan = planTimeShift(paths, tags, request);
        // Five photos give five entries, skipped ones included, which the indexes below rely on.
        QCOMPARE(plan.size(), 5);
        // 14:03:20 less the recorded 13:58:20 is 300 seconds.
        QCOMPARE(plan[0].offsetSeconds, 300);
        QCOMPARE(plan[0].takenAfter, QString("2024:06:01 14:03:20"));
        // This photo has no reference of its own but shares serial 111, so 23:59:00 plus five
        // minutes lands on the next day.
        QCOMPARE(plan[1].takenAfter, QString("2024:06:02 00:04:00"));
        QCOMPARE(afterOf(plan[1].changes, "EXIF:CreateDate"), QString("2024:06:02 00:04:00"));
        // The offset comes from b2, which stands later in the list: 14:00:00 less 15:00:00 is
        // -3600. The order of the photos must not matter.
        QCOMPARE(plan[2].offsetSeconds, -3600);
        QCOMPARE(plan[2].takenAfter, QString("2024:06:01 13:10:00"));
        QCOMPARE(plan[3].takenAfter, QString("2024:06:01 14:00:00"));
        // No reference covers this camera, so its photo stays in the plan with a reason and
        // without changes, instead of borrowing another camera's offset.
        QCOMPARE(plan[4].skip, ShiftSkip::noReference);
        QVERIFY(plan[4].changes.isEmpty());
        QCOMPARE(plan[4].camera, QString("Nikon · Z 6"));
    }

    void referenceErrorsAreRefused()
    {
        const QStringList paths{"/p/a1.jpg", "/p/a2.jpg"};
        const QList<PreviousTags> tags{camera("Canon", "EOS R5", "111", "2024:06:01 14:00:00"),
                                       camera("Canon", "EOS R5", "111", "2024:06:01 15:00:00")};
        const QDateTime two(QDate(2024, 6, 1), QTime(14, 0, 0));
        TimeShiftRequest disagreeing;
        // One camera cannot have two offsets: a1 asks for 0 seconds and a2 for -3600, so the whole
        // plan is refused.
        disagreeing.references = {{"/p/a1.jpg", two}, {"/p/a2.jpg", two}};
        QVERIFY_THROWS_EXCEPTION(StateError, planTimeShift(paths, tags, disagreeing));
        TimeShiftRequest elsewhere;
        // A reference must name a photo of the batch, as its recorded time is needed to work out
        // the offset.
        elsewhere.references = {{"/p/other.jpg", two}};
        QVERIFY_THROWS_EXCEPTION(StateError, planTimeShift(paths, tags, elsewhere));
    }

    void zonesAreSetOrConverted()
    {
        PreviousTags tags = camera("Canon", "EOS R5", "1", "2024:06:01 10:00:00");
        tags["EXIF:OffsetTimeOriginal"] = value("+01:00");
        tags["XMP-exif:DateTimeOriginal"] = value("2024:06:01 10:00:00.5+01:00");
        // The same moment as the other dates: 10:00 at +01:00 is 09:00 in UTC.
        tags["QuickTime:CreateDate"] = value("2024:06:01 09:00:00");

        // Setting the zone labels the same clock readings.
        const QList<PhotoShift> set =
            planTimeShift({"/p/a.jpg"}, {tags}, TimeShiftRequest{.amountSeconds = 0, .zoneMinutes = 180});
        QCOMPARE(afterOf(set[0].changes, "EXIF:DateTimeOriginal"), QString("<unchanged>"));
        QCOMPARE(afterOf(set[0].changes, "EXIF:OffsetTimeOriginal"), QString("+03:00"));
        // The photo had no such tag; setting a zone adds it, so that both EXIF dates carry one.
        QCOMPARE(afterOf(set[0].changes, "EXIF:OffsetTimeDigitized"), QString("+03:00"));
        // XMP holds the zone inside the date itself, so the value changes although its clock and
        // fraction do not.
        QCOMPARE(afterOf(set[0].changes, "XMP-exif:DateTimeOriginal"), QString("2024:06:01 10:00:00.5+03:00"));

        // Converting moves the clock by the zones' difference; the moment (QuickTime's UTC) stays.
        const QList<PhotoShift> converted = planTimeShift(
            {"/p/a.jpg"}, {tags}, TimeShiftRequest{.amountSeconds = 0, .zoneMinutes = 180, .convertToZone = true});
        // From +01:00 to +03:00 is 180 - 60 = 120 minutes, so 10:00 becomes 12:00.
        QCOMPARE(afterOf(converted[0].changes, "EXIF:DateTimeOriginal"), QString("2024:06:01 12:00:00"));
        QCOMPARE(afterOf(converted[0].changes, "XMP-exif:DateTimeOriginal"), QString("2024:06:01 12:00:00.5+03:00"));
        QCOMPARE(afterOf(converted[0].changes, "QuickTime:CreateDate"), QString("<unchanged>"));
        QCOMPARE(converted[0].takenAfter, QString("2024:06:01 12:00:00"));

        // A photo that says no zone cannot be converted: its clock stays and the preview says so.
        const PreviousTags noZone = camera("Canon", "EOS R5", "1", "2024:06:01 10:00:00");
        const QList<PhotoShift> unknown = planTimeShift(
            {"/p/a.jpg"}, {noZone}, TimeShiftRequest{.amountSeconds = 0, .zoneMinutes = -300, .convertToZone = true});
        QVERIFY(unknown[0].zoneUnknown);
        QCOMPARE(afterOf(unknown[0].changes, "EXIF:DateTimeOriginal"), QString("<unchanged>"));
        // The requested zone is still written, -300 minutes as "-05:00", even though the clock
        // could not be converted.
        QCOMPARE(afterOf(unknown[0].changes, "EXIF:OffsetTimeOriginal"), QString("-05:00"));
    }

    void photosWithoutDatesAreNamed()
    {
        PreviousTags none;
        none["Make"] = value("Canon");
        const QList<PhotoShift> plan =
            planTimeShift({"/p/a.jpg"}, {none}, TimeShiftRequest{.amountSeconds = 60});
        QCOMPARE(plan[0].skip, ShiftSkip::noDate);
        // This photo has dates, but a zero amount with no zone or reference leaves nothing to do;
        // the reason must differ from noDate.
        const QList<PhotoShift> zero = planTimeShift(
            {"/p/b.jpg"}, {camera("A", "B", "", "2024:01:01 00:00:00")}, TimeShiftRequest{.amountSeconds = 0});
        QCOMPARE(zero[0].skip, ShiftSkip::unchanged);
    }

    void zonesParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plus") << "+02:00" << 120 << true;
        // The sign covers the minutes too: -(5 * 60 + 30) = -330. The colon may be left out.
        QTest::newRow("minus half hour") << "-0530" << -330 << true;
        QTest::newRow("utc") << "Z" << 0 << true;
        QTest::newRow("short") << "+2" << 120 << true;
        QTest::newRow("too far") << "+15:00" << 0 << false;
        // A plain "02:00" could be a clock time, so a sign is required; "Z" is the one form here
        // without it.
        QTest::newRow("no sign") << "02:00" << 0 << false;
    }
    void zonesParse()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QFETCH(bool, valid);
        const auto zone = parseZone(text);
        // Validity is compared first, because the 0 in the refused rows is a filler, while for "Z"
        // it is a real result.
        QCOMPARE(zone.has_value(), valid);
        if (valid)
            QCOMPARE(*zone, minutes);
    }
};

QUILLMAR_TEST(TimeShiftPlanTest);
#include "time_shift_plan_test.moc"
