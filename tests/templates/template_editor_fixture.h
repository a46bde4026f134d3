#pragma once

#include "features/templates/application/template_editor_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "features/templates/presentation/template_editor_model.h"
#include "state/providers.h"
#include "state/service_container.h"
#include "support/fake_platform.h"

#include <QString>

#include <nlohmann/json.hpp>

// A container on a test platform whose template library holds real files, with the editor's
// holder and model on it.
class TemplateEditorFixture {
public:
    TemplateEditorFixture() = default;

    // The template library's folder (items are stored in sub-folders such as "Default").
    QString libraryRoot() const { return platform.directories->documentsDir() + "/metadata_templates"; }
    // Writes a template file before the library is first read.
    void writeTemplate(const QString& folder, const QString& id, const QString& name, bool isFavorite,
                       const nlohmann::ordered_json& fields);
    // Reads the library (first use) and waits until it has loaded.
    TemplateLibraryController& library();
    TemplateEditorController& editor() { return container.read(templateEditorControllerProvider); }
    TemplateEditorModel& model();
    // The stored file of an item, parsed; an empty object when there is none.
    nlohmann::ordered_json storedFile(const QString& folder, const QString& id) const;

    TestPlatform platform;
    ServiceContainer container{platform.platform()};

private:
    std::unique_ptr<TemplateEditorModel> model_;
};
