#pragma once

#include "ui/text_row_list_model.h"
#include "utils/token_parser.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PhotoBrowserController;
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
    // The first token the pattern's text cannot be read as ("" when none), and where it stands in
    // the pattern (UTF-16 positions, as the text field counts): such text stays in names as written.
    Q_PROPERTY(QString patternProblem READ patternProblem NOTIFY changed)
    Q_PROPERTY(int patternProblemStart READ patternProblemStart NOTIFY changed)
    Q_PROPERTY(int patternProblemLength READ patternProblemLength NOTIFY changed)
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
    // `workspace` gives the number of photos a batch would number: a counter too narrow for them
    // is warned about. None: no such warning.
    explicit RenameRuleEditorModel(RenameRuleEditorController& editor, const PhotoBrowserController* workspace = nullptr,
                                   QObject* parent = nullptr);

    QString title() const;
    QString name() const;
    QString nameError() const;
    QString pattern() const;
    QString patternError() const;
    int patternCursor() const;
    static QString patternHelp();
    QString patternProblem() const;
    int patternProblemStart() const { return int(problem_.position); }
    int patternProblemLength() const { return int(problem_.length); }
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
    const PhotoBrowserController* workspace_;
    TextRowListModel tokenGroups_;
    TextRowListModel previewRows_;
    TextRowListModel warnings_;
    TokenError problem_{.position = -1};
};
