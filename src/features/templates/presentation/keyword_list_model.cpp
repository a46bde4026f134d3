/*
 * Shows the controller's keyword list, from the top or narrowed by a search, and adds keywords
 * from a text file. Importing runs in two stages: a detached coroutine waits for the file dialog,
 * then importFrom() reads the file synchronously and puts together the message. Searches, imports
 * and controller changes all lead to rebuild(), which replaces the rows and signals the change.
 */
#include "keyword_list_model.h"

#include "features/templates/application/keyword_completion.h"
#include "features/templates/application/keyword_list_controller.h"
#include "platform/file_dialogs.h"
#include "services/keyword_list_storage.h"
#include "services/library_files.h"
#include "state/detached_task.h"
#include "utils/errors.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

Q_LOGGING_CATEGORY(lcKeywordList, "quillmar.templates.keywords")

KeywordListModel::KeywordListModel(KeywordListController& keywords, FileDialogs& dialogs, QObject* parent)
    : QObject(parent), keywords_(keywords), dialogs_(dialogs)
{
    connect(&keywords_, &StateNotifier::stateChanged, this, &KeywordListModel::rebuild);
    rebuild();
}

void KeywordListModel::setQuery(const QString& query)
{
    if (query_ == query)
        return;
    query_ = query;
    rebuild();
}

int KeywordListModel::keywordCount() const
{
    return int(keywords_.state().entries.size());
}

QString KeywordListModel::countText() const
{
    return tr("%n keyword(s)", nullptr, keywordCount());
}

void KeywordListModel::importFile()
{
    // The model travels as a guarded parameter instead of a captured `this`, since it may be gone
    // by the time the dialog closes.
    auto run = [](QPointer<KeywordListModel> self, FileDialogs& dialogs) -> QCoro::Task<void> {
        const FileDialogOptions options{.title = tr("Import a keyword list"),
                                        .extensions = {QStringLiteral("txt")},
                                        .filterLabel = tr("Keyword lists (tab-indented text)")};
        const QStringList files = co_await dialogs.openFiles(options);
        if (self && !files.isEmpty())
            self->importFrom(files.first());
    };
    startDetached(run(QPointer<KeywordListModel>(this), dialogs_), lcKeywordList(), this);
}

void KeywordListModel::importFrom(const QString& path)
{
    // The number added is the difference in list size: 130 before and 132 after is reported as 2.
    // It has to be taken before the import changes the list.
    const int before = keywordCount();
    QStringList problems;
    try {
        problems = keywords_.importText(library_files::readFileUpTo(path, keyword_list_storage::maxFileBytes));
    } catch (...) {
        // A failed read or import becomes a single problem line, so it takes the same path as
        // lines that were skipped.
        problems = QStringList{errorText(std::current_exception())};
    }
    const QString added = tr("%n keyword(s) added", nullptr, keywordCount() - before);
    // An import can succeed in part: the message then opens with the number added and lists the
    // problems below, and still counts as a problem.
    messageIsProblem_ = !problems.isEmpty();
    message_ = problems.isEmpty() ? added
                                  : added + QLatin1Char('\n') +
                                        tr("Not read as written:") + QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
    rebuild();
}

void KeywordListModel::rebuild()
{
    const QList<KeywordListEntry>& entries = keywords_.state().entries;
    QList<TextRow> rows;
    const auto rowOf = [](const KeywordListEntry& entry, const QString& synonym = {}) {
        // The key joins all levels from the top, as in "Places|Europe|Norway", so equal names in
        // different branches stay distinct.
        return TextRow{.key = (entry.levelsAbove + QStringList{entry.name}).join(QLatin1Char('|')),
                       .title = keywordPlaceText(entry),
                       .detail = entry.synonyms.join(QStringLiteral(", ")),
                       .note = synonym};
    };
    if (query_.trimmed().isEmpty()) {
        for (const KeywordListEntry& entry : entries.mid(0, shownLimit))
            rows << rowOf(entry);
    } else {
        // The search caps its own results, and passes on the synonym that matched so the row can
        // show it as a note.
        for (const KeywordCompletion& found : keywordCompletions(entries, query_, shownLimit))
            rows << rowOf(found.entry, found.synonym);
    }
    // Rows are told apart by where they sit; a keyword can sit twice in one place only beside a
    // category of its own name, which the count keeps apart.
    QSet<QString> keys;
    for (TextRow& row : rows) {
        const QString base = row.key;
        // Three rows with the key "A|B" become "A|B", "A|B#2" and "A|B#3". The loop runs on until
        // the key is unused, so it also steps over a keyword that is really named that way.
        for (int n = 2; keys.contains(row.key); ++n)
            row.key = base + QStringLiteral("#%1").arg(n);
        keys.insert(row.key);
    }
    rows_.applyRows(rows);
    emit changed();
}
