/*
 * Checks how ExifTool's JSON output becomes a text map and how the service's reads behave around
 * it. The first tests feed text straight into static methods, so they need no process. The others
 * go through a service: with the real ExifTool, where a separate run over the same photo can
 * supply the expected keys and their order, or with a fake script that records its arguments and
 * fails, or prints an empty list.
 */
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "support/text_maps.h"
#include "utils/errors.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace testing_support;

namespace {

// Tag keys in the order exiftool prints them (one "  \"Key\": value" line per tag), first
// occurrence only, without "SourceFile".
QStringList exifToolOutputKeys(const QString& path)
{
    // These options are those of the service's full read, listed in readArgumentsAndFailures; the
    // two have to change together or the key lists may stop matching.
    const ProcessResult output = runExifTool({"-j", "-G1", "-a", "-s", "-ee", "-api", "RequestAll=2", path});
    // Exactly two spaces before the quote pick out the top-level tags; lines that are indented
    // further do not match.
    static const QRegularExpression line(R"re(^  "([^"]+)": )re");
    QStringList keys;
    // Reads the lines as text because Qt's JSON objects sort their keys and would lose the printed
    // order.
    for (const QString& text : output.standardOutput.split('\n')) {
        const auto match = line.match(text);
        // A key that repeats counts once, at its first place, as in the map, where a repeated key
        // keeps its position and takes the last value.
        if (match.hasMatch() && match.captured(1) != "SourceFile" && !keys.contains(match.captured(1)))
            keys << match.captured(1);
    }
    return keys;
}

std::unique_ptr<ExifToolService> serviceWith(const TestPlatform& test, const PlatformValues& values)
{
    Platform platform = test.platform();
    platform.values = values;
    return std::make_unique<ExifToolService>(MetadataTagMapper(), platform);
}

// Windows values whose only usable ExifTool is a fake placed beside the program.
PlatformValues fakeExifToolBesideProgram(const TestPlatform& test, const QString& body)
{
    // The "-ver" answer comes first and exits, so the body sees real commands and not the
    // usability check.
    writeFakeExifTool(test.directories->executableDir(), "exiftool.exe",
                      "if [ \"$1\" = \"-ver\" ]; then echo 1.0; exit 0; fi\n" + body);
    PlatformValues values = windowsPlatformValues();
    // The search fails for each name, which leaves the fake as the sole candidate.
    values.systemSearchCommand = writeScript(test.root.path(), "where", "exit 1");
    return values;
}

// The value of a key, or a text that shows the key was missing (so a comparison fails readably).
QString valueAt(const TextMap& map, const QString& key)
{
    const auto found = map.find(key);
    return found == map.end() ? "<no " + key + ">" : found->second;
}

} // namespace

class ExifToolReaderTest : public QObject {
    Q_OBJECT

private slots:
    void jsonOutputBecomesTextMap_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<TextEntries>("expected");
        QTest::newRow("empty list") << "[]" << TextEntries{};
        QTest::newRow("texts kept, source file dropped, order kept")
            << R"([{"SourceFile":"/a.jpg","IFD0:Make":"Canon","XMP-dc:Title":" spaced ","A:B":""}])"
            << TextEntries{{"IFD0:Make", "Canon"}, {"XMP-dc:Title", " spaced "}, {"A:B", ""}};
        // Reals keep a decimal point and integers get none: 5.0 stays "5.0", 4000 stays "4000".
        // A:Big is the largest unsigned 64-bit number; through a double it would round up to a
        // number ending in 616.
        QTest::newRow("numbers")
            << R"([{"File:ImageWidth":4000,"ExifIFD:FNumber":2.8,"System:FileDeviceID":0.0,)"
               R"("A:Negative":-12,"A:Real":5.0,"A:Tiny":0.1,"A:Third":0.3333333333333333,)"
               R"("A:Big":18446744073709551615,"A:NegReal":-0.5}])"
            << TextEntries{{"File:ImageWidth", "4000"},
                       {"ExifIFD:FNumber", "2.8"},
                       {"System:FileDeviceID", "0.0"},
                       {"A:Negative", "-12"},
                       {"A:Real", "5.0"},
                       {"A:Tiny", "0.1"},
                       {"A:Third", "0.3333333333333333"},
                       {"A:Big", "18446744073709551615"},
                       {"A:NegReal", "-0.5"}};
        // Very large and very small reals switch to an exponent: 1e15 is written out with ".0"
        // while 1.5e21 is not, and 0.000001 stays plain while 1.5e-7 does not. 2E+2 has a whole
        // value but was written as a real, hence "200.0". Minus zero keeps its sign.
        QTest::newRow("reals far from one")
            << R"([{"A:Big":1e15,"A:Huger":1.5e21,"A:Small":0.000001,"A:Tiny":1.5e-7,)"
               R"("A:NegZero":-0.0,"A:Long":123456789.125,"A:Exp":2E+2}])"
            << TextEntries{{"A:Big", "1000000000000000.0"}, {"A:Huger", "1.5e+21"},
                       {"A:Small", "0.000001"},         {"A:Tiny", "1.5e-7"},
                       {"A:NegZero", "-0.0"},           {"A:Long", "123456789.125"},
                       {"A:Exp", "200.0"}};
        QTest::newRow("literals") << R"([{"A:Yes":true,"A:No":false,"A:Nothing":null}])"
                                  << TextEntries{{"A:Yes", "true"}, {"A:No", "false"}, {"A:Nothing", "null"}};
        // Items are joined with ", " inside brackets and texts lose their quotes, so a list cannot
        // be told from a text that reads "[alpha, beta]". Object keys keep their order, b before
        // a.
        QTest::newRow("lists and objects")
            << R"([{"XMP-dc:Subject":["alpha","beta"],"A:Mixed":[1,2.5,true,"x y",[]],)"
               R"("A:Object":{"b":1,"a":["q"],"c":{}}}])"
            << TextEntries{{"XMP-dc:Subject", "[alpha, beta]"},
                       {"A:Mixed", "[1, 2.5, true, x y, []]"},
                       {"A:Object", "{b: 1, a: [q], c: {}}"}};
        QTest::newRow("duplicate key keeps first place, last value")
            << R"([{"A:One":"1","A:Two":"2","A:One":"3"}])" << TextEntries{{"A:One", "3"}, {"A:Two", "2"}};
        // "[IFD0] Make" becomes "IFD0 Make", which a later key already spells that way. The two
        // share one entry, and the later value replaces the first.
        QTest::newRow("keys that normalise alike merge in first place")
            << R"([{"[IFD0] Make":"first","Other":"x","IFD0 Make":"second","  Pad ":"p"}])"
            << TextEntries{{"IFD0 Make", "second"}, {"Other", "x"}, {"Pad", "p"}};
        QTest::newRow("only the first object is read")
            << R"([{"A:First":"1"},{"A:Second":"2"}])" << TextEntries{{"A:First", "1"}};
        QTest::newRow("unicode text") << R"([{"XMP-dc:Creator":"Zoë Ångström \u00e9"}])"
                                      << TextEntries{{"XMP-dc:Creator", QString::fromUtf8("Zoë Ångström é")}};
    }

    void jsonOutputBecomesTextMap()
    {
        QFETCH(QString, json);
        QFETCH(TextEntries, expected);
        QCOMPARE(entriesOf(ExifToolService::metadataFromJsonOutput(json)), expected);
    }

    void malformedJsonOutputFails_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("not JSON") << "Error: File not found";
        // Empty output is an error, unlike "[]", which is a valid result with no tags.
        QTest::newRow("empty output") << "";
        // This row and the next are valid JSON in the wrong shape: the output must be a list, and
        // its first item an object.
        QTest::newRow("object instead of list") << R"({"A:B":"c"})";
        QTest::newRow("list of texts") << R"(["A:B"])";
        QTest::newRow("cut short") << R"([{"A:B":"c")";
    }

