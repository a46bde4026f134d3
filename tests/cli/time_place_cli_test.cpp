// `shift` and `geotag` through the real program.
#include "program_run.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace testing_support;

namespace {

// The flags make ExifTool print the bare value (-s3) without turning it into readable text (-n),
// so a latitude arrives as a plain decimal. A tag the photo lacks gives an empty string, which the
// tests use to show that nothing was written.
QString tagOf(const QString& path, const QString& tag)
{
    return runExifTool({"-s3", "-n", "-" + tag, path}).standardOutput.trimmed();
}

// Tags are written in place with -overwrite_original, so no backup copies appear in the photo
// folder. A failed preparation aborts the run, because checks on a half-prepared photo would
// mislead.
QString photoWith(const QString& folder, const QString& name, const QStringList& tags)
{
    const QString path = writePhoto(folder, name);
    QStringList arguments{"-q", "-overwrite_original"};
    arguments << tags << path;
    if (runExifTool(arguments).exitCode != 0)
        qFatal("exiftool could not prepare %s", qPrintable(name));
    return path;
}

// Points a minute apart from 10:00 to 10:10 UTC.
QString writeTrack(const QString& path)
{
    QString points;
    for (int minute = 0; minute <= 10; ++minute) {
        // Each value grows evenly with the minute, so positions between points are easy to work
        // out: minute 4 is 48.04, 11.08, 540 m and minute 5 is 48.05, 11.10, 550 m. The minute is
        // padded to two digits to keep the time valid.
        points += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>2024-06-01T10:%4:00Z</time></trkpt>\n")
                      .arg(48.0 + minute * 0.01, 0, 'f', 6)
                      .arg(11.0 + minute * 0.02, 0, 'f', 6)
                      .arg(500 + minute * 10)
                      .arg(minute, 2, 10, QLatin1Char('0'));
    }
    writeFile(path, ("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n" +
                     points + "</trkseg></trk></gpx>\n")
                        .toUtf8());
    return path;
}

} // namespace

