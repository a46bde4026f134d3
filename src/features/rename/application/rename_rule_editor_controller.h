#pragma once

#include "features/library/application/library_item_editor.h"
#include "features/rename/application/rename_rule_editor_state.h"

#include <QCoro/QCoroTask>

class RenameLibraryController;

// Holds the rename rule editor's state from opening to saving, and saves the result through the
// rename rule library, so that every list of rules follows at once.
class RenameRuleEditorController : public LibraryItemEditor<RenameRuleEditorState, RenameConvention> {
public:
    static inline const QString defaultPattern =
        QStringLiteral("{year}-{month}-{day}_{sequence:3}_{metadata:author}");
    static inline const QString emptyNameMessage = QStringLiteral("Enter a rename rule name before saving.");
    static inline const QString emptyPatternMessage = QStringLiteral("Enter a naming pattern before saving.");

    explicit RenameRuleEditorController(RenameLibraryController& library, QObject* parent = nullptr);

    // Starts editing `existing`, or a new rule with the default pattern when there is none.
    void open(std::optional<RenameConvention> existing);
    // Opens the library's rule with this id; false (and nothing changes) when there is none.
    bool openById(const QString& id);

    // The name as typed; line breaks and control characters are dropped. Clears the name's error.
    void setName(const QString& name);
    // The pattern as typed; line breaks and control characters are dropped (a new name never
    // holds one). The pattern's error stays until the next save.
    void setPattern(const QString& pattern);
    // Puts the token in place of the pattern's text from `start` to `end` (UTF-16 positions, as
    // the text field counts them; a negative one stands for the end of the text) and leaves the
    // cursor right after it.
    void insertToken(const QString& token, int start, int end);

    // The record a save stores, or none (and the errors set) when the name or pattern is blank.
    std::optional<RenameConvention> validatedResult();
    // Validates, then stores the rule in the library and reloads it. Returns the id the library
    // lists the rule under, or none when validation or storing failed (saveError).
    QCoro::Task<std::optional<QString>> save();
};
