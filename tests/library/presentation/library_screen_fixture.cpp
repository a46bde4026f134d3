/*
 * Lets tests drive the Workflows page's model on real library files, with scripted dialogs. A test
 * writes JSON files and queues answers, then the first call to model() takes the holders and
 * services from the container and builds the model on them. Each question a task asks is recorded
 * and uses up one queued answer. The remaining helpers find shown cards by name, run tasks to
 * their end and list the files left on disk.
 */
#include "library_screen_fixture.h"

#include "features/library/application/library_catalog_controller.h"
#include "features/rename/application/rename_library_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "features/templates/application/template_library_controller.h"
#include "services/import_export_service.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

#include <nlohmann/json.hpp>

// Answers are used in the order they were queued. The question is recorded first, so a test can
// check it even when the queue is empty and the answer is therefore no.
QCoro::Task<bool> FakeLibraryDialogs::confirmDelete(QString message)
{
    deleteQuestions << message;
    bool answer = false;
    if (!deleteAnswers.empty()) {
        answer = deleteAnswers.front();
        deleteAnswers.pop_front();
    }
    co_return answer;
}

QCoro::Task<ImportConflictAction> FakeLibraryDialogs::askImportConflict(QString name, QString kindWord)
{
    // The template "studio" is recorded as "template: studio".
    conflictQuestions << kindWord + QStringLiteral(": ") + name;
    ImportConflictAction answer = ImportConflictAction::cancel;
    if (!conflictAnswers.empty()) {
        answer = conflictAnswers.front();
        conflictAnswers.pop_front();
    }
    co_return answer;
}

LibraryScreenFixture::LibraryScreenFixture()
    : container_(std::make_unique<ServiceContainer>(platform_.platform()))
{
}

QString LibraryScreenFixture::templateRoot() const
{
    return platform_.directories->documentsDir() + "/metadata_templates";
}

QString LibraryScreenFixture::ruleRoot() const
{
    return platform_.directories->documentsDir() + "/rename_conventions";
}

void LibraryScreenFixture::writeTemplate(const QString& relativePath, const QString& name, bool favourite,
                                         const QStringList& fieldKeys)
{
    nlohmann::ordered_json json;
    json["name"] = name.toStdString();
    json["isFavorite"] = favourite;
    // Set even without keys, so that a template with no fields is written with an empty "fields"
    // object and not without one.
    json["fields"] = nlohmann::ordered_json::object();
    for (const QString& key : fieldKeys)
        json["fields"][key.toStdString()] = "value of " + key.toStdString();
    testing_support::writeFile(templateRoot() + "/" + relativePath, QByteArray::fromStdString(json.dump(2)));
}

void LibraryScreenFixture::writeRule(const QString& relativePath, const QString& name, const QString& pattern,
                                     bool favourite)
{
    nlohmann::ordered_json json;
    json["name"] = name.toStdString();
    json["isFavorite"] = favourite;
    json["pattern"] = pattern.toStdString();
    testing_support::writeFile(ruleRoot() + "/" + relativePath, QByteArray::fromStdString(json.dump(2)));
}

QStringList LibraryScreenFixture::filesBelow(const QString& root)
{
    QStringList files;
    // Hidden files are listed too, so one left behind by a save would show up in the comparisons.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order. This sort is case-sensitive: capitals come before small
    // letters.
    files.sort();
    return files;
}

LibraryScreenModel& LibraryScreenFixture::model()
{
    // Built on first use, so files written before that are there for the first load. Later calls
    // return the same model.
    if (!model_) {
        ServiceContainer& c = *container_;
        model_ = std::make_unique<LibraryScreenModel>(
            c.read(templateLibraryControllerProvider), c.read(renameLibraryControllerProvider),
            c.read(appSettingsControllerProvider), c.read(importExportServiceProvider),
            c.read(templateStorageServiceProvider), c.read(renameConventionStorageServiceProvider), dialogs_);
    }
    return *model_;
}

void LibraryScreenFixture::waitForLoads()
{
    model();
    QTRY_VERIFY_WITH_TIMEOUT(container_->read(appSettingsControllerProvider).state().isLoaded, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!container_->read(templateLibraryControllerProvider).state().isLoading, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!container_->read(renameLibraryControllerProvider).state().isLoading, 10000);
}

QStringList LibraryScreenFixture::cardNames()
{
    QStringList names;
    for (const LibraryCardRow& row : model().cards()->rows())
        names << row.name;
    return names;
}

// Searches only the rows shown now, so the right kind must be set and no filter may hide the card.
// With equal names the first row wins.
QString LibraryScreenFixture::keyOf(const QString& name)
{
    for (const LibraryCardRow& row : model().cards()->rows()) {
        if (row.name == name)
            return row.key;
    }
    return {};
}

void LibraryScreenFixture::run(QCoro::Task<void> task)
{
    // An exception from the task is re-thrown here and so reaches the test.
    testing_support::awaitTask(std::move(task));
}

// Only builds the path, the file itself is not created.
QString LibraryScreenFixture::tempPath(const QString& name) const
{
    return platform_.root.path() + "/" + name;
}
