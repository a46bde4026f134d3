#include "features/templates/application/metadata_field_catalog.h"

const QList<MetadataFieldGroup>& metadataFieldCatalog()
{
    static const QList<MetadataFieldGroup> catalog{
        {QStringLiteral("Common"),
         {"XMP.Title", "XMP.Description", "XMP.Keywords", "XMP.Headline", "XMP.Creator", "XMP.Copyright"}},
        {QStringLiteral("IPTC"),
         {"IPTC.Headline", "IPTC.Keywords", "IPTC.Caption", "IPTC.CopyrightNotice", "IPTC.Creator",
          "IPTC.CreatorJobTitle"}},
        {QStringLiteral("EXIF"),
         {"EXIF.DateTimeOriginal", "EXIF.ISO", "EXIF.FNumber", "EXIF.FocalLength", "EXIF.Make", "EXIF.Model",
          "EXIF.LensModel", "EXIF.ExposureTime", "EXIF.Flash", "EXIF.WhiteBalance"}},
        {QStringLiteral("Advanced"), {"XMP.CreatorContactInfo", "XMP.Rights", "XMP.Subject", "XMP.Rating"}},
    };
    return catalog;
}

bool isCatalogField(const QString& key)
{
    for (const MetadataFieldGroup& group : metadataFieldCatalog()) {
        if (group.keys.contains(key))
            return true;
    }
    return false;
}
