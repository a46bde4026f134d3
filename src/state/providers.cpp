/*
 * Wires the program's objects together: each entry pairs a name with a factory that the service
 * container runs to create the object. A factory takes what it needs from the platform or by
 * reading other entries, so a first read can set off a chain of others. The order of reads within
 * a factory sets the order of creation, and the reads must not lead back to the entry being built.
 * Two factories also connect to the settings' change signal to keep the batch in step, and two
 * load their controller before returning it.
 */
#include "state/providers.h"

#include "features/apply/application/apply_controller.h"
#include "features/apply/application/batch_history_controller.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/application/workflow_selection.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "features/templates/application/template_editor_controller.h"
#include "features/templates/application/code_replacements_controller.h"
#include "features/templates/application/keyword_list_controller.h"
#include "features/rename/application/rename_rule_editor_controller.h"
#include "features/timeplace/application/time_place_controller.h"
#include "services/batch_apply_service.h"
#include "services/batch_recovery.h"
#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"
#include "services/file_selection_service.h"
#include "services/geotag_service.h"
#include "services/time_shift_service.h"
#include "services/import_export_service.h"
#include "services/rename_convention_storage_service.h"
#include "services/starter_workflows.h"
#include "services/template_storage_service.h"
#include "services/undo_last_batch_service.h"

// The reader, the batch, the undo, the time shift and the geotagging read this entry, so they work
// through one shared service.
const Provider<ExifToolService> exifToolServiceProvider{
    "exifToolServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<ExifToolService>(MetadataTagMapper(), c.platform());
    },
};

const Provider<ExifReaderService> exifReaderServiceProvider{
    "exifReaderServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<ExifReaderService>(c.read(exifToolServiceProvider));
    },
};

const Provider<FileSelectionService> fileSelectionServiceProvider{
    "fileSelectionServiceProvider",
    [](ServiceContainer& c) {
        // The pictures folder is asked for once, when the service is created.
        return std::make_unique<FileSelectionService>(c.platform().fileDialogs,
                                                      c.platform().directories->picturesDir());
    },
};

const Provider<BatchApplyService> batchApplyServiceProvider{
    "batchApplyServiceProvider",
    [](ServiceContainer& c) {
        // Held in a local first, because the settings have to be applied to the batch before it is
        // handed over.
        auto batch = std::make_unique<BatchApplyService>(c.read(exifToolServiceProvider), c.platform().directories);
        // The batch follows the RAW and keyword settings as they load and change.
        AppSettingsController& settings = c.read(appSettingsControllerProvider);
        // Takes the bare pointer by value: the local unique_ptr is moved out on return, while the
        // service it points to stays where it is. Capturing the unique_ptr by reference would
        // leave the later calls with a dead local.
        const auto follow = [&settings, service = batch.get()] {
            service->setRawHandling(settings.state().rawHandling);
            service->setKeywordLevels(settings.state().everyKeywordLevel ? KeywordLevels::every : KeywordLevels::leaf);
        };
        // Run once by hand, since the signal reports only later changes. Without this the batch
        // would keep its own defaults until a setting changed.
        follow();
        // The settings are both sender and context, so the connection ends with them. The batch is
        // not part of it and has to stay alive for as long as the settings can still emit.
        QObject::connect(&settings, &AppSettingsController::stateChanged, &settings, follow);
        return batch;
    },
};

// Recovery, the apply controller and the batch history share this one undo service.
const Provider<UndoLastBatchService> undoLastBatchServiceProvider{
    "undoLastBatchServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<UndoLastBatchService>(c.read(exifToolServiceProvider),
                                                      c.platform().directories);
    },
};

const Provider<BatchRecoveryService> batchRecoveryServiceProvider{
    "batchRecoveryServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<BatchRecoveryService>(c.read(undoLastBatchServiceProvider),
                                                      c.platform().directories);
    },
};

