#pragma once

#include "ui/text_row_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class KeywordListController;
class FileDialogs;

// The keyword list as the Workflows page shows it: its size, the keywords found as the user
// types, and importing a list exported by another tool.
class KeywordListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Rows: key = every level of it, categories included, title = where the keyword sits ("Norway — Places › Europe"),
    // detail = its synonyms. At most `shownLimit` rows; with no query, the list from the top.
    Q_PROPERTY(TextRowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(int keywordCount READ keywordCount NOTIFY changed)
    // "132 keywords"
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // What the last import skipped or could not store; what it added when all went well.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool messageIsProblem READ messageIsProblem NOTIFY changed)

public:
    static constexpr int shownLimit = 200;

    KeywordListModel(KeywordListController& keywords, FileDialogs& dialogs, QObject* parent = nullptr);

    QString query() const { return query_; }
    void setQuery(const QString& query);
    TextRowListModel* rows() { return &rows_; }
    int keywordCount() const;
    QString countText() const;
    QString message() const { return message_; }
    bool messageIsProblem() const { return messageIsProblem_; }

    // Asks for a keyword list file, then adds its keywords to the list.
    Q_INVOKABLE void importFile();
    // Adds the keywords of the file at `path` to the list (what importFile does once a file is
    // chosen).
    void importFrom(const QString& path);

signals:
    void changed();

private:
    void rebuild();

    KeywordListController& keywords_;
    FileDialogs& dialogs_;
    QString query_;
    QString message_;
    bool messageIsProblem_ = false;
    TextRowListModel rows_;
};
