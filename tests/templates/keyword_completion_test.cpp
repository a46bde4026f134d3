/*
 * Tests keyword completion from the plain functions up to the models behind the user interface.
 * The first tests parse one shared vocabulary in memory and check matching, recognition and
 * insertion into a comma-separated value. The later ones run a controller on a test platform, so
 * what is added or imported is also read back from storage. There the list has to be saved before
 * the controller loads it, and models are read through their rows as a view would read them.
 */
#include "features/templates/application/keyword_completion.h"
#include "features/templates/application/keyword_list_controller.h"
#include "features/templates/presentation/keyword_list_model.h"
#include "features/templates/presentation/keyword_suggestions_model.h"
#include "services/keyword_list_storage.h"
#include "support/fake_platform.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Tabs give the depth, square brackets a category and braces a synonym of the keyword above. The
// 13 lines hold nine keywords; the two categories and two synonyms are not counted, which the
// import test relies on.
const QByteArray vocabulary = "[Places]\n"
                              "\tEurope\n"
                              "\t\tNorway\n"
                              "\t\t\t{Norge}\n"
                              "\t\t\tOslo\n"
                              "\t\tNorth Macedonia\n"
                              "\tAmerica\n"
                              "\t\tNew York\n"
                              "[Subjects]\n"
                              "\tboat\n"
                              "\t\tsailing boat\n"
                              "\tnorthern lights\n"
                              "\t\t{aurora borealis}\n";

// Reads one role from top to bottom, so comparisons check the order of the rows as well as their
// text.
QStringList column(const TextRowListModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row), role).toString();
    return values;
}

// Stores the text where the controller looks for its list; call it before load().
void writeList(const TestPlatform& platform, const QByteArray& text)
{
    keyword_list_storage::save(platform.directories->documentsDir(), keyword_list_storage::parseText(text));
}

} // namespace

