#include "rename_rule_editor_model.h"

#include "features/rename/application/rename_rule_editor_controller.h"
#include "features/rename/application/rename_rule_preview.h"
#include "state/detached_task.h"
#include "utils/rename_pattern.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcRenameRuleEditor, "quillmar.rename.editor")

namespace {

QList<TextRow> tokenGroupRows()
{
    const auto group = [](const char* title, QStringList tokens) {
        return TextRow{.key = QString::fromLatin1(title), .title = QString::fromLatin1(title), .parts = tokens};
    };
    return {
        group("Date tokens", {"{year}", "{month}", "{day}", "{hour}", "{minute}", "{second}"}),
        TextRow{.key = QStringLiteral("Date taken tokens"),
                .title = QStringLiteral("Date taken tokens"),
                .parts = captureDateTokens()},
        group("Sequence tokens", {"{sequence}", "{sequence:2}", "{sequence:3}"}),
        group("Metadata tokens", {"{metadata:author}", "{metadata:camera model}", "{metadata:iso}",
                                  "{metadata:lensmodel}", "{metadata:datetimeoriginal}"}),
    };
}

} // namespace

RenameRuleEditorModel::RenameRuleEditorModel(RenameRuleEditorController& editor, QObject* parent)
    : QObject(parent), editor_(editor)
{
    tokenGroups_.applyRows(tokenGroupRows());
    connect(&editor_, &StateNotifier::stateChanged, this, &RenameRuleEditorModel::rebuild);
    rebuild();
}

QString RenameRuleEditorModel::title() const
{
    return editor_.state().isCreating() ? QStringLiteral("Create Rename Rule") : QStringLiteral("Edit Rename Rule");
}

QString RenameRuleEditorModel::name() const { return editor_.state().name; }
QString RenameRuleEditorModel::nameError() const { return editor_.state().nameError.value_or(QString()); }
QString RenameRuleEditorModel::pattern() const { return editor_.state().pattern; }
QString RenameRuleEditorModel::patternError() const { return editor_.state().patternError.value_or(QString()); }
int RenameRuleEditorModel::patternCursor() const { return editor_.state().patternCursor; }

QString RenameRuleEditorModel::patternHelp()
{
    return QStringLiteral("Example: {year}-{month}-{day}_{sequence:3}_{metadata:author}");
}

QString RenameRuleEditorModel::saveError() const { return editor_.state().saveError.value_or(QString()); }
bool RenameRuleEditorModel::isSaving() const { return editor_.state().isSaving; }

bool RenameRuleEditorModel::openEditor(const QString& itemId)
{
    if (itemId.isEmpty()) {
        editor_.open(std::nullopt);
        return true;
    }
    return editor_.openById(itemId);
}

void RenameRuleEditorModel::setName(const QString& name) { editor_.setName(name); }
void RenameRuleEditorModel::setPattern(const QString& pattern) { editor_.setPattern(pattern); }

void RenameRuleEditorModel::insertToken(const QString& token, int selectionStart, int selectionEnd)
{
    editor_.insertToken(token, selectionStart, selectionEnd);
}

void RenameRuleEditorModel::save()
{
    auto run = [](QPointer<RenameRuleEditorModel> self, RenameRuleEditorController& editor) -> QCoro::Task<void> {
        const std::optional<QString> id = co_await editor.save();
        if (self && id)
            emit self->saved(*id);
    };
    startDetached(run(QPointer<RenameRuleEditorModel>(this), editor_), lcRenameRuleEditor(), this);
}

void RenameRuleEditorModel::rebuild()
{
    const QString& pattern = editor_.state().pattern;
    QList<TextRow> preview;
    for (const auto& [sample, name] : rename_rule_preview::sampleRows(pattern))
        preview.append({.key = sample, .title = sample, .detail = name});
    QList<TextRow> warnings;
    for (const QString& message : rename_rule_preview::warnings(pattern))
        warnings.append({.key = message, .title = message});
    previewRows_.applyRows(preview);
    warnings_.applyRows(warnings);
    emit changed();
}
