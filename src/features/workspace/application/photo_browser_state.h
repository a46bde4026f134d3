#pragma once

#include "models/photo_item.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// While photos are being read the state changes every few groups: work over every selected photo
// (planning their names, comparing their values) waits this long then, to take those changes
// together instead of taking the cores the reading needs.
inline constexpr int selectionWorkWaitWhileLoadingMs = 300;

// The main workspace: the photos added in this run and how the user is working with them.
// Immutable value: changes build copies through copyWith.
struct PhotoBrowserState {
    // In the order added.
    QList<PhotoItem> photos{};
    // Metadata is being loaded for added or refreshed photos.
    bool isLoading = false;
    // Photos whose metadata the running loads have read, of all they were asked to read; both 0
    // while nothing loads.
    int loadedCount = 0;
    int loadTotal = 0;
    // Files are being dragged over the drop area.
    bool isDragging = false;
    // The photo shown in the preview and details; may name a path no longer in the list.
    std::optional<QString> focusedPhotoPath{};
    // The last error to show to the user.
    std::optional<QString> errorMessage{};
    // The photo last clicked to toggle: where a Shift+click range starts.
    std::optional<QString> selectionAnchorPath{};

    // Omitted (or empty) fields keep their values; clearError empties the error whatever
    // errorMessage says.
    struct Changes {
        std::optional<QList<PhotoItem>> photos{};
        std::optional<bool> isLoading{};
        std::optional<int> loadedCount{};
        std::optional<int> loadTotal{};
        std::optional<bool> isDragging{};
        std::optional<QString> focusedPhotoPath{};
        std::optional<QString> errorMessage{};
        std::optional<QString> selectionAnchorPath{};
        bool clearError = false;
    };
    PhotoBrowserState copyWith(const Changes& changes) const
    {
        return PhotoBrowserState{
            .photos = changes.photos.value_or(photos),
            .isLoading = changes.isLoading.value_or(isLoading),
            .loadedCount = changes.loadedCount.value_or(loadedCount),
            .loadTotal = changes.loadTotal.value_or(loadTotal),
            .isDragging = changes.isDragging.value_or(isDragging),
            .focusedPhotoPath = changes.focusedPhotoPath ? changes.focusedPhotoPath : focusedPhotoPath,
            .errorMessage = changes.clearError     ? std::nullopt
                            : changes.errorMessage ? changes.errorMessage
                                                   : errorMessage,
            .selectionAnchorPath = changes.selectionAnchorPath ? changes.selectionAnchorPath : selectionAnchorPath,
        };
    }

    // The selected photos, in workspace order.
    QList<PhotoItem> selectedPhotos() const
    {
        const auto count = std::count_if(photos.cbegin(), photos.cend(), [](const PhotoItem& photo) { return photo.isSelected; });
        // Every photo selected (a whole shoot): the list itself, shared rather than copied.
        if (count == photos.size())
            return photos;
        QList<PhotoItem> selected;
        selected.reserve(count);
        for (const PhotoItem& photo : photos) {
            if (photo.isSelected)
                selected << photo;
        }
        return selected;
    }

    bool operator==(const PhotoBrowserState&) const = default;
};
