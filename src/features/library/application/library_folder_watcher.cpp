/*
 * Turns file system notices into one delayed callback: both watcher signals restart a shared
 * single-shot timer, whose timeout calls onChange_.
 */
#include "features/library/application/library_folder_watcher.h"

#include <QDirIterator>

LibraryFolderWatcher::LibraryFolderWatcher(std::function<void()> onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietTime);
    connect(&quiet_, &QTimer::timeout, this, [this] { onChange_(); });
    // Starting a running timer begins its interval anew: changes at 0 ms and 200 ms give one call
    // at about 500 ms.
    const auto changed = [this] { quiet_.start(); };
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
}

void LibraryFolderWatcher::watch(const QString& root)
{
    QSet<QString> paths{root};
    // AllDirs lists folders whatever their name; with plain Dirs the *.json filter would drop
    // them.
    QDirIterator entries(root, {QStringLiteral("*.json")}, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        paths.insert(entries.next());
    const QSet<QString> gone = watched_ - paths;
    const QSet<QString> added = paths - watched_;
    // Qt prints a warning when handed an empty path list.
    if (!gone.isEmpty())
        watcher_.removePaths(gone.values());
    if (!added.isEmpty())
        watcher_.addPaths(added.values());
    watched_ = paths;
}
