#include "features/workspace/application/workspace_units.h"

#include "services/rename_unit.h"
#include "utils/photo_file_types.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// "JPEG", "HEIC", "PNG", ...: how a picture's kind reads on the tile.
QString pictureKind(const QString& path)
{
    const QString extension = photoExtensionOf(path);
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return QStringLiteral("JPEG");
    if (extension == QLatin1String("heic") || extension == QLatin1String("heif"))
        return QStringLiteral("HEIC");
    return extension.toUpper();
}

// "XMP-dc:Title" read from `fileName` as "XMP-dc (IMG_1.JPG):Title"; a key that names its file
// already (a sidecar's value) stays as it is.
QString labelledWithFile(const QString& key, const QString& fileName)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0 || key.left(colon).endsWith(QLatin1Char(')')))
        return key;
    return key.left(colon) + QStringLiteral(" (") + fileName + QLatin1Char(')') + key.mid(colon);
}

} // namespace

TextMap unitPanelTags(const PhotoItem& tile, const QList<PhotoItem>& twins)
{
    TextMap tags;
    const TextMap& own = tile.fullMetadata.map();
    for (const auto& [key, value] : own)
        tags[labelledWithFile(key, tile.fileName)] = value;
    for (const PhotoItem& twin : twins) {
        for (const auto& [key, value] : twin.fullMetadata.map()) {
            // The same value in the picture is said once, under the picture's name.
            if (const auto same = own.find(key); same != own.end() && same->second == value)
                continue;
            tags[labelledWithFile(key, twin.fileName)] = value;
        }
    }
    return tags;
}

WorkspaceUnits workspaceUnits(const QList<PhotoItem>& photos)
{
    // Every shot of several files has a RAW: a workspace without one (most shoots) has none.
    if (std::none_of(photos.cbegin(), photos.cend(), [](const PhotoItem& photo) { return isRawFileName(photo.path); }))
        return {};
    // The photos of each shot, in workspace order.
    QHash<QString, QList<qsizetype>> shots;
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const QString& path = photos.at(i).path;
        if (!hasSupportedPhotoExtension(path))
            continue;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        shots[path.left(slash + 1) + unitBaseName(path.mid(slash + 1))] << i;
    }
    WorkspaceUnits units;
    for (const QList<qsizetype>& shot : std::as_const(shots)) {
        if (shot.size() < 2)
            continue;
        qsizetype lead = -1;
        bool hasRaw = false;
        QString pictures;
        for (const qsizetype i : shot) {
            const QString& path = photos.at(i).path;
            if (isRawFileName(path)) {
                hasRaw = true;
                continue;
            }
            if (lead < 0)
                lead = i;
            pictures += QLatin1Char('+') + pictureKind(path);
        }
        // Pictures of one name without a RAW are photos of their own ("a.jpg", "a.png").
        if (!hasRaw)
            continue;
        if (lead < 0)
            lead = shot.first();
        const QString& leadPath = photos.at(lead).path;
        QStringList twins;
        for (const qsizetype i : shot) {
            if (i == lead)
                continue;
            twins << photos.at(i).path;
            units.leadOf.insert(photos.at(i).path, leadPath);
        }
        units.twinsOf.insert(leadPath, twins);
        units.kindLabels.insert(leadPath, QStringLiteral("RAW") + pictures);
    }
    return units;
}

bool samePhotoPaths(const QList<PhotoItem>& a, const QList<PhotoItem>& b)
{
    if (a.size() != b.size())
        return false;
    if (a.isSharedWith(b))
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).path != b.at(i).path)
            return false;
    }
    return true;
}
