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
    QPointer<LibraryQmlDialogs> self(this);
    auto answered = qCoro(this, &LibraryQmlDialogs::deleteAnswered);
    deleteMessage_ = message;
    emit deleteRequested();
    const bool confirmed = co_await answered;
    co_return self&& confirmed;
}

QCoro::Task<ImportConflictAction> LibraryQmlDialogs::askImportConflict(QString name, QString kindWord)
{
    QPointer<LibraryQmlDialogs> self(this);
    auto answered = qCoro(this, &LibraryQmlDialogs::conflictAnswered);
    conflictTitle_ = QStringLiteral("Duplicate ") + kindWord;
    conflictMessage_ = library_names::quoted(name) + QStringLiteral(" already exists. What should happen?");
    emit conflictRequested();
    const int answer = co_await answered;
    if (!self)
        co_return ImportConflictAction::cancel;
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
