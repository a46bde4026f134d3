#include "services/metadata_tag_mapper.h"

#include <QHash>

namespace {

const QHash<QString, QStringList>& fieldTable()
{
    static const QHash<QString, QStringList> table{
        {"xmp.copyright", {"XMP-dc:Rights", "IPTC:CopyrightNotice"}},
        {"xmp.creator", {"XMP-dc:Creator", "EXIF:Artist", "IPTC:By-line"}},
        {"xmp.author", {"XMP-dc:Creator", "EXIF:Artist", "IPTC:By-line"}},
        {"xmp.keywords", {"XMP-dc:Subject", "IPTC:Keywords"}},
        {"xmp.description", {"XMP-dc:Description", "EXIF:ImageDescription", "IPTC:Caption-Abstract"}},
        {"xmp.title", {"XMP-dc:Title", "IPTC:ObjectName"}},
        {"xmp.headline", {"XMP-photoshop:Headline", "IPTC:Headline"}},
        {"xmp.creatorcontactinfo", {"XMP-iptcCore:CreatorWorkEmail"}},
        {"exif.datetimeoriginal", {"EXIF:DateTimeOriginal"}},
        {"exif.iso", {"EXIF:ISO"}},
        {"exif.fnumber", {"EXIF:FNumber"}},
        {"exif.focallength", {"EXIF:FocalLength"}},
        {"exif.make", {"EXIF:Make"}},
        {"exif.model", {"EXIF:Model"}},
        {"exif.lensmodel", {"EXIF:LensModel"}},
        {"exif.exposuretime", {"EXIF:ExposureTime"}},
        {"exif.flash", {"EXIF:Flash"}},
        {"exif.whitebalance", {"EXIF:WhiteBalance"}},
        {"iptc.keywords", {"IPTC:Keywords", "XMP-dc:Subject"}},
        {"iptc.caption", {"IPTC:Caption-Abstract", "XMP-dc:Description"}},
        {"iptc.copyrightnotice", {"IPTC:CopyrightNotice", "XMP-dc:Rights"}},
        {"iptc.creator", {"IPTC:By-line", "XMP-dc:Creator", "EXIF:Artist"}},
        {"iptc.creatorjobtitle", {"IPTC:By-lineTitle", "XMP-photoshop:AuthorsPosition"}},
        {"iptc.headline", {"IPTC:Headline", "XMP-photoshop:Headline"}},
    };
    return table;
}

} // namespace

QString MetadataTagMapper::normalize(const QString& fieldKey)
{
    QString key = fieldKey;
    key.remove(QLatin1Char(' '));
    return key.toLower();
}

QStringList MetadataTagMapper::tagsForField(const QString& fieldKey) const
{
    const auto row = fieldTable().constFind(normalize(fieldKey));
    if (row != fieldTable().constEnd())
        return *row;
    QString tag = fieldKey;
    const auto dot = tag.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        tag[dot] = QLatin1Char(':');
    tag.remove(QLatin1Char(' '));
    return {tag};
}

QStringList MetadataTagMapper::vocabularyTags()
{
    QStringList tags;
    for (const QStringList& row : fieldTable())
        tags << row;
    tags.removeDuplicates();
    return tags;
}
