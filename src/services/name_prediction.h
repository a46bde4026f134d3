#pragma once

#include "models/photo_item.h"
#include "services/metadata_merge_strategy.h"
#include "utils/ordered_map.h"
#include "utils/token_context.h"

#include <QDateTime>
#include <QString>

#include <optional>

// How a prediction finds what names are made from. The batch and every preview of it use
// forBatch, so that a preview shows the names the batch gives.
struct NamePredictionRules {
    // Start from the photo's current metadata (false: from nothing, as "replace all" writes).
    bool keepCurrentMetadata = true;
    // Of the current metadata, keep only the camera's data (as "replace descriptive" writes).
    bool keepCameraDataOnly = false;
    // Also store the template values under the lower-case aliases rename tokens use ("creator",
    // "headline", "description", "keywords", "copyright"); "author" for a creator is always stored.
    bool allAliases = true;
    // The title lookup also matches "XMP.Title" and "Title" in any letter case.
    bool titleInAnyCase = true;

    // What the batch does for this merge strategy.
    static NamePredictionRules forBatch(MetadataMergeStrategy strategy);
};

// The one prediction of new names: the metadata a photo will have once a template is written,
// the title that names take from it, and the new name a rename pattern gives.
namespace name_prediction {

// The photo's metadata once the template's fields are written, under keys that rename tokens and
// the title lookup find ("XMP.Creator", "Creator", "XMP Creator", "author", ...).
TextMap metadataAfterTemplate(const TextMap& fullMetadata, const TextMap& fields,
                              const NamePredictionRules& rules);
// The title for names: "XMP.Title", then "Title"; the value untrimmed. None when neither has a
// non-blank value.
std::optional<QString> firstMetadataValue(const TextMap& metadata, const NamePredictionRules& rules);
// The name `pattern` gives the photo at 1-based `sequence`, named at `now` and taken at
// `captureDate`, after the predicted metadata (the title falls back to the summary's "Title",
// then to the name without extension).
// `numbers` are the photo's counters under every scope; all `sequence` when none.
QString newName(const PhotoItem& photo, const TextMap& predicted, const QString& pattern,
                int sequence, const QDateTime& now, const QDateTime& captureDate,
                const NamePredictionRules& rules, const std::optional<SequenceNumbers>& numbers = std::nullopt);
// Both in one: the name once `fields` are written.
QString predictName(const PhotoItem& photo, const TextMap& fields, const QString& pattern,
                    int sequence, const QDateTime& now, const QDateTime& captureDate,
                    const NamePredictionRules& rules, const std::optional<SequenceNumbers>& numbers = std::nullopt);

} // namespace name_prediction
