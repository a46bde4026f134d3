#pragma once

#include "models/rename_convention.h"

#include <QString>

#include <optional>

// What the rename rule editor holds while it is open: the rule being edited (none when creating),
// the name and the pattern as typed, where the pattern's cursor stands after a token went in, and
// the messages of the last save.
struct RenameRuleEditorState {
    std::optional<RenameConvention> existing{};
    QString name{};
    QString pattern{};
    // Cursor position in the pattern after the last inserted token (-1: none asked for).
    int patternCursor = -1;
    std::optional<QString> nameError{};
    std::optional<QString> patternError{};
    bool isSaving = false;
    std::optional<QString> saveError{};

    struct Changes {
        std::optional<QString> name{};
        std::optional<QString> pattern{};
        std::optional<int> patternCursor{};
        std::optional<QString> nameError{};
        bool clearNameError = false;
        std::optional<QString> patternError{};
        bool clearPatternError = false;
        std::optional<bool> isSaving{};
        std::optional<QString> saveError{};
        bool clearSaveError = false;
    };
    RenameRuleEditorState copyWith(Changes changes) const;

    bool isCreating() const { return !existing.has_value(); }
    bool operator==(const RenameRuleEditorState& other) const;
};
