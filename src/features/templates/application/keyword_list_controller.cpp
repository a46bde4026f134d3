/*
 * Holds the keyword tree together with a flat list of its entries and replaces both in one state
 * change, so that readers see them agree. Imports and single additions work on a copy of the tree
 * and pass it to store(), which saves it before publishing it. load() has to come first, as
 * changes build on the tree in the state.
 */
#include "features/templates/application/keyword_list_controller.h"

#include "services/keyword_list_storage.h"
#include "utils/errors.h"

#include <QCoreApplication>

KeywordListController::KeywordListController(std::shared_ptr<Directories> directories, QObject* parent)
    : StateHolder(KeywordListState{}, parent), directories_(std::move(directories))
{
}

void KeywordListController::load()
{
    KeywordList list = keyword_list_storage::load(directories_->documentsDir());
    // Taken before the list is moved: .list is initialized ahead of .entries in the call below, so
    // reading the entries there would use a moved-from list.
    QList<KeywordListEntry> entries = list.entries();
    setState({.list = std::move(list), .entries = std::move(entries), .isLoaded = true});
}

QStringList KeywordListController::importText(const QByteArray& bytes)
{
    QStringList problems;
    const KeywordList imported = keyword_list_storage::parseText(bytes, &problems);
    KeywordList list = state().list;
    list.merge(imported);
    store(std::move(list));
    // store() reports a failed write through the state alone, so it is added here to reach the
    // caller along with the unread lines.
    if (state().error)
        problems << *state().error;
    return problems;
}

std::optional<QString> KeywordListController::addKeyword(const QString& path)
{
    const QStringList levels = keywordPathLevels(path);
    // Keyword values are split at commas, so a level holding one would be read back as two
    // keywords.
    for (const QString& level : levels) {
        if (level.contains(QLatin1Char(',')))
            return QCoreApplication::translate("KeywordList", "A keyword cannot hold “,”");
    }
    KeywordList list = state().list;
    // Nothing is saved when the path is refused; whether there are any levels decides which of the
    // two reasons is given.
    if (!list.addPath(path))
        return levels.isEmpty() ? QCoreApplication::translate("KeywordList", "Type a keyword first") : QCoreApplication::translate("KeywordList", "“%1” is in the keyword list already").arg(levels.join(QLatin1Char('|')));
    store(std::move(list));
    return state().error;
}

void KeywordListController::store(KeywordList list)
{
    std::optional<QString> failure;
    try {
        keyword_list_storage::save(directories_->documentsDir(), list);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure) {
        setState({.list = state().list, .entries = state().entries, .isLoaded = true, .error = failure});
        return;
    }
    QList<KeywordListEntry> entries = list.entries();
    setState({.list = std::move(list), .entries = std::move(entries), .isLoaded = true});
}
