/*
 * Checks how metadata templates and rename conventions are kept as JSON files in folders below the
 * documents folder. Before each test, init builds a new platform and both services on it; a test
 * then plants files directly or saves through a service, and compares the listing as well as the
 * files left on disk. The service calls are asynchronous, so awaitTask runs each to its end, and
 * an error inside one comes out there as an exception. Most behaviour is tested through templates,
 * with conventions joining where folders, saving or file names are concerned.
 */
#include "support/await_task.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "state/providers.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <ctime>

using testing_support::readFile;
using testing_support::awaitTask;
using testing_support::writeFile;

namespace {

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList namesOf(const QList<MetadataTemplate>& templates)
{
    QStringList names;
    for (const auto& item : templates)
        names << item.name;
    return names;
}

// The name goes into the JSON without escaping, so callers must not pass quotes or backslashes.
// Both values are filled in by one arg call, which leaves a "%2" inside a name alone.
QByteArray templateFile(const QString& name, bool favourite = false)
{
    return QStringLiteral(R"({"name": "%1", "isFavorite": %2, "fields": {"XMP.Title": "t"}})")
        .arg(name, favourite ? "true" : "false")
        .toUtf8();
}

// Lists every file below a folder (relative paths, sorted) to check what a save left behind.
QStringList filesBelow(const QString& root)
{
    QStringList files;
    // Hidden files are included so that a leftover temporary file with a leading dot would be
    // seen. Empty folders do not show up, which is why the expected lists never mention an unused
    // "Default".
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, so the comparisons need this sort.
    files.sort();
    return files;
}

// Documents folder that the platform cannot report.
class FailingDirectories final : public Directories {
public:
    QString applicationSupportDir() const override { throw PlatformError("no support folder"); }
    // rootThatCannotBeCreatedFailsEveryOperation compares this text, so the two have to change
    // together.
    QString documentsDir() const override { throw PlatformError("no documents folder"); }
    QString executableDir() const override { return {}; }
};

} // namespace

class LibraryStorageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<TemplateStorageService> templates;
    std::unique_ptr<RenameConventionStorageService> conventions;
    // Both roots are worked out in init from the documents folder, so tests can plant and read
    // files without going through the services.
    QString templateRoot;
    QString conventionRoot;

