#pragma once

#include "ui/transient_messages.h"
#include "features/apply/presentation/apply_preview_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// What the confirmation dialog shows before a batch.
struct ApplyConfirmationRequest {
    QString message;              // "This will change 3 photo(s) using "Rule" and "Template"."
    QList<ApplyPreviewRow> rows;  // every selected photo: current name and new name
};

// How the user left the confirmation dialog. Closing it in any way but "Accept" is a refusal.
struct ApplyConfirmationAnswer {
    bool accepted = false;
    bool dontShowAgain = false;  // the "Don't show again" box was ticked
};

// The dialogs and messages the apply flow waits for. The QML screen implements them; tests
// answer them directly.
class ApplyFlowDialogs {
public:
    virtual ~ApplyFlowDialogs() = default;
    virtual QCoro::Task<ApplyConfirmationAnswer> confirmApply(ApplyConfirmationRequest request) = 0;
    // Shows the joined warnings until the user closes the dialog.
    virtual QCoro::Task<void> showWarnings(QString joinedWarnings) = 0;
    virtual void showMessage(TransientMessage message) = 0;
};
