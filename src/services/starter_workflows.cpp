/*
 * Fills an empty library with two rename rules and one example template. createOnFirstStart reads
 * a flag from the preferences, loads both stores, saves the starters if both are empty, and sets
 * the flag last. The static builders just make the items in memory; saving them is left to the
 * coroutine.
 */
#include "services/starter_workflows.h"

#include "platform/preferences_store.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"

#include <QCoreApplication>

StarterWorkflows::StarterWorkflows(std::shared_ptr<PreferencesStore> preferences, TemplateStorageService& templates,
                                   RenameConventionStorageService& conventions)
    : preferences_(std::move(preferences)), templates_(templates), conventions_(conventions)
{
}

QList<RenameConvention> StarterWorkflows::starterRules()
{
    // QT_TRANSLATE_NOOP only marks the names for extraction. The lookup happens here at run time,
    // so the context string has to be the same in both places.
    const auto rule = [](const char* name, const char* pattern) {
        RenameConvention convention;
        convention.name = QCoreApplication::translate("StarterWorkflows", name);
        convention.pattern = QString::fromLatin1(pattern);
        return convention;
    };
    return {rule(QT_TRANSLATE_NOOP("StarterWorkflows", "Date taken + number"),
                 "{taken:year}-{taken:month}-{taken:day}_{sequence:3:day:taken}"),
            rule(QT_TRANSLATE_NOOP("StarterWorkflows", "Original name + date taken"),
                 "{filename}_{taken:year}-{taken:month}-{taken:day}")};
}

MetadataTemplate StarterWorkflows::starterTemplate()
{
    MetadataTemplate example;
    example.name = QCoreApplication::translate("StarterWorkflows", "Example: creator and copyright");
    const QString owner = QCoreApplication::translate("StarterWorkflows", "Your Name");
    example.fields[QStringLiteral("XMP.Creator")] = owner;
    // The year token stays as text and is computed for each photo later, while the owner's name is
    // fixed in the language of this start.
    example.fields[QStringLiteral("XMP.Rights")] = QStringLiteral("© {taken:year} ") + owner;
    return example;
}

QCoro::Task<bool> StarterWorkflows::createOnFirstStart()
{
    co_await preferences_->open();
    if (preferences_->readBool(createdKey).value_or(false))
        co_return false;
    const QList<MetadataTemplate> templates = co_await templates_.loadAllTemplates();
    const QList<RenameConvention> conventions = co_await conventions_.loadAllConventions();
    // One item of either kind is enough for the library to count as in use.
    const bool libraryEmpty = templates.isEmpty() && conventions.isEmpty();
    if (libraryEmpty) {
        for (const RenameConvention& rule : starterRules())
            co_await conventions_.saveConvention(rule, QString(), std::nullopt);
        co_await templates_.saveTemplate(starterTemplate(), QString(), std::nullopt);
    }
    // Remembered only once the items are stored: a failed start tries again next time.
    co_await preferences_->writeBool(createdKey, true);
    // Also false when the flag was just set for a library that already had items.
    co_return libraryEmpty;
}
