#pragma once

#include "features/workspace/presentation/metadata_summary.h"
#include "utils/ordered_map.h"
#include "utils/shared_text_map.h"

#include <QList>
#include <QString>

#include <functional>

// What several photos have in common, as the metadata panel shows them together: every tag any
// of them has, with its value where all have the same and mixedValue() where they differ (a
// photo without the tag differs from one with it); the summary lines likewise.
struct SelectionMetadata {
    TextMap tags;
    QList<MetadataSummaryLine> summary;

    bool operator==(const SelectionMetadata&) const = default;
};

// "(mixed)", translated.
QString mixedValue();

// Pure: the maps are shared and never change, so this may run away from the window's thread.
// `overtaken`, asked now and then, ends the work early when its result is no longer wanted (what
// is returned then is incomplete).
SelectionMetadata selectionMetadata(const QList<SharedTextMap>& photos,
                                    const std::function<bool()>& overtaken = {});
