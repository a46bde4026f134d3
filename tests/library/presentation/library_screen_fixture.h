#pragma once

#include "features/library/application/library_dialogs.h"
#include "features/library/presentation/library_screen_model.h"
#include "state/service_container.h"
#include "support/fake_platform.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

// Dialogs that answer with queued answers and record every question, message and editor.
class FakeLibraryDialogs final : public LibraryDialogs {
public:
    QCoro::Task<bool> confirmDelete(QString message) override;
    QCoro::Task<ImportConflictAction> askImportConflict(QString name, QString kindWord) override;
    void showSnack(QString message) override { snacks << message; }
    void openEditor(WorkflowKind kind, QString id) override { editors << qMakePair(kind, id); }

    std::deque<bool> deleteAnswers;                   // empty queue: dismissed
    std::deque<ImportConflictAction> conflictAnswers; // empty queue: dismissed (Skip)
    QStringList deleteQuestions;
    QStringList conflictQuestions; // "<kind word>: <name>"
    QStringList snacks;
    QList<QPair<WorkflowKind, QString>> editors;
};

// The Workflows page's model on a container whose library folders are real folders in a test
// folder, with fake file dialogs and fake page dialogs.
class LibraryScreenFixture {
public:
    LibraryScreenFixture();

    QString templateRoot() const;
    QString ruleRoot() const;
    // Writes a library file <root>/<relativePath> holding the name, favourite flag and the
    // template's fields or the rule's pattern.
    void writeTemplate(const QString& relativePath, const QString& name, bool favourite = false,
                       const QStringList& fieldKeys = {"XMP.Title"});
    void writeRule(const QString& relativePath, const QString& name, const QString& pattern,
                   bool favourite = false);
    // Every file below the root, relative, sorted.
    static QStringList filesBelow(const QString& root);

    ServiceContainer& container() { return *container_; }
    LibraryScreenModel& model();
    // Waits until both lists and the settings have loaded (again).
    void waitForLoads();
    // The names of the cards shown, in order.
    QStringList cardNames();
    // The key of the shown card with this name ("" when none).
    QString keyOf(const QString& name);
    // Runs an operation of the page to its end.
    void run(QCoro::Task<void> task);

    FakeFileDialogs& fileDialogs() { return *platform_.fileDialogs; }
    FakeLibraryDialogs& dialogs() { return dialogs_; }
    QString tempPath(const QString& name) const;

private:
    TestPlatform platform_;
    std::unique_ptr<ServiceContainer> container_;
    FakeLibraryDialogs dialogs_;
    std::unique_ptr<LibraryScreenModel> model_;
};
