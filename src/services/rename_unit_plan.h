#pragma once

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
    QString rawPath;
};

// Plans the unit of `photoPath`: `newName` is the name the rule gives the photo (empty: no
// rename), `metadata` the photo's metadata as read (to see whether a first rename already
// preserved the original name). Every member's new name is free under `isTaken`. With
// `canWrite` false no member is written.
RenameUnitPlan planRenameUnit(const QString& photoPath, const QString& newName, const TextMap& metadata,
                              const RawHandling& handling, bool canWrite,
                              const std::function<bool(const QString&)>& isTaken);

// The field key the original file name is written under.
QString preservedFileNameField();
