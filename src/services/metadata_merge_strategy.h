#pragma once

// What writing a template does to the tags the template does not set.
enum class MetadataMergeStrategy {
    mergeOverwrite, // write the template over existing tags, keep everything else
    replaceAll,     // delete all removable metadata first, then write the template
    replaceDescriptive, // delete what describes the photo, keep its camera data, then write the template
};
