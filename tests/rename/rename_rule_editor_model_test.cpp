/*
 * Checks the rename rule editor's model without any QML: the names a pattern previews, the
 * warnings and messages that come with it, where tokens are inserted and what a save writes to
 * disk. Each test builds its own fixture, so no rule or editor state carries over from one to the
 * next. A test opens the editor with an empty id for a new rule or a stored id for an existing
 * one, then drives the model through its setters. Results are read from the model's row lists by
 * role, from the controller's validatedResult() and from the stored JSON file.
 */
#include "features/workspace/application/photo_browser_controller.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "rename_editor_fixture.h"
#include "support/test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Collects one role from the top row to the bottom, so a single QCOMPARE checks a list's content,
// length and order.
QStringList column(const TextRowListModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row), role).toString();
    return values;
}

// The tests compare whole lists of these texts, so both the wording and the order of the warnings
// have to match the model's.
const QString sequenceWarning = QStringLiteral("Add a sequence token to avoid duplicate filenames.");
const QString duplicateWarning = QStringLiteral("Preview contains duplicate output names.");
const QString emptyWarning = QStringLiteral("Pattern cannot be empty.");
const QString unsafeWarning = QStringLiteral("Static text contains unsafe filename characters.");

// Fills %1 with 1 to 4, one value for each sample photo in the preview: "Sample_%1.jpg" gives
// Sample_1.jpg to Sample_4.jpg. arg() adds no zeros here, so a padded counter needs them in the
// format, as in "0%1.jpg".
QStringList numbered(const QString& format)
{
    QStringList names;
    for (int i = 1; i <= 4; ++i)
        names << format.arg(i);
    return names;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class RenameRuleEditorModelTest : public QObject {
    Q_OBJECT

private slots:
    void createsWithTheDefaultPattern()
    {
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        // The testers watch both lists from here on, so the row changes caused by the calls below
        // are checked against Qt's item model rules as they happen.
        QAbstractItemModelTester previewTester(model.previewRows());
        QAbstractItemModelTester warningsTester(model.warnings());
        // Leaves a name and a pattern behind, which opening the editor for a new rule has to
        // replace with an empty name and the default pattern.
        model.setPattern("{year}");
        model.setName("Old");
        QVERIFY(model.openEditor(QString()));
        QCOMPARE(model.title(), QStringLiteral("Create Rename Rule"));
        QCOMPARE(model.name(), QString());
        QCOMPARE(model.pattern(), QStringLiteral("{year}-{month}-{day}_{sequence:3}_{metadata:author}"));
        QCOMPARE(column(*model.previewRows(), TextRowListModel::TitleRole),
                 (QStringList{"IMG_1000.jpg", "IMG_1001.jpg", "IMG_1002.jpg", "IMG_1003.jpg"}));
        // {sequence:3} pads the counter to three digits, so the format carries two zeros and the
        // names run from 001 to 004.
        QCOMPARE(column(*model.previewRows(), TextRowListModel::DetailRole),
                 numbered("2026-05-01_00%1_tobren_quillmar.jpg"));
        QVERIFY(!model.hasWarnings());
        QCOMPARE(column(*model.tokenGroups(), TextRowListModel::TitleRole),
                 (QStringList{"Date of applying", "Date taken", "Counters", "File", "Metadata", "Place"}));
        QCOMPARE(model.tokenGroups()->data(model.tokenGroups()->index(1), TextRowListModel::PartsRole).toStringList(),
                 (QStringList{"{taken:year}", "{taken:month}", "{taken:day}", "{taken:hour}",
                              "{taken:minute}", "{taken:second}", "{taken:%Y-%m-%d}"}));
    }

    void previewsAndWarnsWhileTyping_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("warnings");
        // The year is the same for all four samples, so the names collide and the duplicate
        // warning joins the one about the sequence.
        QTest::newRow("year only") << "{year}" << QStringList(4, "2026.jpg")
                                   << QStringList{sequenceWarning, duplicateWarning};
        // The titles differ, so nothing collides, but the sequence warning still comes: it depends
        // on the pattern having no counter, not on a clash in the preview.
        QTest::newRow("title") << "{title}" << numbered("Sample_%1.jpg") << QStringList{sequenceWarning};
        QTest::newRow("empty") << "" << QStringList(4, ".jpg")
                               << QStringList{emptyWarning, sequenceWarning, duplicateWarning};
        // White space counts as empty for the warning, yet the preview keeps the three spaces as
        // typed.
        QTest::newRow("blank") << "   " << QStringList(4, "   .jpg")
                               << QStringList{emptyWarning, sequenceWarning, duplicateWarning};
        // A colon between the braces belongs to the token and is not checked as static text, so no
        // unsafe warning comes. The next row has the colon outside.
        QTest::newRow("colon inside a token") << "{metadata:camera model}_{sequence}"
                                              << numbered("Sony_A7R_V_%1.jpg") << QStringList{};
        QTest::newRow("colon outside") << "a:b_{sequence}" << numbered("a:b_%1.jpg") << QStringList{unsafeWarning};
        // The counter has width 2, so sample 1 gives 01; the format supplies the zero.
        QTest::newRow("empty braces are text") << "{}|{sequence:2}" << numbered("{}|0%1.jpg")
                                               << QStringList{unsafeWarning};
        // The samples were taken 97 seconds apart: 07:42:05 plus 1:37 is 07:43:42, and so on. The
        // names therefore differ without a counter.
        QTest::newRow("date taken, a sample apart")
            << "{taken:year}{taken:month}{taken:day}_{taken:hour}{taken:minute}{taken:second}"
            << QStringList{"20260418_074205.jpg", "20260418_074342.jpg", "20260418_074519.jpg",
                           "20260418_074656.jpg"}
            << QStringList{sequenceWarning};
        // Tokens without the "taken:" prefix give one time for all samples, here 10:30:22, so the
        // counter alone keeps these names apart.
        QTest::newRow("hand-typed tokens") << "{hour}{minute}{second}-{sequence:5}" << numbered("103022-0000%1.jpg")
                                           << QStringList{};
        QTest::newRow("metadata tokens") << "{metadata:iso}_{metadata:lensmodel}_{sequence}"
                                         << numbered("400_35mm_f1.4_%1.jpg") << QStringList{};
        // The lower modifier acts on its own token only: IMG_1000 becomes img_1000 while the
        // folder keeps its capital P.
        QTest::newRow("the sample's own name and folder")
            << "{filename>lower}_{folder}"
            << QStringList{"img_1000_Pictures.jpg", "img_1001_Pictures.jpg", "img_1002_Pictures.jpg",
                           "img_1003_Pictures.jpg"}
            << QStringList{sequenceWarning};
        // The misspelt case makes this plain text, so it does not count as a counter and all four
        // names come out equal.
        QTest::newRow("sequence is case-sensitive") << "{Sequence}" << QStringList(4, "{Sequence}.jpg")
                                                    << QStringList{sequenceWarning, duplicateWarning};
    }

    void previewsAndWarnsWhileTyping()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        QFETCH(QStringList, warnings);
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        model.openEditor(QString());
        // The spy is created after openEditor(), so that what it counts comes from setPattern().
        QSignalSpy changed(&model, &RenameRuleEditorModel::changed);
        model.setPattern(pattern);
        // No event loop runs between the call and these checks, so the model has to signal and
        // rebuild its lists before setPattern() returns.
        QVERIFY(changed.count() > 0);
        QCOMPARE(column(*model.previewRows(), TextRowListModel::DetailRole), names);
        QCOMPARE(column(*model.warnings(), TextRowListModel::TitleRole), warnings);
        QCOMPARE(model.hasWarnings(), !warnings.isEmpty());
    }

    void tokensGoInAtTheCursor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cursor");
        // The expected cursor is the insertion point plus the token's length: 2 + 5 for "{day}"
        // gives 7.
        QTest::newRow("at the cursor") << "abcd" << 2 << 2 << "{day}" << "ab{day}cd" << 7;
        QTest::newRow("over the selection") << "abcd" << 1 << 3 << "{day}" << "a{day}d" << 6;
        // The ends are put in order first, so 3 to 1 replaces "bc" just as 1 to 3 does, and the
        // cursor lands at 1 + 5 = 6.
        QTest::newRow("selection made backwards") << "abcd" << 3 << 1 << "{day}" << "a{day}d" << 6;
        QTest::newRow("at the start") << "abcd" << 0 << 0 << "{year}" << "{year}abcd" << 6;
        // A position of -1 stands for no cursor, and the token then goes to the end: 4 + 12 = 16.
        QTest::newRow("no cursor appends") << "abcd" << -1 << -1 << "{sequence:3}" << "abcd{sequence:3}" << 16;
        QTest::newRow("into an empty pattern") << "" << -1 << -1 << "{hour}" << "{hour}" << 6;
        // Position 9 lies beyond the two characters and is treated as the end, so the cursor
        // becomes 2 + 5 = 7.
        QTest::newRow("past the end appends") << "ab" << 9 << 9 << "{day}" << "ab{day}" << 7;
        // Positions count UTF-16 units, as the text field does: the emoji is two of them.
        QTest::newRow("after a surrogate pair") << QString::fromUtf16(u"\U0001F4F7x") << 2 << 2 << "{day}"
                                                << QString::fromUtf16(u"\U0001F4F7{day}x") << 7;
        QTest::newRow("replaces everything") << "abcd" << 0 << 4 << "{metadata:camera model}"
                                             << "{metadata:camera model}" << 23;
    }

    void tokensGoInAtTheCursor()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, token);
        QFETCH(QString, result);
        QFETCH(int, cursor);
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setPattern(text);
        // -1 means the model has no cursor position for the field; insertToken() provides one.
        QCOMPARE(model.patternCursor(), -1);
        model.insertToken(token, start, end);
        QCOMPARE(model.pattern(), result);
        QCOMPARE(model.patternCursor(), cursor);
        QCOMPARE(column(*model.previewRows(), TextRowListModel::TitleRole).size(), 4);
        // Typing afterwards leaves the cursor to the field again.
        model.setPattern(result + "x");
        QCOMPARE(model.patternCursor(), -1);
    }

    void blankNameOrPatternIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("patternError");
        // An empty expected message in a row means that this field passes while the other is
        // refused.
        const QString noName = QStringLiteral("Enter a rename rule name before saving.");
        const QString noPattern = QStringLiteral("Enter a naming pattern before saving.");
        QTest::newRow("both blank") << "" << "  " << noName << noPattern;
        QTest::newRow("name blank") << " \t" << "{year}" << noName << QString();
        QTest::newRow("pattern empty") << "Daily" << "" << QString() << noPattern;
    }

    void blankNameOrPatternIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(QString, nameError);
        QFETCH(QString, patternError);
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setName(name);
        model.setPattern(pattern);
        // validatedResult() has a side effect: a refused call leaves its messages in the model,
        // and the successful call further down clears them.
        QVERIFY(!fixture.editor().validatedResult());
        QCOMPARE(model.nameError(), nameError);
        QCOMPARE(model.patternError(), patternError);
        // Typing a name clears only the name's message; a pattern's stays until the next save.
        model.setName("N");
        model.setPattern("{sequence}");
        QCOMPARE(model.nameError(), QString());
        QCOMPARE(model.patternError(), patternError);
        QVERIFY(fixture.editor().validatedResult());
        QCOMPARE(model.patternError(), QString());
    }

    void savesANewRuleTrimmed()
    {
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        QSignalSpy saved(&model, &RenameRuleEditorModel::saved);
        model.openEditor(QString());
        model.setName("  Daily shoot ");
        model.setPattern(" {year}_{sequence:3} ");
        // Previewed as typed: the leading space is in the name.
        QCOMPARE(column(*model.previewRows(), TextRowListModel::DetailRole).first(), QStringLiteral(" 2026_001 .jpg"));
        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        // The spaces around the name are trimmed for the result, but the inner one stays. It
        // becomes an underscore only in the id that the save reports, "Daily_shoot".
        QCOMPARE(result->id, QStringLiteral("Daily shoot"));
        QCOMPARE(result->name, QStringLiteral("Daily shoot"));
        QCOMPARE(result->pattern, QStringLiteral("{year}_{sequence:3}"));
        QVERIFY(!result->isFavorite);
        // A new rule has no folder yet; saving it puts the file in "Default".
        QCOMPARE(result->folderPath, QString());

        model.save();
        // Waits with the event loop running, so the signal may arrive after save() has returned.
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("Daily_shoot"));
        QCOMPARE(fixture.library().state().items.size(), 1);
        QCOMPARE(fixture.library().state().items.first().id, QStringLiteral("Daily_shoot"));
        // The dump is compared as text, and ordered_json keeps the order of the file, so the order
        // of the keys is checked as well. The id and the folder are not among the keys.
        QCOMPARE(QByteArray::fromStdString(fixture.storedFile("Default", "Daily_shoot").dump()),
                 QByteArray(R"({"name":"Daily shoot","isFavorite":false,"pattern":"{year}_{sequence:3}"})"));
    }

    void editingKeepsIdentityFavouriteAndFolder()
    {
        RenameEditorFixture fixture;
        // The file has to exist before fixture.model() loads the library, or the rule could not be
        // opened by its id.
        fixture.writeRule("Clients", "Wedding", "Wedding", true, "{title}_{sequence}");
        RenameRuleEditorModel& model = fixture.model();
        // An unknown id is refused with false, and the editor can still be opened with a good one
        // afterwards.
        QVERIFY(!model.openEditor("Nope"));
        QVERIFY(model.openEditor("Wedding"));
        QCOMPARE(model.title(), QStringLiteral("Edit Rename Rule"));
        QCOMPARE(model.pattern(), QStringLiteral("{title}_{sequence}"));
        model.setName("Ceremony");
        const auto result = fixture.editor().validatedResult();
        QVERIFY(result);
        // The result keeps the old id although the name has changed, which ties the edit to the
        // rule it started from.
        QCOMPARE(result->id, QStringLiteral("Wedding"));
        QVERIFY(result->isFavorite);
        QCOMPARE(result->folderPath, QStringLiteral("Clients"));
        QSignalSpy saved(&model, &RenameRuleEditorModel::saved);
        model.save();
        QTRY_COMPARE(saved.count(), 1);
        // storedFile() gives an empty object for an absent file, so this shows that the save under
        // the new name removed Wedding.json. The new file stays in the same folder and keeps the
        // favourite flag.
        QVERIFY(fixture.storedFile("Clients", "Wedding").empty());
        QCOMPARE(fixture.storedFile("Clients", "Ceremony")["isFavorite"].get<bool>(), true);
    }

    // A pattern never makes a name with a control character: pasted line breaks and control
    // characters do not enter it, by typing or through a token.
    void lineBreaksAndControlCharactersAreDropped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("pasted lines") << QStringLiteral("{year}\n{sequence}\r\n") << QStringLiteral("{year}{sequence}");
        // The length is given because the text contains a NUL, where fromUtf16() would otherwise
        // stop: 4 units plus 10 for "{sequence}" make 14.
        QTest::newRow("tab and nul") << QString::fromUtf16(u"a\tb\u0000{sequence}", 14) << QStringLiteral("ab{sequence}");
        // U+2029 lies far above the low control characters, so a filter on those alone would let
        // it through.
        QTest::newRow("paragraph separator") << QString::fromUtf16(u"a\u2029{sequence}") << QStringLiteral("a{sequence}");
    }

    void lineBreaksAndControlCharactersAreDropped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setPattern(typed);
        QCOMPARE(model.pattern(), kept);
        model.setName(typed);
        QCOMPARE(model.name(), kept);
        // Clears the pattern so that the inserted text is all it holds. The cursor has to follow
        // the cleaned text: the first row is typed as 19 units, but 16 are kept and the cursor
        // stands at 16.
        model.setPattern(QString());
        model.insertToken(typed, -1, -1);
        QCOMPARE(model.pattern(), kept);
        QCOMPARE(model.patternCursor(), int(kept.size()));
        for (const QString& name : column(*model.previewRows(), TextRowListModel::DetailRole)) {
            for (const QChar c : name)
                QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7f, qPrintable(name));
        }
    }

    // A text that is no token is named with its place, and the field underlines it there; the
    // names keep that text as written.
    void pointsAtTextThatIsNoToken_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("none") << "{year}_{sequence:3}" << "" << -1 << 0;
        // The position is counted from 0 and the message from 1: "{year}_{" fills 0 to 7, so
        // "colour" starts at 8 and is reported at character 9. The braces are not part of the
        // marked text.
        QTest::newRow("unknown token") << "{year}_{colour}" << "Unknown token \"colour\" (at character 9)" << 8 << 6;
        // Only the opening brace at 7 is marked, as the token has no end.
        QTest::newRow("unclosed") << "{year}_{sequence:3" << "never closed" << 7 << 1;
        QTest::newRow("template-only token is fine here") << "{filename}_{make}" << "" << -1 << 0;
    }

    void pointsAtTextThatIsNoToken()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, problem);
        QFETCH(int, start);
        QFETCH(int, length);
        RenameEditorFixture fixture;
        RenameRuleEditorModel& model = fixture.model();
        model.openEditor(QString());
        model.setPattern(pattern);
        // The expected text is just a part of the message. An empty one needs its own check,
        // because contains() is true for an empty string whatever the message says.
        QVERIFY2(problem.isEmpty() ? model.patternProblem().isEmpty() : model.patternProblem().contains(problem),
                 qPrintable(model.patternProblem()));
        QCOMPARE(model.patternProblemStart(), start);
        // Without a problem there is no place to mark, so the length is compared only when a start
        // is expected.
        if (start >= 0)
            QCOMPARE(model.patternProblemLength(), length);
    }

    // With the workspace's photos, a counter that outgrows its width is warned about: its names
    // would no longer sort in order.
    void warnsOfACounterTooNarrowForTheWorkspace()
    {
        RenameEditorFixture fixture;
        auto& workspace = fixture.container.read(photoBrowserControllerProvider);
        QStringList paths;
        // Six photos put the limit between the two patterns: from 90 the counter ends at 95, from
        // 95 it ends at 100 and needs a third digit. The four preview samples would only reach 98,
        // so the warning has to come from the workspace's count.
        for (int i = 0; i < 6; ++i)
            paths << testing_support::writePhoto(fixture.platform.root.path() + "/photos", QString("p%1.png").arg(i));
        testing_support::awaitTask(workspace.addPaths(paths));
        // The fixture's own model is made without a workspace, so this test builds one that has
        // it. It is declared after the fixture and so is destroyed before the controllers it uses.
        RenameRuleEditorModel model(fixture.editor(), &workspace);
        model.openEditor(QString());
        model.setPattern("{sequence:2:start=90}");
        QCOMPARE(model.hasWarnings(), false);
        model.setPattern("{sequence:2:start=95}");
        QCOMPARE(column(*model.warnings(), TextRowListModel::TitleRole),
                 QStringList{"The counter of width 2 reaches 100: numbers past 99 get more digits and the names "
                             "no longer sort in order. Use a wider counter."});
    }
};

QUILLMAR_TEST(RenameRuleEditorModelTest);
#include "rename_rule_editor_model_test.moc"
