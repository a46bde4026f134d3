/*
 * Presents the controller's code replacements as a searchable list and passes edits back to it.
 * The controller holds the entries; only the search text, the last message and the visible rows
 * live here. Edits, searches and state changes all end in rebuild(), which refilters the list and
 * emits one signal for every property. Import and export wait for a file dialog in a detached
 * coroutine, then report through the same message.
 */
#include "code_replacements_model.h"

#include "features/templates/application/code_replacements_controller.h"
#include "platform/file_dialogs.h"
#include "services/library_files.h"
#include "state/detached_task.h"
#include "utils/errors.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCodeReplacements, "quillmar.templates.replacements")

CodeReplacementsModel::CodeReplacementsModel(CodeReplacementsController& replacements, FileDialogs& dialogs,
                                             QObject* parent)
    : QObject(parent), replacements_(replacements), dialogs_(dialogs)
{
    connect(&replacements_, &StateNotifier::stateChanged, this, &CodeReplacementsModel::rebuild);
    rebuild();
}

void CodeReplacementsModel::setQuery(const QString& query)
{
    if (query_ == query)
        return;
    query_ = query;
    rebuild();
}

QString CodeReplacementsModel::countText() const
{
    // Counts the whole table, not the rows left by the search or the row limit.
    return tr("%n code(s)", nullptr, int(replacements_.state().codes.size()));
}

bool CodeReplacementsModel::setEntry(const QString& code, const QString& text, const QString& previousCode)
{
    const std::optional<QString> problem = replacements_.setEntry(code, text, previousCode);
    // Success clears the old message. The rebuild must come after this line, because a rebuild set
    // off by the controller during the call would still have published the previous text.
    message_ = problem.value_or(QString());
    rebuild();
    return !problem;
}

void CodeReplacementsModel::remove(const QString& code)
{
    replacements_.remove(code);
    message_.clear();
    rebuild();
}

void CodeReplacementsModel::importFile()
{
    // The lambda captures nothing on purpose: a coroutine copies its parameters into its own
    // frame, whereas captures would vanish with `run` when this method returns. The controller and
    // the dialogs are passed by reference, so both must outlive the task.
    auto run = [](QPointer<CodeReplacementsModel> self, CodeReplacementsController& replacements,
                  FileDialogs& dialogs) -> QCoro::Task<void> {
        const FileDialogOptions options{.title = tr("Import replacements"),
                                        .extensions = {QStringLiteral("tsv"), QStringLiteral("txt")},
                                        .filterLabel = tr("Tab-separated text")};
        const QStringList files = co_await dialogs.openFiles(options);
        // The model can be destroyed while the dialog is open, hence the guarded pointer; an empty
        // list means no file was chosen.
        if (!self || files.isEmpty())
            co_return;
        QString message;
        try {
            // Only the first file is read, with a limit of 16 << 20 = 16,777,216 bytes. Skipped
            // lines don't undo the import, they are just listed in the message.
            const QStringList problems = replacements.importTsv(library_files::readFileUpTo(files.first(), 16 << 20));
            if (!problems.isEmpty())
                message = tr("Skipped: %1").arg(problems.join(QStringLiteral("; ")));
        } catch (...) {
            message = errorText(std::current_exception());
        }
        if (self) {
            self->message_ = message;
            self->rebuild();
        }
    };
    startDetached(run(QPointer<CodeReplacementsModel>(this), replacements_, dialogs_), lcCodeReplacements(), this);
}

void CodeReplacementsModel::exportFile()
{
    auto run = [](QPointer<CodeReplacementsModel> self, CodeReplacementsController& replacements,
                  FileDialogs& dialogs) -> QCoro::Task<void> {
        const FileDialogOptions options{.title = tr("Export replacements"),
                                        .suggestedName = QStringLiteral("code_replacements.tsv"),
                                        .extensions = {QStringLiteral("tsv")},
                                        .filterLabel = tr("Tab-separated text")};
        const std::optional<QString> path = co_await dialogs.saveFile(options);
        if (!self || !path)
            co_return;
        QString message;
        try {
            // The table is turned into text only now, so edits made while the dialog was open are
            // included, and the search text has no effect on it.
            library_files::writeFileSafely(*path, replacements.exportTsv());
        } catch (...) {
            message = errorText(std::current_exception());
        }
        if (self) {
            self->message_ = message;
            self->rebuild();
        }
    };
    startDetached(run(QPointer<CodeReplacementsModel>(this), replacements_, dialogs_), lcCodeReplacements(), this);
}

void CodeReplacementsModel::rebuild()
{
    const CodeReplacements& codes = replacements_.state().codes;
    const QString query = query_.trimmed();
    QList<TextRow> starting;
    QList<TextRow> containing;
    for (const auto& [code, text] : codes) {
        const TextRow row{.key = code, .title = code, .detail = text};
        // With the query "os", the code "osl" goes into the first list; "ros", or a code whose
        // text is "Oslo", goes into the second. Within each list the order of the table is kept.
        if (query.isEmpty() || code.startsWith(query, Qt::CaseInsensitive))
            starting << row;
        else if (code.contains(query, Qt::CaseInsensitive) || text.contains(query, Qt::CaseInsensitive))
            containing << row;
    }
    QList<TextRow> rows = starting + containing;
    // Cutting after the lists are joined favours the codes that start with the query: 150 of those
    // and 100 others leave 150 and 50. The check matters because resize() would pad a shorter list
    // with empty rows.
    if (rows.size() > shownLimit)
        rows.resize(shownLimit);
    rows_.applyRows(rows);
    // An error in the controller's state replaces any message set just before. Without one the
    // message stays, so typing a search doesn't wipe the outcome of an import.
    if (const auto& error = replacements_.state().error)
        message_ = *error;
    emit changed();
}
