#include "platform/preferences_store.h"
#include "services/rename_convention_storage_service.h"
#include "services/starter_workflows.h"
#include "services/template_storage_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_registry.h"
#include "utils/token_parser.h"

#include <QTest>

using testing_support::awaitTask;

namespace {

// One start of the program on the same folders: its own stores, as a new process has.
struct Start {
    explicit Start(const TestPlatform& platform)
        : preferences(std::make_shared<JsonPreferencesStore>(platform.root.path() + "/config/preferences.json")),
          templates(platform.directories), conventions(platform.directories),
          starters(preferences, templates, conventions)
    {
    }
    bool run() { return awaitTask(starters.createOnFirstStart()); }
    QStringList templateNames()
    {
        QStringList names;
        for (const MetadataTemplate& item : awaitTask(templates.loadAllTemplates()))
            names << item.name;
        names.sort();
        return names;
    }
    QStringList ruleNames()
    {
        QStringList names;
        for (const RenameConvention& item : awaitTask(conventions.loadAllConventions()))
            names << item.name;
        names.sort();
        return names;
    }

    std::shared_ptr<JsonPreferencesStore> preferences;
    TemplateStorageService templates;
    RenameConventionStorageService conventions;
    StarterWorkflows starters;
};

const QStringList starterRuleNames{"Date taken + number", "Original name + date taken"};
const QStringList starterTemplateNames{"Example: creator and copyright"};

} // namespace

// The starter rules and template of the very first start, on real storage in a temporary folder.
class StarterWorkflowsTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartStoresThemOnce()
    {
        TestPlatform platform{true};
        QVERIFY(Start(platform).run());
        Start second(platform);
        QCOMPARE(second.ruleNames(), starterRuleNames);
        QCOMPARE(second.templateNames(), starterTemplateNames);
        // Every later start leaves the library alone: no second copy.
        QVERIFY(!second.run());
        QCOMPARE(Start(platform).ruleNames(), starterRuleNames);
        QCOMPARE(Start(platform).templateNames(), starterTemplateNames);
    }

    // The user deletes a starter (or all of them): the next start does not bring it back.
    void deletedStartersStayDeleted()
    {
        TestPlatform platform{true};
        QVERIFY(Start(platform).run());
        Start editing(platform);
        const QList<MetadataTemplate> templates = awaitTask(editing.templates.loadAllTemplates());
        for (const MetadataTemplate& item : templates)
            awaitTask(editing.templates.deleteTemplate(item.folderPath, item.id));
        const QList<RenameConvention> rules = awaitTask(editing.conventions.loadAllConventions());
        awaitTask(editing.conventions.deleteConvention(rules.value(0).folderPath, rules.value(0).id));

        Start next(platform);
        QVERIFY(!next.run());
        QCOMPARE(next.templateNames(), QStringList{});
        QCOMPARE(next.ruleNames(), QStringList{starterRuleNames.value(1)});
        QCOMPARE(next.preferences->readBool(StarterWorkflows::createdKey), std::optional(true));
    }

    // A library made with an older version gets nothing new, and is not asked again.
    void aLibraryWithItemsGetsNone()
    {
        TestPlatform platform{true};
        {
            Start older(platform);
            RenameConvention mine;
            mine.name = "Mine";
            mine.pattern = "{filename}";
            awaitTask(older.conventions.saveConvention(mine, QString(), std::nullopt));
        }
        Start start(platform);
        QVERIFY(!start.run());
        QCOMPARE(start.ruleNames(), QStringList{"Mine"});
        QCOMPARE(start.templateNames(), QStringList{});
        QCOMPARE(start.preferences->readBool(StarterWorkflows::createdKey), std::optional(true));
    }

    // What the starters hold is read without an error by the token language they are written in.
    void startersAreValidTokens()
    {
        const QList<RenameConvention> rules = StarterWorkflows::starterRules();
        QCOMPARE(rules.size(), 2);
        for (const RenameConvention& rule : rules) {
            const ParsedTokens parsed = parseTokens(rule.pattern, TokenUse::renamePattern);
            QVERIFY2(parsed.errors.isEmpty(), qPrintable(rule.pattern));
            QVERIFY(parsed.hasTokens());
        }
        QVERIFY(rules.value(0).pattern.contains("{taken:") && rules.value(0).pattern.contains("{sequence"));
        QVERIFY(rules.value(1).pattern.contains("{filename}") && rules.value(1).pattern.contains("{taken:"));
        for (const auto& [key, value] : StarterWorkflows::starterTemplate().fields) {
            QVERIFY2(parseTokens(value, TokenUse::templateValue).errors.isEmpty(), qPrintable(value));
        }
    }
};

QUILLMAR_TEST(StarterWorkflowsTest);
#include "starter_workflows_test.moc"
