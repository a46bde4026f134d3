/*
 * Checks how codes between backslashes are replaced in a text, and how the table of codes is read
 * from and written to its TSV file. expandCodes() runs against a small fixed table, while the
 * storage tests pass bytes or a table through the parser and the writer and compare what comes
 * back.
 */
#include "services/code_replacement_storage.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/code_replacements.h"

#include <QFileInfo>
#include <QTest>

using namespace testing_support;

class CodeReplacementsTest : public QObject {
    Q_OBJECT

private slots:
    void expandsCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("one code") << "Photo: \\jd\\" << "Photo: Jane Doe" << QStringList{};
        QTest::newRow("codes side by side") << "\\23\\\\jd\\" << "#23 Kim Park (home)Jane Doe" << QStringList{};
        // An unknown code keeps its backslashes in the text but is reported without them.
        QTest::newRow("unknown code stays") << "\\xx\\ and \\jd\\" << "\\xx\\ and Jane Doe" << QStringList{"xx"};
        QTest::newRow("codes match letter case exactly") << "\\JD\\" << "\\JD\\" << QStringList{"JD"};
        QTest::newRow("a lone backslash is text") << "a\\b" << "a\\b" << QStringList{};
        QTest::newRow("white space is no code") << "\\j d\\" << "\\j d\\" << QStringList{};
        // The text for "loop" is itself a code and stays as it is, so codes that refer to each
        // other cannot expand forever.
        QTest::newRow("replacement text is not read again") << "\\loop\\" << "\\jd\\" << QStringList{};
    }

    void expandsCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QStringList, unknown);
        const CodeReplacements codes{{"jd", "Jane Doe"}, {"23", "#23 Kim Park (home)"}, {"loop", "\\jd\\"}};
        QStringList unknownCodes;
        QCOMPARE(expandCodes(text, codes, &unknownCodes), expected);
        QCOMPARE(unknownCodes, unknown);
    }

    // The file is plain TSV: what a spreadsheet exports reads, bad lines are named and skipped,
    // and what the program writes reads back the same.
    void readsAndWritesTsv()
    {
        QStringList problems;
        const CodeReplacements codes = code_replacement_storage::parseTsv(
            "\xEF\xBB\xBF# roster\r\njd\tJane Doe\r\n\r\n23\t#23 Kim Park (home)\tbench\nno tab here\n"
            "two words\tx\njd\tJane Q. Doe\n \tx\n",
            &problems);
        QCOMPARE(codes.size(), size_t(2));
        QCOMPARE(codes.at("jd"), QString("Jane Q. Doe"));
        // A further column is joined to the text with a space.
        QCOMPARE(codes.at("23"), QString("#23 Kim Park (home) bench"));
        QCOMPARE(problems, (QStringList{"line 5: no tab between code and text",
                                        "line 6: A code cannot hold \\, spaces or tabs",
                                        "line 8: A code cannot be empty"}));
        QCOMPARE(code_replacement_storage::parseTsv(code_replacement_storage::toTsv(codes)), codes);
        QStringList notText;
        // Bytes that are not UTF-8 refuse the file as a whole, so the problem names no line.
        QVERIFY(code_replacement_storage::parseTsv("jd\t\xFF\xFE", &notText).empty());
        QCOMPARE(notText, QStringList{"The file is not UTF-8 text"});
    }

    void storedBesideTheTemplates()
    {
        TestPlatform test;
        const QString documents = test.directories->documentsDir();
        // A missing file gives an empty table.
        QVERIFY(code_replacement_storage::load(documents).empty());
        code_replacement_storage::save(documents, {{"jd", "Jane\nDoe"}});
        const QString path = documents + "/metadata_templates/code_replacements.tsv";
        // A line break inside the text would split the entry in two, so it is stored as a space
        // and loads back that way.
        QCOMPARE(readFile(path), QByteArray("jd\tJane Doe\n"));
        QCOMPARE(code_replacement_storage::load(documents).at("jd"), QString("Jane Doe"));
    }
};

QUILLMAR_TEST(CodeReplacementsTest);
#include "code_replacements_test.moc"
