/*
 * Decides by file name which files belong to one shot, and where a RAW's metadata goes. A name is
 * split into a base name and the suffix after it, and the suffix alone gives the file's role.
 * Units of files on disk are gathered from a folder listing, while the photo count applies the
 * same grouping to a plain list of paths and never looks at the disk. The split and the roles are
 * shared by both, so a change to either shifts renaming and counting together.
 */
#include "services/rename_unit.h"

#include "utils/photo_file_types.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QLatin1String xmpSuffix(".xmp");

bool endsWithXmp(const QString& name)
{
    return name.endsWith(xmpSuffix, Qt::CaseInsensitive);
}

// A name filter that matches `text` literally: the wildcard characters are put in brackets.
QString literalWildcard(const QString& text)
{
    // "IMG[1]." becomes "IMG[[]1].". Left as it is, "[1]" would be read as a set of characters and
    // the filter would miss the file itself.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}

std::optional<UnitMemberRole> roleOfSuffix(const QString& givenSuffix)
{
    // A name of its own, so that the extension helpers see an extension after a base name.
    const QString suffix = QStringLiteral("x") + givenSuffix;
    if (givenSuffix.compare(xmpSuffix, Qt::CaseInsensitive) == 0)
        return UnitMemberRole::sidecar;
    if (endsWithXmp(suffix)) {
        const QString inner = suffix.left(suffix.size() - xmpSuffix.size());
        // ".CR3.xmp" leaves "x.CR3" here and passes. ".edit.CR3.xmp" leaves two dots and is
        // refused: it belongs to the base name "IMG_1.edit", not to "IMG_1".
        if (inner.count(QLatin1Char('.')) == 1 && hasSupportedPhotoExtension(inner))
            return UnitMemberRole::sidecar;
        return std::nullopt;
    }
    // The same rule for photos: beside "IMG_1.CR3", the file "IMG_1.edit.jpg" has the suffix
    // ".edit.jpg" and is no member. An empty suffix has no role either.
    if (givenSuffix.count(QLatin1Char('.')) != 1)
        return std::nullopt;
    // Asked before the general test, which accepts RAW extensions too and would make the file a
    // picture.
    if (isRawFileName(suffix))
        return UnitMemberRole::raw;
    if (hasSupportedPhotoExtension(suffix))
        return UnitMemberRole::picture;
    return std::nullopt;
}

} // namespace

bool RenameUnit::hasRaw() const
{
    return std::any_of(members.cbegin(), members.cend(),
                       [](const RenameUnitMember& m) { return m.role == UnitMemberRole::raw; });
}

bool RenameUnit::hasPicture() const
{
    return std::any_of(members.cbegin(), members.cend(),
                       [](const RenameUnitMember& m) { return m.role == UnitMemberRole::picture; });
}

QString RenameUnit::kindLabel() const
{
    if (!hasRaw())
        return {};
    for (const RenameUnitMember& member : members) {
        if (member.role == UnitMemberRole::picture) {
            const QString extension = photoExtensionOf(member.path);
            return QStringLiteral("RAW+") + (extension == QLatin1String("heic") ? QStringLiteral("HEIC")
                                                                                 : QStringLiteral("JPEG"));
        }
    }
    return QStringLiteral("RAW");
}

