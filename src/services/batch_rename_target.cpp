/*
 * Finds the path a photo is renamed to, and plays a batch's renames through in memory.
 * collisionFreeTarget asks isTaken about one candidate after another; PlannedFolderView can answer
 * from its two sets, with the disk behind them, as long as move is called for each earlier photo
 * in batch order.
 */
#include "services/batch_rename_target.h"

#include "utils/file_paths.h"

namespace {

qsizetype lastSeparator(const QString& path)
{
#ifdef Q_OS_WIN
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
#else
    return path.lastIndexOf(QLatin1Char('/'));
#endif
}

} // namespace

QString fileExtension(const QString& fileName)
{
    const QString name = fileName.mid(lastSeparator(fileName) + 1);
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers -1 (no dot) as well as 0 (a leading dot).
    if (dot <= 0)
        return {};
    return name.mid(dot);
}

QString withoutExtension(const QString& name)
{
    return name.left(name.size() - fileExtension(name).size());
}

bool isSamePath(const QString& a, const QString& b)
{
    return absoluteCleanPath(a) == absoluteCleanPath(b);
}

QString collisionFreeTarget(const QString& folder, QString newName, const QString& extension,
                            const QString& photoPath,
                            const std::function<bool(const QString&)>& isTaken)
{
    int counter = 1;
    while (true) {
        const QString target = folder + QLatin1Char('/') + newName;
        if (!isTaken(target) || isSamePath(target, photoPath))
            return target;
        // Only the last extension is swapped for the given one: with ".jpg" and counter 2,
        // beach_1.jpg becomes beach_1_2.jpg.
        newName = withoutExtension(newName) + QLatin1Char('_') + QString::number(counter) + extension;
        ++counter;
    }
}

bool PlannedFolderView::isTaken(const QString& path) const
{
    const QString key = absoluteCleanPath(path);
    if (taken_.contains(key))
        return true;
    return !left_.contains(key) && directoryEntryExists(path);
}

void PlannedFolderView::move(const QString& from, const QString& to)
{
    const QString fromKey = absoluteCleanPath(from);
    const QString toKey = absoluteCleanPath(to);
    // The new name is entered last, so a photo that keeps its name (from equals to) ends up taken,
    // not left.
    taken_.remove(fromKey);
    left_.insert(fromKey);
    left_.remove(toKey);
    taken_.insert(toKey);
}

bool PlannedFolderView::isPlanned(const QString& path) const
{
    const QString key = absoluteCleanPath(path);
    return taken_.contains(key) || left_.contains(key);
}
