#pragma once

#include "models/photo_item.h"
#include "services/capture_date.h"
#include "services/metadata_merge_strategy.h"
#include "services/raw_handling.h"
#include "utils/code_replacements.h"
#include "utils/ordered_map.h"
#include "utils/token_context.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

// One photo's place in a planned batch: the name the batch will give it.
struct PlannedRename {
    QString path;           // the photo's path now
    QString newFileName;    // the name it will have, any "_1" suffix for a taken name included;
                            // its current name when it keeps it
    bool missing = false;   // no file at path: the batch will skip it
    CaptureDateSource captureDateSource = CaptureDateSource::none;
    // Its place among the photos the batch numbers (batchPhotos()), or that of the earlier photo
    // of the list it is renamed with (its RAW or JPEG twin): that photo's values are its values.
    int batchIndex = -1;
    bool renamedWithEarlier = false;
    // The files renamed with it that the list does not name (its twin, their sidecars): each
    // name now and the name it will have.
    QList<std::pair<QString, QString>> companions;

    bool operator==(const PlannedRename&) const = default;
};

// How the batch names photos after one template, rule and merge strategy. The batch and every
// preview of it take their names from here, so a preview shows what the batch will do.
class BatchNaming {
public:
    // `codes` expand the "\code\" of template values (a title names photos).
    // `rawHandling` decides where a RAW's metadata goes, and so which sidecar a unit gains.
    BatchNaming(TextMap fields, QString pattern, MetadataMergeStrategy strategy, CodeReplacements codes = {},
                RawHandling rawHandling = {});

    // The name the rule gives the photo at 1-based `sequence`, named at `now` and taken at `taken`,
    // before any suffix for a name that is taken. The photo stands alone: every counter is
    // `sequence`, and template values are computed for it.
    QString newName(const PhotoItem& photo, int sequence, const QDateTime& now,
                    const CaptureDate& taken) const;
    // The same with the photo's numbers in its batch and the template values it receives
    // (services/template_value_resolver.h).
    QString newName(const PhotoItem& photo, const SequenceNumbers& numbers, const QDateTime& now,
                    const CaptureDate& taken, const TextMap& resolvedFields) const;

    // The names the batch will give the first `limit` photos (all when negative), as it goes
    // through them in order: a name on disk is taken unless an earlier photo of the batch leaves
    // it, and a name an earlier photo takes is taken too. Missing photos use up their position.
    // Files of one shot (rename_unit.h) are planned as the batch renames them: the first of them
    // in the list names the unit, with one number, and every member gets one free base name.
    QList<PlannedRename> plan(const QList<PhotoItem>& photos, const QDateTime& now,
                              int limit = -1) const;

    // The photos the batch numbers: one per unit, in order.
    QList<PhotoItem> batchPhotos(const QList<PhotoItem>& photos) const;

    const QString& pattern() const { return pattern_; }

private:
    TextMap fields_;
    QString pattern_;
    MetadataMergeStrategy strategy_;
    CodeReplacements codes_;
    RawHandling rawHandling_;
};
