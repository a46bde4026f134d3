#pragma once

#include "services/raw_handling.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The files a camera writes for one shot travel together: in one folder, a RAW, its JPEG or HEIC
// twin and their XMP sidecars ("IMG_1.CR3", "IMG_1.JPG", "IMG_1.xmp", "IMG_1.CR3.xmp") share a
// base name and are renamed as one unit.

enum class UnitMemberRole { picture, raw, sidecar };

struct RenameUnitMember {
    QString path;
    // What follows the base name, kept as written: ".CR3", ".JPG", ".xmp", ".CR3.xmp".
    QString suffix;
    UnitMemberRole role = UnitMemberRole::picture;

    bool operator==(const RenameUnitMember&) const = default;
};

struct RenameUnit {
    QString folder;
    QString baseName;
    QList<RenameUnitMember> members; // the photo first, then the others by name

    bool hasRaw() const;
    bool hasPicture() const;
    // "RAW+JPEG", "RAW+HEIC", "RAW", ... for the workspace's mark; empty for a lone picture.
    QString kindLabel() const;
};

// The base name of a photo or sidecar file: "IMG_1" for "IMG_1.CR3", "IMG_1.xmp" and "IMG_1.CR3.xmp".
QString unitBaseName(const QString& fileName);

// The photo's unit, found in its folder now. A picture with no RAW and no sidecar of its name is
// a unit of one; so is a file of no supported kind.
RenameUnit renameUnitOf(const QString& photoPath);

// The new base name for the unit (the rule's name without its extension) with "_1", "_1_2", ...
// added until every member's new name is free: a member's own path counts as free.
QString collisionFreeUnitBase(const RenameUnit& unit, const QString& newBaseName,
                              const std::function<bool(const QString&)>& isTaken);

// Finds units as renameUnitOf does, listing each folder once, when first asked: for planning
// many photos (one listing per photo would read a folder of thousands thousands of times). The
// folders are seen as they were then; a batch tells its own moves apart itself.
class RenameUnitFinder {
public:
    RenameUnit unitOf(const QString& photoPath);

private:
    QHash<QString, QStringList> sortedNames_; // folder -> its file names, in code-unit order
};

// The photos without those whose unit an earlier photo of the list already holds (a RAW's twin
// selected with it), in order.
template <typename Photo>
QList<Photo> oneQueuedPerUnit(QList<Photo> photos, RenameUnitFinder& units)
{
    QSet<QString> queued;
    QList<Photo> kept;
    for (Photo& photo : photos) {
        if (queued.contains(photo.path))
            continue;
        for (const RenameUnitMember& member : units.unitOf(photo.path).members)
            queued.insert(member.path);
        queued.insert(photo.path);
        kept << std::move(photo);
    }
    return kept;
}

// The files grouped as a person counts photos: the files of one shot (one folder, one base name:
// a RAW, its twin, their sidecars) are one photo, as the workspace shows them. Judged from the
// names alone, so that files gone or renamed since are counted as they were. Gives each file's
// photo, numbered from 0 in the order of first appearance.
QList<int> photoOfEachFile(const QStringList& paths);
int photoCountOf(const QStringList& paths);

// Where a RAW's sidecar is written under the naming setting.
QString sidecarPathFor(const QString& rawPath, SidecarNaming naming);
// The sidecar of the RAW on disk, either convention, any letter case of ".xmp"; the one the
// setting names first. None when there is none.
std::optional<QString> existingSidecarOf(const QString& rawPath, SidecarNaming naming);

// Whether the RAW's metadata goes to its sidecar (not into the file itself) under the setting.
bool writesToSidecar(const QString& rawPath, const RawHandling& handling);
