/*
 * Gathers, per record type, what the library operations need to treat templates and rename rules
 * alike. LibraryFlows is written once against LibraryKind<Record>, and the compiler picks the
 * specialisation from the record type. Both specialisations hold no data and must offer the same
 * member names, since the shared code calls them without knowing which kind it has. The primary
 * template is declared but not defined, so using another record type fails to compile.
 */
#pragma once

#include "features/library/application/library_dialogs.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "services/import_export_service.h"

#include <QCoreApplication>
#include <QString>

// What differs between the two libraries on the Workflows page: words, messages (whole sentences
// with %1 for the name, so that a translation can order them), the export and import conversions
// and the default setting.
template <typename Record> struct LibraryKind;

template <> struct LibraryKind<MetadataTemplate> {
    // Must stay a compile-time constant: LibraryFlows tests it with if constexpr to choose the
    // controller and the storage, whose branches for controllers have different types.
    static constexpr WorkflowKind kind = WorkflowKind::metadata;
    // An import keeps just the payloads carrying this kind; the others end up in the skipped
    // count.
    static constexpr ImportItemKind importKind = ImportItemKind::metadataTemplate;
    static QString word() { return QCoreApplication::translate("LibraryKind", "template"); }
    // The count fills %n and selects the plural form in a translation. With five payloads and
    // three saved, this receives 3 and the remaining 2 are reported as skipped.
    static QString importedText(int saved)
    {
        return QCoreApplication::translate("LibraryKind", "%n metadata templates imported", "", saved);
    }
    // %1 stays in the returned text; the caller fills it with the quoted item name after
    // translation.
    static QString deleteQuestion() { return QCoreApplication::translate("LibraryKind", "Delete template %1?"); }
    static QString defaultMessage() { return QCoreApplication::translate("LibraryKind", "%1 is now the default metadata template."); }
    static QString exportTitle() { return QCoreApplication::translate("LibraryKind", "Export metadata template"); }
    static QString exportAllTitle() { return QCoreApplication::translate("LibraryKind", "Export all metadata templates"); }
    static QString exportedMessage() { return QCoreApplication::translate("LibraryKind", "Template exported: %1"); }
    static QString exportedAllMessage() { return QCoreApplication::translate("LibraryKind", "Exported metadata templates: %1"); }
    static QString archiveName() { return QStringLiteral("all_metadata_templates.zip"); }
    static nlohmann::ordered_json exportJson(const MetadataTemplate& item)
    {
        return ImportExportService::templateExportJson(item);
    }
    // The favourite mark of the result does not matter: the import flow resets it before saving.
    static MetadataTemplate fromImport(const nlohmann::ordered_json& json)
    {
        return ImportExportService::toTemplate(json);
    }
    // None means no default is set, which compares unequal to every item id.
    static std::optional<QString> defaultId(const AppSettingsState& settings)
    {
        return settings.defaultTemplateId;
    }
    // Hands on the settings task, which the caller must await. An id of none clears the default;
    // the delete flow does that before removing the default item.
    static QCoro::Task<void> setDefault(AppSettingsController& settings, std::optional<QString> id)
    {
        return settings.setDefaultTemplateId(std::move(id));
    }
};

// The rename rule counterpart: a member added to or renamed in the template specialisation must be
// matched here once shared code uses it.
template <> struct LibraryKind<RenameConvention> {
    static constexpr WorkflowKind kind = WorkflowKind::rename;
    static constexpr ImportItemKind importKind = ImportItemKind::renameConvention;
    static QString word() { return QCoreApplication::translate("LibraryKind", "rename rule"); }
    static QString importedText(int saved)
    {
        return QCoreApplication::translate("LibraryKind", "%n rename rules imported", "", saved);
    }
    static QString deleteQuestion() { return QCoreApplication::translate("LibraryKind", "Delete rename rule %1?"); }
    static QString defaultMessage() { return QCoreApplication::translate("LibraryKind", "%1 is now the default naming convention."); }
    static QString exportTitle() { return QCoreApplication::translate("LibraryKind", "Export rename rule"); }
    static QString exportAllTitle() { return QCoreApplication::translate("LibraryKind", "Export all rename rules"); }
    static QString exportedMessage() { return QCoreApplication::translate("LibraryKind", "Rename rule exported: %1"); }
    static QString exportedAllMessage() { return QCoreApplication::translate("LibraryKind", "Exported rename rules: %1"); }
    // Left untranslated, unlike the dialog titles: it is the file name suggested for the archive.
    static QString archiveName() { return QStringLiteral("all_rename_rules.zip"); }
    static nlohmann::ordered_json exportJson(const RenameConvention& item)
    {
        return ImportExportService::renameExportJson(item);
    }
    static RenameConvention fromImport(const nlohmann::ordered_json& json)
    {
        return ImportExportService::toConvention(json);
    }
    // Reads the setting that setDefault below writes; the two must keep to the same one, or the
    // delete flow would clear the wrong default.
    static std::optional<QString> defaultId(const AppSettingsState& settings)
    {
        return settings.defaultConventionId;
    }
    static QCoro::Task<void> setDefault(AppSettingsController& settings, std::optional<QString> id)
    {
        return settings.setDefaultConventionId(std::move(id));
    }
};
