/*
 * Puts rule files on disk, loads the library on demand and reads stored files back as JSON. Rules
 * have to be written before library() or model() is first called, because that call triggers the
 * load.
 */
#include "rename_editor_fixture.h"

#include "support/library_item_files.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <QTest>

void RenameEditorFixture::writeRule(const QString& folder, const QString& id, const QString& name,
                                    bool isFavorite, const QString& pattern)
{
    testing_support::writeLibraryItem(libraryRoot() + "/" + folder, id, name, isFavorite, "pattern",
                                      pattern.toStdString());
}

RenameLibraryController& RenameEditorFixture::library()
{
    auto& library = container.read(renameLibraryControllerProvider);
    // A timeout only logs a warning; the controller is then returned while still loading.
    if (!QTest::qWaitFor([&] { return !library.state().isLoading; }))
        qWarning("the rename rule library did not load");
    return library;
}

RenameRuleEditorModel& RenameEditorFixture::model()
{
    if (!model_) {
        // Waits for the load first, so that openEditor() can find the stored rules by id.
        library();
        model_ = std::make_unique<RenameRuleEditorModel>(editor());
    }
    return *model_;
}

nlohmann::ordered_json RenameEditorFixture::storedFile(const QString& folder, const QString& id) const
{
    const QString path = libraryRoot() + "/" + folder + "/" + id + ".json";
    if (!QFileInfo::exists(path))
        return nlohmann::ordered_json::object();
    return nlohmann::ordered_json::parse(testing_support::readFile(path).toStdString());
}