// Every test makes its own ProgramSandbox, so one test's undo log and photos cannot reach another.
class TimePlaceCliTest : public QObject {
    Q_OBJECT

private slots:
    void shiftPreviewsAppliesAndUndoes()
    {
        ProgramSandbox sandbox;
        QDir().mkpath(sandbox.photos());
        const QString a = photoWith(sandbox.photos(), "a.jpg",
                                    {"-Make=Canon", "-Model=R5", "-DateTimeOriginal=2024:02:28 23:58:20"});
        const QString b = photoWith(sandbox.photos(), "b.jpg",
                                    {"-Make=Nikon", "-Model=Z6", "-DateTimeOriginal=2024:02:28 12:00:00"});

        // Five minutes on the first photo cross midnight, and 2024 is a leap year, so the date
        // must become 29 February and not 1 March.
        const ProgramResult dry = sandbox.run({"shift", "--by", "+0:05:00", "--dry-run", a, b});
        QCOMPARE(dry.exitCode, 0);
        QCOMPARE(dry.standardOutput, QString("a.jpg: 2024:02:28 23:58:20 -> 2024:02:29 00:03:20\n"
                                             "b.jpg: 2024:02:28 12:00:00 -> 2024:02:28 12:05:00\n"));
        QCOMPARE(tagOf(a, "DateTimeOriginal"), QString("2024:02:28 23:58:20"));

        // By reference: only the Canon's clock moves.
        const ProgramResult shifted =
            sandbox.run({"shift", "--reference", a + "=2024-02-29 00:00:20", a, b});
        // The reference puts 00:00:20 where the photo shows 23:58:20, an offset of two minutes.
        // The Nikon has no reference photo, which is reported but still ends with exit code 0.
        QVERIFY2(shifted.exitCode == 0, qPrintable(shifted.standardError));
        QVERIFY(shifted.standardOutput.contains("b.jpg: no reference photo for its camera"));
        QCOMPARE(tagOf(a, "DateTimeOriginal"), QString("2024:02:29 00:00:20"));
        QCOMPARE(tagOf(b, "DateTimeOriginal"), QString("2024:02:28 12:00:00"));

        const ProgramResult history = sandbox.run({"history"});
        QVERIFY2(history.standardOutput.contains(QRegularExpression("  Time shift by reference photos\n")),
                 qPrintable(history.standardOutput));
        // Undo names no run or photo: it takes back the shift made just before, the only one that
        // wrote anything.
        const ProgramResult undone = sandbox.run({"undo"});
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.standardError));
        QCOMPARE(tagOf(a, "DateTimeOriginal"), QString("2024:02:28 23:58:20"));
    }

    void geotagPreviewsAndWrites()
    {
        ProgramSandbox sandbox;
        QDir().mkpath(sandbox.photos());
        const QString track = writeTrack(sandbox.photos() + "/walk.gpx");
        // With the zone +02:00 this is 10:04:30 UTC, halfway between points 4 and 5. The other
        // photo becomes 09:00 UTC, an hour before the first point.
        const QString inside = photoWith(sandbox.photos(), "inside.jpg", {"-DateTimeOriginal=2024:06:01 12:04:30"});
        const QString before = photoWith(sandbox.photos(), "before.jpg", {"-DateTimeOriginal=2024:06:01 11:00:00"});

        const ProgramResult dry =
            sandbox.run({"geotag", "--track", track, "--zone", "+02:00", "--dry-run", inside, before});
        QCOMPARE(dry.exitCode, 0);
        // Halfway between the two points gives 48.045, 11.09 and 545 m. The preview ends with 0
        // although one photo cannot be placed; the real run below ends with 1.
        QCOMPARE(dry.standardOutput,
                 QString("inside.jpg: 48.045000, 11.090000, 545 m [taken 2024:06:01 12:04:30+02:00]\n"
                         "before.jpg: taken before the track starts [taken 2024:06:01 11:00:00+02:00]\n"));
        QVERIFY(tagOf(inside, "GPSLatitude").isEmpty());

        const ProgramResult written = sandbox.run({"geotag", "--track", track, "--zone", "+02:00", inside, before});
        // The photo before the track is left without a position: done with a warning.
        QCOMPARE(written.exitCode, 1);
        QCOMPARE(tagOf(inside, "GPSLatitude").toDouble(), 48.045);
        QVERIFY(tagOf(before, "GPSLatitude").isEmpty());
        QVERIFY(sandbox.run({"undo"}).exitCode == 0);
        // The photo had no position before, so undo must remove the tag and not just change its
        // value.
        QVERIFY(tagOf(inside, "GPSLatitude").isEmpty());
    }

    void badOptionsEndWithTwo_data()
    {
        // The photo's path is known only once the sandbox exists, so the rows write @photo and the
        // test fills it in, in arguments and messages alike.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no amount") << QStringList{"shift", "@photo"} << "Give either --by or --reference.";
        QTest::newRow("both") << QStringList{"shift", "--by", "+1:00", "--reference", "@photo=2024-01-01 10:00:00", "@photo"}
                              << "Give either --by or --reference.";
        QTest::newRow("bad amount") << QStringList{"shift", "--by", "soon", "@photo"} << "Not an amount: \"soon\".";
        QTest::newRow("bad zone") << QStringList{"shift", "--by", "+1:00", "--zone", "+25", "@photo"}
                                  << "Not a time zone: \"+25\" (use +02:00).";
        QTest::newRow("convert alone") << QStringList{"shift", "--by", "+1:00", "--convert", "@photo"}
                                       << "--convert goes with --zone.";
        QTest::newRow("bad reference") << QStringList{"shift", "--reference", "@photo", "@photo"}
                                       << "Not PHOTO=TIME (such as a.jpg=2024-06-01 14:03:20): \"@photo\".";
        QTest::newRow("no track") << QStringList{"geotag", "@photo"} << "Missing --track FILE.";
        QTest::newRow("missing track") << QStringList{"geotag", "--track", "/nowhere/walk.gpx", "@photo"}
                                       << "Track file not found: /nowhere/walk.gpx";
    }
    void badOptionsEndWithTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        ProgramSandbox sandbox;
        QDir().mkpath(sandbox.photos());
        // The photo is real, so the error has to come from the options and not from a missing
        // file.
        const QString photo = writePhoto(sandbox.photos(), "p.jpg");
        arguments.replaceInStrings("@photo", photo);
        message.replace("@photo", photo);
        const ProgramResult result = sandbox.run(arguments);
        QCOMPARE(result.exitCode, 2);
        // The line break pins the whole first line of the error, while further text may follow it.
        QVERIFY2(result.standardError.startsWith(message + "\n"), qPrintable(result.standardError));
    }
};

QUILLMAR_TEST(TimePlaceCliTest);
#include "time_place_cli_test.moc"
