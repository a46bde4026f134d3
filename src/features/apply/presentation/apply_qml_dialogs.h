#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "features/apply/presentation/apply_preview_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DesktopIntegration;
class TransientMessages;

// The apply flow's dialogs as the QML screen shows them (ApplyConfirmDialog.qml,
// ApplyWarningsDialog.qml, UndoConfirmDialog.qml): the flow asks through signals and waits for the dialogs' answers.
class ApplyQmlDialogs : public QObject, public ApplyDialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ApplyFlowModel")
    // What the confirmation and warnings dialogs show while open.
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationRequested)
    Q_PROPERTY(QString confirmationAcceptText READ confirmationAcceptText NOTIFY confirmationRequested)
    Q_PROPERTY(ApplyPreviewListModel* confirmationRows READ confirmationRows CONSTANT)
    // The values the template writes, each {key, value}, in the template's order.
    Q_PROPERTY(QVariantList confirmationValues READ confirmationValues NOTIFY confirmationRequested)
    Q_PROPERTY(QString warningsText READ warningsText NOTIFY warningsRequested)
    // What the undo confirmation shows while open.
    Q_PROPERTY(QString undoMessage READ undoMessage NOTIFY undoConfirmationRequested)
    Q_PROPERTY(ApplyPreviewListModel* undoRows READ undoRows CONSTANT)

public:
    ApplyQmlDialogs(std::shared_ptr<DesktopIntegration> desktop, TransientMessages& messages,
                    QObject* parent = nullptr);

    QCoro::Task<ApplyConfirmationAnswer> confirmApply(ApplyConfirmationRequest request) override;
    QCoro::Task<bool> confirmUndo(UndoConfirmationRequest request) override;
    QCoro::Task<void> showWarnings(QString joinedWarnings) override;
    void showMessage(TransientMessage message) override;

    QString confirmationMessage() const { return confirmationMessage_; }
    QString confirmationAcceptText() const { return confirmationAcceptText_; }
    ApplyPreviewListModel* confirmationRows() { return &confirmationRows_; }
    QVariantList confirmationValues() const { return confirmationValues_; }
    QString warningsText() const { return warningsText_; }
    QString undoMessage() const { return undoMessage_; }
    ApplyPreviewListModel* undoRows() { return &undoRows_; }

    // Answers of the QML dialogs.
    Q_INVOKABLE void answerConfirmation(bool accepted, bool dontShowAgain);
    Q_INVOKABLE void answerUndo(bool accepted);
    Q_INVOKABLE void closeWarnings();
    // "Copy all" of the warnings dialog.
    Q_INVOKABLE void copyWarnings();

signals:
    // Open the confirmation / warnings dialog, and their answers.
    void confirmationRequested();
    void confirmationAnswered(bool accepted, bool dontShowAgain);
    void undoConfirmationRequested();
    void undoAnswered(bool accepted);
    void warningsRequested();
    void warningsClosed();

private:
    std::shared_ptr<DesktopIntegration> desktop_;
    TransientMessages& messages_;
    QString confirmationMessage_;
    QString confirmationAcceptText_;
    ApplyPreviewListModel confirmationRows_;
    QVariantList confirmationValues_;
    QString warningsText_;
    QString undoMessage_;
    ApplyPreviewListModel undoRows_;
    bool warningsOpen_ = false;
};
