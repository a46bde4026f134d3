/*
 * Turns the editor controller's state into the groups, field rows, value preview and problem list
 * of the template editor. Edits to the template are handed to the controller, whose change signal
 * leads back to rebuild(), where everything shown is computed afresh. Expanded groups and the
 * preview's photo and moment are kept here instead, so the methods that change them call rebuild()
 * themselves. Saving runs detached and announces the stored template's id.
 */
#include "template_editor_model.h"

#include "features/templates/application/metadata_field_catalog.h"
#include "features/templates/application/code_replacements_controller.h"
#include "features/templates/application/template_editor_controller.h"
#include "features/templates/application/template_value_preview.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "models/metadata_field_table.h"
#include "services/exiftool_tag_plan.h"
#include "services/metadata_tag_mapper.h"
#include "services/tag_length_limits.h"
#include "state/detached_task.h"

#include <QCoreApplication>

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTemplateEditor, "quillmar.templates.editor")

TemplateEditorModel::TemplateEditorModel(TemplateEditorController& editor, const PhotoBrowserController* workspace,
                                         const CodeReplacementsController* replacements,
                                         KeywordListController* keywords, QObject* parent)
    : QObject(parent), editor_(editor), workspace_(workspace), replacements_(replacements), expandedGroups_{0},
      keywordSuggestions_(keywords)
{
    // The replacements and the workspace are both optional: without them the preview uses no codes
    // and falls back to the sample photo.
    if (replacements_)
        connect(replacements_, &StateNotifier::stateChanged, this, &TemplateEditorModel::rebuild);
    connect(&editor_, &StateNotifier::stateChanged, this, &TemplateEditorModel::rebuild);
    if (workspace_)
        connect(workspace_, &StateNotifier::stateChanged, this, &TemplateEditorModel::rebuild);
    rebuild();
}

// Returns null without a workspace, without a focused path, or when that path is not among the
// loaded photos. The pointer leads into the workspace's own list, so use it at once and don't keep
// it across a state change.
const PhotoItem* TemplateEditorModel::focusedPhoto() const
{
    if (!workspace_)
        return nullptr;
    const auto& state = workspace_->state();
    if (!state.focusedPhotoPath)
        return nullptr;
    for (const PhotoItem& photo : state.photos) {
        if (photo.path == *state.focusedPhotoPath)
            return &photo;
    }
    return nullptr;
}

bool TemplateEditorModel::canPreviewFocused() const { return focusedPhoto() != nullptr; }

QString TemplateEditorModel::previewPhotoName() const
{
    // Follows the same choice as rebuild(): asking for the focused photo while none is focused
    // names the sample, which is also what the values are computed for.
    if (previewOnFocused_) {
        if (const PhotoItem* photo = focusedPhoto())
            return photo->fileName;
    }
    return tr("Sample photo %1").arg(template_value_preview::samplePhoto().fileName);
}

void TemplateEditorModel::setPreviewOnFocused(bool on)
{
    if (previewOnFocused_ == on)
        return;
    previewOnFocused_ = on;
    rebuild();
}

void TemplateEditorModel::setPreviewMoment(const QDateTime& moment)
{
    // An invalid moment is allowed and sends the preview back to the current time.
    previewMoment_ = moment;
    rebuild();
}

QString TemplateEditorModel::title() const
{
    return editor_.state().isCreating() ? tr("Create Metadata Template")
                                        : tr("Edit Metadata Template");
}

QString TemplateEditorModel::name() const { return editor_.state().name; }
QString TemplateEditorModel::nameError() const { return editor_.state().nameError.value_or(QString()); }

QString TemplateEditorModel::countText() const
{
    return tr("%n field(s) will be written.", nullptr, int(editor_.state().selectedFields.size()));
}

bool TemplateEditorModel::hasSelection() const { return !editor_.state().selectedFields.isEmpty(); }

QString TemplateEditorModel::duplicateKeyNotice() const
{
    return editor_.state().duplicateKeyNotice.value_or(QString());
}

QString TemplateEditorModel::saveError() const { return editor_.state().saveError.value_or(QString()); }
bool TemplateEditorModel::isSaving() const { return editor_.state().isSaving; }

bool TemplateEditorModel::openEditor(const QString& itemId)
{
    // An empty id starts a new template. An unknown one returns false before the expanded groups
    // are touched.
    if (itemId.isEmpty())
        editor_.open(std::nullopt);
    else if (!editor_.openById(itemId))
        return false;
    // Every opening starts with only the first group expanded.
    expandedGroups_ = {0};
    // Needed although the controller may have signalled already: the expanded groups were reset
    // only after that.
    rebuild();
    return true;
}

void TemplateEditorModel::setName(const QString& name) { editor_.setName(name); }

void TemplateEditorModel::setFieldSelected(const QString& key, bool selected)
{
    editor_.setFieldSelected(key, selected);
}

