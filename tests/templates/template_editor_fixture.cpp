/*
 * Puts template files into the test platform's library and hands out the controller and editor
 * model that work on them. Files must be written before library() or model() is first called,
 * because that starts the reading.
 */
#include "template_editor_fixture.h"

#include "support/library_item_files.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <QTest>

void TemplateEditorFixture::writeTemplate(const QString& folder, const QString& id, const QString& name,
                                          bool isFavorite, const nlohmann::ordered_json& fields)
{
    testing_support::writeLibraryItem(libraryRoot() + "/" + folder, id, name, isFavorite, "fields", fields);
}

TemplateLibraryController& TemplateEditorFixture::library()
{
    auto& library = container.read(templateLibraryControllerProvider);
    // Loading needs the event loop, which qWaitFor keeps running; a timeout gives a warning and
    // the test goes on.
    if (!QTest::qWaitFor([&] { return !library.state().isLoading; }))
        qWarning("the template library did not load");
    return library;
}

TemplateEditorModel& TemplateEditorFixture::model()
{
    if (!model_) {
        // The library is loaded first, so that openEditor can find stored templates.
        library();
        model_ = std::make_unique<TemplateEditorModel>(editor());
    }
    return *model_;
}

nlohmann::ordered_json TemplateEditorFixture::storedFile(const QString& folder, const QString& id) const
{
    const QString path = libraryRoot() + "/" + folder + "/" + id + ".json";
    // An absent file gives an empty object, so tests can check with empty() that a file is gone.
    if (!QFileInfo::exists(path))
        return nlohmann::ordered_json::object();
    return nlohmann::ordered_json::parse(testing_support::readFile(path).toStdString());
}
