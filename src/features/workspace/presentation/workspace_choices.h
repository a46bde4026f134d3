#pragma once

#include "features/workspace/application/workflow_selection.h"
#include "utils/ordered_map.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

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
