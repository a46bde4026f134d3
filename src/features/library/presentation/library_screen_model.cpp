/*
 * Presents one of two libraries, metadata templates or rename rules, as a single page of cards.
 * State changes of either library or of the settings lead to rebuild, which refills the cards for
 * the shown kind and emits one signal for the page's changing properties. User actions go the
 * other way: a card's key is looked up in the current list, and the matching flow runs as a
 * detached task whose failure is shown as a snack. Labels, searches and actions all branch on
 * kind_.
 */
#include "library_screen_model.h"

#include "state/detached_task.h"
#include "utils/errors.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcLibraryScreen, "quillmar.library.screen")

namespace {

// Keeps the order of the given list. With favoritesOnly on, items without the favourite mark are
// left out; defaultId goes to each row because the default is kept in the settings, not in the
// item.
template <typename Record>
QList<LibraryCardRow> cardsOf(const QList<Record>& shown, bool favoritesOnly,
                              const std::optional<QString>& defaultId)
{
    QList<LibraryCardRow> rows;
    for (const Record& item : shown) {
        if (!favoritesOnly || item.isFavorite)
            rows << LibraryCardRow::of(item, defaultId);
    }
    return rows;
}

} // namespace

LibraryScreenModel::LibraryScreenModel(TemplateLibraryController& templates,
                                       RenameLibraryController& conventions, AppSettingsController& settings,
                                       ImportExportService& importExport, LibraryStorage& templateStorage,
                                       LibraryStorage& conventionStorage, LibraryDialogs& dialogs,
                                       QObject* parent)
    : QObject(parent), templates_(templates), conventions_(conventions), settings_(settings),
      dialogs_(dialogs),
      flows_(templates, conventions, settings, importExport, templateStorage, conventionStorage, dialogs),
      cards_(this)
{
    connect(&templates_, &StateNotifier::stateChanged, this, &LibraryScreenModel::rebuild);
    connect(&conventions_, &StateNotifier::stateChanged, this, &LibraryScreenModel::rebuild);
    connect(&settings_, &StateNotifier::stateChanged, this, &LibraryScreenModel::rebuild);
    // The signals report only later changes, so the state the controllers already hold has to be
    // read once here.
    rebuild();
}

// The cards are replaced before changed() goes out, because countText and isEmpty read the row
// count of cards_ when QML asks for them again.
void LibraryScreenModel::rebuild()
{
    const AppSettingsState& settings = settings_.state();
    if (kind_ == WorkflowKind::metadata)
        cards_.applyRows(
            cardsOf(templates_.state().filteredItems(), favoritesOnly_, settings.defaultTemplateId));
    else
        cards_.applyRows(
            cardsOf(conventions_.state().filteredItems(), favoritesOnly_, settings.defaultConventionId));
    emit changed();
}

void LibraryScreenModel::setKind(int kind)
{
    // QML passes a plain int; a number other than the one for rename falls back to metadata, so
    // kind_ holds one of these two values.
    const WorkflowKind next =
        kind == int(WorkflowKind::rename) ? WorkflowKind::rename : WorkflowKind::metadata;
    if (next == kind_)
        return;
    kind_ = next;
    rebuild();
}

void LibraryScreenModel::setFavoritesOnly(bool on)
{
    if (on == favoritesOnly_)
        return;
    favoritesOnly_ = on;
    rebuild();
}

bool LibraryScreenModel::isLoading() const
{
    return kind_ == WorkflowKind::metadata ? templates_.state().isLoading : conventions_.state().isLoading;
}

QString LibraryScreenModel::countText() const
{
    // Counts the cards on show, after the search and the favourites filter, not the whole library.
    return tr("%n item(s)", nullptr, cards_.rowCount());
}

QString LibraryScreenModel::searchHint() const
{
    return kind_ == WorkflowKind::metadata ? tr("Search Metadata Templates")
                                           : tr("Search Rename Rules");
}

QString LibraryScreenModel::newButtonText() const
{
    return kind_ == WorkflowKind::metadata ? tr("New Template") : tr("New Rule");
}

QString LibraryScreenModel::kindIcon() const
{
    return kind_ == WorkflowKind::metadata ? QStringLiteral("layers") : QStringLiteral("text_format");
}

QString LibraryScreenModel::emptyTitle() const
{
    return kind_ == WorkflowKind::metadata ? tr("No metadata templates yet")
                                           : tr("No rename rules yet");
}

QString LibraryScreenModel::emptyText() const
{
    return kind_ == WorkflowKind::metadata
               ? tr("Create reusable metadata presets for titles, descriptions, keywords, "
                                "copyright, and creators.")
               : QStringLiteral(
                     "Create naming patterns that turn batches into predictable, organized filenames.");
}

QString LibraryScreenModel::emptyButtonText() const
{
    return kind_ == WorkflowKind::metadata ? tr("Create Template")
                                           : tr("Create Rule");
}

