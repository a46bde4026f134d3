#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "support/fake_platform.h"
#include "state/service_container.h"
#include "ui/transient_messages.h"

#include <QStringList>
#include <QTimer>

#include <functional>

class AppSettingsController;
class LibraryCatalogController;
class PhotoBrowserController;
class WorkflowSelectionController;

// A container on a temporary folder with `count` generated photos (photo_01.jpg, ...) in the
// workspace, one template "Holiday" (title "Sea") and one rename rule "Numbered" in the library.
struct FlowWorkspace {
    // `prepare` runs on the empty container first (to override an entry).
    explicit FlowWorkspace(int count, const QString& pattern = QStringLiteral("{sequence:3}"),
                           const std::function<void(ServiceContainer&)>& prepare = {});

    PhotoBrowserController& photos();
    LibraryCatalogController& catalog();
    AppSettingsController& settings();
    // The template and rule chosen for the next batch.
    WorkflowSelectionController& choices();
    QString templateId();
    QString conventionId();
    QString photoFolder() const { return platform.root.path() + QStringLiteral("/photos"); }
    QStringList fileNames() const;
    // Selects the first `count` photos of the workspace.
    void select(int count);
    int selectedCount();

    TestPlatform platform;
    ServiceContainer container{platform.platform()};
    // The window's message bar, for the QML dialogs.
    TransientMessages messages{nullptr};
};

// Dialogs that answer the confirmation as the test says and record everything the flow shows.
class FakeApplyFlowDialogs final : public ApplyDialogs {
public:
    QCoro::Task<ApplyConfirmationAnswer> confirmApply(ApplyConfirmationRequest request) override;
    QCoro::Task<bool> confirmUndo(UndoConfirmationRequest request) override;
    QCoro::Task<void> showWarnings(QString joinedWarnings) override;
    void showMessage(TransientMessage message) override { messages << message; }

    QStringList messageTexts() const;

    ApplyConfirmationAnswer answer;
    // While set, the confirmation stays open until `release` fires (start it to answer).
    bool holdConfirmation = false;
    QTimer release;
    QList<ApplyConfirmationRequest> confirmations;
    bool undoAnswer = false;
    QList<UndoConfirmationRequest> undoConfirmations;
    QStringList warnings;
    QList<TransientMessage> messages;
};
