#pragma once

#include "features/library/application/library_item_editor.h"
#include "features/templates/application/template_editor_state.h"

#include <QCoro/QCoroTask>

class TemplateLibraryController;

// Holds the metadata template editor's state from opening to saving, and saves the result through
// the template library, so that every list of templates follows at once.
class TemplateEditorController : public LibraryItemEditor<TemplateEditorState, MetadataTemplate> {
public:
    static inline const QString emptyNameMessage = QStringLiteral("Enter a template name before saving.");

    explicit TemplateEditorController(TemplateLibraryController& library, QObject* parent = nullptr);

    // Starts editing `existing`, or a new template when there is none. Keys of the template that
    // name the same metadata (letter case and spaces aside) are reduced to the later one.
    void open(std::optional<MetadataTemplate> existing);
    // Opens the library's template with this id; false (and nothing changes) when there is none.
    bool openById(const QString& id);

    // The name as typed; line breaks and control characters are dropped. Clears the name's error.
    void setName(const QString& name);
    // Switching on puts the key last; a selected key naming the same metadata gives way to it.
    void setFieldSelected(const QString& key, bool selected);
    // Stores the value (line breaks and control characters dropped); kept while the field is off.
    void setFieldValue(const QString& key, const QString& value);
    // How the field meets what a photo holds; kept while the field is off.
    void setFieldMode(const QString& key, FieldWriteMode mode);
    // Why a list field cannot be saved: it names one item twice.
    static QString repeatedItemMessage(const QString& key, const QString& item);

    // The record a save stores, or none when the name is blank (the name's error set) or a list
    // field names an item twice (the save error set).
    std::optional<MetadataTemplate> validatedResult();
    // Validates, then stores the record in the library and reloads it. Returns the id the library
    // lists the template under, or none when the name was blank or storing failed (saveError).
    QCoro::Task<std::optional<QString>> save();

private:
    // Drops the selected keys other than `kept` that name the same metadata, and says so.
    TemplateEditorState keepOnlyOf(TemplateEditorState state, const QString& kept) const;
};
