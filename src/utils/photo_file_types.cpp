/*
 * Sorts paths into kinds by their extension alone, without touching the disk. The two lists are
 * the source: the combined list and the lookup sets are built from them, and each set is built
 * once, on first use. The tests reduce the path with photoExtensionOf first, so letter case is
 * settled there and the lists must stay in lower case.
 */
#include "utils/photo_file_types.h"

#include <QSet>

const QStringList& pictureExtensions()
{
    static const QStringList list{QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                  QStringLiteral("heic"), QStringLiteral("tif"),  QStringLiteral("tiff"),
                                  QStringLiteral("webp")};
    return list;
}

const QStringList& rawExtensions()
{
    static const QStringList list{
        QStringLiteral("cr2"), QStringLiteral("cr3"), QStringLiteral("crw"), QStringLiteral("nef"),
        QStringLiteral("nrw"), QStringLiteral("arw"), QStringLiteral("sr2"), QStringLiteral("dng"),
        QStringLiteral("raf"), QStringLiteral("orf"), QStringLiteral("rw2"), QStringLiteral("pef"),
        QStringLiteral("srw"), QStringLiteral("3fr"), QStringLiteral("iiq"), QStringLiteral("x3f"),
        QStringLiteral("erf"), QStringLiteral("mrw")};
    return list;
}

QStringList supportedPhotoExtensions()
{
    return pictureExtensions() + rawExtensions();
}

QString photoExtensionOf(const QString& path)
{
    // Either kind of slash may end the folder part. With neither, both searches give -1 and the
    // whole path is the name. Cutting the folder off first keeps its dots from counting:
    // "a.b/photo" has no extension.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return name.mid(dot + 1).toLower();
}

bool hasSupportedPhotoExtension(const QString& path)
{
    const QString extension = photoExtensionOf(path);
    static const QStringList all = supportedPhotoExtensions();
    static const QSet<QString> supported(all.cbegin(), all.cend());
    return supported.contains(extension);
}

bool isRawFileName(const QString& path)
{
    static const QSet<QString> raws(rawExtensions().cbegin(), rawExtensions().cend());
    return raws.contains(photoExtensionOf(path));
}

bool isRawTwinPictureName(const QString& path)
{
    const QString extension = photoExtensionOf(path);
    return extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") ||
           extension == QLatin1String("heic");
}

bool isXmpSidecarName(const QString& path)
{
    return photoExtensionOf(path) == QLatin1String("xmp");
}
