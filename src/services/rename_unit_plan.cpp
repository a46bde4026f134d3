#include "services/rename_unit_plan.h"

#include "services/batch_rename_target.h"
#include "utils/photo_file_types.h"

#include <QFileInfo>

namespace {

bool hasPreservedFileName(const TextMap& metadata)
{
    for (const auto& [key, value] : metadata) {
        if (key.endsWith(QLatin1String("PreservedFileName"), Qt::CaseInsensitive) && !value.trimmed().isEmpty())
            return true;
    }
    return false;
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The RAW's sidecar among the unit's files, as existingSidecarOf finds it on disk: a file the
// batch moves there for another unit is not it.
std::optional<QString> sidecarAmong(const RenameUnit& unit, const QString& rawPath, SidecarNaming naming)
{
    const SidecarNaming other =
        naming == SidecarNaming::baseName ? SidecarNaming::withExtension : SidecarNaming::baseName;
    for (const QString& candidate : {sidecarPathFor(rawPath, naming), sidecarPathFor(rawPath, other)}) {
        const QString upper = candidate.left(candidate.size() - 4) + QStringLiteral(".XMP");
        for (const RenameUnitMember& member : unit.members) {
            if (member.role == UnitMemberRole::sidecar && (member.path == candidate || member.path == upper))
                return member.path;
        }
    }
    return std::nullopt;
}

} // namespace

QString preservedFileNameField()
{
    return QStringLiteral("XMP-xmpMM.PreservedFileName");
}

RenameUnitPlan planRenameUnit(const QString& photoPath, const QString& newName, const TextMap& metadata,
                              const RawHandling& handling, bool canWrite,
                              const std::function<bool(const QString&)>& isTaken)
{
    return planRenameUnit(renameUnitOf(photoPath), newName, metadata, handling, canWrite, isTaken);
}

RenameUnitPlan planRenameUnit(RenameUnit unit, const QString& newName, const TextMap& metadata,
                              const RawHandling& handling, bool canWrite,
                              const std::function<bool(const QString&)>& isTaken)
{
    RenameUnitPlan plan;
    for (const RenameUnitMember& member : unit.members) {
        if (member.role == UnitMemberRole::raw) {
            plan.rawPath = member.path;
            break;
        }
    }

    // The file the RAW's metadata goes to: its sidecar (made when missing) or the RAW itself.
    QString rawMetadataFile;
    if (!plan.rawPath.isEmpty()) {
        if (writesToSidecar(plan.rawPath, handling)) {
            if (const auto sidecar = sidecarAmong(unit, plan.rawPath, handling.sidecarNaming)) {
                rawMetadataFile = *sidecar;
            } else {
                rawMetadataFile = sidecarPathFor(plan.rawPath, handling.sidecarNaming);
                if (canWrite && isTaken(rawMetadataFile)) {
                    // Another file of the batch moves to that name: made there, it would be
                    // overwritten or stand in that file's way. The RAW's metadata waits.
                    plan.sidecarBlocked = rawMetadataFile;
                    rawMetadataFile.clear();
                } else if (canWrite) {
                    plan.sidecarToCreate = rawMetadataFile;
                    const QString name = fileNameOf(rawMetadataFile);
                    unit.members << RenameUnitMember{.path = rawMetadataFile,
                                                     .suffix = name.mid(unit.baseName.size()),
                                                     .role = UnitMemberRole::sidecar};
                }
            }
        } else {
            rawMetadataFile = plan.rawPath;
        }
    }

    QString newBase;
    if (!newName.isEmpty()) {
        // The rule's name ends with the photo's own extension; an empty base stays empty (".jpg").
        const QString ownSuffix = unit.members.first().suffix;
        const QString base = !ownSuffix.isEmpty() && newName.endsWith(ownSuffix)
                                 ? newName.left(newName.size() - ownSuffix.size())
                                 : withoutExtension(newName);
        newBase = collisionFreeUnitBase(unit, base, isTaken);
    }
    // Units of a camera RAW only: a lone picture is written exactly as its template says.
    const bool firstRename = handling.preserveOriginalName && !plan.rawPath.isEmpty() && !newName.isEmpty() &&
                             !hasPreservedFileName(metadata);

    for (qsizetype i = 0; i < unit.members.size(); ++i) {
        const RenameUnitMember& member = unit.members[i];
        UnitMemberPlan memberPlan;
        memberPlan.path = member.path;
        memberPlan.newPath = newName.isEmpty() ? member.path : unit.folder + QLatin1Char('/') + newBase + member.suffix;
        if (member.role == UnitMemberRole::picture)
            memberPlan.writeMetadata = canWrite;
        else
            memberPlan.writeMetadata = canWrite && member.path == rawMetadataFile;
        if (memberPlan.writeMetadata && firstRename) {
            // A sidecar speaks for its RAW: it keeps the RAW's name.
            const QString original = member.role == UnitMemberRole::sidecar ? fileNameOf(plan.rawPath)
                                                                            : fileNameOf(member.path);
            memberPlan.extraFields[preservedFileNameField()] = original;
        }
        if (i == 0)
            plan.lead = memberPlan;
        else
            plan.companions << memberPlan;
    }
    return plan;
}

BatchUnitPlanner::BatchUnitPlanner(RawHandling handling) : handling_(handling)
{
}

RenameUnitPlan BatchUnitPlanner::plan(const QString& photoPath, const QString& newName, const TextMap& metadata,
                                      bool canWrite)
{
    RenameUnit unit = finder_.unitOf(photoPath);
    // A file an earlier unit renamed, or moved in under this unit's name, is that unit's.
    unit.members.removeIf([this, &photoPath](const RenameUnitMember& member) {
        return member.path != photoPath && folders_.isPlanned(member.path);
    });
    const RenameUnitPlan planned = planRenameUnit(
        std::move(unit), newName, metadata, handling_, canWrite,
        [this](const QString& path) { return folders_.isTaken(path); });
    const auto take = [this](const UnitMemberPlan& member) {
        if (!isSamePath(member.newPath, member.path))
            folders_.move(member.path, member.newPath);
    };
    take(planned.lead);
    for (const UnitMemberPlan& member : planned.companions)
        take(member);
    return planned;
}