private slots:
    // Qt Test calls this before each test and before each data row, so no row sees files of
    // another. Building the services must not create any folder: firstStartCreatesDefaultFolders
    // checks that the roots are still missing afterwards.
    void init()
    {
        platform = std::make_unique<TestPlatform>();
        templates = std::make_unique<TemplateStorageService>(platform->directories);
        conventions = std::make_unique<RenameConventionStorageService>(platform->directories);
        templateRoot = platform->directories->documentsDir() + "/metadata_templates";
        conventionRoot = platform->directories->documentsDir() + "/rename_conventions";
    }

    void firstStartCreatesDefaultFolders()
    {
        QVERIFY(!QFileInfo::exists(templateRoot));
        // Listing is enough to create the root and its "Default" folder; no separate set-up call
        // has to come first.
        QVERIFY(awaitTask(templates->loadAllTemplates()).isEmpty());
        QVERIFY(QFileInfo(templateRoot + "/Default").isDir());

        QVERIFY(!QFileInfo::exists(conventionRoot));
        QCOMPARE(awaitTask(conventions->ensureRootDirectory()), conventionRoot);
        QVERIFY(QFileInfo(conventionRoot + "/Default").isDir());
        QVERIFY(awaitTask(conventions->loadAllConventions()).isEmpty());
    }

    void idAndFolderFollowTheFile_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("folderPath");
        QTest::newRow("deep, upper-case extension") << "Sub/Deep/Item.JSON"
                                                    << "Item"
                                                    << "Sub/Deep";
        // Only the last extension is cut off, so "a.b.json" gives the id "a.b" and not "a".
        QTest::newRow("dots in the base name") << "Default/a.b.json"
                                               << "a.b"
                                               << "Default";
        QTest::newRow("directly in the root") << "Loose.Json"
                                              << "Loose"
                                              << "";
        QTest::newRow("hidden folder") << ".hidden/H.json"
                                       << "H"
                                       << ".hidden";
    }

    void idAndFolderFollowTheFile()
    {
        QFETCH(QString, relativePath);
        // The id and folder written inside the file do not count.
        writeFile(templateRoot + "/" + relativePath,
                  R"({"name":"X","id":"Y","folderPath":"Elsewhere","fields":{"XMP.Title":"t"}})");
        const auto listed = awaitTask(templates->loadAllTemplates());
        QCOMPARE(listed.size(), 1);
        // QTEST compares with the current row's column of that name, so the expected values need
        // no QFETCH.
        QTEST(listed[0].id, "id");
        QTEST(listed[0].folderPath, "folderPath");
        // The display name does come from the content, unlike the id, which is the file name
        // "Item", "a.b", "Loose" or "H".
        QCOMPARE(listed[0].name, QStringLiteral("X"));
        QCOMPARE(listed[0].fields.at("XMP.Title"), QStringLiteral("t"));
    }

    void badFilesAreSkipped_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("content");
        // The content is a valid template, so the extension alone must rule it out.
        QTest::newRow("not a json name") << "Default/notes.txt" << templateFile("Notes");
        QTest::newRow("json list") << "Default/list.json" << QByteArray("[]");
        QTest::newRow("not json") << "Default/broken.json" << QByteArray("{\"name\": ");
        QTest::newRow("empty file") << "Default/empty.json" << QByteArray();
        // The byte E9 would open a three-byte UTF-8 sequence, but a quote follows it, so the text
        // cannot be decoded.
        QTest::newRow("invalid utf-8")
            << "Default/latin1.json" << QByteArray("{\"name\":\"Caf\xe9\",\"fields\":{}}");
        QTest::newRow("number as name") << "Default/number.json" << QByteArray(R"({"name":5,"fields":{}})");
        QTest::newRow("no fields") << "Default/nofields.json" << QByteArray(R"({"name":"N"})");
        QTest::newRow("number field value")
            << "Default/value.json" << QByteArray(R"({"name":"N","fields":{"a":1}})");
        // A flag given as the text "true" is not converted; the wrong type drops the whole file.
        QTest::newRow("text favourite")
            << "Default/fav.json" << QByteArray(R"({"name":"N","isFavorite":"true","fields":{}})");
        // The name and fields are fine and the deep lists sit under a key that templates do not
        // use. The file must still be dropped without the parser running out of stack on 100,000
        // levels.
        QTest::newRow("nested too deeply")
            << "Default/deep.json"
            << "{\"name\":\"Deep\",\"fields\":{},\"extra\":" + testing_support::nestedJsonLists(100'000) + "}";
        // A double ends near 1.8e308, so 1e400 does not fit. The file is dropped even though the
        // number stands under an unused key.
        QTest::newRow("number beyond a double")
            << "Default/huge.json" << QByteArray(R"({"name":"Huge","fields":{},"extra":1e400})");
        // The value alone is 4 * 1024 * 1024 = 4194304 bytes, so the JSON around it takes the file
        // just over 4 MiB. It is well-formed, which leaves size as the reason to skip it.
        QTest::newRow("past 4 MiB")
            << "Default/big.json"
            << "{\"name\":\"Big\",\"fields\":{\"XMP.Title\":\"" + QByteArray(4 * 1024 * 1024, 'x') + "\"}}";
    }

    void badFilesAreSkipped()
    {
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, content);
        writeFile(templateRoot + "/" + relativePath, content);
        // One good file lies beside the bad one and one in another folder, to show that a bad file
        // stops neither its own folder nor the rest of the listing.
        writeFile(templateRoot + "/Default/Good.json", templateFile("Good"));
        writeFile(templateRoot + "/Other/Also.json", templateFile("Also"));
        // A folder whose name ends in ".json" is no item either.
        QVERIFY(QDir().mkpath(templateRoot + "/Default/Folder.json"));
        // "Also" comes first although its folder "Other" sorts after "Default": the order goes by
        // name, not by folder.
        QCOMPARE(namesOf(awaitTask(templates->loadAllTemplates())), (QStringList{"Also", "Good"}));
    }

    void unreadableFileIsSkipped()
    {
        writeFile(templateRoot + "/Default/Good.json", templateFile("Good"));
        // A link to nothing cannot be read, even by root.
        QVERIFY(QFile::link(templateRoot + "/missing-target", templateRoot + "/Default/Dangling.json"));
        QCOMPARE(namesOf(awaitTask(templates->loadAllTemplates())), QStringList{"Good"});
    }

    void listingSortsFavouritesFirstThenByName()
    {
        writeFile(templateRoot + "/Default/c.json", templateFile("cherry"));
        writeFile(templateRoot + "/Default/b.json", templateFile("Banana"));
        writeFile(templateRoot + "/x/z.json", templateFile("zebra", true));
        writeFile(templateRoot + "/Default/a.json", templateFile("apple"));
        writeFile(templateRoot + "/Default/f.json", templateFile("Fig", true));
        // Favourites come first whatever their folder, and each group is sorted regardless of
        // case. Plain character order would put "Banana" before "apple".
        QCOMPARE(namesOf(awaitTask(templates->loadAllTemplates())),
                 (QStringList{"Fig", "zebra", "apple", "Banana", "cherry"}));
    }

    void savingANewTemplateWritesItsFile()
    {
        TextMap fields;
        // Title is set before Keywords on purpose: the file must keep the order of insertion,
        // while sorted keys would put "IPTC.Keywords" first.
        fields["XMP.Title"] = "Studio portrait";
        fields["IPTC.Keywords"] = "portrait";
        const MetadataTemplate item{
            .id = "ignored", .name = "My Template", .isFavorite = true, .folderPath = "", .fields = fields};
        // Without an original id this is a new item. The file is named after the template's name,
        // so the id "ignored" has no effect, and the empty folder means "Default".
        awaitTask(templates->saveTemplate(item, ""));
        QCOMPARE(filesBelow(templateRoot), QStringList{"Default/My_Template.json"});
        // Pins the exact form: two-space indent, key order and no line break at the end. The id
        // and folder are not written, because loading takes them from the file's path.
        QCOMPARE(readFile(templateRoot + "/Default/My_Template.json"),
                 QByteArray("{\n"
                            "  \"name\": \"My Template\",\n"
                            "  \"isFavorite\": true,\n"
                            "  \"fields\": {\n"
                            "    \"XMP.Title\": \"Studio portrait\",\n"
                            "    \"IPTC.Keywords\": \"portrait\"\n"
                            "  }\n"
                            "}"));
        const auto listed = awaitTask(templates->loadAllTemplates());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].id, QStringLiteral("My_Template"));
        QCOMPARE(listed[0].folderPath, QStringLiteral("Default"));
    }

    void savingIntoANewSubFolderCreatesIt()
    {
        const RenameConvention rule{.id = "r", .name = "Date and counter", .pattern = "{title}_{sequence:2}"};
        // Neither the root nor the two folder levels exist yet, so one save has to create them
        // all.
        awaitTask(conventions->saveConvention(rule, "Clients/Acme"));
        QCOMPARE(filesBelow(conventionRoot), QStringList{"Clients/Acme/Date_and_counter.json"});
        const auto listed = awaitTask(conventions->loadAllConventions());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].pattern, QStringLiteral("{title}_{sequence:2}"));
        QCOMPARE(listed[0].folderPath, QStringLiteral("Clients/Acme"));
        QCOMPARE(listed[0].id, QStringLiteral("Date_and_counter"));
    }

    void savingWithAnOriginalId_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("originalId");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("renamed") << "New"
                                 << "Old" << QStringList{"Default/New.json"};
        QTest::newRow("same name") << "Old"
                                   << "Old" << QStringList{"Default/Old.json"};
        // Where the file system ignores case, "OLD.json" and "Old.json" are one file. Removing the
        // original after writing the new one would then delete the item just saved.
        QTest::newRow("only the case changed") << "OLD"
                                               << "Old" << QStringList{"Default/OLD.json"};
        // No file belongs to the id "Missing", so there is nothing to remove. The save goes
        // through as usual and the unrelated Old.json stays.
        QTest::newRow("original gone already")
            << "New"
            << "Missing" << QStringList{"Default/New.json", "Default/Old.json"};
    }

    void savingWithAnOriginalId()
    {
        QFETCH(QString, newName);
        QFETCH(QString, originalId);
        writeFile(templateRoot + "/Default/Old.json", templateFile("Old"));
        const MetadataTemplate item{.id = originalId, .name = newName, .folderPath = "Default"};
        // The third argument names the item being replaced; its file goes once the new name
        // differs.
        awaitTask(templates->saveTemplate(item, "Default", originalId));
        QTEST(filesBelow(templateRoot), "files");
        const auto listed = awaitTask(templates->loadAllTemplates());
        QVERIFY(namesOf(listed).contains(newName));
    }

    void failedWriteKeepsTheOldFile()
    {
        writeFile(templateRoot + "/Default/Old.json", templateFile("Old"));
        // A folder occupies the new file's name, so the write fails even for root.
        QVERIFY(QDir().mkpath(templateRoot + "/Default/New.json"));
        const MetadataTemplate item{.id = "Old", .name = "New", .folderPath = "Default"};
        // The old file may only be removed after the new one is written, or a failed write would
        // lose the template. The error is a PlatformError, not the StateError of a taken name: the
        // folder called New.json makes the write fail but does not count as another item.
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(templates->saveTemplate(item, "Default", "Old")));
        QCOMPARE(readFile(templateRoot + "/Default/Old.json"), templateFile("Old"));
        QCOMPARE(namesOf(awaitTask(templates->loadAllTemplates())), QStringList{"Old"});
        // No temporary file is left behind either.
        QCOMPARE(filesBelow(templateRoot), QStringList{"Default/Old.json"});
    }

    // An empty folder has two meanings, told apart by the original id passed to saveTemplate: with
    // an id it is the root, where the item already lies; without one it is "Default".
    void rootLevelItemsAndTheDefaultFolder()
    {
        writeFile(templateRoot + "/Loose.json", templateFile("Loose"));
        const auto listed = awaitTask(templates->loadAllTemplates());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].folderPath, QString());
        // Saved again (a favourite toggle) it stays where it lies: no copy in "Default".
        awaitTask(templates->saveTemplate(listed[0].copyWith({.isFavorite = true}), listed[0].folderPath,
                                          listed[0].id));
        QCOMPARE(filesBelow(templateRoot), QStringList{"Loose.json"});
        // value(0) gives a default-built item when the list is empty, where listed[0] would read
        // past the end.
        QVERIFY(awaitTask(templates->loadAllTemplates()).value(0).isFavorite);
        // A new item's empty folder still means "Default".
        const MetadataTemplate fresh{.id = "Fresh", .name = "Fresh"};
        awaitTask(templates->saveTemplate(fresh, ""));
        QCOMPARE(filesBelow(templateRoot), (QStringList{"Default/Fresh.json", "Loose.json"}));
        // And the root-level item can be deleted.
        awaitTask(templates->deleteTemplate(listed[0].folderPath, listed[0].id));
        QCOMPARE(filesBelow(templateRoot), QStringList{"Default/Fresh.json"});
    }

    void aNameWhoseFileIsTakenIsRefused_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("originalId");  // "" for a new item
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("files");
        // The two planted files, and also the expected result wherever a save is refused or writes
        // back to its own file.
        const QStringList both{"Default/My_Template.json", "Default/Other.json"};
        QTest::newRow("new item, same name") << "My Template" << "" << true << both;
        // Different names can lead to one file: "My Template" and "My_Template" both become
        // My_Template.json. The check therefore has to go by file name and not by display name.
        QTest::newRow("new item, same file name") << "My_Template" << "" << true << both;
        // Trimming and joining the runs of spaces turns this into "My_Template" as well, so
        // renaming "Other" to it would overwrite the first item.
        QTest::newRow("renamed onto another item") << "  My   Template " << "Other" << true << both;
        // The target file exists but belongs to the item being saved, so it does not count as
        // taken.
        QTest::newRow("saved again under its own name") << "My Template" << "My_Template" << false << both;
        QTest::newRow("renamed to a free name")
            << "Third" << "Other" << false << QStringList{"Default/My_Template.json", "Default/Third.json"};
    }

    void aNameWhoseFileIsTakenIsRefused()
    {
        QFETCH(QString, newName);
        QFETCH(QString, originalId);
        QFETCH(bool, refused);
        writeFile(templateRoot + "/Default/My_Template.json", templateFile("My Template"));
        writeFile(templateRoot + "/Default/Other.json", templateFile("Other"));
        const QByteArray before = readFile(templateRoot + "/Default/My_Template.json");
        const MetadataTemplate item{.id = newName, .name = newName, .folderPath = "Default"};
        // The table uses "" for a new item, while saveTemplate expects no value at all in that
        // case.
        const auto original = originalId.isEmpty() ? std::nullopt : std::optional<QString>(originalId);
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(StateError, awaitTask(templates->saveTemplate(item, "Default", original)));
            // The refusal has to come before any write, so the file that holds the name keeps
            // every byte.
            QCOMPARE(readFile(templateRoot + "/Default/My_Template.json"), before);
        } else {
            awaitTask(templates->saveTemplate(item, "Default", original));
        }
        // Checked after a refusal too: Other.json must still be there, as the rename did not take
        // place.
        QTEST(filesBelow(templateRoot), "files");
    }

    void deleteRemovesOnlyThatFile()
    {
        writeFile(templateRoot + "/Default/A.json", templateFile("A"));
        writeFile(templateRoot + "/Default/B.json", templateFile("B"));
        awaitTask(templates->deleteTemplate("Default", "A"));
        QCOMPARE(filesBelow(templateRoot), QStringList{"Default/B.json"});
        // Deleting an item that does not exist is no error.
        awaitTask(templates->deleteTemplate("Default", "Nothing"));
        // The same id under the conventions' root must not reach the template B; the two services
        // keep separate roots.
        awaitTask(conventions->deleteConvention("", "B"));
        QCOMPARE(filesBelow(templateRoot), QStringList{"Default/B.json"});
    }

    void folderTreeListsEveryFolderSorted()
    {
        // mkpath also creates the levels in between, so "Alpha/Mid/Low" makes Alpha and Mid too.
        for (const char* folder : {"Default", "beta", "Alpha/zed", "Alpha/Mid/Low", "gamma"})
            QVERIFY(QDir().mkpath(templateRoot + "/" + folder));
        writeFile(templateRoot + "/beta/file.json", templateFile("F"));
        const TemplateFolderNode tree = awaitTask(templates->loadFolderTree());
        QCOMPARE(tree.name, QStringLiteral("metadata_templates"));
        QCOMPARE(tree.relativePath, QString());
        QStringList top;
        for (const auto& child : tree.children)
            top << child.name;
        // Sorted regardless of case; plain character order would put "Default" before "beta".
        QCOMPARE(top, (QStringList{"Alpha", "beta", "Default", "gamma"}));
        const auto& alpha = tree.children[0];
        QCOMPARE(alpha.relativePath, QStringLiteral("Alpha"));
        QCOMPARE(alpha.children.size(), 2);
        QCOMPARE(alpha.children[0].name, QStringLiteral("Mid"));
        QCOMPARE(alpha.children[0].children[0].relativePath, QStringLiteral("Alpha/Mid/Low"));
        QCOMPARE(alpha.children[1].name, QStringLiteral("zed"));
        // beta holds a file but no folder, so its node has no children: files do not appear in the
        // tree.
        QVERIFY(tree.children[1].children.isEmpty());

        const TemplateFolderNode rules = awaitTask(conventions->loadFolderTree());
        QCOMPARE(rules.name, QStringLiteral("rename_conventions"));
        // The conventions' root did not exist before this call, so loading the tree creates it
        // together with "Default".
        QCOMPARE(rules.children.size(), 1);
        QCOMPARE(rules.children[0].name, QStringLiteral("Default"));
    }

    void folderTreeIgnoresLinkLoops()
    {
        QVERIFY(QDir().mkpath(templateRoot + "/Default"));
        // The link leads from Default back to the root, so following it would go round through
        // Default/loop/Default/loop and on.
        QVERIFY(QFile::link(templateRoot, templateRoot + "/Default/loop"));
        const TemplateFolderNode tree = awaitTask(templates->loadFolderTree());
        QCOMPARE(tree.children.size(), 1);
        QVERIFY(tree.children[0].children.isEmpty());
        writeFile(templateRoot + "/Default/A.json", templateFile("A"));
        // Followed links would list A a second time through "loop", so a single name shows that
        // the listing ignores them too.
        QCOMPARE(namesOf(awaitTask(templates->loadAllTemplates())), QStringList{"A"});
    }

    void sanitizeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The outer blanks are trimmed, then each reserved character and each run of white space
        // becomes its own underscore. ": " gives two and " / " gives three; neighbouring
        // underscores are not joined.
        QTest::newRow("example") << "  Studio: Portraits / 2024 "
                                 << "Studio__Portraits___2024";
        QTest::newRow("reserved") << "a\\b/c:d*e?f\"g<h>i|j"
                                  << "a_b_c_d_e_f_g_h_i_j";
        // The no-break space and the em space count as white space, so the second run is also
        // replaced by one underscore.
        QTest::newRow("white-space runs") << "a \t\n b\u00a0\u2003c"
                                          << "a_b_c";
        QTest::newRow("plain") << "Plain"
                               << "Plain";
        QTest::newRow("unicode kept") << QString::fromUtf8("Été 東京") << QString::fromUtf8("Été_東京");
        // The result can be empty, so a caller cannot take it for a usable file name without
        // checking.
        QTest::newRow("only spaces") << "   "
                                     << "";
    }

    void sanitizeFileName()
    {
        QFETCH(QString, name);
        // Both services must clean names alike, so each row is run against the two of them.
        QTEST(TemplateStorageService::sanitizeFileName(name), "expected");
        QTEST(RenameConventionStorageService::sanitizeFileName(name), "expected");
    }

    void rootThatCannotBeCreatedFailsEveryOperation()
    {
        // A file occupies the root's name.
        writeFile(templateRoot, "not a folder");
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(templates->loadAllTemplates()));
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(templates->loadFolderTree()));
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(templates->ensureRootDirectory()));
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 awaitTask(templates->saveTemplate(MetadataTemplate{.name = "A"}, "")));
        // Deleting a missing item is otherwise silent, so this error shows that the root is
        // checked before the item is looked for.
        QVERIFY_THROWS_EXCEPTION(PlatformError, awaitTask(templates->deleteTemplate("", "A")));

        // Here the lookup of the documents folder itself throws, before there is a path to create.
        TemplateStorageService withoutDocuments(std::make_shared<FailingDirectories>());
        // Written out as try and catch because the message is checked too: the platform's own text
        // must arrive unchanged through the task.
        try {
            awaitTask(withoutDocuments.loadAllTemplates());
            QFAIL("listing without a documents folder succeeded");
        } catch (const PlatformError& error) {
            QCOMPARE(error.text(), QStringLiteral("no documents folder"));
        }
    }

    void tenThousandItemsListQuicklyWithoutBlocking()
    {
        QVERIFY(QDir().mkpath(templateRoot + "/Default"));
        QVERIFY(QDir().mkpath(templateRoot + "/Bulk"));
        for (int i = 0; i < 10000; ++i) {
            // Padding to five digits makes the order by name equal the order by number, which the
            // index checks below rely on.
            const QString name = QStringLiteral("Item %1").arg(i, 5, 10, QLatin1Char('0'));
            // Odd numbers go to "Bulk" and even ones to "Default". Every thousandth item is a
            // favourite: 0, 1000 and so on up to 9000, ten in all.
            writeFile(templateRoot + QStringLiteral("/%1/%2.json").arg(i % 2 ? "Bulk" : "Default", name),
                      templateFile(name, i % 1000 == 0));
        }
        QElapsedTimer clock;
        clock.start();
        // Both times are only logged; no limit is checked, so a slow machine does not fail the
        // test.
        const std::clock_t cpuStart = std::clock();
        const auto listed = awaitTask(templates->loadAllTemplates());
        const qint64 elapsed = clock.elapsed();
        const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        qInfo("Listing 10000 templates took %lld ms (%.0f ms of processor time)", elapsed, cpuMs);
        QCOMPARE(listed.size(), 10000);
        QCOMPARE(listed[0].name, QStringLiteral("Item 00000"));
        QVERIFY(listed[0].isFavorite);
        // The ten favourites take places 0 to 9, so place 10 holds the first ordinary item. That
        // is number 1, which is odd and so lies in "Bulk".
        QCOMPARE(listed[10].name, QStringLiteral("Item 00001"));
        QVERIFY(!listed[10].isFavorite);
        QCOMPARE(listed[10].folderPath, QStringLiteral("Bulk"));

        // The user interface keeps running while the files are read.
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // The timer can only fire while the event loop runs. If the listing held this thread until
        // it was done, ticks would stay at 0.
        ticker.start(1);
        QCOMPARE(awaitTask(templates->loadAllTemplates()).size(), 10000);
        ticker.stop();
        QVERIFY2(ticks > 0, "the event loop did not run during the listing");
    }

    void providersGiveOneSharedInstance()
    {
        // The container gets the same platform as the services from init, so its services must
        // report the same two roots.
        ServiceContainer container(platform->platform());
        auto& first = container.read(templateStorageServiceProvider);
        // Compares addresses: a second read has to return the same object, not an equal copy.
        QCOMPARE(&container.read(templateStorageServiceProvider), &first);
        QCOMPARE(awaitTask(first.ensureRootDirectory()), templateRoot);
        auto& rules = container.read(renameConventionStorageServiceProvider);
        QCOMPARE(&container.read(renameConventionStorageServiceProvider), &rules);
        QCOMPARE(awaitTask(rules.ensureRootDirectory()), conventionRoot);
    }
};

QUILLMAR_TEST(LibraryStorageTest);
#include "library_storage_test.moc"
