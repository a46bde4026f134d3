/*
 * Turns the questions of a library flow into signals for QML and suspends the flow until an answer
 * comes back. A question stores its text, emits its request signal and waits; answerDelete or
 * answerConflict then emits the signal that resumes it. Text and answer signal are shared per sort
 * of question, so one of each sort can be open at a time.
 */
#include "library_qml_dialogs.h"

#include "features/library/presentation/library_names.h"
#include "ui/transient_messages.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

LibraryQmlDialogs::LibraryQmlDialogs(TransientMessages& messages, QObject* parent)
    : QObject(parent), messages_(messages)
{
}

QCoro::Task<bool> LibraryQmlDialogs::confirmDelete(QString message)
{
    // This object may be deleted during the wait; the result is then false, whatever was answered.
    QPointer<LibraryQmlDialogs> self(this);
    // Set up before the request is emitted, so an answer given during the emit is not missed.
    auto answered = qCoro(this, &LibraryQmlDialogs::deleteAnswered);
    // Set before the emit, because deleteRequested is also the signal on which QML reads
    // deleteMessage again.
    deleteMessage_ = message;
    emit deleteRequested();
    const bool confirmed = co_await answered;
    co_return self&& confirmed;
}

QCoro::Task<ImportConflictAction> LibraryQmlDialogs::askImportConflict(QString name, QString kindWord)
{
    QPointer<LibraryQmlDialogs> self(this);
    auto answered = qCoro(this, &LibraryQmlDialogs::conflictAnswered);
    conflictTitle_ = tr("Duplicate %1").arg(kindWord);
    conflictMessage_ = tr("%1 already exists. What should happen?").arg(library_names::quoted(name));
    emit conflictRequested();
    const int answer = co_await answered;
    if (!self)
        co_return ImportConflictAction::cancel;
    // The answer is a plain int from QML, so Skip and unknown numbers both end as cancel.
    switch (answer) {
    case Replace:
        co_return ImportConflictAction::replace;
    case KeepBoth:
        co_return ImportConflictAction::keepBoth;
    default:
        co_return ImportConflictAction::cancel;
    }
}

void LibraryQmlDialogs::showSnack(QString message)
{
    TransientMessage shown;
    shown.text = std::move(message);
    messages_.show(std::move(shown));
}

void LibraryQmlDialogs::openEditor(WorkflowKind kind, QString id)
{
    emit editorRequested(kind == WorkflowKind::metadata, id);
}

void LibraryQmlDialogs::answerDelete(bool confirmed)
{
    emit deleteAnswered(confirmed);
}

void LibraryQmlDialogs::answerConflict(int answer)
{
    emit conflictAnswered(answer);
}
