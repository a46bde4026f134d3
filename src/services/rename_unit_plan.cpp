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

} // namespace

QString preservedFileNameField()
{
    return QStringLiteral("XMP-xmpMM.PreservedFileName");
}

RenameUnitPlan planRenameUnit(const QString& photoPath, const QString& newName, const TextMap& metadata,
                              const RawHandling& handling, bool canWrite,
                              const std::function<bool(const QString&)>& isTaken)
{
    RenameUnit unit = renameUnitOf(photoPath);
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
            if (const auto sidecar = existingSidecarOf(plan.rawPath, handling.sidecarNaming)) {
                rawMetadataFile = *sidecar;
            } else {
                rawMetadataFile = sidecarPathFor(plan.rawPath, handling.sidecarNaming);
                if (canWrite) {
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
