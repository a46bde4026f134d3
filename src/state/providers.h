#pragma once

#include "state/service_container.h"

// The program's entries, all declared here. Each creates its object on first read.
class ExifToolService;
class ExifReaderService;
class FileSelectionService;
class BatchApplyService;
class UndoLastBatchService;
class BatchRecoveryService;
class PhotoBrowserController;
class TemplateStorageService;
class RenameConventionStorageService;
class TemplateLibraryController;
class RenameLibraryController;
class LibraryCatalogController;
class ImportExportService;
class AppSettingsController;
class ApplyController;
class BatchHistoryController;

extern const Provider<ExifToolService> exifToolServiceProvider;
extern const Provider<ExifReaderService> exifReaderServiceProvider;
extern const Provider<FileSelectionService> fileSelectionServiceProvider;
extern const Provider<BatchApplyService> batchApplyServiceProvider;
extern const Provider<UndoLastBatchService> undoLastBatchServiceProvider;
extern const Provider<BatchRecoveryService> batchRecoveryServiceProvider;
extern const Provider<PhotoBrowserController> photoBrowserControllerProvider;
extern const Provider<TemplateStorageService> templateStorageServiceProvider;
extern const Provider<RenameConventionStorageService> renameConventionStorageServiceProvider;
extern const Provider<TemplateLibraryController> templateLibraryControllerProvider;
extern const Provider<RenameLibraryController> renameLibraryControllerProvider;
extern const Provider<LibraryCatalogController> libraryCatalogControllerProvider;
extern const Provider<ImportExportService> importExportServiceProvider;
extern const Provider<AppSettingsController> appSettingsControllerProvider;
extern const Provider<ApplyController> applyControllerProvider;
extern const Provider<BatchHistoryController> batchHistoryControllerProvider;

// The editors' holders: one template and one rename rule being edited at a time.
class TemplateEditorController;
class RenameRuleEditorController;
extern const Provider<TemplateEditorController> templateEditorControllerProvider;

// The template and rename rule chosen for the next batch, read by the main screen and the apply flow.
class WorkflowSelectionController;
extern const Provider<WorkflowSelectionController> workflowSelectionControllerProvider;
extern const Provider<RenameRuleEditorController> renameRuleEditorControllerProvider;

// The code replacements list that template values expand ("\jd\" for "Jane Doe").
class CodeReplacementsController;
extern const Provider<CodeReplacementsController> codeReplacementsControllerProvider;

// The keyword list the template editor completes keywords from.
class KeywordListController;
extern const Provider<KeywordListController> keywordListControllerProvider;

// The rules and template a new user finds on the very first start.
class StarterWorkflows;
extern const Provider<StarterWorkflows> starterWorkflowsProvider;

// Correcting capture times and adding positions from a track log, each a batch of its own.
class TimeShiftService;
class GeotagService;
extern const Provider<TimeShiftService> timeShiftServiceProvider;
extern const Provider<GeotagService> geotagServiceProvider;
class TimePlaceController;
extern const Provider<TimePlaceController> timePlaceControllerProvider;