QString unitBaseName(const QString& fileName)
{
    QString name = QFileInfo(fileName).fileName();
    // The sidecar ending goes first, then one photo extension: "IMG_1.CR3.xmp" becomes
    // "IMG_1.CR3", then "IMG_1". A file named just ".xmp" keeps its name, so the base is not
    // empty.
    if (endsWithXmp(name) && name.size() > xmpSuffix.size())
        name.chop(xmpSuffix.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // An unknown ending stays part of the base name, as in "notes.v2", and so does a name that is
    // only an extension, such as ".jpg".
    if (dot > 0 && hasSupportedPhotoExtension(name))
        name.truncate(dot);
    return name;
}

namespace {

// The unit of the photo among `names`: the file names of its folder that start with its base name
// and a dot, in code-unit order.
RenameUnit unitAmong(const QFileInfo& photo, const QStringList& names)
{
    RenameUnit unit{.folder = photo.absolutePath(), .baseName = unitBaseName(photo.fileName()), .members = {}};
    const QString ownSuffix = photo.fileName().mid(unit.baseName.size());
    const UnitMemberRole ownRole = roleOfSuffix(ownSuffix).value_or(UnitMemberRole::picture);
    unit.members << RenameUnitMember{.path = photo.filePath(), .suffix = ownSuffix, .role = ownRole};
    // A sidecar given as the photo stays a unit of one: it does not pull in the photo it
    // describes.
    if (unit.baseName.isEmpty() || ownRole == UnitMemberRole::sidecar)
        return unit;

    const QDir folder(unit.folder);
    // Gathered in full before any is accepted: a picture may be listed ahead of the RAW that makes
    // it a twin, and a sidecar's claim depends on how many photos share the name.
    QList<RenameUnitMember> others;
    for (const QString& name : names) {
        if (name == photo.fileName())
            continue;
        const QString suffix = name.mid(unit.baseName.size());
        if (const auto role = roleOfSuffix(suffix))
            others << RenameUnitMember{.path = folder.filePath(name), .suffix = suffix, .role = *role};
    }
    const bool hasRaw = ownRole == UnitMemberRole::raw ||
                        std::any_of(others.cbegin(), others.cend(),
                                    [](const RenameUnitMember& m) { return m.role == UnitMemberRole::raw; });
    const qsizetype photosOfBase = 1 + std::count_if(others.cbegin(), others.cend(), [](const RenameUnitMember& m) {
                                           return m.role != UnitMemberRole::sidecar;
                                       });
    for (const RenameUnitMember& member : others) {
        if (member.role == UnitMemberRole::sidecar) {
            // "IMG_1.xmp" belongs to the unit when nothing else of that name could claim it;
            // "IMG_1.JPG.xmp" when its photo is in the unit.
            const QString photoSuffix = member.suffix.left(member.suffix.size() - xmpSuffix.size());
            // With "a.jpg" and "a.png" and no RAW, "a.xmp" joins neither unit, as both could claim
            // it, and "a.png.xmp" joins that of "a.png" alone. With a RAW present, every sidecar
            // of the name joins.
            const bool ownsNamed = photoSuffix.isEmpty() ? (hasRaw || photosOfBase == 1)
                                                        : (hasRaw || photoSuffix == ownSuffix);
            if (ownsNamed)
                unit.members << member;
        } else if (hasRaw) {
            // Pictures of one name are twins only beside a RAW: "a.jpg" and "a.png" stay apart.
            unit.members << member;
        }
    }
    return unit;
}

QStringList namesStartingWith(const QStringList& sortedNames, const QString& prefix)
{
    QStringList names;
    // Needs the list sorted by QString's own order: names with the prefix then stand in one run,
    // which starts at the lower bound and ends at the first name without it.
    for (auto it = std::lower_bound(sortedNames.cbegin(), sortedNames.cend(), prefix);
         it != sortedNames.cend() && it->startsWith(prefix); ++it)
        names << *it;
    return names;
}

} // namespace

RenameUnit renameUnitOf(const QString& photoPath)
{
    const QFileInfo photo(photoPath);
    // The dot belongs to the prefix, so that "IMG_10.CR3" is not taken for a file of "IMG_1".
    const QString prefix = unitBaseName(photo.fileName()) + QLatin1Char('.');
    QDir folder(photo.absolutePath());
    folder.setNameFilters({literalWildcard(prefix) + QLatin1Char('*')});
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    // The filter ignores letter case; the base name must match as written.
    names.removeIf([&prefix](const QString& name) { return !name.startsWith(prefix); });
    std::sort(names.begin(), names.end());
    return unitAmong(photo, names);
}

RenameUnit RenameUnitFinder::unitOf(const QString& photoPath)
{
    const QFileInfo photo(photoPath);
    const QString folder = photo.absolutePath();
    auto listed = sortedNames_.find(folder);
    if (listed == sortedNames_.end()) {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        // The binary search in namesStartingWith relies on this order. The list is then kept as
        // long as the finder, and later changes in the folder do not reach it.
        std::sort(names.begin(), names.end());
        listed = sortedNames_.insert(folder, names);
    }
    return unitAmong(photo, namesStartingWith(*listed, unitBaseName(photo.fileName()) + QLatin1Char('.')));
}

QString collisionFreeUnitBase(const RenameUnit& unit, const QString& newBaseName,
                              const std::function<bool(const QString&)>& isTaken)
{
    QString base = newBaseName;
    int counter = 1;
    while (true) {
        bool free = true;
        // One taken name rejects the base for the whole unit, so that its files still share a base
        // name after the rename.
        for (const RenameUnitMember& member : unit.members) {
            const QString target = unit.folder + QLatin1Char('/') + base + member.suffix;
            // A member's own path is not put to isTaken, so a unit renamed to the name it already
            // has keeps it without a counter.
            if (target != member.path && isTaken(target)) {
                free = false;
                break;
            }
        }
        if (free)
            return base;
        // Added to the base just tried, not to the first one: "a", "a_1", "a_1_2", "a_1_2_3".
        // Nothing but a free base ends the loop, so isTaken must accept one at some point.
        base += QLatin1Char('_') + QString::number(counter);
        ++counter;
    }
}

QList<int> photoOfEachFile(const QStringList& paths)
{
    struct File {
        QString shot; // folder and base name
        QString suffix;
        UnitMemberRole role;
    };
    QList<File> files;
    // Filled for the whole list before any photo is numbered, since a sidecar may come before its
    // RAW or picture.
    QHash<QString, bool> shotHasRaw;
    QHash<QString, QStringList> picturesOfShot; // their suffixes, lower-cased
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString base = unitBaseName(info.fileName());
        // The suffix is lower-cased so that "a.JPG" and "a.jpg.xmp" meet; folder and base name are
        // compared as written.
        File file{.shot = info.absolutePath() + QLatin1Char('/') + base,
                  .suffix = info.fileName().mid(base.size()).toLower(),
                  .role = UnitMemberRole::picture};
        // A file of no kind the program knows is a photo of its own, as on the workspace.
        const auto role = roleOfSuffix(file.suffix);
        if (role)
            file.role = *role;
        else
            file.shot = info.absoluteFilePath();
        if (file.role == UnitMemberRole::raw)
            shotHasRaw[file.shot] = true;
        if (file.role == UnitMemberRole::picture)
            picturesOfShot[file.shot] << file.suffix;
        files << file;
    }

    QHash<QString, int> photoOfOwner;
    QList<int> photos;
    for (const File& file : files) {
        // Beside a RAW every file of the shot is one photo; without one, each picture is a photo
        // of its own ("a.jpg" and "a.png" stay apart) and a sidecar goes with the picture it names,
        // or, for "a.xmp", with the only picture of its name.
        QString owner = file.shot;
        if (!shotHasRaw.value(file.shot)) {
            QString ownerSuffix = file.suffix;
            if (file.role == UnitMemberRole::sidecar) {
                ownerSuffix.chop(xmpSuffix.size());
                const QStringList pictures = picturesOfShot.value(file.shot);
                if (ownerSuffix.isEmpty() && pictures.size() == 1)
                    ownerSuffix = pictures.constFirst();
            }
            // The line feed keeps shot and suffix apart in the key. Without a RAW, "a.jpg",
            // "a.png" and "a.xmp" get three keys and count as 0, 1 and 2; without "a.png", the
            // sidecar takes the suffix ".jpg" and shares photo 0.
            owner += QLatin1Char('\n') + ownerSuffix;
        }
        const auto found = photoOfOwner.constFind(owner);
        if (found != photoOfOwner.cend()) {
            photos << *found;
        } else {
            // The number of owners so far is the next free number, so the numbers have no gaps.
            const int photo = int(photoOfOwner.size());
            photoOfOwner.insert(owner, photo);
            photos << photo;
        }
    }
    return photos;
}

