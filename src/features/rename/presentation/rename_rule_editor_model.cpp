/*
 * Presents the rename editor's state to QML and passes the user's edits back to the controller.
 * Edits are not stored here: they go to the controller, whose state change leads back to
 * rebuild(). That method derives the preview, the warnings and the first token error from the
 * current pattern, then emits changed(). Text properties read the controller's state directly, so
 * changed() is also their signal to be read again. A change in the workspace runs the same path,
 * because the number of photos affects the counter warning.
 */
#include "rename_rule_editor_model.h"

#include "features/rename/application/rename_rule_editor_controller.h"
#include "features/rename/application/rename_rule_preview.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "state/detached_task.h"
#include "utils/sequence_numbering.h"
#include "utils/rename_pattern.h"
#include "utils/token_parser.h"
#include "utils/token_table.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcRenameRuleEditor, "quillmar.rename.editor")

namespace {

// One card of chips per group of the token table, with the tokens rename patterns can use.
QList<TextRow> tokenGroupRows()
{
    QList<TextRow> rows;
    for (const QString& group : tokenGroups()) {
        QStringList chips;
        for (const TokenDefinition& definition : tokenTable()) {
            // Chips keep the order of the token table, and cards the order of tokenGroups().
            if (definition.inRenamePatterns && QString::fromLatin1(definition.group) == group)
                chips << definition.chips;
        }
        // A group whose tokens are all unusable in rename patterns gets no card.
        if (!chips.isEmpty()) {
            const QString title = tokenGroupTitle(group.toLatin1().constData());
            rows.append({.key = group, .title = title, .parts = chips});
        }
    }
    return rows;
}

} // namespace

RenameRuleEditorModel::RenameRuleEditorModel(RenameRuleEditorController& editor,
                                             const PhotoBrowserController* workspace, QObject* parent)
    : QObject(parent), editor_(editor), workspace_(workspace)
{
    // The chips do not depend on the editor's state, so they are filled once and rebuild() leaves
    // them alone.
    tokenGroups_.applyRows(tokenGroupRows());
    connect(&editor_, &StateNotifier::stateChanged, this, &RenameRuleEditorModel::rebuild);
    if (workspace_)
        connect(workspace_, &StateNotifier::stateChanged, this, &RenameRuleEditorModel::rebuild);
    // Fills the rows for the state the editor already has, without waiting for its first change.
    rebuild();
}

QString RenameRuleEditorModel::title() const
{
    return editor_.state().isCreating() ? tr("Create Rename Rule") : tr("Edit Rename Rule");
}

QString RenameRuleEditorModel::name() const { return editor_.state().name; }
QString RenameRuleEditorModel::nameError() const { return editor_.state().nameError.value_or(QString()); }
QString RenameRuleEditorModel::pattern() const { return editor_.state().pattern; }
QString RenameRuleEditorModel::patternError() const { return editor_.state().patternError.value_or(QString()); }
int RenameRuleEditorModel::patternCursor() const { return editor_.state().patternCursor; }

QString RenameRuleEditorModel::patternHelp()
{
    return tr("Example: %1").arg(QStringLiteral("{year}-{month}-{day}_{sequence:3}_{metadata:author}"));
}

QString RenameRuleEditorModel::patternProblem() const
{
    if (problem_.message.isEmpty())
        return QString();
    // Positions count from 0 but the message counts from 1, so an error at position 0 reads "at
    // character 1".
    return tr("%1 (at character %2)").arg(problem_.message).arg(problem_.position + 1);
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
    // The model and the editor are parameters, not captures: a coroutine keeps its parameters in
    // its own frame, while captures would go away with `run` when save() returns. The QPointer
    // turns null if the model is destroyed during the save, and then no signal is sent. The editor
    // is held by reference, so it must outlive the save.
    auto run = [](QPointer<RenameRuleEditorModel> self, RenameRuleEditorController& editor) -> QCoro::Task<void> {
        const std::optional<QString> id = co_await editor.save();
        // Without an id there is nothing to announce, and saved() is not emitted.
        if (self && id)
            emit self->saved(*id);
    };
    startDetached(run(QPointer<RenameRuleEditorModel>(this), editor_), lcRenameRuleEditor(), this);
}

void RenameRuleEditorModel::rebuild()
{
    const QString& pattern = editor_.state().pattern;
    QList<TextRow> preview;
    // The sample's file name is the row key, since names under the pattern can be equal.
    for (const auto& [sample, name] : rename_rule_preview::sampleRows(pattern))
        preview.append({.key = sample, .title = sample, .detail = name});
    QList<TextRow> warnings;
    for (const QString& message : rename_rule_preview::warnings(pattern))
        warnings.append({.key = message, .title = message});
    // A batch of the workspace's photos, numbered in order: days and folders restart a counter,
    // so the whole batch is the most any scope can reach.
    if (workspace_) {
        const int photoCount = int(workspace_->state().photos.size());
        if (const auto overflow = counterOverflowWarning(pattern, TokenUse::renamePattern,
                                                         {SequenceNumbers::allEqual(photoCount)}))
            warnings.append({.key = *overflow, .title = *overflow});
    }
    const ParsedTokens parsed = parseTokens(pattern, TokenUse::renamePattern);
    // Only the first error is shown. Without one, the message is empty, which patternProblem()
    // tests, and the start is -1.
    problem_ = parsed.errors.isEmpty() ? TokenError{.position = -1} : parsed.errors.first();
    previewRows_.applyRows(preview);
    warnings_.applyRows(warnings);
    // Emitted last, because hasWarnings() and the patternProblem getters read the members set just
    // above.
    emit changed();
}
