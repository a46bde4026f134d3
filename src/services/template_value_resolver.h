#pragma once

#include "models/photo_item.h"
#include "services/capture_date.h"
#include "services/field_write_plan.h"
#include "utils/code_replacements.h"
#include "utils/ordered_map.h"
#include "utils/token_context.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A template's values as one photo receives them.
struct ResolvedTemplateValues {
    TextMap fields;            // every field of the template, in order; tokens and codes computed
    QStringList emptiedFields; // fields whose computed value is empty: nothing is written for them
    QStringList warnings;      // for people: a token that cannot be read (written as it stands), a
                               // value longer than a tag keeps, a code not in the list
};

// Computes template values per photo: the tokens of each value (utils/token_table.h) from the
// photo's metadata as it is before the batch, its name, folder, date taken, the moment of applying
// and its numbers in the batch; and the "\code\" replacements. A template without tokens or codes
// gives every photo its values unchanged, at no cost.
class TemplateValueResolver {
public:
    TemplateValueResolver(TextMap fields, CodeReplacements codes = {});

    // Whether any value holds a token or a code: only then do photos get different values.
    bool hasVariables() const { return hasVariables_; }
    // Whether numbering needs every photo's folder and date first (a counter with a scope).
    bool needsBatchNumbering() const { return needsBatchNumbering_; }
    // Whether any value is computed from the photo's own metadata (date taken, a tag, the camera).
    bool needsPhotoMetadata() const { return needsPhotoMetadata_; }

    // The values for one photo.
    ResolvedTemplateValues valuesFor(const PhotoItem& photo, const CaptureDate& taken, const QDateTime& now,
                                     const SequenceNumbers& numbers) const;

private:
    TextMap fields_;
    CodeReplacements codes_;
    // Warnings of the values that are the same for every photo (a value longer than a tag keeps).
    QStringList fixedWarnings_;
    bool hasVariables_ = false;
    bool needsBatchNumbering_ = false;
    bool needsPhotoMetadata_ = false;
};

// A batch's template values: the resolver and every photo's numbers, worked out once before the
// first photo. The batch and its previews read each photo's values from here.
class BatchTemplateValues {
public:
    // `pattern` is the rename rule's: its counters decide, with the template's, whether photos
    // are numbered by folder, day or taken order.
    BatchTemplateValues(const TextMap& fields, const QString& pattern, const QList<PhotoItem>& photos,
                        CodeReplacements codes = {});

    const TemplateValueResolver& resolver() const { return resolver_; }
    // The numbers of the photo at `index` (0-based) of the list given.
    SequenceNumbers numbersAt(int index) const;
    ResolvedTemplateValues valuesFor(int index, const PhotoItem& photo, const CaptureDate& taken,
                                     const QDateTime& now) const;

private:
    TemplateValueResolver resolver_;
    QList<SequenceNumbers> numbers_;
};

// What a confirmation shows of a template's values before a batch.
struct ConfirmationValues {
    // Each field in template order: the value every photo receives, or the template's own text
    // when photos receive different values.
    QList<std::pair<QString, QString>> shared;
    // For each photo (in list order), the values that differ between photos:
    // "XMP.Copyright: © 2003 Ann; XMP.Title: (nothing written)"; "" when none do.
    QStringList perPhoto;
};
// `levels`: which levels of a hierarchical keyword the flat keyword lists get.
ConfirmationValues valuesForConfirmation(const TextMap& fields, const QString& pattern,
                                         const QList<PhotoItem>& photos, const QDateTime& now,
                                         const CodeReplacements& codes, KeywordLevels levels = KeywordLevels::leaf);

// Every photo's numbers in the batch for these texts (template values, a rename pattern): their
// places in the list, plus days, folders and taken order when a counter needs them. Reads the
// photos' capture dates only then.
QList<SequenceNumbers> batchSequenceNumbers(const QList<PhotoItem>& photos, bool needsScopes);
