#pragma once

#include "features/library/application/library_dialogs.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "services/import_export_service.h"

#include <QString>

// What differs between the two libraries on the Workflows page: words, messages, the export and
// import conversions and the default setting.
template <typename Record> struct LibraryKind;

template <> struct LibraryKind<MetadataTemplate> {
    static constexpr WorkflowKind kind = WorkflowKind::metadata;
    static constexpr ImportItemKind importKind = ImportItemKind::metadataTemplate;
    static QString word() { return QStringLiteral("template"); }
    static QString plural() { return QStringLiteral("metadata templates"); }
    static QString deletePrefix() { return QStringLiteral("Delete template "); }
    static QString defaultSuffix() { return QStringLiteral(" is now the default metadata template."); }
    static QString exportTitle() { return QStringLiteral("Export metadata template"); }
    static QString exportedPrefix() { return QStringLiteral("Template exported: "); }
    static QString archiveName() { return QStringLiteral("all_metadata_templates.zip"); }
    static nlohmann::ordered_json exportJson(const MetadataTemplate& item)
    {
        return ImportExportService::templateExportJson(item);
    }
    static MetadataTemplate fromImport(const nlohmann::ordered_json& json)
    {
        return ImportExportService::toTemplate(json);
    }
    static std::optional<QString> defaultId(const AppSettingsState& settings)
    {
        return settings.defaultTemplateId;
    }
    static QCoro::Task<void> setDefault(AppSettingsController& settings, std::optional<QString> id)
    {
        return settings.setDefaultTemplateId(std::move(id));
    }
};

template <> struct LibraryKind<RenameConvention> {
    static constexpr WorkflowKind kind = WorkflowKind::rename;
    static constexpr ImportItemKind importKind = ImportItemKind::renameConvention;
    static QString word() { return QStringLiteral("rename rule"); }
    static QString plural() { return QStringLiteral("rename rules"); }
    static QString deletePrefix() { return QStringLiteral("Delete rename rule "); }
    static QString defaultSuffix() { return QStringLiteral(" is now the default naming convention."); }
    static QString exportTitle() { return QStringLiteral("Export rename rule"); }
    static QString exportedPrefix() { return QStringLiteral("Rename rule exported: "); }
    static QString archiveName() { return QStringLiteral("all_rename_rules.zip"); }
    static nlohmann::ordered_json exportJson(const RenameConvention& item)
    {
        return ImportExportService::renameExportJson(item);
    }
    static RenameConvention fromImport(const nlohmann::ordered_json& json)
    {
        return ImportExportService::toConvention(json);
    }
    static std::optional<QString> defaultId(const AppSettingsState& settings)
    {
        return settings.defaultConventionId;
    }
    static QCoro::Task<void> setDefault(AppSettingsController& settings, std::optional<QString> id)
    {
        return settings.setDefaultConventionId(std::move(id));
    }
};
