/*
 * Tests the token language from parsing to finished text: parseTokens splits a text into parts and
 * errors, and evaluateTokens fills the parts from a TokenContext. Both kinds of use are covered,
 * template values that keep their text as it is and rename patterns that clean values for a file
 * name. The tests share one made-up photo, whose blank, empty and missing tags drive the fallback
 * cases. Further tests check counter arguments on their own, and hold the token table against both
 * the parser and the README.
 */
#include "support/test_registry.h"
#include "utils/rename_pattern.h"
#include "utils/token_evaluator.h"
#include "utils/token_parser.h"
#include "utils/token_table.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

namespace {

// Built once, on first use, and kept until the program ends, so the pointer photoContext stores in
// a context stays valid for every test.
const TextMap& photoMetadata()
{
    static const TextMap metadata = [] {
        TextMap m;
        m["EXIF:Make"] = "Canon";
        m["EXIF:Model"] = "Canon EOS 5D";
        // Blank rather than missing: {serial} has to skip it and take the internal number, A12345.
        m["EXIF:SerialNumber"] = "  ";
        m["MakerNotes:InternalSerialNumber"] = "A12345";
        m["Composite:LensID"] = "EF24-105mm f/4L";
        // Present but empty, so {metadata:City|...} must move on to its next alternative as if the
        // tag were not there.
        m["IPTC:City"] = "";
        m["XMP-photoshop:State"] = "Vestland";
        // Mixes a line break, a tab and an escape character. In a template value the first two
        // become spaces and the escape is dropped, leaving "first line second line[2J".
        m["XMP-dc:Description"] = QString("first line\nsecond\tline") + QChar(0x1B) + "[2J";
        m["XMP-dc:Creator"] = "ann example";
        return m;
    }();
    return metadata;
}

// The use is the only thing that varies, so a difference between two results for the same text
// comes from the use alone.
TokenContext photoContext(TokenUse use)
{
    // The six numbers all differ, so a counter that reads the wrong scope or order gives a visibly
    // wrong digit.
    return TokenContext{
        .use = use,
        .now = QDateTime(QDate(2026, 5, 1), QTime(10, 30, 0)),
        .taken = QDateTime(QDate(2003, 12, 4), QTime(6, 46, 52)),
        .numbers = {.batch = 7, .batchByTaken = 3, .day = 2, .dayByTaken = 1, .folder = 5, .folderByTaken = 4},
        .fileName = "IMG_0042.JPG",
        .folder = "/photos/Bergen trip",
        .metadata = &photoMetadata(),
        .title = "Harbour",
    };
}

} // namespace

class TokenLanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Some rows expect English month and weekday names, so the locale must not depend on the
    // machine. The default locale belongs to the whole process, hence the reset to the system's
    // once the tests are done.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    // Template values: each photo's own text.
    void templateValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("copyright with the year taken") << QString::fromUtf8("© {taken:year} Ann Example")
                                                       << QString::fromUtf8("© 2003 Ann Example");
        QTest::newRow("date format") << "{taken:%Y-%m-%d %H:%M:%S}" << "2003-12-04 06:46:52";
        // 4 December is day 338 of 2003: 334 days up to the end of November, plus 4.
        QTest::newRow("month and weekday names") << "{taken:%A %d %B %Y, %a %b %y, day %j}"
                                                 << "Thursday 04 December 2003, Thu Dec 03, day 338";
        // A format may be plain text around %%, with no date code in it at all.
        QTest::newRow("percent sign") << "{taken:100%%}" << "100%";
        QTest::newRow("moment of applying") << "{now:%Y}/{year}-{month}-{day} {hour}:{minute}:{second}"
                                            << "2026/2026-05-01 10:30:00";
        QTest::newRow("file name without extension and folder") << "{filename} in {folder}"
                                                                << "IMG_0042 in Bergen trip";
        QTest::newRow("original name before any rename is the name now") << "{original}" << "IMG_0042";
        QTest::newRow("camera shortcuts, blank serial skipped") << "{make} {model} #{serial}, {lens}"
                                                                 << "Canon Canon EOS 5D #A12345, EF24-105mm f/4L";
        QTest::newRow("metadata by tag name") << "{metadata:state}" << "Vestland";
        QTest::newRow("fallback past a blank tag") << "{metadata:City|metadata:State|\"no city\"}" << "Vestland";
        // Location is missing and City is empty; both are passed over alike, and quoted text ends
        // the chain because it needs no tag.
        QTest::newRow("fallback past a missing tag") << "{metadata:Location|metadata:City|\"no city\"}" << "no city";
        QTest::newRow("spaces around separators") << "{ metadata:Location | \"none\" > upper }" << "NONE";
        // A missing tag leaves nothing in a template value, whereas applyRenamePattern writes the
        // key's own text for a lone {metadata:...} that finds no match.
        QTest::newRow("missing tag gives nothing") << "[{metadata:Location}]" << "[]";
        QTest::newRow("missing serial gives nothing in a value") << "a{metadata:Nothing>upper}b" << "ab";
        QTest::newRow("upper and lower") << "{metadata:creator>upper} {make>lower}" << "ANN EXAMPLE canon";
        QTest::newRow("title case") << "{metadata:creator>title}" << "Ann Example";
        // The bars between the braces are literal text, not fallbacks. A count of 0 gives nothing,
        // and 99 is more than the five letters of Canon, so the whole value stays.
        QTest::newRow("first N characters") << "{model>first:5}|{model>first:0}|{make>first:99}" << "Canon||Canon";
        // Modifiers run from left to right: trim gives "ab" and first:1 then gives "a". In the
        // other order, first:1 would take a space and trim would leave nothing.
        QTest::newRow("trim then first") << "{\"  ab  \">trim>first:1}" << "a";
        QTest::newRow("control characters removed from values")
            << "{metadata:description}" << "first line second line[2J";
        // The start value shifts the number: start=100 with number 7 gives 100 + 7 - 1 = 106. With
        // the usual start of 1 the number stays 7.
        QTest::newRow("counter widths and scopes")
            << "{sequence} {sequence:3} {sequence:2:day} {sequence:2:day:taken} {sequence:1:folder} "
               "{sequence:1:folder:taken} {sequence:1:taken} {sequence:3:start=100}"
            << "7 007 02 01 5 4 3 106";
        // A doubled brace is one literal brace, so the text between {{ and }} is not read as a
        // token even though it looks like one.
        QTest::newRow("escaped braces") << "{{taken:year}} is {taken:year}" << "{taken:year} is 2003";
        QTest::newRow("lone closing brace") << "a}b" << "a}b";
        // Inside quotes the bar and the angle bracket are plain characters and start no fallback
        // or modifier.
        QTest::newRow("quoted text keeps separators") << "{\"a|b>c\"}" << "a|b>c";
        QTest::newRow("no tokens") << "Ann Example" << "Ann Example";
        QTest::newRow("values are not read again") << "{metadata:creator}{{" << "ann example{";
    }

    void templateValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const ParsedTokens parsed = parseTokens(text, TokenUse::templateValue);
        // value(0) gives a default error when the list is empty, so building the message needs no
        // check of its own, as first() would.
        QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.value(0).message));
        QCOMPARE(evaluateTokens(parsed, photoContext(TokenUse::templateValue)), expected);
    }

    // {original} gives back the camera's name kept at the first rename, in names and values.
    void originalGivesThePreservedName()
    {
        TextMap metadata = photoMetadata();
        metadata["XMP-xmpMM:PreservedFileName"] = "_MG_1234.CR2";
        // Both uses must agree. The kept name wins over the current one, and both lose their
        // extension: _MG_1234.CR2 and 2024-06-01_001.JPG give _MG_1234-2024-06-01_001.
        for (const TokenUse use : {TokenUse::templateValue, TokenUse::renamePattern}) {
            TokenContext context = photoContext(use);
            // The context only points at the map, so the local copy has to outlive the call to
            // evaluateTokens.
            context.metadata = &metadata;
            context.fileName = "2024-06-01_001.JPG";
            const ParsedTokens parsed = parseTokens("{original}-{filename}", use);
            QVERIFY(parsed.errors.isEmpty());
            QCOMPARE(evaluateTokens(parsed, context), QStringLiteral("_MG_1234-2024-06-01_001"));
        }
    }

    // The same language names files: values are made safe for a file name.
    void namesUseTheSameLanguage_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new tokens in a name") << "{taken:%Y-%m-%d}_{filename>lower}_{sequence:3:day}"
                                              << "2003-12-04_img_0042_002";
        // Quoted text is cleaned like any other value: "no city: yet" has a space, a colon and a
        // space, which give no_city__yet.
        QTest::newRow("fallback and quoted text sanitised") << "{metadata:City|\"no city: yet\"}" << "no_city__yet";
        QTest::newRow("folder and lens sanitised") << "{folder}-{lens}" << "Bergen_trip-EF24-105mm_f_4L";
        // The fallback is tried before a missing key could be written as its own text, so the
        // serial number wins over "nothing".
        QTest::newRow("missing camera tag gives nothing") << "x{metadata:Nothing|serial}y" << "xA12345y";
        QTest::newRow("escapes") << "{{x}}_{sequence}" << "{x}_7";
    }

    void namesUseTheSameLanguage()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Parses and evaluates in one call, with the use taken from the context, and leaves no
        // list of errors to look at here.
        QCOMPARE(evaluateTokenText(pattern, photoContext(TokenUse::renamePattern)), expected);
    }

    // Every error names its place: the editors underline it there.
    void errorsHaveTheirPositions_data()
    {
        // Positions count QString units from 0 and point inside the braces: in "ab{colour}" the
        // brace is at 2, so the name starts at 3 and is 6 long.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inName");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("messagePart");

        QTest::newRow("unknown token") << "ab{colour}" << false << 3 << 6 << "Unknown token \"colour\"";
        // With no end to mark, the error covers just the opening brace, one character long.
        QTest::newRow("unclosed brace") << "a {taken:year" << false << 2 << 1 << "never closed";
        QTest::newRow("unclosed before another token") << "{year_{month}" << true << 0 << 1 << "never closed";
        // There is no text to mark between the braces, so the error falls on the closing brace at
        // 2.
        QTest::newRow("empty token") << "x{}" << false << 2 << 1 << "Empty token";
        QTest::newRow("bad date part") << "{taken:week}" << false << 1 << 10 << "date part";
        QTest::newRow("bad format code") << "{taken:%Y-%q}" << false << 1 << 11 << "%Y-%q";
        QTest::newRow("date needs an argument") << "{now}" << false << 1 << 3 << "{now:FORMAT}";
        QTest::newRow("argument where none is taken") << "{filename:x}" << false << 1 << 10 << "no argument";
        QTest::newRow("bad counter") << "{sequence:3d}" << true << 1 << 11 << "width";
        QTest::newRow("counter scope twice") << "{sequence:3:day:folder}" << false << 1 << 21 << "width";
        QTest::newRow("metadata needs a key") << "{metadata:}" << false << 1 << 9 << "tag's name";
        QTest::newRow("title only names files") << "{title}" << false << 1 << 5 << "only be used in rename patterns";
        // A fault in a modifier marks that modifier alone, "shout" from 6, and not the whole token
        // as a bad argument does.
        QTest::newRow("unknown modifier") << "{make>shout}" << false << 6 << 5 << "Unknown modifier";
        QTest::newRow("bad first") << "{make>first:x}" << false << 6 << 7 << "number of characters";
        QTest::newRow("fallback after modifier") << "{make>upper|model}" << false << 12 << 5 << "come before";
        // The open quote takes in the closing brace as text, so it is the token, from its brace at
        // 0, that is reported as never closed.
        QTest::newRow("unclosed quote in a fallback") << "{make|\"x}" << false << 0 << 1 << "never closed";
        QTest::newRow("second error position") << "{year} {bad}" << true << 8 << 3 << "Unknown token";
    }

    void errorsHaveTheirPositions()
    {
        QFETCH(QString, text);
        QFETCH(bool, inName);
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(QString, messagePart);
        const ParsedTokens parsed = parseTokens(text, inName ? TokenUse::renamePattern : TokenUse::templateValue);
        // One mistake must give exactly one error, so an editor does not underline the same token
        // twice.
        QCOMPARE(parsed.errors.size(), 1);
        const TokenError& error = parsed.errors.first();
        QVERIFY2(error.message.contains(messagePart), qPrintable(error.message));
        QCOMPARE(error.position, position);
        QCOMPARE(error.length, length);
        // A token that cannot be read is written as it stands, never half computed.
        QVERIFY(evaluateTokens(parsed, photoContext(TokenUse::templateValue)).contains(text.mid(position, 1)));
    }

    // Parts carry their places: literal text and tokens tile the text.
    void partsTileTheText()
    {
        // The starts are 0, 2, 14, 23 and 39, and the last part ends at 40, the size of the text.
        // An escape keeps its doubled braces in these places, since they refer to the text as
        // written.
        const QString text = "© {taken:year}{{x}} by {make|\"?\">upper}.";
        const ParsedTokens parsed = parseTokens(text, TokenUse::templateValue);
        QVERIFY(parsed.errors.isEmpty());
        QStringList pieces;
        qsizetype next = 0;
        for (const TokenPart& part : parsed.parts) {
            // Equality rules out both a gap and an overlap between neighbouring parts.
            QCOMPARE(part.start, next);
            pieces << text.mid(part.start, part.length);
            next = part.start + part.length;
        }
        QCOMPARE(next, text.size());
        QCOMPARE(pieces, (QStringList{QString::fromUtf8("© "), "{taken:year}", "{{x}} by ", "{make|\"?\">upper}", "."}));
        // The list of pieces has already matched, so there are five parts and index 3 exists. Its
        // alternatives are make and the quoted "?", and its one modifier is upper.
        QCOMPARE(parsed.parts[3].alternatives.size(), 2);
        QCOMPARE(parsed.parts[3].modifiers.size(), 1);
    }

    // Escapes are the one place the new language names files differently from before: "{{" was a
    // brace before a token, now it is one literal brace.
    void escapedBracesInNames()
    {
        const QString name = applyRenamePattern({.date = QDateTime(QDate(2026, 5, 1), QTime(10, 30)),
                                                 .extension = "jpg",
                                                 .pattern = "{{year}}_{year}",
                                                 .sequence = 1});
        QCOMPARE(name, QString("{year}_2026.jpg"));
    }

    void counterSpecs_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("width");
        // The scope is held as a plain int, so both the rows and the comparison cast the enum.
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("byTaken");
        QTest::addColumn<int>("start");
        QTest::newRow("width") << "3" << true << 3 << int(CounterScope::batch) << false << 1;
        QTest::newRow("day by taken") << "2:day:taken" << true << 2 << int(CounterScope::day) << true << 1;
        QTest::newRow("options in any order") << "4:start=10:taken:folder" << true << 4 << int(CounterScope::folder) << true << 10;
        // The scope of 0 is CounterScope::batch, the value a counter has when its argument names
        // no scope.
        QTest::newRow("capped width") << "100000000" << true << maxSequenceWidth << 0 << false << 1;
        // In this and the other invalid rows the last four values only fill the columns;
        // counterSpecs returns before reading them.
        QTest::newRow("no width") << ":day" << false << 0 << 0 << false << 0;
        QTest::newRow("unknown option") << "3:week" << false << 0 << 0 << false << 0;
        QTest::newRow("negative start") << "3:start=-1" << false << 0 << 0 << false << 0;
        // An Arabic-Indic three is a digit to Unicode and to QChar::isDigit, so the parser has to
        // accept 0 to 9 only.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("٣") << false << 0 << 0 << false << 0;
    }

    void counterSpecs()
    {
        QFETCH(QString, argument);
        QFETCH(bool, valid);
        const auto counter = parseCounterForm(argument);
        QCOMPARE(counter.has_value(), valid);
        // An invalid argument gives an empty optional, which must not be dereferenced below.
        if (!counter)
            return;
        // QTEST compares with the named column of the current row, so the value's type must be the
        // column's type.
        QTEST(counter->width, "width");
        QTEST(int(counter->scope), "scope");
        QTEST(counter->byTaken, "byTaken");
        QTEST(counter->start, "start");
    }

    // Every token of the table is read by the parser, in the places its entry allows, and its
    // example is a valid text there.
    void tableAndParserAgree()
    {
        for (const TokenDefinition& definition : tokenTable()) {
            for (const TokenUse use : {TokenUse::renamePattern, TokenUse::templateValue}) {
                const bool allowed = use == TokenUse::renamePattern ? definition.inRenamePatterns
                                                                    : definition.inTemplateValues;
                // Works both ways: an example must parse without errors where its entry allows the
                // token, and must give an error where it does not.
                const ParsedTokens example = parseTokens(definition.example, use);
                QVERIFY2(example.errors.isEmpty() == allowed, qPrintable(definition.example));
                for (const QString& chip : definition.chips)
                    QVERIFY2(parseTokens(chip, use).errors.isEmpty() == allowed, qPrintable(chip));
            }
            QVERIFY(!tokenDescription(definition).isEmpty());
        }
        // Both spellings must lead to the same table entry. Only some names ignore letter case:
        // Year with a capital is not found at all.
        QCOMPARE(findTokenDefinition(u"METADATA"), findTokenDefinition(u"metadata"));
        QCOMPARE(findTokenDefinition(u"Year"), nullptr);
    }

    // The README's token table is the table: a token added here shows there.
    void readmeListsTheTable()
    {
        // The fixtures' folder is named from the project's folder: "<project>/../shared/fixtures/photos".
        QString projectDir = QStringLiteral(QUILLMAR_FIXTURES_DIR);
        // chop removes a number of characters whatever they are, so the ending has to be checked
        // first or the path could be cut in the wrong place.
        QVERIFY(projectDir.endsWith("/../shared/fixtures/photos"));
        projectDir.chop(QStringLiteral("/../shared/fixtures/photos").size());
        const QString readmePath = projectDir + "/README.md";
        QFile readme(readmePath);
        // Opened without text mode, so line ends are compared just as they stand in the file.
        QVERIFY2(readme.open(QIODevice::ReadOnly), qPrintable(readmePath));
        const QString text = QString::fromUtf8(readme.readAll());
        // The generated table must appear in the README character for character; on failure the
        // message prints the full table, ready to be copied in.
        QVERIFY2(text.contains(tokenTableMarkdown()),
                 qPrintable("README.md must hold this table:\n" + tokenTableMarkdown()));
    }
};

QUILLMAR_TEST(TokenLanguageTest);
#include "token_language_test.moc"
