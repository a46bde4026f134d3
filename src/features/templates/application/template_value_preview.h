#pragma once

#include "models/photo_item.h"
#include "utils/code_replacements.h"
#include "utils/ordered_map.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What one value of a template gives one photo, for the editor's preview.
struct TemplateValuePreviewRow {
    QString key;
    QString typed;           // the value as written in the template
    QString computed;        // what the photo receives
    bool preserves = false;  // nothing typed: the photo's own value stays
    bool writesNothing = false; // typed, but it comes out empty for this photo: nothing is written
    bool isComputed = false; // the value holds tokens or codes
    bool removes = false;    // the field is removed from the photo

    bool operator==(const TemplateValuePreviewRow&) const = default;
};

struct TemplateValuePreview {
    QList<TemplateValuePreviewRow> rows;
    QStringList problems; // token errors ("XMP.Title: Unknown token ..."), length and code warnings
};

namespace template_value_preview {

// The made-up photo values are shown for when no photo is focused: "IMG_1000.jpg" in a folder
// "Harbour walk", a Sony taken 18 April 2026 at 07:42:05 in Bergen.
const PhotoItem& samplePhoto();
QDateTime sampleCaptureDate();

// The values of `keys` (in this order) from `fields` for the photo, as the batch computes them
// for a photo first in its batch, applied at `now`. A key with a write mode shows what the field
// holds after the write, built on what the photo holds.
TemplateValuePreview preview(const TextMap& fields, const QStringList& keys, const PhotoItem& photo,
                             const QDateTime& now, const CodeReplacements& codes = {});

} // namespace template_value_preview