const Provider<PhotoBrowserController> photoBrowserControllerProvider{
    "photoBrowserControllerProvider",
    [](ServiceContainer& c) {
        // Dependencies in their creation order: file selection, the reader, the settings holder.
        FileSelectionService& fileSelection = c.read(fileSelectionServiceProvider);
        ExifReaderService& reader = c.read(exifReaderServiceProvider);
        AppSettingsController& settings = c.read(appSettingsControllerProvider);
        // Every error the workspace shows goes to the settings' error log.
        ErrorRecorder recordError = [&settings](QString message) {
            return settings.recordError(std::move(message));
        };
        return std::make_unique<PhotoBrowserController>(reader, fileSelection, recordError);
    },
};

// Read by the template library and by the starter workflows, so both work on the same storage.
const Provider<TemplateStorageService> templateStorageServiceProvider{
    "templateStorageServiceProvider",
    [](ServiceContainer& c) { return std::make_unique<TemplateStorageService>(c.platform().directories); },
};

const Provider<RenameConventionStorageService> renameConventionStorageServiceProvider{
    "renameConventionStorageServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<RenameConventionStorageService>(c.platform().directories);
    },
};

const Provider<TemplateLibraryController> templateLibraryControllerProvider{
    "templateLibraryControllerProvider",
    [](ServiceContainer& c) {
        return std::make_unique<TemplateLibraryController>(c.read(templateStorageServiceProvider));
    },
};

const Provider<RenameLibraryController> renameLibraryControllerProvider{
    "renameLibraryControllerProvider",
    [](ServiceContainer& c) {
        return std::make_unique<RenameLibraryController>(c.read(renameConventionStorageServiceProvider));
    },
};

const Provider<LibraryCatalogController> libraryCatalogControllerProvider{
    "libraryCatalogControllerProvider",
    [](ServiceContainer& c) {
        // Read into references first, one statement each, which fixes the order: templates, then
        // conventions. As arguments of a single call the two reads could run in either order.
        auto& templates = c.read(templateLibraryControllerProvider);
        auto& conventions = c.read(renameLibraryControllerProvider);
        return std::make_unique<LibraryCatalogController>(templates, conventions);
    },
};

const Provider<ImportExportService> importExportServiceProvider{
    "importExportServiceProvider",
    [](ServiceContainer& c) { return std::make_unique<ImportExportService>(c.platform().fileDialogs); },
};

// Factories further up read this entry although it is defined below them: they know it from the
// header's declaration, and their bodies run only when the container calls them. It reads no other
// entry itself, so a factory can depend on the settings without risk of a cycle.
const Provider<AppSettingsController> appSettingsControllerProvider{
    "appSettingsControllerProvider",
    [](ServiceContainer& c) { return std::make_unique<AppSettingsController>(c.platform().preferences); },
};

const Provider<ApplyController> applyControllerProvider{
    "applyControllerProvider",
    [](ServiceContainer& c) {
        // Dependencies in their creation order: the batch, its undo, the photos, the catalogue, the settings.
        BatchApplyService& batch = c.read(batchApplyServiceProvider);
        UndoLastBatchService& undo = c.read(undoLastBatchServiceProvider);
        PhotoBrowserController& photos = c.read(photoBrowserControllerProvider);
        LibraryCatalogController& catalog = c.read(libraryCatalogControllerProvider);
        AppSettingsController& settings = c.read(appSettingsControllerProvider);
        // The batch prunes its history by the limits the settings hold now.
        batch.setHistoryLimits(settings.state().historyLimits());
        // Both captures refer to objects that live outside this function, so they remain valid
        // after it returns. The limits are worked out afresh at each change of state, whichever
        // setting changed.
        QObject::connect(&settings, &AppSettingsController::stateChanged, &settings,
                         [&batch, &settings] { batch.setHistoryLimits(settings.state().historyLimits()); });
        return std::make_unique<ApplyController>(batch, undo, photos, catalog, settings);
    },
};

