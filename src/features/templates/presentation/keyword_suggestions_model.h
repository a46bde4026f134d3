#pragma once

#include "ui/text_row_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class KeywordListController;

// Completion of the keyword being typed in a keyword field of the template editor: the field
// hands over its text and cursor as they change; the model offers the keyword list's matches,
// and for a keyword the list lacks, to add it.
class KeywordSuggestionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the template editor's model")

    // Rows: key = the keyword's written path, title = where it sits ("Norway — Places › Europe",
    // with the synonym typed when matched by one: "Norway — Places › Europe (“Norge”)"), detail
    // = the written path. While the keyword typed is not in the list, a last row with on = true
    // and the title "Add “Fjords” to the keyword list".
    Q_PROPERTY(TextRowListModel* rows READ rows CONSTANT)
    // The last problem adding a keyword.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    static constexpr int shownLimit = 8;

    explicit KeywordSuggestionsModel(KeywordListController* keywords, QObject* parent = nullptr);

    TextRowListModel* rows() { return &rows_; }
    QString message() const { return message_; }

    // The field's text and cursor now.
    Q_INVOKABLE void update(const QString& text, int cursorPosition);
    // Stops offering anything (the field lost focus, or a choice was made).
    Q_INVOKABLE void clear();
    // Takes the row: {"text", "cursor", "added"}. A keyword's row gives the field's text with the
    // keyword's written path in place of the one typed, so the hierarchy goes to the photo too;
    // the add row adds the keyword typed to the list ("added" true, the text unchanged; message
    // tells why when it could not).
    Q_INVOKABLE QVariantMap choose(int row);

signals:
    void changed();

private:
    void rebuild();

    KeywordListController* keywords_;
    QString text_;
    int cursor_ = 0;
    bool active_ = false;
    QString message_;
    TextRowListModel rows_;
};
