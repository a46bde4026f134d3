#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Which library the Workflows page shows.
enum class WorkflowKind { metadata, rename };

// The answers of the import conflict dialog ("Replace", "Keep Both", "Skip").
enum class ImportConflictAction { replace, keepBoth, cancel };

// The dialogs, messages and editors the library flows wait for or open. The QML page implements
// them; tests answer them directly.
class LibraryDialogs {
public:
    virtual ~LibraryDialogs() = default;
    // "Confirm delete": true only for "Delete"; Cancel, Escape or a tap outside give false.
    virtual QCoro::Task<bool> confirmDelete(QString message) = 0;
    // "Duplicate <kindWord>": Escape or a tap outside count as cancel.
    virtual QCoro::Task<ImportConflictAction> askImportConflict(QString name, QString kindWord) = 0;
    // A transient message at the foot of the window.
    virtual void showSnack(QString message) = 0;
    // Opens the editor of the kind on the item with this id; an empty id creates a new item.
    virtual void openEditor(WorkflowKind kind, QString id) = 0;
};
