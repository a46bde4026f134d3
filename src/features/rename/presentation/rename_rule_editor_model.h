#pragma once

#include "ui/text_row_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class RenameRuleEditorController;

// The rename rule editor: name, pattern, the token chips, and the live preview of four sample
// photos renamed with the pattern plus the advice about it, all derived from the editor's holder.
// Save stores the rule through the rename rule library and announces the id it is listed under.
class RenameRuleEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString pattern READ pattern NOTIFY changed)
    Q_PROPERTY(QString patternError READ patternError NOTIFY changed)
    // Where the pattern's cursor goes after a token went in; -1 when nothing asks for a place.
    Q_PROPERTY(int patternCursor READ patternCursor NOTIFY changed)
    Q_PROPERTY(QString patternHelp READ patternHelp CONSTANT)
    // Rows: title = group title, parts = its tokens.
    Q_PROPERTY(TextRowListModel* tokenGroups READ tokenGroups CONSTANT)
    // Rows: title = sample file name, detail = its name under the pattern.
    Q_PROPERTY(TextRowListModel* previewRows READ previewRows CONSTANT)
    // Rows: title = message.
    Q_PROPERTY(TextRowListModel* warnings READ warnings CONSTANT)
    Q_PROPERTY(bool hasWarnings READ hasWarnings NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)

public:
    explicit RenameRuleEditorModel(RenameRuleEditorController& editor, QObject* parent = nullptr);

    QString title() const;
    QString name() const;
    QString nameError() const;
    QString pattern() const;
    QString patternError() const;
    int patternCursor() const;
    static QString patternHelp();
    TextRowListModel* tokenGroups() { return &tokenGroups_; }
    TextRowListModel* previewRows() { return &previewRows_; }
    TextRowListModel* warnings() { return &warnings_; }
    bool hasWarnings() const { return warnings_.rowCount() > 0; }
    QString saveError() const;
    bool isSaving() const;

    // "" opens a new rule; otherwise the library's rule with that id. False when there is no such
    // rule (the editor then stays as it was).
    Q_INVOKABLE bool openEditor(const QString& itemId);
    Q_INVOKABLE void setName(const QString& name);
    Q_INVOKABLE void setPattern(const QString& pattern);
    // The field's selection (start, end); a negative position stands for "no cursor".
    Q_INVOKABLE void insertToken(const QString& token, int selectionStart, int selectionEnd);
    // Starts saving; `saved` follows when the rule is stored.
    Q_INVOKABLE void save();

signals:
    void changed();
    void saved(const QString& id);

private:
    void rebuild();

    RenameRuleEditorController& editor_;
    TextRowListModel tokenGroups_;
    TextRowListModel previewRows_;
    TextRowListModel warnings_;
};
