/*
 * Runs the template and rename-rule holders, and the catalogue that mirrors both, against real
 * JSON files in a temporary folder that is rebuilt for each test. A holder starts loading when it
 * is constructed, so a test first spins the event loop until isLoading drops, then acts and
 * compares the state, the number of stateChanged signals or the files on disk. Both storage
 * services ask one shared folder provider for their root, and a test can make that provider throw
 * to see how a load fails. Operations that return a task are run to their end with awaitTask,
 * which also brings their exceptions back to the test.
 */
#include "support/await_task.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "state/providers.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using testing_support::awaitTask;
using testing_support::writeFile;

namespace {

// A documents folder that can be switched to failing with a chosen text.
class SwitchableDirectories final : public Directories {
public:
    explicit SwitchableDirectories(QString documents) : documents_(std::move(documents)) {}
    QString applicationSupportDir() const override { return documents_ + "/support"; }
    QString documentsDir() const override
    {
        // Checked at each call, so flipping the flag also affects services that were built
        // earlier. The text X comes back behind each holder's own prefix, as in "Failed to load
        // templates: X".
        if (failing)
            throw PlatformError("X");
        return documents_;
    }
    QString executableDir() const override { return {}; }
    // Atomic, so the test can flip it even while another thread is asking for the documents
    // folder.
    std::atomic<bool> failing = false;

private:
    QString documents_;
};

// Works for any record with a name member. The order is kept, so comparing the result checks the
// sorting as well as the content.
template <typename Record> QStringList namesOf(const QList<Record>& records)
{
    QStringList names;
    for (const auto& record : records)
        names << record.name;
    return names;
}

// The texts go into the JSON unescaped, so a name or title must not hold a quote or a backslash.
// With "beta" and true the result is {"name": "beta", "isFavorite": true, "fields": {"XMP.Title":
// "t"}}.
QByteArray templateFile(const QString& name, bool favourite, const QString& title = "t")
{
    return QStringLiteral(R"({"name": "%1", "isFavorite": %2, "fields": {"XMP.Title": "%3"}})")
        .arg(name, favourite ? "true" : "false", title)
        .toUtf8();
}

// Only the %1 to %3 markers are replaced, so the braces of a pattern such as {sequence:3} reach
// the file unchanged.
QByteArray ruleFile(const QString& name, bool favourite, const QString& pattern)
{
    return QStringLiteral(R"({"name": "%1", "isFavorite": %2, "pattern": "%3"})")
        .arg(name, favourite ? "true" : "false", pattern)
        .toUtf8();
}

// Spins the event loop while it polls, for up to 10 seconds, which lets a pending load deliver its
// result. A holder that has already loaded passes at once.
template <typename Holder> void waitUntilLoaded(Holder& holder)
{
    QTRY_VERIFY_WITH_TIMEOUT(!holder.state().isLoading, 10000);
}

} // namespace

// Members are destroyed in reverse order, so the storage services go before the temporary folder,
// which deletes its files when it is destroyed.
class LibraryControllersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Kept by the test as well as given to both services: setting its failing flag makes loads of
    // templates and of rules throw alike.
    std::shared_ptr<SwitchableDirectories> directories;
    std::unique_ptr<TemplateStorageService> templateStorage;
    std::unique_ptr<RenameConventionStorageService> conventionStorage;
    QString templateRoot;
    QString conventionRoot;

