#pragma once

#include "cli/console.h"
#include "models/metadata_template.h"
#include "models/photo_item.h"
#include "models/rename_convention.h"
#include "services/metadata_merge_strategy.h"
#include "services/raw_handling.h"
#include "utils/code_replacements.h"

#include <QDateTime>
#include <QList>

// What `apply --dry-run` prints: for each photo its current and new name (before any "_1" for a
// name that is taken, as the batch's plan gives it) and, when the template computes values per
// photo, the values it would receive. As text:
//   IMG_1.jpg -> 2003-12-04_001.jpg
//       XMP.Copyright: © 2003 Ann Example
//       XMP.Title: (empty: nothing is written)
// or, with `json`, one JSON list of {"path", "newName", "values", "emptyFields", "warnings"}.
// Returns whether any photo gave a warning.
bool printDryRun(Console& console, const QList<PhotoItem>& photos, const MetadataTemplate& metadataTemplate,
                 const QString& pattern, MetadataMergeStrategy strategy, const CodeReplacements& codes,
                 const QDateTime& now, bool json, const RawHandling& rawHandling = {});
