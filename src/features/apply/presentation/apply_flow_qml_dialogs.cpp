// The QML side of the apply flow's dialogs: the model asks through signals and waits for the
// dialogs' answers (ApplyConfirmDialog.qml, ApplyWarningsDialog.qml).
#include "features/apply/presentation/apply_flow_model.h"

#include "ui/app_services.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace {

// Turns a dialog into something a coroutine can wait for: the wait is prepared, a callback opens
// the dialog, and the model's signal resumes the caller. Both callbacks must be set before the
// first question, since calling an empty std::function throws.
class QmlApplyFlowDialogs final : public ApplyFlowDialogs {
public:
    explicit QmlApplyFlowDialogs(ApplyFlowModel* model) : model_(model) {}

    QCoro::Task<ApplyConfirmationAnswer> confirmApply(ApplyConfirmationRequest request) override
    {
        QPointer<ApplyFlowModel> model(model_);
        // Prepared before the dialog is asked for, so an answer given while it opens is not lost.
        auto answered = qCoro(model_, &ApplyFlowModel::confirmationAnswered);
        setConfirmation(request);
        const auto [accepted, dontShowAgain] = co_await answered;
        // The model may have been destroyed during the wait; the default answer then counts as a
        // refusal.
        if (!model)
            co_return ApplyConfirmationAnswer{};
        co_return ApplyConfirmationAnswer{accepted, dontShowAgain};
    }

    QCoro::Task<void> showWarnings(QString joinedWarnings) override
    {
        auto closed = qCoro(model_, &ApplyFlowModel::warningsClosed);
        openWarnings(joinedWarnings);
        co_await closed;
    }

    void showMessage(TransientMessage message) override
    {
        TransientMessages::instance().show(std::move(message));
    }

    std::function<void(const ApplyConfirmationRequest&)> setConfirmation;
    std::function<void(const QString&)> openWarnings;

private:
    ApplyFlowModel* model_;
};

} // namespace

std::unique_ptr<ApplyFlowDialogs> makeQmlDialogs(ApplyFlowModel* model)
{
    auto dialogs = std::make_unique<QmlApplyFlowDialogs>(model);
    // The callbacks keep the bare pointer, so the dialogs must not be used after the model is
    // gone.
    dialogs->setConfirmation = [model](const ApplyConfirmationRequest& request) {
        model->openConfirmation(request);
    };
    dialogs->openWarnings = [model](const QString& text) { model->openWarnings(text); };
    return dialogs;
}

void ApplyFlowModel::openConfirmation(const ApplyConfirmationRequest& request)
{
    // Message and rows are in place before the signal, ready for whoever opens the dialog on it.
    confirmationMessage_ = request.message;
    confirmationRows_.applyRows(request.rows);
    emit confirmationRequested();
}

void ApplyFlowModel::openWarnings(const QString& text)
{
    warningsText_ = text;
    warningsOpen_ = true;
    emit warningsRequested();
}

void ApplyFlowModel::answerConfirmation(bool accepted, bool dontShowAgain)
{
    emit confirmationAnswered(accepted, dontShowAgain);
}

void ApplyFlowModel::closeWarnings()
{
    // Cleared before the signal, which may resume the waiting flow at once and let it open further
    // warnings.
    warningsOpen_ = false;
    emit warningsClosed();
}

void ApplyFlowModel::copyWarnings()
{
    AppServices::container().platform().desktop->setClipboardText(warningsText_);
    // The text stays after closing, so it can still be copied then, only without the message.
    if (!warningsOpen_)
        return;
    TransientMessage message;
    message.text = QStringLiteral("Warnings copied to clipboard.");
    dialogs_->showMessage(std::move(message));
}
