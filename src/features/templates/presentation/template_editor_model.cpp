#include "template_editor_model.h"

#include "features/templates/application/metadata_field_catalog.h"
#include "features/templates/application/code_replacements_controller.h"
#include "features/templates/application/template_editor_controller.h"
#include "features/templates/application/template_value_preview.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "state/detached_task.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTemplateEditor, "quillmar.templates.editor")

TemplateEditorModel::TemplateEditorModel(TemplateEditorController& editor, const PhotoBrowserController* workspace,
                                         const CodeReplacementsController* replacements, QObject* parent)
    : QObject(parent), editor_(editor), workspace_(workspace), replacements_(replacements), expandedGroups_{0}
{
    if (replacements_)
        connect(replacements_, &StateNotifier::stateChanged, this, &TemplateEditorModel::rebuild);
    connect(&editor_, &StateNotifier::stateChanged, this, &TemplateEditorModel::rebuild);
    if (workspace_)
        connect(workspace_, &StateNotifier::stateChanged, this, &TemplateEditorModel::rebuild);
    rebuild();
}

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
    previewMoment_ = moment;
    rebuild();
}

QString TemplateEditorModel::title() const
{
    return editor_.state().isCreating() ? QStringLiteral("Create Metadata Template")
                                        : QStringLiteral("Edit Metadata Template");
}

QString TemplateEditorModel::name() const { return editor_.state().name; }
QString TemplateEditorModel::nameError() const { return editor_.state().nameError.value_or(QString()); }

QString TemplateEditorModel::countText() const
{
    return QString::number(editor_.state().selectedFields.size()) + QStringLiteral(" field(s) will be written.");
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
    if (itemId.isEmpty())
        editor_.open(std::nullopt);
    else if (!editor_.openById(itemId))
        return false;
    // Every opening starts with only the first group expanded.
    expandedGroups_ = {0};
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

void TemplateEditorModel::removeKeyword(const QString& key, int index)
{
    QStringList keywords = keywordsOf(editor_.state().valueOf(key));
    if (index < 0 || index >= keywords.size())
        return;
    keywords.removeAt(index);
    editor_.setFieldValue(key, keywords.join(QStringLiteral(", ")));
}

void TemplateEditorModel::toggleGroup(int row)
{
    if (expandedGroups_.contains(row))
        expandedGroups_.remove(row);
    else
        expandedGroups_.insert(row);
    rebuild();
}

void TemplateEditorModel::save()
{
    QPointer<TemplateEditorModel> self(this);
    auto run = [](QPointer<TemplateEditorModel> self, TemplateEditorController& editor) -> QCoro::Task<void> {
        const std::optional<QString> id = co_await editor.save();
        if (self && id)
            emit self->saved(*id);
    };
    startDetached(run(self, editor_), lcTemplateEditor(), this);
}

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
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("keywords")) || lower.contains(QLatin1String("subject"));
}

void TemplateEditorModel::rebuild()
{
    const TemplateEditorState& state = editor_.state();
    const auto& catalog = metadataFieldCatalog();
    QList<TextRow> groups;
    QList<TextRow> fields;
    for (int g = 0; g < catalog.size(); ++g) {
        int selected = 0;
        for (const QString& key : catalog[g].keys) {
            const bool on = state.selectedFields.contains(key);
            selected += on ? 1 : 0;
            const QString value = state.valueOf(key);
            fields.append({.key = key,
                           .title = key,
                           .detail = value,
                           .on = on,
                           .section = g,
                           .parts = isKeywordField(key) ? keywordsOf(value) : QStringList()});
        }
        groups.append({.key = catalog[g].title,
                       .title = catalog[g].title,
                       .detail = QString::number(selected) + QStringLiteral(" selected"),
                       .on = expandedGroups_.contains(g),
                       .section = g});
    }
    const PhotoItem* focused = previewOnFocused_ ? focusedPhoto() : nullptr;
    const PhotoItem& photo = focused ? *focused : template_value_preview::samplePhoto();
    const QDateTime now = previewMoment_.isValid() ? previewMoment_ : QDateTime::currentDateTime();
    const TemplateValuePreview values =
        template_value_preview::preview(state.fieldValues, state.selectedFields, photo, now,
                                        replacements_ ? replacements_->state().codes : CodeReplacements{});
    QList<TextRow> preview;
    for (const TemplateValuePreviewRow& row : values.rows.mid(0, previewLimit)) {
        QString detail = row.computed;
        if (row.preserves)
            detail = preserveText;
        else if (row.writesNothing)
            detail = tr("Nothing is written: the value is empty for this photo");
        preview.append({.key = row.key, .title = row.key, .detail = detail, .on = row.isComputed});
    }
    QList<TextRow> problems;
    for (const QString& problem : values.problems)
        problems.append({.key = problem, .title = problem});
    groups_.applyRows(groups);
    fields_.applyRows(fields);
    previewRows_.applyRows(preview);
    valueProblems_.applyRows(problems);
    emit changed();
}
