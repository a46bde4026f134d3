/*
 * Puts metadata entries in display order and words the selection count.
 */
#include "features/workspace/presentation/workspace_choices.h"

#include <QCoreApplication>

#include <algorithm>

QList<std::pair<QString, QString>> metadataDisplayOrder(const TextMap& metadata)
{
    QList<std::pair<QString, QString>> entries;
    entries.reserve(qsizetype(metadata.size()));
    for (const auto& [key, value] : metadata)
        entries.append({key, value});
    // Keys that differ only in letter case compare equal, and the stable sort leaves them as the
    // map gave them: "b", "A", "a" becomes "A", "a", "b".
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.toLower() < b.first.toLower();
    });
    return entries;
}

QString selectionCountText(int selectedCount, int totalCount)
{
    return QCoreApplication::translate("MainScreen", "%L1 selected \u00B7 %L2 total").arg(selectedCount).arg(totalCount);
}
