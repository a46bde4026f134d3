#pragma once

#include "services/batch_rename_target.h"
#include "services/raw_handling.h"
#include "services/rename_unit.h"
#include "utils/ordered_map.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// How the batch treats one photo and the files that travel with it: the new path of every
// member, which of them get the template, and the sidecar to create first.

struct UnitMemberPlan {
    QString path;
    QString newPath;
    bool writeMetadata = false;
    // Written with the template: the original file name on the first rename of a RAW's unit.
    TextMap extraFields;
};

struct RenameUnitPlan {
    UnitMemberPlan lead;                // the photo the batch was given
    QList<UnitMemberPlan> companions;   // its twin and sidecars
    // The RAW's sidecar does not exist yet: ExifTool makes it from the RAW (rawPath) first.
    std::optional<QString> sidecarToCreate;
    // The RAW's sidecar is missing and its name is taken by a file the batch moves there: it is
    // not made, and the RAW's metadata is not written.
    std::optional<QString> sidecarBlocked;
    QString rawPath;
};

// Plans the unit of `photoPath`: `newName` is the name the rule gives the photo (empty: no
// rename), `metadata` the photo's metadata as read (to see whether a first rename already
// preserved the original name). Every member's new name is free under `isTaken`. With
// `canWrite` false no member is written.
RenameUnitPlan planRenameUnit(const QString& photoPath, const QString& newName, const TextMap& metadata,
                              const RawHandling& handling, bool canWrite,
                              const std::function<bool(const QString&)>& isTaken);
// The same for a unit already found.
RenameUnitPlan planRenameUnit(RenameUnit unit, const QString& newName, const TextMap& metadata,
                              const RawHandling& handling, bool canWrite,
                              const std::function<bool(const QString&)>& isTaken);

// Plans the units of one batch in its order, against its folders as the batch leaves them: a name
// an earlier unit moves to is taken, one it leaves is free, and a file an earlier unit moved (away
// or in) is no member of a later unit. The batch and every preview of it plan through one of
// these, so a preview shows the names the batch gives.
class BatchUnitPlanner {
public:
    explicit BatchUnitPlanner(RawHandling handling);

    // The photos of the batch: one per unit, in order (a RAW's twin selected with it goes with it).
    template <typename Photo>
    QList<Photo> onePerUnit(QList<Photo> photos)
    {
        return oneQueuedPerUnit(std::move(photos), finder_);
    }

    // Plans the photo's unit under `newName` (empty: no rename) and takes its new names.
    // `canWrite`: whether the batch writes metadata (then a RAW's missing sidecar is planned too).
    RenameUnitPlan plan(const QString& photoPath, const QString& newName, const TextMap& metadata, bool canWrite);

    const RawHandling& handling() const { return handling_; }

private:
    RawHandling handling_;
    RenameUnitFinder finder_;
    PlannedFolderView folders_;
};

// The field key the original file name is written under.
QString preservedFileNameField();
