/*
 * Writes groups of photos with values of their own through ExifToolGroupWriter and reads the tags
 * back with separate ExifTool runs. The writer is given a recorder around the held session, so a
 * test can check both what the photos hold and which commands were run. writeGroup sets up this
 * chain for one group and returns the outcomes, which the tests match to the photos by index.
 */
#include "services/exiftool_group_writer.h"
#include "services/exiftool_service.h"
#include "utils/error_messages.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace testing_support;

namespace {

// Every command of the group, passed on to the session.
class RecordingCommands final : public ExifToolCommandRunner {
public:
    // Keeps a reference only, so the session must outlive this object.
    explicit RecordingCommands(ExifToolCommandRunner& session) : session_(session) {}
    // The arguments are taken by value: the coroutine may be suspended, and its own copy stays
    // valid until it ends. They are recorded before the command runs, so a command that fails is
    // listed too.
    QCoro::Task<ProcessResult> run(QStringList arguments) override
    {
        commands << arguments;
        co_return co_await session_.run(arguments);
    }
    QList<QStringList> commands;

private:
    ExifToolCommandRunner& session_;
};

// A template's values for one photo, and its file name.
struct PhotoCase {
    QString fileName;
    QString title;
    QString description;
    QString keywords; // as the template gives them: comma-separated
    QString persons;  // the same; held in XMP alone
};

// A text tag exactly as the photo holds it, and a list tag's items (none of them holds a "|").
QString textTag(const QString& path, const QString& tag)
{
    // "-b" prints the value as it is, with no line end added and control characters kept, so line
    // breaks and tabs can be compared exactly.
    return runExifTool({"-b", "-" + tag, path}).standardOutput;
}
QStringList listTag(const QString& path, const QString& tag)
{
    const QString output = runExifTool({"-s3", "-sep", "|", "-" + tag, path}).standardOutput;
    // Removes just the line end that ExifTool prints, since trimming would also hide spaces in the
    // items. A tag the photo lacks gives a list of one empty string.
    return output.chopped(output.endsWith('\n') ? 1 : 0).split(QLatin1Char('|'));
}

int importCommands(const QList<QStringList>& commands)
{
    // Counts the "-j=" arguments, ExifTool's option for importing tag values from a JSON file.
    int count = 0;
    for (const QStringList& command : commands) {
        for (const QString& argument : command)
            count += argument.startsWith("-j=") ? 1 : 0;
    }
    return count;
}

// Photos that already hold a title and keywords the group replaces.
QString taggedPhoto(const QString& folder, const QString& fileName)
{
    const QString path = writePhoto(folder, fileName);
    const auto prepared = runExifTool({"-overwrite_original", "-XMP-dc:Title=Old", "-IPTC:Keywords=old",
                                       "-XMP-dc:Subject=old", path});
    // Ends the whole run, because QCOMPARE and QVERIFY leave a function with a plain return and
    // cannot be used in one that returns a string.
    if (prepared.exitCode != 0)
        qFatal("could not prepare %s: %s", qPrintable(fileName), qPrintable(prepared.standardError));
    return path;
}

} // namespace

// A group whose photos each get values of their own is written in one ExifTool command, and every
// photo reads back exactly its own values, whatever they hold.
class PerPhotoValuesGroupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> test;
    std::unique_ptr<ExifToolService> exifTool;

    // Writes the group and passes the commands out through the pointer, as the recorder is gone on
    // return. The session is declared before the recorder and the writer, so it is destroyed after
    // them.
    QList<PhotoWriteOutcome> writeGroup(const QList<PhotoFields>& photos, QList<QStringList>* commands)
    {
        auto session = awaitTask(exifTool->holdSession());
        RecordingCommands recording(*session);
        ExifToolGroupWriter writer(exifTool->tagMapper(), recording);
        const QList<PhotoWriteOutcome> outcomes = awaitTask(writer.mergeEach(photos));
        *commands = recording.commands;
        return outcomes;
    }

