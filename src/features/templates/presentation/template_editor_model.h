#pragma once

#include "ui/text_row_list_model.h"

#include "features/templates/presentation/keyword_suggestions_model.h"

#include "models/photo_item.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CodeReplacementsController;
class KeywordListController;
class PhotoBrowserController;
class TemplateEditorController;

// The metadata template editor: the name, the catalogue's groups and fields, and the preview of
// what the template will write, all derived from the editor's holder. Save stores the template
// through the template library and announces the id it is listed under.
class TemplateEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    // Rows: key = title = group name, detail "2 selected", on = expanded.
    Q_PROPERTY(TextRowListModel* groups READ groups CONSTANT)
    // Rows: key = field key, title = its label, detail = value, on = switched on, section =
    // group row, parts = the keywords a keyword field writes, choice = the write mode (an index
    // of modeNames), note = a keyword named twice, or the bytes the legacy IPTC field keeps.
    Q_PROPERTY(QStringList modeNames READ modeNames CONSTANT)
    // Keys of the fields whose note tells of a problem (a keyword twice, a value cut).
    Q_PROPERTY(QStringList problemFields READ problemFields NOTIFY changed)
    Q_PROPERTY(TextRowListModel* fields READ fields CONSTANT)
    // Rows: the first ten fields switched on; detail = the value the preview photo receives (its
    // tokens and codes computed), "Preserve existing" when blank, or the note that nothing is
    // written when it comes out empty; on = the value is computed per photo.
    Q_PROPERTY(TextRowListModel* previewRows READ previewRows CONSTANT)
    // The photo the preview computes values for: the made-up sample, or the workspace's focused
    // photo when asked for and there is one.
    Q_PROPERTY(QString previewPhotoName READ previewPhotoName NOTIFY changed)
    Q_PROPERTY(bool canPreviewFocused READ canPreviewFocused NOTIFY changed)
    Q_PROPERTY(bool previewOnFocused READ previewOnFocused WRITE setPreviewOnFocused NOTIFY changed)
    // Rows: title = a problem of the values (a token that cannot be read, with its field and
    // place; a value longer than a tag keeps; a code not in the replacements list).
    Q_PROPERTY(TextRowListModel* valueProblems READ valueProblems CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString duplicateKeyNotice READ duplicateKeyNotice NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    // Completes the keyword typed in a keyword field from the keyword list.
    Q_PROPERTY(KeywordSuggestionsModel* keywordSuggestions READ keywordSuggestions CONSTANT)

public:
    static constexpr int previewLimit = 10;
    static inline const QString preserveText = QStringLiteral(QT_TR_NOOP("Preserve existing"));

    // `workspace` gives the focused photo for the preview; none: only the sample.
    // `replacements` expand the "\code\" of values in the preview; `keywords` is the list that
    // keyword fields complete from.
    explicit TemplateEditorModel(TemplateEditorController& editor, const PhotoBrowserController* workspace = nullptr,
                                 const CodeReplacementsController* replacements = nullptr,
                                 KeywordListController* keywords = nullptr, QObject* parent = nullptr);

    QString title() const;
    QString name() const;
    QString nameError() const;
    TextRowListModel* groups() { return &groups_; }
    TextRowListModel* fields() { return &fields_; }
    TextRowListModel* previewRows() { return &previewRows_; }
    TextRowListModel* valueProblems() { return &valueProblems_; }
    QString previewPhotoName() const;
    bool canPreviewFocused() const;
    bool previewOnFocused() const { return previewOnFocused_; }
    void setPreviewOnFocused(bool on);
    // The moment values like {now:...} are computed at; the current time unless a test fixes it.
    void setPreviewMoment(const QDateTime& moment);
    QString countText() const;
    bool hasSelection() const;
    QString duplicateKeyNotice() const;
    QString saveError() const;
    bool isSaving() const;
    KeywordSuggestionsModel* keywordSuggestions() { return &keywordSuggestions_; }

    // "" opens a new template; otherwise the library's template with that id. False when there is
    // no such template (the editor then stays as it was).
    Q_INVOKABLE bool openEditor(const QString& itemId);
    Q_INVOKABLE void setName(const QString& name);
    Q_INVOKABLE void setFieldSelected(const QString& key, bool selected);
    Q_INVOKABLE void setFieldValue(const QString& key, const QString& value);
    // `mode` is an index of modeNames.
    Q_INVOKABLE void setFieldMode(const QString& key, int mode);
    QStringList modeNames() const;
    QStringList problemFields() const { return problemFields_; }
    // Removes the keyword at `index` of a keyword field's list from its value.
    Q_INVOKABLE void removeKeyword(const QString& key, int index);
    Q_INVOKABLE void toggleGroup(int row);
    // Starts saving; `saved` follows when the template is stored.
    Q_INVOKABLE void save();

    // The pieces a keyword field's value is written as: split at ",", trimmed, empty ones dropped.
    static QStringList keywordsOf(const QString& value);
    Q_INVOKABLE bool isKeywordField(const QString& key) const;
    // Whether the field holds keywords proper (not persons or organisations), which complete
    // from the keyword list.
    Q_INVOKABLE bool completesKeywords(const QString& key) const;

signals:
    void changed();
    void saved(const QString& id);

private:
    void rebuild();
    // The note under a field, and whether it tells of a problem.
    std::pair<QString, bool> fieldNote(const QString& key) const;

    const PhotoItem* focusedPhoto() const;

    TemplateEditorController& editor_;
    const PhotoBrowserController* workspace_;
    const CodeReplacementsController* replacements_;
    bool previewOnFocused_ = false;
    QDateTime previewMoment_;
    QSet<int> expandedGroups_;
    QStringList problemFields_;
    TextRowListModel groups_;
    TextRowListModel fields_;
    TextRowListModel previewRows_;
    TextRowListModel valueProblems_;
    KeywordSuggestionsModel keywordSuggestions_;
};
