/*
 * Copies the rule editor's state with selected changes and compares two states by value. Fields
 * not named in Changes carry over, including existing, which copyWith cannot change.
 */
#include "features/rename/application/rename_rule_editor_state.h"

RenameRuleEditorState RenameRuleEditorState::copyWith(Changes changes) const
{
    RenameRuleEditorState next = *this;
    if (changes.name)
        next.name = std::move(*changes.name);
    if (changes.pattern)
        next.pattern = std::move(*changes.pattern);
    // -1 is a real value here, meaning no cursor request, so only an empty optional leaves the
    // field alone.
    if (changes.patternCursor)
        next.patternCursor = *changes.patternCursor;
    // An empty nameError means no change, so removing a message needs its own flag, which wins
    // when both are given.
    if (changes.clearNameError)
        next.nameError.reset();
    else if (changes.nameError)
        next.nameError = std::move(changes.nameError);
    if (changes.clearPatternError)
        next.patternError.reset();
    else if (changes.patternError)
        next.patternError = std::move(changes.patternError);
    if (changes.isSaving)
        next.isSaving = *changes.isSaving;
    if (changes.clearSaveError)
        next.saveError.reset();
    else if (changes.saveError)
        next.saveError = std::move(changes.saveError);
    return next;
}

bool RenameRuleEditorState::operator==(const RenameRuleEditorState& other) const
{
    const auto sameRule = [](const RenameConvention& a, const RenameConvention& b) {
        return a.id == b.id && a.name == b.name && a.pattern == b.pattern && a.isFavorite == b.isFavorite &&
               a.folderPath == b.folderPath;
    };
    // The first test makes the dereference valid: past it, either both states have a rule or
    // neither has.
    const bool sameExisting = existing.has_value() == other.existing.has_value() &&
                              (!existing || sameRule(*existing, *other.existing));
    return sameExisting && name == other.name && pattern == other.pattern &&
           patternCursor == other.patternCursor && nameError == other.nameError &&
           patternError == other.patternError && isSaving == other.isSaving && saveError == other.saveError;
}
