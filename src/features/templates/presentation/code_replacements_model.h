#pragma once

#include "ui/text_row_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CodeReplacementsController;
class FileDialogs;

// The replacements editor of the Workflows page: the list of codes, found as the user types
// (codes that start with the text first, then codes and texts that hold it), adding, changing and
// removing entries, and TSV import and export.
class CodeReplacementsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Rows: key = title = code, detail = its text. At most `shownLimit` rows.
    Q_PROPERTY(TextRowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // The last problem: a code that cannot be used, lines an import skipped, a failed save.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    static constexpr int shownLimit = 200;

    CodeReplacementsModel(CodeReplacementsController& replacements, FileDialogs& dialogs, QObject* parent = nullptr);

    QString query() const { return query_; }
    void setQuery(const QString& query);
    TextRowListModel* rows() { return &rows_; }
    QString countText() const;
    QString message() const { return message_; }

    // Adds or changes an entry (`previousCode` renames one). False when the code cannot be used.
    Q_INVOKABLE bool setEntry(const QString& code, const QString& text, const QString& previousCode = QString());
    Q_INVOKABLE void remove(const QString& code);
    // Ask for a file, then import / export it.
    Q_INVOKABLE void importFile();
    Q_INVOKABLE void exportFile();

signals:
    void changed();

private:
    void rebuild();

    CodeReplacementsController& replacements_;
    FileDialogs& dialogs_;
    QString query_;
    QString message_;
    TextRowListModel rows_;
};