    void malformedJsonOutputFails()
    {
        QFETCH(QString, json);
        try {
            ExifToolService::metadataFromJsonOutput(json);
            QFAIL("malformed output was accepted");
        } catch (const std::exception& error) {
            QVERIFY(!errorText(error).isEmpty());
        }
    }

    // Converting a value to text recurses once per level: deep output is refused before that.
    void deepOutputIsRefusedClearly_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<bool>("accepted");
        // The outer list and object of the output count as two levels.
        QTest::newRow("62 levels in a value") << nestedJsonLists(62, "\"k\"") << true;
        // 63 lists and the two outer levels make 65, one more than the limit of 64.
        QTest::newRow("63 levels in a value") << nestedJsonLists(63, "\"k\"") << false;
        // Deep enough that unchecked recursion could exhaust the stack and end the whole test
        // program, not just fail a row.
        QTest::newRow("20000 levels in a value") << nestedJsonLists(20'000) << false;
        QTest::newRow("100000 levels in a value") << nestedJsonLists(100'000) << false;
    }

    void deepOutputIsRefusedClearly()
    {
        QFETCH(QByteArray, inner);
        QFETCH(bool, accepted);
        const QString output = QString::fromUtf8(R"([{"SourceFile":"a.jpg","XMP-dc:Subject":)" + inner + "}]");
        try {
            const TextMap metadata = ExifToolService::metadataFromJsonOutput(output);
            // Reaching this line means that the output was accepted, so a row that expects refusal
            // fails here.
            QVERIFY(accepted);
            QCOMPARE(valueAt(metadata, "XMP-dc:Subject"), QString(62, '[') + "k" + QString(62, ']'));
        } catch (const PlatformError& error) {
            QVERIFY2(!accepted, qPrintable(error.text()));
            QCOMPARE(error.text(), QStringLiteral("too deeply nested (more than 64 levels)"));
        }
    }

    void normalizeGroupKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // A bracketed group is rewritten as the group, one space and the tag, even where no space
        // stood between them. The brackets need at least one character inside and something after
        // them; otherwise the key is just trimmed, as the rows for "[]Make" and "[IFD0]" show.
        QTest::newRow("bracketed group") << "[IFD0] Make"
                                         << "IFD0 Make";
        QTest::newRow("bracketed group, padded") << "  [XMP-dc]   Title  "
                                                 << "XMP-dc Title";
        QTest::newRow("colon form") << "IFD0:Make"
                                    << "IFD0:Make";
        QTest::newRow("empty group") << "[]Make"
                                     << "[]Make";
        QTest::newRow("nothing after group") << "[IFD0]"
                                             << "[IFD0]";
        QTest::newRow("no closing bracket") << "[IFD0 Make"
                                            << "[IFD0 Make";
        QTest::newRow("one-letter group") << "[A]B"
                                          << "A B";
        QTest::newRow("trimmed only") << "  Make "
                                      << "Make";
    }

