#include "services/descriptive_metadata_clearing.h"

#include "services/exiftool_file_argument.h"

#include <QSet>

namespace {

// EXIF tags that a person fills in to describe or credit a photo. Cameras may fill some of them
// from their settings (artist, copyright), but none says how the photo was taken.
const QStringList& descriptiveExifTags()
{
    static const QStringList tags{
        QStringLiteral("ImageDescription"), QStringLiteral("Artist"),       QStringLiteral("Copyright"),
        QStringLiteral("UserComment"),      QStringLiteral("XPTitle"),      QStringLiteral("XPComment"),
        QStringLiteral("XPAuthor"),         QStringLiteral("XPKeywords"),   QStringLiteral("XPSubject"),
        QStringLiteral("Rating"),           QStringLiteral("RatingPercent"), QStringLiteral("DocumentName"),
        QStringLiteral("PageName"),         QStringLiteral("OwnerName"),
    };
    return tags;
}

// The EXIF directories a descriptive tag can sit in. A deletion through the "EXIF" group reaches
// only the tag's usual directory, so each is named.
const QStringList& exifDirectories()
{
    static const QStringList directories{QStringLiteral("IFD0"), QStringLiteral("IFD1"), QStringLiteral("ExifIFD"),
                                         QStringLiteral("SubIFD")};
    return directories;
}

// PNG's standard text keywords that describe the picture.
const QStringList& descriptivePngTexts()
{
    static const QStringList texts{QStringLiteral("Title"),     QStringLiteral("Author"),
                                   QStringLiteral("Description"), QStringLiteral("Copyright"),
                                   QStringLiteral("Disclaimer"), QStringLiteral("Source")};
    return texts;
}

// XMP namespaces that hold the camera's data (a RAW's sidecar keeps it there), and the
// descriptive tags among them.
const QStringList& cameraXmpNamespaces()
{
    static const QStringList namespaces{QStringLiteral("XMP-exif"), QStringLiteral("XMP-tiff"),
                                        QStringLiteral("XMP-exifEX"), QStringLiteral("XMP-aux")};
    return namespaces;
}

const QStringList& descriptiveCameraXmpTags()
{
    static const QStringList tags{QStringLiteral("XMP-tiff:Artist"), QStringLiteral("XMP-tiff:ImageDescription"),
                                  QStringLiteral("XMP-tiff:Copyright"), QStringLiteral("XMP-exif:UserComment")};
    return tags;
}

// EXIF's digitised date lives in the general XMP namespace.
const QString xmpCreateDate = QStringLiteral("XMP-xmp:CreateDate");

QSet<QString> lowered(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(name.toLower());
    return set;
}

struct SplitKey {
    QString group; // lower case; empty when the key has none
    QString name;  // lower case
};

SplitKey split(const QString& key)
{
    const QString trimmed = key.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    qsizetype separator = -1;
    if (colon >= 1 && (space < 0 || colon < space))
        separator = colon;
    else if (space >= 1)
        separator = space;
    if (separator < 0)
        return {.group = {}, .name = trimmed.toLower()};
    return {.group = trimmed.left(separator).toLower(), .name = trimmed.mid(separator + 1).trimmed().toLower()};
}

bool isExifDirectory(const QString& group)
{
    return group == QLatin1String("exif") || group == QLatin1String("ifd0") || group == QLatin1String("ifd1") ||
           group == QLatin1String("exififd") || group.startsWith(QLatin1String("subifd"));
}

bool isKeptXmp(const SplitKey& key)
{
    static const QSet<QString> namespaces = lowered(cameraXmpNamespaces());
    static const QSet<QString> descriptive = lowered(descriptiveCameraXmpTags());
    // ExifTool names itself as the writer of every XMP packet it writes.
    if (key.group == QLatin1String("xmp-x"))
        return true;
    if (key.group + QLatin1Char(':') + key.name == xmpCreateDate.toLower())
        return true;
    return namespaces.contains(key.group) && !descriptive.contains(key.group + QLatin1Char(':') + key.name);
}

} // namespace

namespace descriptive_metadata {

QStringList clearingArguments(const QString& path)
{
    QStringList arguments{QStringLiteral("-overwrite_original_in_place"), QStringLiteral("-xmp:all="),
                          QStringLiteral("-iptc:all="), QStringLiteral("-photoshop:all="),
                          QStringLiteral("-comment=")};
    for (const QString& tag : descriptiveExifTags()) {
        for (const QString& directory : exifDirectories())
            arguments << QLatin1Char('-') + directory + QLatin1Char(':') + tag + QLatin1Char('=');
    }
    for (const QString& text : descriptivePngTexts())
        arguments << QStringLiteral("-PNG:") + text + QLatin1Char('=');
    if (isSidecar(path)) {
        // A sidecar holds the camera's data only in XMP: it comes back from the file as it was
        // before this command. (A photo keeps it in EXIF; in a photo's own XMP, ExifTool's group
        // deletion wins over the copy.) Copied as stored values (-n): a copy of the displayed
        // values would round an aperture of 2.798 to 2.8.
        arguments << QStringLiteral("-n") << QStringLiteral("-tagsFromFile") << QStringLiteral("@");
        for (const QString& xmpNamespace : cameraXmpNamespaces())
            arguments << QLatin1Char('-') + xmpNamespace + QStringLiteral(":all");
        arguments << QLatin1Char('-') + xmpCreateDate;
        for (const QString& tag : descriptiveCameraXmpTags())
            arguments << QStringLiteral("--") + tag;
    }
    return arguments << exifToolFileArgument(path);
}

bool isSidecar(const QString& path)
{
    return path.endsWith(QStringLiteral(".xmp"), Qt::CaseInsensitive);
}

bool isRemovedByClearing(const QString& key)
{
    static const QSet<QString> exifNames = lowered(descriptiveExifTags());
    static const QSet<QString> pngNames = [] {
        QSet<QString> names = lowered(descriptivePngTexts());
        names.insert(QStringLiteral("comment"));
        return names;
    }();
    const SplitKey parts = split(key);
    if (parts.group == QLatin1String("iptc") || parts.group == QLatin1String("photoshop"))
        return true;
    if (parts.group == QLatin1String("xmp") || parts.group.startsWith(QLatin1String("xmp-")))
        return !isKeptXmp(parts);
    if (isExifDirectory(parts.group))
        return exifNames.contains(parts.name);
    if (parts.group == QLatin1String("png"))
        return pngNames.contains(parts.name);
    // A JPEG's or GIF's comment.
    return parts.group == QLatin1String("file") && parts.name == QLatin1String("comment");
}

QStringList keysLeftAfterClearing(const QString& path, const TextMap& embedded)
{
    const bool sidecar = isSidecar(path);
    QStringList left;
    for (const auto& [key, value] : embedded) {
        const SplitKey parts = split(key);
        const bool xmpOfAPhoto = !sidecar && parts.group.startsWith(QLatin1String("xmp-")) &&
                                 parts.group != QLatin1String("xmp-x");
        if (isRemovedByClearing(key) || xmpOfAPhoto)
            left << key;
    }
    return left;
}

} // namespace descriptive_metadata
