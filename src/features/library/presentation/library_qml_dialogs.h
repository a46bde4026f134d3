#pragma once

#include "features/library/application/library_dialogs.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TransientMessages;

// The library flows' dialogs as the Workflows page shows them: each question is a signal that
// opens a QML dialog, and the flow waits for the dialog's answer. The shell opens the editors
// on editorRequested.
class LibraryQmlDialogs : public QObject, public LibraryDialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the Workflows page")
    // What the open dialog shows.
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteRequested)
    Q_PROPERTY(QString conflictTitle READ conflictTitle NOTIFY conflictRequested)
    Q_PROPERTY(QString conflictMessage READ conflictMessage NOTIFY conflictRequested)

public:
    // The answers of the conflict dialog, as QML passes them.
    enum ConflictAnswer { Replace = 0, KeepBoth = 1, Skip = 2 };
    Q_ENUM(ConflictAnswer)

    explicit LibraryQmlDialogs(TransientMessages& messages, QObject* parent = nullptr);

    QCoro::Task<bool> confirmDelete(QString message) override;
    QCoro::Task<ImportConflictAction> askImportConflict(QString name, QString kindWord) override;
    void showSnack(QString message) override;
    void openEditor(WorkflowKind kind, QString id) override;

    QString deleteMessage() const { return deleteMessage_; }
    QString conflictTitle() const { return conflictTitle_; }
    QString conflictMessage() const { return conflictMessage_; }

    Q_INVOKABLE void answerDelete(bool confirmed);
    Q_INVOKABLE void answerConflict(int answer);

signals:
    void deleteRequested();
    void deleteAnswered(bool confirmed);
    void conflictRequested();
    void conflictAnswered(int answer);
    // isTemplate: the template editor, else the rename rule editor; an empty id creates.
    void editorRequested(bool isTemplate, const QString& id);

private:
    TransientMessages& messages_;
    QString deleteMessage_;
    QString conflictTitle_;
    QString conflictMessage_;
};
