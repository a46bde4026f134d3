/*
 * Turns each question of the apply flow into a pair of signals. A method stores what the dialog
 * shows in members, emits a request signal and suspends; QML reads the properties, and its call to
 * an answer method emits the signal that resumes the coroutine. The members hold one question of
 * each kind at a time, and a new one replaces the last.
 */
#include "features/apply/presentation/apply_qml_dialogs.h"

#include "platform/desktop_integration.h"
#include "services/metadata_tag_mapper.h"
#include "ui/transient_messages.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

ApplyQmlDialogs::ApplyQmlDialogs(std::shared_ptr<DesktopIntegration> desktop, TransientMessages& messages,
                                 QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)), messages_(messages), confirmationRows_(this),
      undoRows_(this)
{
}

namespace {

// Every tag a field's value goes to, so the confirmation says where it lands.
QString placesOf(const QString& fieldKey)
{
    // Built on the first call and shared by all later ones.
    static const MetadataTagMapper mapper;
    QStringList tags = mapper.tagsForField(fieldKey);
    tags.removeDuplicates();
    return tags.join(QStringLiteral(", "));
}

} // namespace

QCoro::Task<ApplyConfirmationAnswer> ApplyQmlDialogs::confirmApply(ApplyConfirmationRequest request)
{
    QPointer<ApplyQmlDialogs> self(this);
    // Created before the request goes out: the task listens from this moment, so an answer given
    // while confirmationRequested is still being delivered is not lost.
    auto answered = qCoro(this, &ApplyQmlDialogs::confirmationAnswered);
    // The members are filled before the signal because it is also the properties' NOTIFY signal:
    // QML reads them again when it arrives.
    confirmationMessage_ = request.message;
    confirmationAcceptText_ = request.acceptText.isEmpty() ? tr("Accept") : request.acceptText;
    confirmationRows_.applyRows(request.rows);
    confirmationValues_.clear();
    for (const auto& [key, value] : request.values)
        confirmationValues_.append(QVariantMap{{QStringLiteral("key"), key},
                                               {QStringLiteral("value"), value},
                                               {QStringLiteral("places"), placesOf(key)}});
    emit confirmationRequested();
    const auto [accepted, dontShowAgain] = co_await answered;
    if (!self)
        co_return ApplyConfirmationAnswer{};
    co_return ApplyConfirmationAnswer{accepted, dontShowAgain};
}

QCoro::Task<bool> ApplyQmlDialogs::confirmUndo(UndoConfirmationRequest request)
{
    QPointer<ApplyQmlDialogs> self(this);
    auto answered = qCoro(this, &ApplyQmlDialogs::undoAnswered);
    undoMessage_ = request.message;
    undoRows_.applyRows(request.rows);
    emit undoConfirmationRequested();
    const bool accepted = co_await answered;
    // If this object was destroyed meanwhile, the answer counts as a no.
    co_return self && accepted;
}

void ApplyQmlDialogs::answerUndo(bool accepted)
{
    emit undoAnswered(accepted);
}

QCoro::Task<void> ApplyQmlDialogs::showWarnings(QString joinedWarnings)
{
    auto closed = qCoro(this, &ApplyQmlDialogs::warningsClosed);
    warningsText_ = joinedWarnings;
    warningsOpen_ = true;
    emit warningsRequested();
    co_await closed;
}

void ApplyQmlDialogs::showMessage(TransientMessage message)
{
    messages_.show(std::move(message));
}

void ApplyQmlDialogs::answerConfirmation(bool accepted, bool dontShowAgain)
{
    emit confirmationAnswered(accepted, dontShowAgain);
}

void ApplyQmlDialogs::closeWarnings()
{
    // Cleared before the signal, so code reacting to warningsClosed finds the dialog closed;
    // clearing it afterwards could wipe the flag of a dialog opened in response.
    warningsOpen_ = false;
    emit warningsClosed();
}

void ApplyQmlDialogs::copyWarnings()
{
    // The text outlasts the dialog and can be copied after closing, but the message appears only
    // while the dialog is open.
    desktop_->setClipboardText(warningsText_);
    if (!warningsOpen_)
        return;
    TransientMessage message;
    message.text = tr("Warnings copied to clipboard.");
    showMessage(std::move(message));
}
