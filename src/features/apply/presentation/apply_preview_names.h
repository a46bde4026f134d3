#pragma once

#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"
#include "utils/ordered_map.h"

#include <QDateTime>
#include <QString>

#include <optional>

// New file names as the main screen previews them. The screen keeps two copies of the metadata
// prediction: the preview panel's and the confirmation dialog's. Both start from the photo's
// full metadata whatever the merge strategy, and write each template value under the key, its
// last segment, the key with dots as blanks, and "author" for a creator; unlike the batch they
// add no other alias. They differ only in the title lookup: the panel looks at the exact keys
// "XMP.Title" and "Title", the dialog (like the batch) also at keys differing in letter case.
namespace apply_preview {

// The panel's prediction; no template leaves the metadata as it is.
TextMap panelMetadataAfterTemplate(const TextMap& fullMetadata,
                                   const MetadataTemplate* metadataTemplate);
// The confirmation dialog's prediction.
TextMap screenMetadataAfterTemplate(const TextMap& fullMetadata,
                                    const MetadataTemplate& metadataTemplate);

// The panel's title lookup: exactly "XMP.Title", then exactly "Title".
std::optional<QString> panelFirstMetadataValue(const TextMap& metadata);
// The dialog's title lookup: each candidate exactly, then in any letter case, in map order.
std::optional<QString> screenFirstMetadataValue(const TextMap& metadata);

// The panel's new name for the photo at `index` among the selected photos: the current name
// when no rule is in effect.
QString panelPreviewName(const PhotoItem& photo, int index, const RenameConvention* convention,
                         const MetadataTemplate* metadataTemplate, const QDateTime& now);
// The confirmation dialog's new name (`previewNameFor`).
QString screenPreviewName(const RenameConvention& convention, int index, const PhotoItem& photo,
                          const MetadataTemplate& metadataTemplate, const QDateTime& now);

} // namespace apply_preview