int LibraryScreenModel::columnsFor(double width)
{
    // Also catches zero and negative widths, for which the formula below could give no columns,
    // and cellWidthFor divides by the result.
    if (width <= maxCardWidth)
        return 1;
    // Each column takes its width plus one gap, and the last gap is not needed, so one gap is
    // added to the available width. For 1000 this is 1012 / 452, about 2.24, so 3 columns; for 892
    // it is exactly 2, with cells of 440.
    return int(std::ceil((width + cardGap) / double(maxCardWidth + cardGap)));
}

double LibraryScreenModel::cellWidthFor(double width)
{
    const int columns = columnsFor(width);
    // The gaps between columns come off first: 1000 with 3 columns gives (1000 - 24) / 3, about
    // 325.3. A negative width gives 0.
    return std::max(0.0, (width - cardGap * (columns - 1)) / columns);
}

void LibraryScreenModel::setSearchQuery(const QString& query)
{
    if (kind_ == WorkflowKind::metadata)
        templates_.setSearchQuery(query);
    else
        conventions_.setSearchQuery(query);
}

void LibraryScreenModel::refresh()
{
    start(kind_ == WorkflowKind::metadata ? templates_.refresh() : conventions_.refresh());
}

void LibraryScreenModel::createNew()
{
    // The empty id asks for a new item instead of an existing one.
    dialogs_.openEditor(kind_, QString());
}

void LibraryScreenModel::runAction(const QString& itemKey, const QString& action)
{
    start(actionTask(itemKey, action));
}

void LibraryScreenModel::toggleFavorite(const QString& itemKey)
{
    start(toggleFavoriteTask(itemKey));
}

void LibraryScreenModel::importItems()
{
    start(importTask());
}

void LibraryScreenModel::exportAll()
{
    start(exportAllTask());
}

// Returns a copy, so a flow can keep the item across its waits even when a reload replaces the
// list. The key is built from folder path and id together.
template <typename Record>
std::optional<Record> LibraryScreenModel::find(const QList<Record>& items, const QString& key) const
{
    for (const Record& item : items) {
        if (LibraryCardRow::keyOf(item.folderPath, item.id) == key)
            return item;
    }
    return std::nullopt;
}

// Item and action are taken by value, so they live in the coroutine while a flow waits. Editing
// only asks for the editor and finishes at once. An unknown action throws, and the task carries
// the error to whoever handles it; for runAction that is the snack from start.
template <typename Record> QCoro::Task<void> LibraryScreenModel::runOn(Record item, QString action)
{
    if (action == QLatin1String("edit"))
        dialogs_.openEditor(LibraryKind<Record>::kind, item.id);
    else if (action == QLatin1String("duplicate"))
        co_await flows_.duplicate(std::move(item));
    else if (action == QLatin1String("export"))
        co_await flows_.exportSingle(std::move(item));
    else if (action == QLatin1String("setDefault"))
        co_await flows_.setDefault(std::move(item));
    else if (action == QLatin1String("delete"))
        co_await flows_.remove(std::move(item));
    else
        throw StateError(QStringLiteral("Unknown library action '%1'").arg(action));
}

QCoro::Task<void> LibraryScreenModel::actionTask(QString itemKey, QString action)
{
    // The card's item as the shown list has it now; a card that went meanwhile does nothing.
    if (kind_ == WorkflowKind::metadata) {
        // Searches items, not filteredItems, so a card that a new search has just hidden is still
        // found.
        if (auto item = find(templates_.state().items, itemKey))
            co_await runOn(std::move(*item), std::move(action));
    } else if (auto item = find(conventions_.state().items, itemKey)) {
        co_await runOn(std::move(*item), std::move(action));
    }
}

QCoro::Task<void> LibraryScreenModel::toggleFavoriteTask(QString itemKey)
{
    if (kind_ == WorkflowKind::metadata) {
        if (auto item = find(templates_.state().items, itemKey))
            co_await flows_.toggleFavorite(std::move(*item));
    } else if (auto item = find(conventions_.state().items, itemKey)) {
        co_await flows_.toggleFavorite(std::move(*item));
    }
}

QCoro::Task<void> LibraryScreenModel::importTask()
{
    // The kind is read before the first wait, so switching the page during an import does not
    // redirect it to the other library.
    if (kind_ == WorkflowKind::metadata)
        co_await flows_.importItems<MetadataTemplate>();
    else
        co_await flows_.importItems<RenameConvention>();
}

QCoro::Task<void> LibraryScreenModel::exportAllTask()
{
    if (kind_ == WorkflowKind::metadata)
        co_await flows_.exportAll<MetadataTemplate>();
    else
        co_await flows_.exportAll<RenameConvention>();
}

void LibraryScreenModel::start(QCoro::Task<void> task)
{
    // The handler refers to the dialogs object itself and not to this model, so the dialogs must
    // live as long as a started task can fail.
    LibraryDialogs& dialogs = dialogs_;
    startDetached(std::move(task), lcLibraryScreen(), this,
                  [&dialogs](QString failure) { dialogs.showSnack(failure); });
}