    void normalizeGroupKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ExifToolService::normalizeGroupKey(key), expected);
    }

    void readsWrittenTagsAsText()
    {
        TestPlatform test;
        const QString photo = writePhoto(test.root.path(), "written photo.jpg", QSize(40, 30));
        // Two Subject values make a list and read as "[alpha, beta]"; the single keyword reads as
        // plain text without brackets. "-overwrite_original" keeps ExifTool from leaving a backup
        // copy beside the photo.
        const ProcessResult written = runExifTool(
            {"-overwrite_original", "-IFD0:Make=Quillmar", "-ExifIFD:FNumber=2.8", "-XMP-dc:Subject=alpha",
             "-XMP-dc:Subject=beta", "-XMP-dc:Title=Harbour at dawn", "-IPTC:Keywords=single", photo});
        QCOMPARE(written.exitCode, 0);

        auto service = serviceWith(test, linuxPlatformValues());
        const TextMap metadata = awaitTask(service->readMetadata(photo));
        QVERIFY(!metadata.contains("SourceFile"));
        QCOMPARE(valueAt(metadata, "IFD0:Make"), QStringLiteral("Quillmar"));
        QCOMPARE(valueAt(metadata, "ExifIFD:FNumber"), QStringLiteral("2.8"));
        QCOMPARE(valueAt(metadata, "XMP-dc:Subject"), QStringLiteral("[alpha, beta]"));
        QCOMPARE(valueAt(metadata, "IPTC:Keywords"), QStringLiteral("single"));
        QCOMPARE(valueAt(metadata, "XMP-dc:Title"), QStringLiteral("Harbour at dawn"));
        QCOMPARE(valueAt(metadata, "File:ImageWidth"), QStringLiteral("40"));
        QCOMPARE(valueAt(metadata, "System:FileName"), QStringLiteral("written photo.jpg"));
        // Compares the order too: one list follows the map, the other the output of a separate
        // run.
        QCOMPARE(keysOf(metadata), exifToolOutputKeys(photo));
    }

    void readsEveryFixturePhoto()
    {
        REQUIRE_FIXTURES();
        TestPlatform test;
        const QStringList photos = QDir(fixturesDir()).entryList(QDir::Files, QDir::Name);
        int read = 0;
        for (const QString& name : photos) {
            if (name.endsWith(".md"))
                continue;
            // A new service: the photo is the first read of its ExifTool, as in a separate run.
            auto service = serviceWith(test, linuxPlatformValues());
            const QString photo = copyFixture(name, test.root.path());
            const TextMap metadata = awaitTask(service->readMetadata(photo));
            // A nearly empty map could still agree with a separate run that read little, so a
            // lower bound is checked too.
            QVERIFY2(metadata.size() > 20, qPrintable(name));
            QCOMPARE(valueAt(metadata, "System:FileName"), name);
            QCOMPARE(keysOf(metadata), exifToolOutputKeys(photo));
            ++read;
        }
        // Without this count, a folder with no photos would pass without reading one.
        QVERIFY(read >= 10);
    }

    // One ExifTool reading photo after photo gives every key and value of a separate run. Only
    // the calculated Composite tags may come in another order among themselves: ExifTool orders
    // them by the tag tables it has loaded so far, which depends on the camera makes read before.
    void readsEveryFixturePhotoInOneSession()
    {
        REQUIRE_FIXTURES();
        TestPlatform test;
        auto service = serviceWith(test, linuxPlatformValues());
        const auto withoutComposite = [](QStringList keys) {
            keys.removeIf([](const QString& key) { return key.startsWith("Composite:"); });
            return keys;
        };
        for (const QString& name : QDir(fixturesDir()).entryList({"*.jpg", "*.png", "*.tif", "*.heic", "*.webp"},
                                                                  QDir::Files, QDir::Name)) {
            const QString photo = copyFixture(name, test.root.path());
            const TextMap metadata = awaitTask(service->readMetadata(photo));
            const QStringList separateKeys = exifToolOutputKeys(photo);
            // The order of the keys other than Composite is compared first; the sorted lists below
            // then cover all keys, so a missing Composite tag still fails.
            QCOMPARE(withoutComposite(keysOf(metadata)), withoutComposite(separateKeys));
            QStringList sessionKeys = keysOf(metadata);
            QStringList expectedKeys = separateKeys;
            sessionKeys.sort();
            expectedKeys.sort();
            QCOMPARE(sessionKeys, expectedKeys);
        }
        // One session must serve the whole loop; a new one per photo would hide any effect of
        // earlier reads.
        QCOMPARE(service->sessionCount(), 1);
    }

    void readsEmbeddedMetadataOnly()
    {
        TestPlatform test;
        const QString photo = writePhoto(test.root.path(), "embedded.jpg");
        QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Title=Embedded", photo}).exitCode, 0);
        auto service = serviceWith(test, linuxPlatformValues());
        const TextMap metadata = awaitTask(service->readEmbeddedMetadata(photo));
        QCOMPARE(valueAt(metadata, "XMP-dc:Title"), QStringLiteral("Embedded"));
        QVERIFY(!metadata.contains("SourceFile"));
    }

    void readArgumentsAndFailures_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QString>("expectedArguments");
        QTest::addColumn<QString>("expectedFailure");
        // Each expected argument ends with "|", and the test adds the photo's path, which is known
        // only at run time. The failure keeps the line break that ended the error output.
        QTest::newRow("full read") << false << "-j|-G1|-a|-s|-ee|-api|RequestAll=2|"
                                   << "Bad state: ExifTool read failed: it broke\n";
        QTest::newRow("embedded read") << true << "-j|-G1|-a|-s|-ee|-api|RequestAll=3|-all:all|"
                                       << "Bad state: ExifTool embedded metadata read failed: it broke\n";
    }

    void readArgumentsAndFailures()
    {
        QFETCH(bool, embedded);
        QFETCH(QString, expectedArguments);
        QFETCH(QString, expectedFailure);
        TestPlatform test;
        const QString log = test.root.path() + "/arguments.log";
        const QString photo = writePhoto(test.root.path(), "photo.jpg");
        // ">>" adds each call to the same log, so a retry or a further command would lengthen it
        // and fail the last comparison. The "-ver" check leaves no trace, as it exits earlier.
        auto service = serviceWith(
            test, fakeExifToolBesideProgram(test, "for a in \"$@\"; do printf '%s|' \"$a\" >> '" + log +
                                                      "'; done\necho 'it broke' >&2\nexit 1"));
        try {
            if (embedded)
                awaitTask(service->readEmbeddedMetadata(photo));
            else
                awaitTask(service->readMetadata(photo));
            QFAIL("a failing ExifTool was not reported");
        } catch (const StateError& error) {
            QCOMPARE(errorText(error), expectedFailure);
        }
        QCOMPARE(QString::fromUtf8(readFile(log)), expectedArguments + photo + "|");
    }

    void emptyListReadsAsEmptyMap()
    {
        TestPlatform test;
        const QString photo = writePhoto(test.root.path(), "photo.jpg");
        // echo leaves exit code 0, so "[]" counts as a successful read with no tags and not as a
        // failure.
        auto service = serviceWith(test, fakeExifToolBesideProgram(test, "echo '[]'"));
        QVERIFY(awaitTask(service->readMetadata(photo)).empty());
    }
};

QUILLMAR_TEST(ExifToolReaderTest);
#include "exiftool_reader_test.moc"