void TemplateEditorModel::setFieldValue(const QString& key, const QString& value)
{
    editor_.setFieldValue(key, value);
}

QStringList TemplateEditorModel::modeNames() const
{
    // The order has to match fieldWriteModes(), because setFieldMode() takes a position in that
    // list and each field row reports its mode as one.
    return {tr("Replace"), tr("Append"), tr("Prepend"), tr("Fill if empty"), tr("Remove")};
}

void TemplateEditorModel::setFieldMode(const QString& key, int mode)
{
    // Positions outside the list are ignored, including the -1 that means no selection.
    if (mode >= 0 && mode < fieldWriteModes().size())
        editor_.setFieldMode(key, fieldWriteModes().at(mode));
}

// Gives the note under a field and whether it is a problem; an empty note means there is nothing
// to say. A repeated item takes precedence over any remark on length.
std::pair<QString, bool> TemplateEditorModel::fieldNote(const QString& key) const
{
    const TemplateEditorState& state = editor_.state();
    const QString repeated = state.repeatedItemOf(key);
    if (!repeated.isEmpty())
        return {TemplateEditorController::repeatedItemMessage(key, repeated), true};
    const QString value = state.valueOf(key).trimmed();
    // Neither case writes a value, so its length doesn't matter.
    if (value.isEmpty() || state.modeOf(key) == FieldWriteMode::remove)
        return {};
    // The legacy IPTC home with the tightest limit; XMP keeps any length.
    static const MetadataTagMapper mapper;
    std::optional<int> limit;
    QString limitedTag;
    for (const QString& tag : mapper.tagsForField(key)) {
        const std::optional<int> tagLimit = tagByteLimit(tag);
        // Keeps the smallest limit among the field's tags: with 64 and 32 the second tag wins. On
        // a tie the first tag found is the one named.
        if (tagLimit && (!limit || *tagLimit < *limit)) {
            limit = tagLimit;
            limitedTag = tag;
        }
    }
    if (!limit)
        return {};
    const bool list = isExifToolListTag(limitedTag);
    qsizetype bytes = 0;
    // In a list the limit holds for each item, so the longest one counts and not the sum. Sizes
    // are UTF-8 bytes, not characters: "Ålesund" has 7 letters but takes 8 bytes.
    for (const QString& piece : list ? exifToolListItems(value) : QStringList{value})
        bytes = std::max(bytes, piece.toUtf8().size());
    // A value of exactly the limit still fits.
    if (bytes > *limit) {
        return {list ? tr("A keyword is %1 bytes long; %2 keeps %3 and cuts the rest (XMP keeps it whole)")
                           .arg(bytes).arg(limitedTag).arg(*limit)
                     : tr("%1 bytes; %2 keeps %3 and cuts the rest (XMP keeps it whole)")
                           .arg(bytes).arg(limitedTag).arg(*limit),
                true};
    }
    return {list ? tr("Longest keyword %1 of %2 bytes (%3)").arg(bytes).arg(*limit).arg(limitedTag)
                 : tr("%1 of %2 bytes (%3)").arg(bytes).arg(*limit).arg(limitedTag),
            false};
}

void TemplateEditorModel::removeKeyword(const QString& key, int index)
{
    // The index counts the pieces keywordsOf() keeps, the same ones the field row lists as parts.
    // In "a, , b" index 1 is therefore "b", and removing it leaves "a".
    QStringList keywords = keywordsOf(editor_.state().valueOf(key));
    if (index < 0 || index >= keywords.size())
        return;
    keywords.removeAt(index);
    // Writes the whole value anew, so blank pieces and uneven spacing disappear along with the
    // keyword.
    editor_.setFieldValue(key, keywords.join(QStringLiteral(", ")));
}

void TemplateEditorModel::toggleGroup(int row)
{
    // The number is the group's position in the catalog, which rebuild() looks up in the same set.
    if (expandedGroups_.contains(row))
        expandedGroups_.remove(row);
    else
        expandedGroups_.insert(row);
    rebuild();
}

void TemplateEditorModel::save()
{
    QPointer<TemplateEditorModel> self(this);
    // The pointer and the controller are parameters and not captures, because the lambda object is
    // gone before the save completes.
    auto run = [](QPointer<TemplateEditorModel> self, TemplateEditorController& editor) -> QCoro::Task<void> {
        const std::optional<QString> id = co_await editor.save();
        // Without an id no signal goes out; a save error is read from the controller's state
        // instead.
        if (self && id)
            emit self->saved(*id);
    };
    startDetached(run(self, editor_), lcTemplateEditor(), this);
}

// Drops empty pieces and surrounding blanks: " fjord,, sea " gives "fjord" and "sea", and an empty
// value gives an empty list.
QStringList TemplateEditorModel::keywordsOf(const QString& value)
{
    QStringList keywords;
    for (const QString& piece : value.split(QLatin1Char(','))) {
        const QString keyword = piece.trimmed();
        if (!keyword.isEmpty())
            keywords.append(keyword);
    }
    return keywords;
}