private slots:
    void init()
    {
        // QTest calls init before each test function, so each one gets a platform and a service of
        // its own.
        test = std::make_unique<TestPlatform>();
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), test->platform());
    }

    void everyPhotoReadsBackItsOwnValues()
    {
        // Values that could be misread on their way into a photo: leading dashes as options,
        // quotes and backslashes as escapes, "base64:" as ExifTool's mark for encoded data, and
        // "12.50" or "007" as numbers to be reformatted.
        const QList<PhotoCase> cases{
            {"plain.jpg", "Harbour at dusk", "Boats coming home", "harbour, boats, dusk", "Jane Doe"},
            {"-leading dash.jpg", "-starts with a dash", "- also this", "-x, y", "-Ann, Bo"},
            // IPTC holds Latin-1 only: the characters beyond it go where XMP alone holds them.
            {"Ærø \"quoted\" 東京.jpg", "Ærø på øya, señor", "He said \"stop\" at C:\\new\\u0041 ü \\",
             "Øl, café", "東京 🙂, \"Zoë\" \\ Ærø"},
            {"encoded.jpg", "base64:QUJD", "line one\nline two\ttabbed", "base64:QUJD", "base64:QUJD"},
            {"dash only.jpg", "-", "$HOME @ {not a token} %s", "-", "-"},
            {"single keyword.jpg", "12.50", "0x10", "solo", "007"},
            {"no persons.jpg", "Quiet", "Nothing shown", "empty", ""}, // a tag the others have, left alone
        };
        const QString folder = test->root.path() + "/group";
        QList<PhotoFields> photos;
        for (const PhotoCase& photo : cases) {
            TextMap fields;
            fields["XMP.Title"] = photo.title;
            fields["XMP.Description"] = photo.description;
            fields["XMP.Keywords"] = photo.keywords;
            // Set even when empty. For "no persons.jpg" the blank value must neither write the tag
            // nor disturb the other photos.
            fields["XMP.PersonInImage"] = photo.persons;
            fields["XMP.Copyright"] = "(c) 2026 \"Jane\" Doe"; // the same for every photo
            photos << PhotoFields{.path = taggedPhoto(folder, photo.fileName), .fields = fields};
        }

        QList<QStringList> commands;
        const QList<PhotoWriteOutcome> outcomes = writeGroup(photos, &commands);

        // Comes first because the loop uses one index for the cases, the outcomes and the photos.
        QCOMPARE(outcomes.size(), cases.size());
        for (qsizetype index = 0; index < cases.size(); ++index) {
            const PhotoCase& expected = cases[index];
            QVERIFY2(!outcomes[index].failure, qPrintable(expected.fileName));
            QCOMPARE(errorMessages(outcomes[index].result.errors), QStringList{});
            QVERIFY(outcomes[index].result.writtenTagCount > 0);
            // Splits as the template's list is meant: "-x, y" becomes "-x" and "y". An empty text
            // gives one empty item, the same as listTag returns for a missing tag, so the photo
            // without persons needs no case of its own.
            const auto items = [](const QString& list) {
                QStringList trimmed;
                for (const QString& item : list.split(','))
                    trimmed << item.trimmed();
                return trimmed;
            };
            const QStringList keywords = items(expected.keywords);
            const QString& path = photos[index].path;
            QCOMPARE(textTag(path, "XMP-dc:Title"), expected.title);
            // The one title field also fills the IPTC title. The accented title fits into Latin-1,
            // so both tags must read the same.
            QCOMPARE(textTag(path, "IPTC:ObjectName"), expected.title);
            QCOMPARE(textTag(path, "XMP-dc:Description"), expected.description);
            QCOMPARE(listTag(path, "XMP-dc:Subject"), keywords); // the old keyword is gone
            QCOMPARE(listTag(path, "IPTC:Keywords"), keywords);
            QCOMPARE(listTag(path, "XMP-iptcExt:PersonInImage"), items(expected.persons));
            QCOMPARE(textTag(path, "XMP-dc:Rights"), QStringLiteral("(c) 2026 \"Jane\" Doe"));
            QCOMPARE(textTag(path, "IPTC:CopyrightNotice"), QStringLiteral("(c) 2026 \"Jane\" Doe"));
        }
        // One import for the photos whose values it carries; the "base64:" photo has its own command.
        QCOMPARE(importCommands(commands), 1);
        // Seven photos take two commands: one import for six of them and one command for
        // "encoded.jpg", which is photos[3].
        QCOMPARE(commands.size(), 2);
        // Either command may come first, so both are searched. The path is looked for with the
        // platform's own separators.
        QVERIFY(commands.last().contains(QDir::toNativeSeparators(photos[3].path)) ||
                commands.first().contains(QDir::toNativeSeparators(photos[3].path)));
        // The import's file is gone once the group is written.
        for (const QStringList& command : commands) {
            for (const QString& argument : command) {
                // mid(3) cuts off "-j=" and leaves the path of the imported file.
                if (argument.startsWith("-j="))
                    QVERIFY(!QFileInfo::exists(argument.mid(3)));
            }
        }
    }

    void aPhotoThatCannotBeWrittenIsToldAndTheOthersAreWritten()
    {
        const QString folder = test->root.path() + "/broken";
        QList<PhotoFields> photos;
        for (const QString& name : {"one.jpg", "broken.jpg", "three.jpg"}) {
            // The broken photo is not generated: its path is put together here and the file is
            // filled with plain text below.
            const QString path = name == QStringLiteral("broken.jpg")
                                     ? folder + "/" + name
                                     : writePhoto(folder, name);
            if (name == QStringLiteral("broken.jpg"))
                writeFile(path, "this is not a photo at all");
            TextMap fields;
            fields["XMP.Title"] = "Title of " + name;
            photos << PhotoFields{.path = path, .fields = fields};
        }

        QList<QStringList> commands;
        const QList<PhotoWriteOutcome> outcomes = writeGroup(photos, &commands);

        // The broken photo stays in the common import and does not make the writer start a second
        // one.
        QCOMPARE(importCommands(commands), 1);
        for (const int index : {0, 2}) {
            QVERIFY(!outcomes[index].failure);
            QCOMPARE(errorMessages(outcomes[index].result.errors), QStringList{});
            QCOMPARE(exifToolTag(photos[index].path, "XMP-dc:Title"),
                     "Title of " + QFileInfo(photos[index].path).fileName());
        }
        const PhotoWriteOutcome& broken = outcomes[1];
        // An unreadable file is told through the errors in its result, with no tag counted as
        // written; failure stays unset.
        QVERIFY(!broken.failure);
        QCOMPARE(broken.result.writtenTagCount, 0);
        QVERIFY(!broken.result.errors.isEmpty());
        // Each message has to name the photo, as one command covers several, and carry ExifTool's
        // own reason.
        for (const QString& error : errorMessages(broken.result.errors))
            QVERIFY2(error.contains(photos[1].path) && error.contains("Not a valid JPG"), qPrintable(error));
        // The file that could not be written must keep its bytes.
        QCOMPARE(readFile(photos[1].path), QByteArray("this is not a photo at all"));
    }
};

QUILLMAR_TEST(PerPhotoValuesGroupTest);
#include "per_photo_values_group_test.moc"
