#pragma once

#include "models/metadata_template.h"
#include "models/rename_convention.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class PreferencesStore;
class RenameConventionStorageService;
class TemplateStorageService;

// The rename rules and the template a new user finds on the very first start, so that the main
// screen's selectors show at once what a rule and a template are. They are ordinary items: the
// user edits or deletes them. A preference remembers that they were made, so a deleted starter
// never comes back; a library that has items already (from an older version) gets none.
class StarterWorkflows {
public:
    StarterWorkflows(std::shared_ptr<PreferencesStore> preferences, TemplateStorageService& templates,
                     RenameConventionStorageService& conventions);

    // Stores the starters unless that was done (or decided against) before. True when it
    // stored them now.
    QCoro::Task<bool> createOnFirstStart();

    static QList<RenameConvention> starterRules();
    static MetadataTemplate starterTemplate();

    // The preference that says the starters were made (or not needed).
    static inline const QString createdKey = QStringLiteral("library.starters_created");

private:
    std::shared_ptr<PreferencesStore> preferences_;
    TemplateStorageService& templates_;
    RenameConventionStorageService& conventions_;
};