bool TemplateEditorModel::isKeywordField(const QString& key) const
{
    // The writer turns these fields into lists, one entry per comma-separated piece.
    static const MetadataTagMapper mapper;
    const QStringList tags = mapper.tagsForField(key);
    // The first tag decides for the whole field; a field without tags is not treated as a list.
    return !tags.isEmpty() && isExifToolListTag(tags.first());
}

bool TemplateEditorModel::completesKeywords(const QString& key) const
{
    static const MetadataTagMapper mapper;
    // Narrower than isKeywordField(): a list field that is not written to this tag is still split
    // into parts, but gets no completion from the keyword list.
    return mapper.tagsForField(key).contains(QStringLiteral("XMP-dc:Subject"), Qt::CaseInsensitive);
}

// Recomputes everything from the current state, first the catalog's groups and fields, then the
// preview. Row models are filled only once all the lists are ready.
void TemplateEditorModel::rebuild()
{
    const TemplateEditorState& state = editor_.state();
    const auto& catalog = metadataFieldCatalog();
    QList<TextRow> groups;
    QList<TextRow> fields;
    QStringList problems;
    for (int g = 0; g < catalog.size(); ++g) {
        int selected = 0;
        for (const QString& key : catalog[g].keys) {
            const bool on = state.selectedFields.contains(key);
            selected += on ? 1 : 0;
            const QString value = state.valueOf(key);
            const MetadataFieldDefinition* field = metadataFieldDefinition(key);
            // Fields that aren't selected get no note, so a value left in one of them can't turn
            // up as a problem.
            const auto [note, isProblem] = on ? fieldNote(key) : std::pair<QString, bool>{};
            if (isProblem)
                problems << key;
            // Fields of collapsed groups are listed as well; `section` ties each one to its group,
            // whose `on` tells whether it is expanded. A key without a definition shows itself as
            // the title.
            fields.append({.key = key,
                           .title = field ? QCoreApplication::translate("MetadataFields", field->label) : key,
                           .detail = value,
                           .on = on,
                           .section = g,
                           .parts = isKeywordField(key) ? keywordsOf(value) : QStringList(),
                           .choice = int(fieldWriteModes().indexOf(state.modeOf(key))),
                           .note = note});
        }
        // The untranslated title serves as the key, so a group keeps its identity in every
        // language.
        groups.append({.key = catalog[g].title,
                       .title = QCoreApplication::translate("MetadataFields", catalog[g].title.toUtf8().constData()),
                       .detail = tr("%n selected", nullptr, int(selected)),
                       .on = expandedGroups_.contains(g),
                       .section = g});
    }
    const PhotoItem* focused = previewOnFocused_ ? focusedPhoto() : nullptr;
    // The sample is a static object, so this reference holds whichever photo is picked.
    const PhotoItem& photo = focused ? *focused : template_value_preview::samplePhoto();
    // Read once, so all rows of one preview share the same moment.
    const QDateTime now = previewMoment_.isValid() ? previewMoment_ : QDateTime::currentDateTime();
    // The preview starts from what saving would store, not from the raw selection, so its keys can
    // carry a write mode.
    const TextMap toSave = state.fieldsToSave();
    QStringList savedKeys;
    for (const auto& [key, value] : toSave)
        savedKeys << key;
    const TemplateValuePreview values =
        template_value_preview::preview(toSave, savedKeys, photo, now,
                                        replacements_ ? replacements_->state().codes : CodeReplacements{});
    QList<TextRow> preview;
    // Only the rows are cut to the limit. All the values were computed, so problems of fields
    // beyond it are still reported below.
    for (const TemplateValuePreviewRow& row : values.rows.mid(0, previewLimit)) {
        QString detail = row.computed;
        // These texts stand in for the computed value, so an empty result comes with its reason.
        // The flags exclude one another, so the order of the tests doesn't matter.
        if (row.removes)
            detail = tr("Removed from the photo");
        else if (row.preserves)
            detail = tr(preserveText.toUtf8().constData());
        else if (row.writesNothing)
            detail = tr("Nothing is written: the value is empty for this photo");
        preview.append({.key = row.key, .title = row.key, .detail = detail, .on = row.isComputed});
    }
    QList<TextRow> problemRows;
    for (const QString& problem : values.problems)
        problemRows.append({.key = problem, .title = problem});
    // Stored before the signal, so that whoever reads the problem fields in response to it sees
    // the ones that belong to the new rows.
    problemFields_ = problems;
    groups_.applyRows(groups);
    fields_.applyRows(fields);
    previewRows_.applyRows(preview);
    valueProblems_.applyRows(problemRows);
    emit changed();
}
