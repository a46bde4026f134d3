#pragma once

#include "models/transient_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <utility>

// One photo of a rename preview: its current name and the name it would get.
struct ApplyPreviewRow {
    QString path;      // identity
    QString fileName;
    QString newName;
    QString note{};    // why the name may surprise ("no date taken: file time"); usually empty
    bool operator==(const ApplyPreviewRow&) const = default;
};

// What the confirmation dialog shows before a batch.
struct ApplyConfirmationRequest {
    QString message;              // "This will change 3 photo(s) using "Rule" and "Template"."
    QList<ApplyPreviewRow> rows;  // every selected photo: current name and new name
    // The template's fields in its order, as they will be written: field key and value.
    QList<std::pair<QString, QString>> values;
    // What the Accept button says: plain "Accept", or what it removes when the batch replaces
    // all metadata.
    QString acceptText;
};

// How the user left the confirmation dialog. Closing it in any way but "Accept" is a refusal.
struct ApplyConfirmationAnswer {
    bool accepted = false;
    bool dontShowAgain = false;  // the "Don't show again" box was ticked
};

// What the confirmation shows before the last batch is undone.
struct UndoConfirmationRequest {
    QString message;             // which batch, and how many photos get their names and metadata back
    QList<ApplyPreviewRow> rows; // each photo: its name now, the name it gets back, what is restored
};

// The dialogs and messages the apply flow waits for. The QML screen implements them; tests
// answer them directly.
class ApplyDialogs {
public:
    virtual ~ApplyDialogs() = default;
    virtual QCoro::Task<ApplyConfirmationAnswer> confirmApply(ApplyConfirmationRequest request) = 0;
    // True when the user chose "Undo".
    virtual QCoro::Task<bool> confirmUndo(UndoConfirmationRequest request) = 0;
    // Shows the joined warnings until the user closes the dialog.
    virtual QCoro::Task<void> showWarnings(QString joinedWarnings) = 0;
    virtual void showMessage(TransientMessage message) = 0;
};
