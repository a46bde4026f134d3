/*
 * Edits one template as a state value: open() fills the state, the setters each change a copy and
 * publish it, and save() passes validatedResult() to the base class as the source of the record to
 * store. Opening a template, switching a field on and typing into a selected field all go through
 * keepOnlyOf(), which leaves one selected key for each piece of metadata.
 */
#include "features/templates/application/template_editor_controller.h"

#include "features/templates/application/template_library_controller.h"
#include "services/metadata_tag_mapper.h"
#include "utils/single_line_text.h"

#include <QCoreApplication>

QString TemplateEditorController::repeatedItemMessage(const QString& key, const QString& item)
{
    return QCoreApplication::translate("TemplateEditor",
                                       "%1 lists \"%2\" twice (letter case aside): remove one before saving.")
        .arg(key, item.trimmed());
}

TemplateEditorController::TemplateEditorController(TemplateLibraryController& library, QObject* parent)
    : LibraryItemEditor(TemplateEditorState{}, library, parent)
{
}

void TemplateEditorController::open(std::optional<MetadataTemplate> existing)
{
    // Begins with a fresh state, so values, modes and messages from the template edited before do
    // not carry over.
    TemplateEditorState next;
    if (existing) {
        next.name = existing->name;
        for (const auto& [storedKey, value] : existing->fields) {
            // A stored key carries the field and its write mode in one text; they are edited apart
            // and joined again by fieldsToSave().
            const FieldKeyParts parts = splitFieldKey(storedKey);
            // Two stored keys may differ in their mode alone and so give the same field. Removing
            // it first lists the field once, at the later place, with the later value and mode.
            next.selectedFields.removeAll(parts.field);
            next.selectedFields.append(parts.field);
            next.fieldValues[parts.field] = value;
            // Replace is the default and has no entry in the map, so a mode left by an earlier key
            // for the same field must be removed.
            if (parts.mode == FieldWriteMode::replace)
                next.fieldModes.remove(parts.field);
            else
                next.fieldModes[parts.field] = parts.mode;
        }
        // Stored order is the order of editing as far as anyone knows: the later key wins.
        const QStringList keys = next.selectedFields;
        // Runs backwards over a copy, since keepOnlyOf() shortens the list. With "Title",
        // "Creator", "title" the last key drops the first, and the check above the call then skips
        // "Title" when its turn comes.
        for (qsizetype i = keys.size() - 1; i >= 0; --i) {
            if (next.selectedFields.contains(keys[i]))
                next = keepOnlyOf(std::move(next), keys[i]);
        }
    }
    // Moved only now, as the loop above still reads from it.
    next.existing = std::move(existing);
    setState(std::move(next));
}

bool TemplateEditorController::openById(const QString& id)
{
    for (const MetadataTemplate& item : library_.state().items) {
        if (item.id == id) {
            open(item);
            return true;
        }
    }
    return false;
}

void TemplateEditorController::setName(const QString& name)
{
    setState(state().copyWith({.name = singleLineText(name), .clearNameError = true}));
}

void TemplateEditorController::setFieldSelected(const QString& key, bool selected)
{
    QStringList fields = state().selectedFields;
    // Removing the key first means that selecting it again moves it to the end and does not list
    // it twice.
    fields.removeAll(key);
    if (selected)
        fields.append(key);
    TemplateEditorState next = state().copyWith({.selectedFields = std::move(fields)});
    if (selected)
        next = keepOnlyOf(std::move(next), key);
    setState(std::move(next));
}

void TemplateEditorController::setFieldValue(const QString& key, const QString& value)
{
    TextMap values = state().fieldValues;
    values[key] = singleLineText(value);
    TemplateEditorState next = state().copyWith({.fieldValues = std::move(values)});
    // A value typed for a field that is off is only remembered; it must not push out a selected
    // key that names the same metadata.
    if (next.selectedFields.contains(key))
        next = keepOnlyOf(std::move(next), key);
    setState(std::move(next));
}

void TemplateEditorController::setFieldMode(const QString& key, FieldWriteMode mode)
{
    QMap<QString, FieldWriteMode> modes = state().fieldModes;
    // Keeps to the rule used in open(): a field without an entry is replaced.
    if (mode == FieldWriteMode::replace)
        modes.remove(key);
    else
        modes[key] = mode;
    setState(state().copyWith({.fieldModes = std::move(modes)}));
}

TemplateEditorState TemplateEditorController::keepOnlyOf(TemplateEditorState state, const QString& kept) const
{
    const QString normalized = MetadataTagMapper::normalize(kept);
    QStringList dropped;
    QStringList fields;
    for (const QString& key : state.selectedFields) {
        if (key != kept && MetadataTagMapper::normalize(key) == normalized)
            dropped.append(key);
        else
            fields.append(key);
    }
    // Returning the state untouched also leaves an earlier notice standing.
    if (dropped.isEmpty())
        return state;
    QStringList quoted;
    for (const QString& key : dropped)
        quoted.append(QStringLiteral("\"%1\"").arg(key));
    const QString notice = QStringLiteral("%1 and \"%2\" write the same metadata: only \"%2\" is kept.")
                               .arg(quoted.join(QStringLiteral(", ")), kept);
    // Only the selection shrinks. The dropped key's value and mode stay in the state and are there
    // again if the key is switched back on.
    return state.copyWith({.selectedFields = std::move(fields), .duplicateKeyNotice = notice});
}

std::optional<MetadataTemplate> TemplateEditorController::validatedResult()
{
    const QString name = state().name.trimmed();
    if (name.isEmpty()) {
        setState(state().copyWith({.nameError = emptyNameMessage}));
        return std::nullopt;
    }
    // Stops at the first field with a repeated item, so the user is told of one problem at a time.
    for (const QString& key : state().selectedFields) {
        const QString repeated = state().repeatedItemOf(key);
        if (!repeated.isEmpty()) {
            setState(state().copyWith({.saveError = repeatedItemMessage(key, repeated)}));
            return std::nullopt;
        }
    }
    // An edited template keeps its id, favourite mark and folder even when its name changes; a new
    // one takes its name as its id and has an empty folder path.
    const auto& existing = state().existing;
    MetadataTemplate result{
        .id = existing ? existing->id : name,
        .name = name,
        .isFavorite = existing ? existing->isFavorite : false,
        .folderPath = existing ? existing->folderPath : QString(),
        .fields = state().fieldsToSave(),
    };
    return result;
}

QCoro::Task<std::optional<QString>> TemplateEditorController::save()
{
    return saveThroughLibrary([this] { return validatedResult(); });
}
