/*
 * Offers completions for the keyword under the cursor of a text field. update() stores the field's
 * text and cursor, rebuild() derives the rows from them, and choose() works on that same stored
 * pair, so the field must report its changes before a row is chosen. Rows appear only between
 * update() and clear(), and only when there is a controller.
 */
#include "keyword_suggestions_model.h"

#include "features/templates/application/keyword_completion.h"
#include "features/templates/application/keyword_list_controller.h"

#include <QSet>

KeywordSuggestionsModel::KeywordSuggestionsModel(KeywordListController* keywords, QObject* parent)
    : QObject(parent), keywords_(keywords)
{
    // The controller may be null; the model then never has rows. Listening to it refreshes the
    // suggestions when the list changes while the user types.
    if (keywords_)
        connect(keywords_, &StateNotifier::stateChanged, this, &KeywordSuggestionsModel::rebuild);
}

void KeywordSuggestionsModel::update(const QString& text, int cursorPosition)
{
    text_ = text;
    cursor_ = cursorPosition;
    active_ = true;
    message_.clear();
    rebuild();
}

void KeywordSuggestionsModel::clear()
{
    // The text and cursor are kept; this flag alone makes rebuild() produce an empty list.
    active_ = false;
    message_.clear();
    rebuild();
}

QVariantMap KeywordSuggestionsModel::choose(int row)
{
    // Found from the stored text before anything changes it, so it is the piece the visible rows
    // were made for.
    const KeywordPiece piece = keywordPieceAt(text_, cursor_);
    const auto unchanged = [this](bool added) {
        return QVariantMap{{QStringLiteral("text"), text_},
                           {QStringLiteral("cursor"), cursor_},
                           {QStringLiteral("added"), added}};
    };
    if (row < 0 || row >= rows_.rowCount())
        return unchanged(false);
    const QModelIndex index = rows_.index(row);
    // Only the add row has this flag set, which tells it apart from the completions.
    if (rows_.data(index, TextRowListModel::OnRole).toBool()) {
        const std::optional<QString> problem =
            keywords_ ? keywords_->addKeyword(piece.text) : std::optional<QString>(QString());
        message_ = problem.value_or(QString());
        // Suggestions stay active here: once the keyword is in the list, the add row gives way to
        // its completion.
        rebuild();
        return unchanged(true);
    }
    const KeywordChoice choice =
        withKeywordChosen(text_, piece, rows_.data(index, TextRowListModel::DetailRole).toString());
    // Stored so that the model agrees with the text handed back to the field; clear() then
    // withdraws the rows until the next update().
    text_ = choice.value;
    cursor_ = int(choice.cursor);
    clear();
    return {{QStringLiteral("text"), choice.value},
            {QStringLiteral("cursor"), int(choice.cursor)},
            {QStringLiteral("added"), false}};
}

void KeywordSuggestionsModel::rebuild()
{
    QList<TextRow> rows;
    if (active_ && keywords_) {
        const QList<KeywordListEntry>& entries = keywords_->state().entries;
        const QString typed = keywordPieceAt(text_, cursor_).text;
        QSet<QString> paths;
        // The limit applies before duplicates are dropped, so fewer than 8 completions may remain;
        // the add row comes on top of them.
        for (const KeywordCompletion& completion : keywordCompletions(entries, typed, shownLimit)) {
            // One keyword in two categories is written the same: offered once.
            if (paths.contains(completion.entry.path.toLower()))
                continue;
            // Compared in lower case, so paths that differ only in case are offered once, in the
            // form found first.
            paths.insert(completion.entry.path.toLower());
            const QString place = keywordPlaceText(completion.entry);
            rows.append({.key = completion.entry.path,
                         .title = completion.synonym.isEmpty() ? place
                                                               : tr("%1 (“%2”)").arg(place, completion.synonym),
                         .detail = completion.entry.path});
        }
        // Only a list in use is offered more keywords: without one, every keyword would be unknown.
        if (!typed.isEmpty() && !entries.isEmpty() && !isKnownKeyword(entries, typed))
            rows.append({.key = QString(), .title = tr("Add “%1” to the keyword list").arg(typed), .on = true});
    }
    rows_.applyRows(rows);
    emit changed();
}