int photoCountOf(const QStringList& paths)
{
    const QList<int> photos = photoOfEachFile(paths);
    // Works because the numbering has no gaps: 0, 0, 1 gives 2 photos. An empty list has no
    // largest element to read.
    return photos.isEmpty() ? 0 : *std::max_element(photos.cbegin(), photos.cend()) + 1;
}

QString sidecarPathFor(const QString& rawPath, SidecarNaming naming)
{
    const QFileInfo raw(rawPath);
    // For "IMG_1.CR3" this gives "IMG_1.CR3.xmp", and the line below "IMG_1.xmp".
    if (naming == SidecarNaming::withExtension)
        return raw.filePath() + xmpSuffix;
    return raw.absolutePath() + QLatin1Char('/') + unitBaseName(raw.fileName()) + xmpSuffix;
}

std::optional<QString> existingSidecarOf(const QString& rawPath, SidecarNaming naming)
{
    const QFileInfo raw(rawPath);
    QStringList candidates{sidecarPathFor(rawPath, naming),
                           sidecarPathFor(rawPath, naming == SidecarNaming::baseName ? SidecarNaming::withExtension
                                                                                      : SidecarNaming::baseName)};
    for (const QString& candidate : candidates) {
        // Cuts the four characters of ".xmp" to try the upper-case ending too, which is another
        // file where the file system tells case apart. Mixed spellings such as ".Xmp" are not
        // tried.
        for (const QString& path : {candidate, candidate.left(candidate.size() - 4) + QStringLiteral(".XMP")}) {
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return std::nullopt;
}

bool writesToSidecar(const QString& rawPath, const RawHandling& handling)
{
    if (!isRawFileName(rawPath) || handling.target == RawMetadataTarget::rawFile)
        return false;
    // With sidecars as the target and dngInFile set, "a.dng" gives false and "a.CR3" true.
    return !(handling.dngInFile && photoExtensionOf(rawPath) == QLatin1String("dng"));
}