private slots:
    // Qt Test calls this before each test function and each data row, so no test sees files or a
    // failing flag left by another one.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        directories = std::make_shared<SwitchableDirectories>(folder->path());
        templateStorage = std::make_unique<TemplateStorageService>(directories);
        conventionStorage = std::make_unique<RenameConventionStorageService>(directories);
        // Both folder names must be the ones the storage services look for below the documents
        // folder, or the seeded items would not appear in the lists.
        templateRoot = folder->path() + "/metadata_templates";
        conventionRoot = folder->path() + "/rename_conventions";
        // The seeds are written out of order on purpose. They must come back as beta, Alpha,
        // Calpe, gamma, Zeta: the favourite first, then the names with case ignored. A
        // case-sensitive sort would put Zeta before gamma.
        writeFile(templateRoot + "/Default/gamma.json", templateFile("gamma", false));
        writeFile(templateRoot + "/Default/Alpha.json", templateFile("Alpha", false));
        writeFile(templateRoot + "/Trips/beta.json", templateFile("beta", true));
        writeFile(templateRoot + "/Default/Calpe.json", templateFile("Calpe", false));
        // Only the title holds "alp", not the name, so a search that looked into field values
        // would show Zeta as well.
        writeFile(templateRoot + "/Default/Zeta.json", templateFile("Zeta", false, "alpine"));
        // Plain has "alp" in its pattern only and Alpine has it in its name, so a search for "alp"
        // must find Alpine alone.
        writeFile(conventionRoot + "/Default/Plain.json", ruleFile("Plain", false, "{title}_alp"));
        writeFile(conventionRoot + "/Default/Alpine.json", ruleFile("Alpine", false, "{year}"));
        writeFile(conventionRoot + "/Default/Best.json", ruleFile("Best", true, "{sequence:3}"));
    }

    void startsLoadingAtOnce()
    {
        TemplateLibraryController templates(*templateStorage);
        // The load has begun but its result needs the event loop, so up to the wait the state is
        // still the empty starting one.
        QVERIFY(templates.state().isLoading);
        QVERIFY(templates.state().items.isEmpty());
        QVERIFY(!templates.state().folderTree);
        QVERIFY(!templates.state().errorMessage);
        QCOMPARE(templates.state().searchQuery, QString());
        waitUntilLoaded(templates);
        QCOMPARE(namesOf(templates.state().items),
                 (QStringList{"beta", "Alpha", "Calpe", "gamma", "Zeta"}));
        QVERIFY(templates.state().folderTree);
        // The tree has one child for each folder, Default and Trips, and Trips is the second.
        QCOMPARE(templates.state().folderTree->children.size(), 2);
        QCOMPARE(templates.state().folderTree->children[1].name, QStringLiteral("Trips"));

        RenameLibraryController rules(*conventionStorage);
        QVERIFY(rules.state().isLoading);
        QVERIFY(rules.state().items.isEmpty());
        waitUntilLoaded(rules);
        QCOMPARE(namesOf(rules.state().items), (QStringList{"Best", "Alpine", "Plain"}));

        // The catalogue follows holders of its own, loading from the start.
        TemplateLibraryController catalogTemplates(*templateStorage);
        RenameLibraryController catalogRules(*conventionStorage);
        LibraryCatalogController catalog(catalogTemplates, catalogRules);
        // Nothing has run the event loop since the two new holders were made, so they are still
        // loading and the catalogue says the same.
        QVERIFY(catalog.state().isLoading);
        QVERIFY(catalog.state().templates.isEmpty());
        QVERIFY(catalog.state().conventions.isEmpty());
        waitUntilLoaded(catalog);
        QCOMPARE(catalog.state().templates.size(), 5);
        QCOMPARE(namesOf(catalog.state().conventions), (QStringList{"Best", "Alpine", "Plain"}));
        QVERIFY(!catalog.state().errorMessage);
    }

    void filteringByName_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("templates");
        QTest::addColumn<QStringList>("conventions");
        QTest::newRow("empty") << "" << QStringList{"beta", "Alpha", "Calpe", "gamma", "Zeta"}
                               << QStringList{"Best", "Alpine", "Plain"};
        // Three blanks are nothing once trimmed, so the whole list shows, as for an empty query.
        QTest::newRow("blank") << "   " << QStringList{"beta", "Alpha", "Calpe", "gamma", "Zeta"}
                               << QStringList{"Best", "Alpine", "Plain"};
        // Field values, patterns and folders are not searched.
        QTest::newRow("trimmed, case ignored")
            << "  ALP " << QStringList{"Alpha", "Calpe"} << QStringList{"Alpine"};
        // beta lies in the Trips folder, so a search through folder names would find it here.
        QTest::newRow("folder name") << "trips" << QStringList{} << QStringList{};
        QTest::newRow("no match") << "xyz" << QStringList{} << QStringList{};
    }

    // The query is trimmed and matched anywhere in the name with case ignored: "  ALP " becomes
    // "alp", which finds Alpha at its start and Calpe in its middle.
    void filteringByName()
    {
        QFETCH(QString, query);
        TemplateLibraryController templates(*templateStorage);
        RenameLibraryController rules(*conventionStorage);
        waitUntilLoaded(templates);
        waitUntilLoaded(rules);

        // Attached after the load has finished, so that it counts the signals of setSearchQuery
        // and not those of loading. A reload would add a loading and a loaded signal to the one
        // expected.
        QSignalSpy changes(&templates, &StateNotifier::stateChanged);
        templates.setSearchQuery(query);
        rules.setSearchQuery(query);
        // The query is kept as typed and nothing is reloaded.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(templates.state().searchQuery, query);
        QVERIFY(!templates.state().isLoading);
        QTEST(namesOf(templates.state().filteredItems()), "templates");
        QTEST(namesOf(rules.state().filteredItems()), "conventions");
        // The filter applies to the result of filteredItems alone; the loaded list keeps all five
        // templates.
        QCOMPARE(templates.state().items.size(), 5);
    }

    // Builds the state by hand, without storage, to show that filteredItems sorts by itself and
    // does not rely on the order in which the items were loaded.
    void filteringSortsAnUnsortedList()
    {
        TemplateLibraryState state;
        state = state.copyWith({.items = QList<MetadataTemplate>{
                                    {.id = "g", .name = "gamma"},
                                    {.id = "a", .name = "Alpha"},
                                    {.id = "b", .name = "beta", .isFavorite = true},
                                }});
        QCOMPARE(namesOf(state.filteredItems()), (QStringList{"beta", "Alpha", "gamma"}));
        // The sorting works on a copy: the state's own list stays in the order it was given.
        QCOMPARE(namesOf(state.items), (QStringList{"gamma", "Alpha", "beta"}));
    }

    // Changes made in the folders by hand reach the list and the catalogue by themselves, one
    // reload per burst; a folder made meanwhile is followed too. Without following, nothing moves.
    void outsideChangesReloadOncePerBurst()
    {
        // Only the templates are told to follow changes. The rules get no such call and serve as
        // the counter-check at the end.
        TemplateLibraryController templates(*templateStorage);
        RenameLibraryController rules(*conventionStorage);
        LibraryCatalogController catalog(templates, rules);
        templates.followOutsideChanges();
        waitUntilLoaded(templates);
        waitUntilLoaded(rules);
        // The reload that started the following has set up the watch.
        QTRY_VERIFY_WITH_TIMEOUT(!templates.state().isLoading, 10000);
        // Lets late notices from the set-up run out, so that the spy created next counts only what
        // the changes below cause.
        QTest::qWait(int(LibraryFolderWatcher::quietTime.count()) * 2);

        QSignalSpy changes(&templates, &StateNotifier::stateChanged);
        writeFile(templateRoot + "/Default/delta.json", templateFile("delta", false));
        writeFile(templateRoot + "/Trips/epsilon.json", templateFile("epsilon", false));
        QFile::remove(templateRoot + "/Default/gamma.json");
        // Five templates plus delta and epsilon, less gamma, make six. Waiting on the catalogue
        // shows that the reload went through the holder and on to it.
        QTRY_COMPARE_WITH_TIMEOUT(catalog.state().templates.size(), 6, 10000);
        // Long enough for a second reload to start if the burst had been split, which the count on
        // the next line would reveal.
        QTest::qWait(int(LibraryFolderWatcher::quietTime.count()) * 3);
        QCOMPARE(changes.count(), 2); // loading, loaded: one reload for the three changes
        QCOMPARE(namesOf(templates.state().items),
                 (QStringList{"beta", "Alpha", "Calpe", "delta", "epsilon", "Zeta"}));

        // A folder made by hand, then a file in it.
        QDir().mkpath(templateRoot + "/Studio");
        // Default, Trips and the new, still empty Studio: a folder alone is enough to cause a
        // reload.
        QTRY_COMPARE_WITH_TIMEOUT(templates.state().folderTree->children.size(), 3, 10000);
        // Lets the reload for the folder settle first, so that the file written next has to be
        // noticed as a change inside the new folder.
        QTest::qWait(int(LibraryFolderWatcher::quietTime.count()) * 2);
        writeFile(templateRoot + "/Studio/portrait.json", templateFile("portrait", false));
        QTRY_COMPARE_WITH_TIMEOUT(catalog.state().templates.size(), 7, 10000);

        // A file rewritten in place.
        writeFile(templateRoot + "/Studio/portrait.json", templateFile("portrait", true));
        // Looks the item up by name in the current state at each try, since a reload replaces the
        // list and a new favourite moves towards its front.
        const auto portraitIsFavourite = [&] {
            for (const auto& item : templates.state().items) {
                if (item.name == "portrait")
                    return item.isFavorite;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(portraitIsFavourite(), 10000);

        // The rules were not asked to follow.
        writeFile(conventionRoot + "/Default/Extra.json", ruleFile("Extra", false, "{year}"));
        // An absence cannot be waited for, so the test gives a reload ample time to happen and
        // then checks that the three seeded rules are still all there is.
        QTest::qWait(int(LibraryFolderWatcher::quietTime.count()) * 3);
        QCOMPARE(rules.state().items.size(), 3);
    }

    void failedRefreshKeepsTheLists()
    {
        TemplateLibraryController templates(*templateStorage);
        RenameLibraryController rules(*conventionStorage);
        LibraryCatalogController catalog(templates, rules);
        // The lists must be filled before the failure is switched on, or there would be nothing to
        // keep.
        waitUntilLoaded(templates);
        waitUntilLoaded(rules);
        waitUntilLoaded(catalog);

        directories->failing = true;
        // The awaited refreshes return normally although the storage throws: the holders catch the
        // error and put it into errorMessage. An exception that got through would be re-thrown by
        // awaitTask here.
        awaitTask(templates.refresh());
        awaitTask(rules.refresh());
        awaitTask(catalog.refresh());
        QVERIFY(!templates.state().isLoading);
        QCOMPARE(templates.state().errorMessage, std::optional<QString>("Failed to load templates: X"));
        QCOMPARE(templates.state().items.size(), 5);
        QVERIFY(templates.state().folderTree);
        QCOMPARE(rules.state().errorMessage, std::optional<QString>("Failed to load conventions: X"));
        QCOMPARE(rules.state().items.size(), 3);
        QCOMPARE(catalog.state().errorMessage, std::optional<QString>("Failed to preload data: X"));
        QCOMPARE(catalog.state().templates.size(), 5);
        QCOMPARE(catalog.state().conventions.size(), 3);

        // The next refresh clears the message at its start.
        directories->failing = false;
        // Gives the next load a visible result: four templates instead of the five kept through
        // the failure.
        QFile::remove(templateRoot + "/Default/gamma.json");
        QSignalSpy changes(&templates, &StateNotifier::stateChanged);
        awaitTask(templates.refresh());
        // One signal for the start of loading, which also clears the message, and one for the
        // loaded list.
        QCOMPARE(changes.count(), 2);
        QVERIFY(!templates.state().errorMessage);
        QCOMPARE(templates.state().items.size(), 4);
    }

    // A field left out of copyWith keeps its old value, so leaving out errorMessage cannot mean
    // "no message". clearError does that, and it wins over a message given in the same call.
    void copyWithClearErrorWins()
    {
        const TemplateLibraryState templates = TemplateLibraryState{}.copyWith({.errorMessage = "old"});
        QCOMPARE(templates.errorMessage, std::optional<QString>("old"));
        QVERIFY(!templates.copyWith({.errorMessage = "E", .clearError = true}).errorMessage);
        QCOMPARE(templates.copyWith({.isLoading = false}).errorMessage, std::optional<QString>("old"));
        QCOMPARE(templates.copyWith({.errorMessage = "new"}).errorMessage, std::optional<QString>("new"));

        const RenameLibraryState rules = RenameLibraryState{}.copyWith({.errorMessage = "old"});
        QVERIFY(!rules.copyWith({.errorMessage = "E", .clearError = true}).errorMessage);
        QCOMPARE(rules.copyWith({.searchQuery = "q"}).errorMessage, std::optional<QString>("old"));

        const LibraryCatalogState catalog = LibraryCatalogState{}.copyWith({.errorMessage = "old"});
        QVERIFY(!catalog.copyWith({.errorMessage = "E", .clearError = true}).errorMessage);
        QCOMPARE(catalog.copyWith({.isLoading = false}).errorMessage, std::optional<QString>("old"));
        // Not set by the copy above, so this is the default: a new catalogue state counts as
        // loading.
        QVERIFY(catalog.isLoading);
        QVERIFY(!catalog.copyWith({.isLoading = false}).isLoading);
    }

    void saveAndDeleteReload()
    {
        TemplateLibraryController templates(*templateStorage);
        waitUntilLoaded(templates);
        // Index 1, because the favourite beta comes first. Taken as a copy, since the save reloads
        // the list.
        const MetadataTemplate alpha = templates.state().items[1];
        QCOMPARE(alpha.id, QStringLiteral("Alpha"));
        // The second argument is the id the item was stored under. With it the save moves the item
        // from Alpha.json to its new name instead of leaving two files.
        awaitTask(templates.save(alpha.copyWith({.name = "Alps"}), alpha.id));
        QCOMPARE(namesOf(templates.state().items),
                 (QStringList{"beta", "Alps", "Calpe", "gamma", "Zeta"}));
        QVERIFY(!QFile::exists(templateRoot + "/Default/Alpha.json"));
        awaitTask(templates.remove(templates.state().items[0]));
        QVERIFY(!QFile::exists(templateRoot + "/Trips/beta.json"));
        QCOMPARE(templates.state().items.size(), 4);

        RenameLibraryController rules(*conventionStorage);
        waitUntilLoaded(rules);
        // Saved without an old id, so it is a new rule. Its file is named after the name, with the
        // space turned into an underscore, and not after the id "New".
        awaitTask(
            rules.save(RenameConvention{.id = "New", .name = "New rule", .pattern = "{day}"}));
        QCOMPARE(namesOf(rules.state().items), (QStringList{"Best", "Alpine", "New rule", "Plain"}));
        QVERIFY(QFile::exists(conventionRoot + "/Default/New_rule.json"));
        // Index 2 is "New rule", behind the favourite Best and Alpine.
        awaitTask(rules.remove(rules.state().items[2]));
        QCOMPARE(rules.state().items.size(), 3);
    }

    void catalogueFollowsTheHolders()
    {
        TemplateLibraryController templates(*templateStorage);
        RenameLibraryController rules(*conventionStorage);
        LibraryCatalogController catalog(templates, rules);
        waitUntilLoaded(catalog);
        // A change made through a holder shows in the catalogue without a refresh of its own.
        awaitTask(templates.save(MetadataTemplate{.id = "New", .name = "New"}));
        QCOMPARE(namesOf(catalog.state().templates),
                 (QStringList{"beta", "Alpha", "Calpe", "gamma", "New", "Zeta"}));
        // Index 0 is the favourite Best, so Alpine and Plain are left.
        awaitTask(rules.remove(rules.state().items[0]));
        QCOMPARE(namesOf(catalog.state().conventions), (QStringList{"Alpine", "Plain"}));
        QVERIFY(!catalog.state().isLoading);
        QVERIFY(!catalog.state().errorMessage);
    }

    void failedSaveIsThrownWithoutReload()
    {
        TemplateLibraryController templates(*templateStorage);
        waitUntilLoaded(templates);
        // A folder now sits at the very path the template's file would take, so the write fails
        // without any change to access rights.
        QVERIFY(QDir().mkpath(templateRoot + "/Default/Blocked.json"));
        QSignalSpy changes(&templates, &StateNotifier::stateChanged);
        QVERIFY_THROWS_EXCEPTION(
            PlatformError, awaitTask(templates.save(MetadataTemplate{.id = "b", .name = "Blocked"})));
        // The error goes to the caller instead of into the state. No signal at all means that
        // neither a reload nor a message was set off, unlike a failed refresh, which is kept in
        // errorMessage.
        QCOMPARE(changes.count(), 0);
        QVERIFY(!templates.state().errorMessage);
    }

    void containerCreatesTheHoldersOnce()
    {
        // Brings folders of its own, so the files written by init do not appear here and One is
        // the only template.
        TestPlatform platform;
        writeFile(platform.directories->documentsDir() + "/metadata_templates/Default/One.json",
                  templateFile("One", false));
        ServiceContainer container(platform.platform());
        auto& catalog = container.read(libraryCatalogControllerProvider);
        // The catalogue follows the two library holders, so reading it creates them first.
        QCOMPARE(container.creationOrder(),
                 (QStringList{"templateStorageServiceProvider", "templateLibraryControllerProvider",
                              "renameConventionStorageServiceProvider", "renameLibraryControllerProvider",
                              "libraryCatalogControllerProvider"}));
        // Created by a read, with no one watching, it still loads.
        QVERIFY(catalog.state().isLoading);
        waitUntilLoaded(catalog);
        QCOMPARE(namesOf(catalog.state().templates), QStringList{"One"});

        auto& templates = container.read(templateLibraryControllerProvider);
        // Comparing addresses shows that a second read returns the same object and not an equal
        // one.
        QCOMPARE(&container.read(templateLibraryControllerProvider), &templates);
        auto& rules = container.read(renameLibraryControllerProvider);
        waitUntilLoaded(templates);
        waitUntilLoaded(rules);
        QCOMPARE(namesOf(templates.state().items), QStringList{"One"});
        QVERIFY(rules.state().items.isEmpty());
        // Still five, so reading holders that already exist has created nothing more.
        QCOMPARE(container.creationOrder().size(), 5);
    }
};

QUILLMAR_TEST(LibraryControllersTest);
#include "library_controllers_test.moc"
