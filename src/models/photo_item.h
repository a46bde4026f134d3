#pragma once

#include "utils/ordered_map.h"
#include "utils/shared_text_map.h"

#include <QString>

#include <optional>

// One photo of the workspace. Immutable value: changes build copies through copyWith.
// The path is the photo's identity within the workspace.
struct PhotoItem {
    QString path{};
    // The last segment of path.
    QString fileName{};
    // Summary lines; {"Status": "Reading metadata..."} until the first successful load.
    SharedTextMap metadataSummary{};
    // Every tag read; empty until the first successful load.
    SharedTextMap fullMetadata{};
    bool isSelected = false;

    struct Changes {
        std::optional<QString> path{};
        std::optional<QString> fileName{};
        std::optional<SharedTextMap> metadataSummary{};
        std::optional<SharedTextMap> fullMetadata{};
        std::optional<bool> isSelected{};
    };
    PhotoItem copyWith(const Changes& changes) const
    {
        return PhotoItem{
            .path = changes.path.value_or(path),
            .fileName = changes.fileName.value_or(fileName),
            .metadataSummary = changes.metadataSummary.value_or(metadataSummary),
            .fullMetadata = changes.fullMetadata.value_or(fullMetadata),
            .isSelected = changes.isSelected.value_or(isSelected),
        };
    }

    bool operator==(const PhotoItem&) const = default;
};