const Provider<WorkflowSelectionController> workflowSelectionControllerProvider{
    "workflowSelectionControllerProvider",
    [](ServiceContainer& c) {
        // Dependencies in their creation order: the settings (defaults), the catalogue.
        AppSettingsController& settings = c.read(appSettingsControllerProvider);
        LibraryCatalogController& catalog = c.read(libraryCatalogControllerProvider);
        return std::make_unique<WorkflowSelectionController>(settings, catalog);
    },
};

const Provider<BatchHistoryController> batchHistoryControllerProvider{
    "batchHistoryControllerProvider",
    [](ServiceContainer& c) {
        // On a first read this creates the undo service too, as recovery depends on it; the next
        // line then gets that same object.
        BatchRecoveryService& recovery = c.read(batchRecoveryServiceProvider);
        UndoLastBatchService& undo = c.read(undoLastBatchServiceProvider);
        PhotoBrowserController& photos = c.read(photoBrowserControllerProvider);
        ApplyController& apply = c.read(applyControllerProvider);
        return std::make_unique<BatchHistoryController>(recovery, undo, photos, apply);
    },
};

// Edits go to the library controller that the catalogue also reads, so both see one set of
// templates. The rename rule editor below is tied to its library in the same way.
const Provider<TemplateEditorController> templateEditorControllerProvider{
    "templateEditorControllerProvider",
    [](ServiceContainer& c) {
        return std::make_unique<TemplateEditorController>(c.read(templateLibraryControllerProvider));
    },
};

const Provider<RenameRuleEditorController> renameRuleEditorControllerProvider{
    "renameRuleEditorControllerProvider",
    [](ServiceContainer& c) {
        return std::make_unique<RenameRuleEditorController>(c.read(renameLibraryControllerProvider));
    },
};

const Provider<CodeReplacementsController> codeReplacementsControllerProvider{
    "codeReplacementsControllerProvider",
    [](ServiceContainer& c) {
        auto controller = std::make_unique<CodeReplacementsController>(c.platform().directories);
        // Called here, once at creation, so no reader of this entry has to start the loading. The
        // keyword list below does the same.
        controller->load();
        return controller;
    },
};

const Provider<KeywordListController> keywordListControllerProvider{
    "keywordListControllerProvider",
    [](ServiceContainer& c) {
        auto controller = std::make_unique<KeywordListController>(c.platform().directories);
        controller->load();
        return controller;
    },
};

const Provider<StarterWorkflows> starterWorkflowsProvider{
    "starterWorkflowsProvider",
    [](ServiceContainer& c) {
        // Uses the two storages directly, so reading this entry does not bring the library
        // controllers into being. Either storage may be created first, which does no harm because
        // neither reads the other.
        return std::make_unique<StarterWorkflows>(c.platform().preferences, c.read(templateStorageServiceProvider),
                                                  c.read(renameConventionStorageServiceProvider));
    },
};

// The time shift and the geotagging are built from the same two parts, the ExifTool service and
// the platform's directories, and do not read the batch service.
const Provider<TimeShiftService> timeShiftServiceProvider{
    "timeShiftServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<TimeShiftService>(c.read(exifToolServiceProvider), c.platform().directories);
    },
};

const Provider<GeotagService> geotagServiceProvider{
    "geotagServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<GeotagService>(c.read(exifToolServiceProvider), c.platform().directories);
    },
};

const Provider<TimePlaceController> timePlaceControllerProvider{
    "timePlaceControllerProvider",
    [](ServiceContainer& c) {
        TimeShiftService& shifts = c.read(timeShiftServiceProvider);
        GeotagService& geotags = c.read(geotagServiceProvider);
        PhotoBrowserController& photos = c.read(photoBrowserControllerProvider);
        BatchHistoryController& history = c.read(batchHistoryControllerProvider);
        // The history's factory has read the apply controller by now, so this gets the object the
        // history already works with.
        ApplyController& apply = c.read(applyControllerProvider);
        // The file dialogs are dereferenced here, while other factories pass them on as they are,
        // so the platform must have them set before this entry is first read.
        return std::make_unique<TimePlaceController>(shifts, geotags, photos, history, apply,
                                                     *c.platform().fileDialogs);
    },
};
