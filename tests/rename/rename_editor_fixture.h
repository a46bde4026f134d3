#pragma once

#include "features/rename/application/rename_library_controller.h"
#include "features/rename/application/rename_rule_editor_controller.h"
#include "features/rename/presentation/rename_rule_editor_model.h"
#include "state/providers.h"
#include "state/service_container.h"
#include "support/fake_platform.h"

#include <QString>

#include <nlohmann/json.hpp>

// A container on a test platform whose rename rule library holds real files, with the editor's
// holder and model on it.
class RenameEditorFixture {
public:
    // The rename rule library's folder (items are stored in sub-folders such as "Default").
    QString libraryRoot() const { return platform.directories->documentsDir() + "/rename_conventions"; }
    // Writes a rule file before the library is first read.
    void writeRule(const QString& folder, const QString& id, const QString& name, bool isFavorite,
                   const QString& pattern);
    // Reads the library (first use) and waits until it has loaded.
    RenameLibraryController& library();
    RenameRuleEditorController& editor() { return container.read(renameRuleEditorControllerProvider); }
    RenameRuleEditorModel& model();
    // The stored file of an item, parsed; an empty object when there is none.
    nlohmann::ordered_json storedFile(const QString& folder, const QString& id) const;

    TestPlatform platform;
    ServiceContainer container{platform.platform()};

private:
    std::unique_ptr<RenameRuleEditorModel> model_;
};
