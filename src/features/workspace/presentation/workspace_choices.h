#pragma once

#include "utils/ordered_map.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The template or rename rule in effect: the screen's own choice while its item is still in the
// list, else the default from the settings while that one is, else none. So a choice whose item
// has left the library falls back to the default, and a stale default counts as no choice.
std::optional<QString> effectiveItemId(const std::optional<QString>& chosenId,
                                       const std::optional<QString>& defaultId,
                                       const QStringList& availableIds);

// Index of the photo the side panel shows: the focused path when it names a photo, else the
// first selected photo, else the first photo; -1 for an empty workspace. Photo needs `path` and
// `isSelected`.
template <typename Photo>
int focusedPhotoIndex(const QList<Photo>& photos, const std::optional<QString>& focusedPath)
{
    if (photos.isEmpty())
        return -1;
    if (focusedPath) {
        for (int i = 0; i < photos.size(); ++i)
            if (photos[i].path == *focusedPath)
                return i;
    }
    for (int i = 0; i < photos.size(); ++i)
        if (photos[i].isSelected)
            return i;
    return 0;
}

// The metadata entries in display order: keys compared lower-cased, by UTF-16 code unit.
QList<std::pair<QString, QString>> metadataDisplayOrder(const TextMap& metadata);

// The toolbar's count chip: "2 selected · 7 total".
QString selectionCountText(int selectedCount, int totalCount);
