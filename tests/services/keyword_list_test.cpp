/*
 * Checks how keyword lists move between tab-indented text, the KeywordList tree and the file on
 * disk. The table-driven tests pair a "_data" slot with a slot of the same name: Qt Test runs the
 * second once per row, and QFETCH picks the row's columns by name. Input is given as text to
 * storage::parseText, and resulting trees are mostly compared as the text that storage::toText
 * writes, so a change to the written form shows up in several tests at once. No state is shared
 * between tests; each builds its own list.
 */
#include "models/keyword_list.h"
#include "services/keyword_list_storage.h"
#include "support/fake_platform.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

namespace storage = keyword_list_storage;

class KeywordListTest : public QObject {
    Q_OBJECT

private slots:
    // An exported list reads as the tree it describes (shown as the program writes it back),
    // and every line that is not read as written is named.
    void readsExportedLists_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("tree");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("categories group keywords")
            << QByteArray("[Places]\n\tEurope\n\t\tNorway\n\t\tSweden\n[Subjects]\n\tboat\n")
            << QByteArray("[Places]\n\tEurope\n\t\tNorway\n\t\tSweden\n[Subjects]\n\tboat\n") << QStringList{};
        QTest::newRow("synonyms of their parent keyword")
            << QByteArray("Norway\n\t{Norge}\n\t{Noreg}\n\tOslo\n")
            << QByteArray("Norway\n\t{Norge}\n\t{Noreg}\n\tOslo\n") << QStringList{};
        QTest::newRow("deep nesting")
            << QByteArray("a\n\tb\n\t\tc\n\t\t\td\n\t\t\t\te\n\t\t\t\t\tf\n\t\t\t\t\t\tg\nh\n")
            << QByteArray("a\n\tb\n\t\tc\n\t\t\td\n\t\t\t\te\n\t\t\t\t\tf\n\t\t\t\t\t\tg\nh\n") << QStringList{};
        // Depth comes from the tabs alone: the blank after the tab in "\t B" is trimmed with the
        // name, so B sits one level below A. Lines holding only blanks are dropped without a
        // problem being named.
        QTest::newRow("blank lines and blanks around names")
            << QByteArray("\nA  \n\n\t B\n \t \n\tC\n\n") << QByteArray("A\n\tB\n\tC\n") << QStringList{};
        // The literal is split after the mark because a hex escape swallows every hex digit that
        // follows, and "A" is one.
        QTest::newRow("byte-order mark and CRLF")
            << QByteArray("\xEF\xBB\xBF" "A\r\n\tB\r\n\t\t{b2}\r\n") << QByteArray("A\n\tB\n\t\t{b2}\n") << QStringList{};
        QTest::newRow("spaces instead of tabs")
            << QByteArray("A\n    B\n        C\n    D\n")
            << QByteArray("A\n\tB\n\t\tC\n\tD\n")
            << QStringList{"line 2: indented with spaces instead of tabs; every 4 space(s) read as one level"};
        // The first indented line sets the unit, here 2 spaces. The 3 spaces before C are then 3 /
        // 2 = 1 level, rounded down, so C becomes a sibling of B and not its child.
        QTest::newRow("uneven spaces")
            << QByteArray("A\n  B\n   C\n")
            << QByteArray("A\n\tB\n\tC\n")
            << QStringList{"line 2: indented with spaces instead of tabs; every 2 space(s) read as one level",
                           "line 3: indented by 3 spaces, not a multiple of 2; read as 1 level(s)"};
        // B's three tabs are cut to one level below A. The later lines are still placed by their
        // own tabs: C at one tab is B's sibling, D at two is C's child.
        QTest::newRow("indentation jumps two levels")
            << QByteArray("A\n\t\t\tB\n\tC\n\t\tD\n")
            << QByteArray("A\n\tB\n\tC\n\t\tD\n")
            << QStringList{"line 2: indented more than one level below “A”; read as its child"};
        QTest::newRow("first line indented")
            << QByteArray("\tA\nB\n") << QByteArray("A\nB\n")
            << QStringList{"line 1: indented, but no line above it; read at the top"};
        // Skipping a line must not lose what hangs below it: Oslo moves up to Places when "bad,
        // name" is dropped.
        QTest::newRow("bad lines skipped, their children kept")
            << QByteArray("Places\n\tbad, name\n\t\tOslo\n{orphan}\n[Group]\n\t{syn}\n\tx|y\n[]\n\t{}\n")
            << QByteArray("Places\n\tOslo\n[Group]\n")
            << QStringList{"line 2: “bad, name” holds “,” or “|”, which separate keywords in a template; skipped",
                           "line 4: the synonym “orphan” is under no keyword; skipped",
                           "line 6: the synonym “syn” is under the category “Group”, which has none; skipped",
                           "line 7: “x|y” holds “,” or “|”, which separate keywords in a template; skipped",
                           "line 8: an empty category; skipped",
                           "line 9: an empty synonym; skipped"};
        // Names match regardless of case, so "a" adds its children to "A" and {A1} counts as {a1}.
        // The first spelling stays, and synonyms are written before child keywords wherever they
        // stood in the input.
        QTest::newRow("a keyword named twice is one")
            << QByteArray("A\n\tB\n\t{a1}\na\n\tC\n\t{A1}\n\t{a2}\n")
            << QByteArray("A\n\t{a1}\n\t{a2}\n\tB\n\tC\n") << QStringList{};
        // Bad encoding rejects the text as a whole: the list is empty and the single problem
        // carries no line number.
        QTest::newRow("not UTF-8") << QByteArray("caf\xE9\n") << QByteArray()
                                   << QStringList{"The file is not UTF-8 text"};
    }

    void readsExportedLists()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, tree);
        QFETCH(QStringList, problems);
        QStringList found;
        const KeywordList list = storage::parseText(text, &found);
        QCOMPARE(storage::toText(list), tree);
        QCOMPARE(found, problems);
        // Reading the written text again must give an equal list, so toText may not write anything
        // that parseText would change or skip.
        QVERIFY(storage::parseText(storage::toText(list)) == list);
    }

    // Categories show where a keyword sits and are left out of what a template writes.
    void entriesKnowTheirPlace()
    {
        const KeywordList list =
            storage::parseText("[Places]\n\tEurope\n\t\tNorway\n\t\t\t{Norge}\n\t\t[Cities]\n\t\t\tOslo\nboat\n");
        const QList<KeywordListEntry> entries = list.entries();
        // Six names without braces are in the text, but the categories Places and Cities get no
        // entry of their own, which leaves four.
        QCOMPARE(entries.size(), 4);
        QCOMPARE(list.keywordCount(), 4);
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // commas inside the braces.
        QVERIFY(entries[0] == (KeywordListEntry{"Europe", {"Places"}, "Europe", {}}));
        QVERIFY(entries[1] == (KeywordListEntry{"Norway", {"Places", "Europe"}, "Europe|Norway", {"Norge"}}));
        // Cities stays among the parents but drops out of the path, giving "Europe|Oslo".
        QVERIFY(entries[2] == (KeywordListEntry{"Oslo", {"Places", "Europe", "Cities"}, "Europe|Oslo", {}}));
        QVERIFY(entries[3] == (KeywordListEntry{"boat", {}, "boat", {}}));
    }

    // A keyword added by its path reuses the levels the list has, looking through categories.
    void addsPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QByteArray>("tree");
        const QByteArray start = "[Places]\n\tEurope\n\t\tNorway\n";
        QTest::newRow("new top keyword") << "Fjords" << true << start + "Fjords\n";
        // Levels are trimmed and matched regardless of case, and Europe is found although the path
        // does not mention Places. The list keeps its own spelling.
        QTest::newRow("below a level inside a category")
            << " europe | Denmark " << true << QByteArray("[Places]\n\tEurope\n\t\tNorway\n\t\tDenmark\n");
        QTest::newRow("several new levels")
            << "Europe|Norway|Oslo|Grünerløkka" << true
            << QByteArray("[Places]\n\tEurope\n\t\tNorway\n\t\t\tOslo\n\t\t\t\tGrünerløkka\n");
        QTest::newRow("known path, other letter case") << "EUROPE|norway" << false << start;
        // Both levels are empty once trimmed, so there is nothing to add.
        QTest::newRow("bars only") << " | " << false << start;
    }

    void addsPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, added);
        QFETCH(QByteArray, tree);
        KeywordList list = storage::parseText("[Places]\n\tEurope\n\t\tNorway\n");
        QCOMPARE(list.addPath(path), added);
        QCOMPARE(storage::toText(list), tree);
    }

    // Importing into a list keeps what it has and adds what it lacks, under the same parents.
    void mergesLists()
    {
        KeywordList list = storage::parseText("[Places]\n\tEurope\n\t\tNorway\n\t\t\t{Norge}\nboat\n");
        // "[places]" and "norway" differ from the list only in case, so they are merged into the
        // existing entries and the old spelling stays. New names go after the existing ones at
        // their level.
        list.merge(storage::parseText("[places]\n\tEurope\n\t\tnorway\n\t\t\t{Noreg}\n\t\tSweden\nboat\nsea\n"));
        QCOMPARE(storage::toText(list),
                 QByteArray("[Places]\n\tEurope\n\t\tNorway\n\t\t\t{Norge}\n\t\t\t{Noreg}\n\t\tSweden\nboat\nsea\n"));
    }

    // The list lives in the library folder and survives a restart; a missing file is an empty list.
    void storesInTheLibraryFolder()
    {
        TestPlatform platform;
        const QString documents = platform.directories->documentsDir();
        QVERIFY(storage::load(documents).isEmpty());
        const KeywordList list = storage::parseText("[Places]\n\tEurope\n\t\tNorway\n\t\t\t{Norge}\n");
        // Nothing has created the "metadata_templates" folder yet, so saving has to make it.
        storage::save(documents, list);
        QCOMPARE(storage::filePath(documents), documents + "/metadata_templates/keyword_list.txt");
        QFile file(storage::filePath(documents));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without QIODevice::Text, so this compares the exact bytes, line
        // endings included.
        QCOMPARE(file.readAll(), QByteArray("[Places]\n\tEurope\n\t\tNorway\n\t\t\t{Norge}\n"));
        QVERIFY(storage::load(documents) == list);
    }
};

// The include below is needed because the Q_OBJECT class is declared in a .cpp file: moc's
// generated code has to be compiled into this same unit.
QUILLMAR_TEST(KeywordListTest);
#include "keyword_list_test.moc"
