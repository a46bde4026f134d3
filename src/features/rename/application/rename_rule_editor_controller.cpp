/*
 * Edits one rename rule as a state that is replaced on each change. open or openById fills it, the
 * setters and insertToken alter the texts, and save hands validatedResult to the library as the
 * step that yields the record.
 */
#include "features/rename/application/rename_rule_editor_controller.h"

#include "features/rename/application/rename_library_controller.h"
#include "utils/single_line_text.h"

RenameRuleEditorController::RenameRuleEditorController(RenameLibraryController& library, QObject* parent)
    : LibraryItemEditor(RenameRuleEditorState{.pattern = defaultPattern}, library, parent)
{
}

void RenameRuleEditorController::open(std::optional<RenameConvention> existing)
{
    RenameRuleEditorState next{
        .name = existing ? existing->name : QString(),
        .pattern = existing ? existing->pattern : defaultPattern,
    };
    // Moved only now, because name and pattern above are still read from it.
    next.existing = std::move(existing);
    setState(std::move(next));
}

bool RenameRuleEditorController::openById(const QString& id)
{
    for (const RenameConvention& item : library_.state().items) {
        if (item.id == id) {
            open(item);
            return true;
        }
    }
    return false;
}

void RenameRuleEditorController::setName(const QString& name)
{
    setState(state().copyWith({.name = singleLineText(name), .clearNameError = true}));
}

void RenameRuleEditorController::setPattern(const QString& pattern)
{
    // The -1 withdraws the cursor position left by an earlier token, which no longer fits the
    // typed text.
    setState(state().copyWith({.pattern = singleLineText(pattern), .patternCursor = -1}));
}

void RenameRuleEditorController::insertToken(const QString& token, int start, int end)
{
    const QString& text = state().pattern;
    const int length = int(text.size());
    // With the pattern "ab_cd", start 3 and end -1 become 3 and 5, so "{day}" replaces "cd". The
    // result is "ab_{day}" with the cursor at 3 + 5 = 8.
    start = start < 0 ? length : std::min(start, length);
    end = end < 0 ? length : std::min(end, length);
    // A selection may come in reversed; without the swap the length passed to replace would be
    // negative.
    if (start > end)
        std::swap(start, end);
    const QString inserted = singleLineText(token);
    QString next = text;
    next.replace(start, end - start, inserted);
    setState(state().copyWith({.pattern = next, .patternCursor = start + int(inserted.size())}));
}

std::optional<RenameConvention> RenameRuleEditorController::validatedResult()
{
    const QString name = state().name.trimmed();
    const QString pattern = state().pattern.trimmed();
    // Both fields are checked in one pass, so two blank fields show two messages. Old errors are
    // cleared first, so a field that has been filled in loses its message.
    if (name.isEmpty() || pattern.isEmpty()) {
        RenameRuleEditorState next = state().copyWith({.clearNameError = true, .clearPatternError = true});
        if (name.isEmpty())
            next.nameError = emptyNameMessage;
        if (pattern.isEmpty())
            next.patternError = emptyPatternMessage;
        setState(std::move(next));
        return std::nullopt;
    }
    setState(state().copyWith({.clearNameError = true, .clearPatternError = true}));
    const auto& existing = state().existing;
    // An existing rule keeps its id, favourite mark and folder even when its name changes. A new
    // rule takes its trimmed name as id, with an empty folder path.
    return RenameConvention{
        .id = existing ? existing->id : name,
        .name = name,
        .pattern = pattern,
        .isFavorite = existing ? existing->isFavorite : false,
        .folderPath = existing ? existing->folderPath : QString(),
    };
}

QCoro::Task<std::optional<QString>> RenameRuleEditorController::save()
{
    return saveThroughLibrary([this] { return validatedResult(); });
}