class KeywordCompletionTest : public QObject {
    Q_OBJECT

private slots:
    void findsKeywords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("places");
        // Norway matches by its name and by its synonym "Norge" but is expected once.
        QTest::newRow("name prefix first, then words, then synonyms, letter case aside")
            << "NOR" << QStringList{"Norway — Places › Europe", "North Macedonia — Places › Europe",
                                    "northern lights — Subjects"};
        QTest::newRow("a word inside a name") << "york" << QStringList{"New York — Places › America"};
        QTest::newRow("prefix before word match")
            << "boat" << QStringList{"boat — Subjects", "sailing boat — Subjects › boat"};
        QTest::newRow("synonym") << "aurora" << QStringList{"northern lights — Subjects"};
        // "bore" begins the second word of "aurora borealis", and the result names the keyword,
        // not the synonym.
        QTest::newRow("synonym's word") << "bore" << QStringList{"northern lights — Subjects"};
        // The typed path is compared with the start of the full path, so Oslo, at
        // Europe|Norway|Oslo, matches as well and keeps its place in the list before North
        // Macedonia.
        QTest::newRow("written path") << "europe|no"
                                      << QStringList{"Norway — Places › Europe", "Oslo — Places › Europe › Norway",
                                                     "North Macedonia — Places › Europe"};
        QTest::newRow("blanks around the text") << "  oslo " << QStringList{"Oslo — Places › Europe › Norway"};
        QTest::newRow("middle of a word is no match") << "way" << QStringList{};
        QTest::newRow("nothing typed") << " " << QStringList{};
    }

    void findsKeywords()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, places);
        const QList<KeywordListEntry> entries = keyword_list_storage::parseText(vocabulary).entries();
        QStringList found;
        for (const KeywordCompletion& completion : keywordCompletions(entries, typed, 10))
            found << keywordPlaceText(completion.entry);
        QCOMPARE(found, places);
        // Four names in the vocabulary begin with "n", so the limit of 2 has to cut the result.
        QCOMPARE(keywordCompletions(entries, "n", 2).size(), 2);
    }

    void knowsKeywords()
    {
        const QList<KeywordListEntry> entries = keyword_list_storage::parseText(vocabulary).entries();
        QVERIFY(isKnownKeyword(entries, "norway"));
        // A full path counts too, with blanks around its parts and letter case ignored.
        QVERIFY(isKnownKeyword(entries, " Europe | Norway "));
        QVERIFY(isKnownKeyword(entries, "NORGE"));
        QVERIFY(!isKnownKeyword(entries, "Places")); // a category is no keyword
        QVERIFY(!isKnownKeyword(entries, "Fjords"));
    }

    // The keyword under the cursor is replaced whole; the rest of the value stays.
    void insertsTheChoice_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // The chosen path has 13 characters; at the end of the value ", " follows, which puts the
        // cursor at 15, ready for the next keyword.
        QTest::newRow("only keyword") << "nor" << 3 << "nor" << "Europe|Norway, " << 15;
        // The two blanks before the keyword become one: 5 characters of "sea, ", 13 of the path
        // and 2 of the separator make 20.
        QTest::newRow("last keyword") << "sea,  nor" << 9 << "nor" << "sea, Europe|Norway, " << 20;
        // The cursor stands inside "nor", yet the whole keyword is replaced. A comma already
        // follows, so no separator is added and the cursor stops at 13.
        QTest::newRow("first of several") << "nor, sea" << 2 << "nor" << "Europe|Norway, sea" << 13;
        // The blank after "no" goes with the keyword, while ",boat" stays exactly as written.
        QTest::newRow("between two") << "sea,no ,boat" << 6 << "no" << "sea, Europe|Norway,boat" << 18;
        QTest::newRow("cursor right after a comma") << "sea," << 4 << "" << "sea, Europe|Norway, " << 20;
    }

    void insertsTheChoice()
    {
        QFETCH(QString, value);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        const KeywordPiece piece = keywordPieceAt(value, cursor);
        QCOMPARE(piece.text, typed);
        const KeywordChoice choice = withKeywordChosen(value, piece, "Europe|Norway");
        QCOMPARE(choice.value, after);
        QCOMPARE(choice.cursor, qsizetype(cursorAfter));
    }

    // What the editor's keyword field shows while typing: matches, then the offer to add a
    // keyword the list lacks; choosing one writes its path, adding one stores it.
    void suggestsWhileTyping()
    {
        TestPlatform platform;
        writeList(platform, vocabulary);
        KeywordListController keywords(platform.directories);
        keywords.load();
        KeywordSuggestionsModel model(&keywords);
        // The tester checks the row model's signals and indexes while the steps below change it.
        QAbstractItemModelTester tester(model.rows());
        QSignalSpy changed(&model, &KeywordSuggestionsModel::changed);

        // A match through a synonym shows the keyword's own name and place, with the synonym in
        // brackets.
        model.update("sea, norge", 10);
        QCOMPARE(column(*model.rows(), TextRowListModel::TitleRole),
                 QStringList{"Norway — Places › Europe (“Norge”)"});
        QVERIFY(changed.count() > 0);

        model.update("sea, Fjo", 8);
        QCOMPARE(column(*model.rows(), TextRowListModel::TitleRole),
                 QStringList{"Add “Fjo” to the keyword list"});
        model.update("sea, Fjords", 11);
        // The offer to add is the single row here, so row 0 adds the keyword. The text stays as
        // typed, and the new keyword then shows as a match.
        QVariantMap added = model.choose(0);
        QVERIFY(added["added"].toBool());
        QCOMPARE(added["text"].toString(), QString("sea, Fjords"));
        QCOMPARE(column(*model.rows(), TextRowListModel::TitleRole), QStringList{"Fjords"});
        QCOMPARE(model.message(), QString());
        // Loading the list afresh shows that the addition reached the disk and not just the
        // controller's state.
        QVERIFY(keyword_list_storage::load(platform.directories->documentsDir()).entries().last().path == "Fjords");

        // Position 12 is the end of "north m", five characters of "sea, " plus seven. The
        // replacement has 22 characters, so the cursor ends at 5 + 22 = 27, before the comma that
        // was already there.
        model.update("sea, north m, boat", 12);
        const QVariantMap chosen = model.choose(0);
        QVERIFY(!chosen["added"].toBool());
        QCOMPARE(chosen["text"].toString(), QString("sea, Europe|North Macedonia, boat"));
        QCOMPARE(chosen["cursor"].toInt(), 27);
        QCOMPARE(model.rows()->rowCount(), 0); // nothing is offered until the next keystroke

        model.update("Places", 6); // a category is no keyword of its own
        QCOMPARE(column(*model.rows(), TextRowListModel::TitleRole),
                 QStringList{"Add “Places” to the keyword list"});
        model.clear();
        QCOMPARE(model.rows()->rowCount(), 0);
    }

    // The Workflows page imports a list file, tells what it added and what it skipped, and shows
    // the list's size.
    void importsAListFile()
    {
        TestPlatform platform;
        KeywordListController keywords(platform.directories);
        keywords.load();
        KeywordListModel model(keywords, *platform.fileDialogs);
        QAbstractItemModelTester tester(model.rows());
        QCOMPARE(model.countText(), QString("0 keyword(s)"));

        const QString path = platform.root.filePath("export.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(vocabulary + "\t\t\t{stray}\n");
        file.close();
        model.importFrom(path);
        QCOMPARE(model.keywordCount(), 9);
        QCOMPARE(model.countText(), QString("9 keyword(s)"));
        // The import succeeded, but a line not read as written is enough to mark the message as a
        // problem.
        QVERIFY(model.messageIsProblem());
        QCOMPARE(model.message(), QString("9 keyword(s) added\nNot read as written:\nline 14: indented more than one "
                                          "level below “northern lights”; read as its child"));
        model.setQuery("york");
        QCOMPARE(column(*model.rows(), TextRowListModel::TitleRole), QStringList{"New York — Places › America"});

        model.importFrom(path); // importing again adds nothing
        QCOMPARE(model.keywordCount(), 9);
        QVERIFY(model.message().startsWith("0 keyword(s) added"));
        QCOMPARE(keyword_list_storage::load(platform.directories->documentsDir()).keywordCount(), 9);

        // A file that cannot be read is reported and leaves the list as it was.
        model.importFrom(platform.root.filePath("missing.txt"));
        QVERIFY(model.messageIsProblem());
        QCOMPARE(model.keywordCount(), 9);
    }
};

QUILLMAR_TEST(KeywordCompletionTest);
#include "keyword_completion_test.moc"
