// The history of batches and their undo, through the real program.
#include "program_run.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace testing_support;

namespace {

const QByteArray harbourTemplate =
    "{ \"name\": \"Harbour\", \"isFavorite\": false, \"fields\": { \"XMP.Title\": \"Harbour\" } }";

// A rule named `name` whose pattern is its name in lower case and the sequence: "one_{sequence}".
QByteArray ruleNamed(const char* name)
{
    return QByteArray("{ \"name\": \"") + name + "\", \"isFavorite\": false, \"pattern\": \"" +
           QByteArray(name).toLower() + "_{sequence}\" }";
}

QStringList fileNames(const QString& folder)
{
    // Hidden entries and folders are listed too, so a temporary file or folder left behind by a
    // batch or an undo makes the exact comparisons fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

ordered_json historyOf(const ProgramSandbox& sandbox)
{
    const ProgramResult listed = sandbox.run({QStringLiteral("history"), QStringLiteral("--json")});
    // A null value has size 0, so a failed run shows up in the caller's size check instead of as a
    // parse exception on empty output.
    if (listed.exitCode != 0)
        return ordered_json();
    return ordered_json::parse(listed.standardOutput.toStdString());
}

QString textOf(const ordered_json& value)
{
    // get<std::string>() throws on a null or a number; an empty text lets the comparison fail with
    // a readable message instead.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

} // namespace

class BatchHistoryCliTest : public QObject {
    Q_OBJECT

private slots:
    void batchesAreUndoneNewestFirst()
    {
        ProgramSandbox sandbox;
        sandbox.addTemplate(QStringLiteral("Harbour"), harbourTemplate);
        for (const char* rule : {"One", "Two", "Three"})
            sandbox.addRule(QString::fromLatin1(rule), ruleNamed(rule));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            writePhoto(sandbox.photos(), QString::fromLatin1(name));
        const auto apply = [&](const QString& rule, const QStringList& photos) {
            return sandbox.run(QStringList{"apply", "--template", "Harbour", "--rule", rule} + photos).exitCode;
        };
        // The sequence starts again at 1 in each batch: a.jpg and b.jpg become one_1.jpg and
        // one_2.jpg, c.jpg becomes two_1.jpg, and then one_1.jpg becomes three_1.jpg. The first
        // and third batches thus share a photo, the second shares none.
        QCOMPARE(apply("One", {"a.jpg", "b.jpg"}), 0);
        QCOMPARE(apply("Two", {"c.jpg"}), 0);
        QCOMPARE(apply("Three", {"one_1.jpg"}), 0); // a photo of the first batch again
        QCOMPARE(fileNames(sandbox.photos()), (QStringList{"one_2.jpg", "three_1.jpg", "two_1.jpg"}));

        // Newest first; the first batch cannot be undone while the third holds one of its photos.
        ordered_json history = historyOf(sandbox);
        QCOMPARE(int(history.size()), 3);
        QCOMPARE(textOf(history[0]["convention"]), QStringLiteral("Three"));
        QCOMPARE(textOf(history[2]["convention"]), QStringLiteral("One"));
        QCOMPARE(history[2]["photoCount"].get<int>(), 2);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(history[row]["undone"].get<bool>(), false);
        QCOMPARE(history[0]["undoable"].get<bool>(), true);
        // The second batch can be undone although a newer one exists, because the third batch did
        // not touch its photo. What blocks an undo is a shared photo, not age alone.
        QCOMPARE(history[1]["undoable"].get<bool>(), true);
        QCOMPARE(history[2]["undoable"].get<bool>(), false);
        // The same text is looked for again in the refused undo below, so the history and the undo
        // command must give the same reason.
        const QString reason = textOf(history[2]["reason"]);
        QVERIFY2(reason.contains(QStringLiteral("changed one_1.jpg after this one: undo that batch first")),
                 qPrintable(reason));
        // The id is kept now because it must name this batch both while it is blocked and after
        // the two newer ones are undone.
        const QString firstBatch = textOf(history[2]["id"]);

        const ProgramResult refused = sandbox.run({"undo", "--batch", firstBatch});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.standardError.contains(reason), qPrintable(refused.standardError));

        // A dry run names what would come back and changes nothing.
        const ProgramResult dryRun = sandbox.run({"undo", "--dry-run"});
        QCOMPARE(dryRun.exitCode, 0);
        QCOMPARE(dryRun.standardOutput, QStringLiteral("three_1.jpg -> one_1.jpg\n"));
        // This listing also shows that the refused undo above renamed nothing.
        QCOMPARE(fileNames(sandbox.photos()), (QStringList{"one_2.jpg", "three_1.jpg", "two_1.jpg"}));

        // A plain undo takes the newest batch that is not yet undone: first three_1.jpg goes back
        // to one_1.jpg, then two_1.jpg to c.jpg.
        QCOMPARE(sandbox.run({"undo"}).exitCode, 0);
        QCOMPARE(fileNames(sandbox.photos()), (QStringList{"one_1.jpg", "one_2.jpg", "two_1.jpg"}));
        QCOMPARE(sandbox.run({"undo"}).exitCode, 0);
        QCOMPARE(fileNames(sandbox.photos()), (QStringList{"c.jpg", "one_1.jpg", "one_2.jpg"}));
        // The id refused earlier is accepted now, since one_1.jpg is back under the name the first
        // batch gave it.
        QCOMPARE(sandbox.run({"undo", "--batch", firstBatch}).exitCode, 0);
        QCOMPARE(fileNames(sandbox.photos()), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
        // Undo takes back the metadata as well as the name: the title written by the template is
        // gone.
        QCOMPARE(exifToolTag(sandbox.photos() + "/a.jpg", "XMP-dc:Title"), QString());

        // Undone batches stay in the history as marked rows, so there are still three to look at.
        history = historyOf(sandbox);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(history[row]["undone"].get<bool>(), true);
        const ProgramResult nothingLeft = sandbox.run({"undo"});
        QCOMPARE(nothingLeft.exitCode, 2);
        QVERIFY2(nothingLeft.standardError.contains("The last batch was already undone."),
                 qPrintable(nothingLeft.standardError));
    }

    void historyTableNamesEachBatch()
    {
        ProgramSandbox sandbox;
        QCOMPARE(sandbox.run({"history"}).standardOutput, QStringLiteral("No batch recorded.\n"));
        sandbox.addTemplate(QStringLiteral("Harbour"), harbourTemplate);
        sandbox.addRule(QStringLiteral("One"), ruleNamed("One"));
        writePhoto(sandbox.photos(), QStringLiteral("a.jpg"));
        QCOMPARE(sandbox.run({"apply", "--template", "Harbour", "--rule", "One", "a.jpg"}).exitCode, 0);

        const ProgramResult table = sandbox.run({"history"});
        QCOMPARE(table.exitCode, 0);
        // Dropping empty parts removes the piece after the last newline. Two lines remain: the
        // heading and the row of the single batch.
        const QStringList lines = table.standardOutput.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].contains("applied") && lines[1].contains("Harbour / One"), qPrintable(lines[1]));
        // The row starts with the same id that the JSON form gives, which is the value that undo
        // --batch takes.
        QVERIFY2(lines[1].startsWith(textOf(historyOf(sandbox)[0]["id"])), qPrintable(lines[1]));
    }
};

QUILLMAR_TEST(BatchHistoryCliTest);

#include "batch_history_cli_test.moc"
