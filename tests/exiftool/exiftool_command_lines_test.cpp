/*
 * Checks that arguments, file paths and tag values reach ExifTool unchanged, however awkward their
 * characters. One table of arguments feeds two tests: the first compares the encoded session line
 * without starting a process, the second has ExifTool echo the argument back through the service.
 * A final test writes a photo's tags and reads them back both with a separate ExifTool run and
 * through the service.
 */
#include "services/exiftool_command_lines.h"
#include "services/exiftool_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"
#include "support/text_maps.h"

#include <QTest>

using namespace testing_support;

namespace {

// Arguments that must reach ExifTool byte for byte.
void addTrickyArguments()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("line"); // empty: no session line carries it

    QTest::newRow("option") << "-j" << QByteArray("-j\n");
    QTest::newRow("path with spaces") << "/photos/Harbour at dusk.jpg" << QByteArray("/photos/Harbour at dusk.jpg\n");
    QTest::newRow("assignment") << "-XMP-dc:Title=Harbour at dusk" << QByteArray("-XMP-dc:Title=Harbour at dusk\n");
    QTest::newRow("quotes") << "say \"cheese\" and 'smile'" << QByteArray("say \"cheese\" and 'smile'\n");
    QTest::newRow("dollar and at sign alone") << "$HOME user@host" << QByteArray("$HOME user@host\n");
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("Zoë Ångström 東京")
                                       << QString::fromUtf8("Zoë Ångström 東京\n").toUtf8();
    // From here on, rows with a line expect the "#[CSTR]" form, whose text is read with C escapes.
    // Blank space at the ends, control characters, backslashes, a leading # and an empty argument
    // all lead to it.
    QTest::newRow("spaces at both ends") << "  padded  " << QByteArray("#[CSTR]  padded  \n");
    QTest::newRow("trailing space only") << "end " << QByteArray("#[CSTR]end \n");
    QTest::newRow("tab") << "a\tb" << QByteArray("#[CSTR]a\\tb\n");
    QTest::newRow("line break") << "first\nsecond" << QByteArray("#[CSTR]first\\nsecond\n");
    QTest::newRow("carriage return") << "first\r\nsecond" << QByteArray("#[CSTR]first\\r\\nsecond\n");
    // Each backslash is doubled, or the \n and \t inside this path would be read as a line break
    // and a tab.
    QTest::newRow("backslashes") << "C:\\new\\table\\" << QByteArray("#[CSTR]C:\\\\new\\\\table\\\\\n");
    QTest::newRow("quote after a backslash") << "\\\"" << QByteArray("#[CSTR]\\\\\"\n");
    QTest::newRow("looks like a comment") << "#not a comment" << QByteArray("#[CSTR]#not a comment\n");
    QTest::newRow("empty") << "" << QByteArray("#[CSTR]\n");
    QTest::newRow("space after =") << "-XMP-dc:Title= kept" << QByteArray("#[CSTR]-XMP-dc:Title= kept\n");
    QTest::newRow("space before =") << "-XMP-dc:Title =x" << QByteArray("#[CSTR]-XMP-dc:Title =x\n");
    // Bell has a short escape, while the escape character goes in raw. The space after \x07 also
    // ends the C++ hex escape, which would otherwise swallow the "e".
    QTest::newRow("other control character") << "bell\x07 escape\x1b" << QByteArray("#[CSTR]bell\\a escape\x1b\n");
    // "$" and "@" are fine in a plain line, as an earlier row shows, but not in an argument that
    // needs the escaped form. The last row needs it through its backslash alone.
    QTest::newRow("line break and dollar") << "cost\n$5" << QByteArray();
    QTest::newRow("line break and at sign") << "mail\nme@example.com" << QByteArray();
    QTest::newRow("backslash and dollar") << "\\$" << QByteArray();
}

} // namespace

class ExifToolCommandLinesTest : public QObject {
    Q_OBJECT

private slots:
    void argumentLines_data() { addTrickyArguments(); }

    void argumentLines()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, line);
        const auto encoded = exifToolArgumentLine(argument);
        // A missing line becomes empty here, which cannot be mistaken for a real one: even the
        // empty argument encodes to "#[CSTR]" and a line break.
        QCOMPARE(encoded.value_or(QByteArray()), line);
    }

    // NUL cannot join the shared table: a program argument ends at it, so a separate run could not
    // carry it either.
    void nulHasNoLine() { QVERIFY(!exifToolArgumentLine(QStringLiteral("before") + QChar(0) + "after")); }

    void commandInput()
    {
        // The status text goes ahead of the arguments and "-execute7" closes the command, with 7
        // taken from the last parameter.
        QCOMPARE(exifToolCommandInput({"-j", "a b.jpg", "x\ny"}, "{t 7 ${status}}", 7).value_or("none"),
                 QByteArray("-echo4\n{t 7 ${status}}\n-j\na b.jpg\n#[CSTR]x\\ny\n-execute7\n"));
        // One argument without a line voids the whole command instead of being left out.
        QVERIFY(!exifToolCommandInput({"-j", "x\n$y"}, "{t 8 ${status}}", 8));
    }

    // What ExifTool reads back is the argument itself, whether it went through a session line or,
    // when no line carries it, a separate run.
    void argumentsArriveByteForByte_data() { addTrickyArguments(); }

    void argumentsArriveByteForByte()
    {
        QFETCH(QString, argument);
        TestPlatform test;
        ExifToolService service(MetadataTagMapper(), test.platform());
        const ProcessResult echoed = awaitTask(service.run({"-echo", argument}));
        QCOMPARE(echoed.exitCode, 0);
        QCOMPARE(echoed.standardOutput, argument + "\n");
    }

    // A file name holding a line break, and values with quotes, backslashes, tabs, line breaks
    // and non-ASCII letters, go in and come back unchanged.
    void pathsAndValuesKeepEveryByte()
    {
        TestPlatform test;
        ExifToolService service(MetadataTagMapper(), test.platform());
        const QString name = QString::fromUtf8("two\nlines ü.jpg");
        const QString photo = writePhoto(test.root.path() + "/ \\odd folder ", name);
        const QString description = QString::fromUtf8("First line\nsecond \"quoted\" \\ back\tslash Zoë");
        // Mixes a line break with "$" and "@", which no session line carries.
        const QString title = QString::fromUtf8("Price $5 at @home\nnext line");

        const MetadataWriteResult written =
            awaitTask(service.writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite,
                                            TextMap{{"XMP.Description", description}, {"XMP.Title", title}}));
        QCOMPARE(errorMessages(written.errors), QStringList{});
        // Counts tags, not map entries: two entries give five.
        QCOMPARE(written.writtenTagCount, 5);
        const auto value = [&](const QString& tag) {
            // "-b" prints the bare value with no tag label and keeps its line breaks.
            return QString::fromUtf8(runExifTool({"-b", "-" + tag, photo}).standardOutput.toUtf8());
        };
        QCOMPARE(value("XMP-dc:Description"), description);
        QCOMPARE(value("XMP-dc:Title"), title);

        const TextMap metadata = awaitTask(service.readMetadata(photo));
        QCOMPARE(metadata.at("System:FileName"), name);
        QCOMPARE(metadata.at("XMP-dc:Description"), description);
        QCOMPARE(metadata.at("XMP-dc:Title"), title);
    }
};

QUILLMAR_TEST(ExifToolCommandLinesTest);
#include "exiftool_command_lines_test.moc"
