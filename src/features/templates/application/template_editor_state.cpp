/*
 * Makes changed copies of the editor's state, compares states and works out what a save needs from
 * them. Selection, values and write modes are held apart while editing, so switching a field off
 * loses nothing; fieldsToSave() brings them together for the selected keys. repeatedItemOf() is
 * the check the controller runs on each selected field before it builds the record.
 */
#include "features/templates/application/template_editor_state.h"

#include "services/exiftool_tag_plan.h"
#include "services/field_write_plan.h"
#include "services/metadata_tag_mapper.h"

TemplateEditorState TemplateEditorState::copyWith(Changes changes) const
{
    TemplateEditorState next = *this;
    // A change that is not set leaves the member as it is, while a set but empty one is applied:
    // an empty name replaces the old name.
    if (changes.name)
        next.name = std::move(*changes.name);
    if (changes.selectedFields)
        next.selectedFields = std::move(*changes.selectedFields);
    if (changes.fieldValues)
        next.fieldValues = std::move(*changes.fieldValues);
    if (changes.fieldModes)
        next.fieldModes = std::move(*changes.fieldModes);
    // An unset error means "keep", so removing one needs a flag of its own; the flag wins when
    // both are given.
    if (changes.clearNameError)
        next.nameError.reset();
    else if (changes.nameError)
        next.nameError = std::move(changes.nameError);
    if (changes.duplicateKeyNotice)
        next.duplicateKeyNotice = std::move(changes.duplicateKeyNotice);
    if (changes.isSaving)
        next.isSaving = *changes.isSaving;
    if (changes.clearSaveError)
        next.saveError.reset();
    else if (changes.saveError)
        next.saveError = std::move(changes.saveError);
    return next;
}

QString TemplateEditorState::valueOf(const QString& key) const
{
    const auto found = fieldValues.find(key);
    return found == fieldValues.end() ? QString() : found->second;
}

FieldWriteMode TemplateEditorState::modeOf(const QString& key) const
{
    // The missing entry stands for replace, which is why the controller removes a mode and does
    // not store that one.
    return fieldModes.value(key, FieldWriteMode::replace);
}

TextMap TemplateEditorState::fieldsToSave() const
{
    TextMap fields;
    // The selection alone decides what is saved and in which order; values of fields that are off
    // are left out.
    for (const QString& key : selectedFields)
        fields[fieldKeyWithMode(key, modeOf(key))] = valueOf(key);
    return fields;
}

QString TemplateEditorState::repeatedItemOf(const QString& key) const
{
    MetadataTagMapper mapper;
    // The first tag decides whether the field counts as a list. A field with no tags, or whose
    // first tag is not a list, is never reported.
    const QStringList tags = mapper.tagsForField(key);
    if (tags.isEmpty() || !isExifToolListTag(tags.first()))
        return {};
    const QStringList items = exifToolListItems(valueOf(key));
    // Compares each item with those before it, so the later spelling is returned: for the items
    // Oslo, Rome, oslo the match is found at i = 2, j = 0 and gives "oslo".
    for (qsizetype i = 1; i < items.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (sameKeyword(items[i], items[j]))
                return items[i];
        }
    }
    return {};
}

namespace {

bool sameTemplate(const MetadataTemplate& a, const MetadataTemplate& b)
{
    // Compares the entries as a sequence, so the same fields in another order make a different
    // template.
    return a.id == b.id && a.name == b.name && a.isFavorite == b.isFavorite && a.folderPath == b.folderPath &&
           a.fields.values_container() == b.fields.values_container();
}

} // namespace

bool TemplateEditorState::operator==(const TemplateEditorState& other) const
{
    // Presence is compared first, so both sides hold a template by the time they are dereferenced.
    const bool sameExisting = existing.has_value() == other.existing.has_value() &&
                              (!existing || sameTemplate(*existing, *other.existing));
    // Listed by hand: a member added to the state must be added here too, or states that differ in
    // it alone would count as equal.
    return sameExisting && name == other.name && selectedFields == other.selectedFields &&
           fieldValues.values_container() == other.fieldValues.values_container() &&
           fieldModes == other.fieldModes &&
           nameError == other.nameError && duplicateKeyNotice == other.duplicateKeyNotice &&
           isSaving == other.isSaving && saveError == other.saveError;
}
