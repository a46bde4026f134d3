/*
 * Holds the catalogue of metadata fields, each with its key, group, label, tags and kind, and
 * answers lookups over it. The table is built once, on the first call of metadataFieldTable(), and
 * the key index and the set of list tags are each built once from it. The index keeps pointers to
 * the table's entries, so the table must not change after it is built. Lookups normalise the
 * stored text and the asked text in the same way, which is what makes them blind to letter case.
 */
#include "models/metadata_field_table.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>

namespace {

using Kind = MetadataFieldKind;

// Groups of the editor's catalogue, in order (context "MetadataFields" for translation).
const char* const common = QT_TRANSLATE_NOOP("MetadataFields", "Common");
// QT_TRANSLATE_NOOP only marks the text for the translation tools and returns it unchanged. The
// table therefore holds the source text, and whoever shows it has to look up the translation in
// the "MetadataFields" context.
const char* const iptc = QT_TRANSLATE_NOOP("MetadataFields", "IPTC");
const char* const exif = QT_TRANSLATE_NOOP("MetadataFields", "EXIF");
const char* const delivery = QT_TRANSLATE_NOOP("MetadataFields", "Delivery");
const char* const location = QT_TRANSLATE_NOOP("MetadataFields", "Location");
const char* const peopleAndRights = QT_TRANSLATE_NOOP("MetadataFields", "People and rights");
// Moving these declarations does not reorder the groups: metadataFieldGroups() takes the order
// from the rows of the table.
const char* const advanced = QT_TRANSLATE_NOOP("MetadataFields", "Advanced");

// Every home the metadata guidelines give a field (XMP, then the legacy IPTC record, then EXIF
// where one exists), so that no photo is left with an old value in one place and the new one in
// another. The IPTC-first keys list the same homes with the IPTC tag first.
QList<MetadataFieldDefinition> buildTable()
{
    const QStringList title{"XMP-dc:Title", "IPTC:ObjectName"};
    const QStringList description{"XMP-dc:Description", "EXIF:ImageDescription", "IPTC:Caption-Abstract"};
    const QStringList keywords{"XMP-dc:Subject", "IPTC:Keywords"};
    const QStringList headline{"XMP-photoshop:Headline", "IPTC:Headline"};
    // Used by two rows, "XMP.Creator" and the older name "XMP.Author", so both names stand for the
    // same three tags.
    const QStringList creator{"XMP-dc:Creator", "EXIF:Artist", "IPTC:By-line"};
    const QStringList copyright{"XMP-dc:Rights", "IPTC:CopyrightNotice", "EXIF:Copyright"};
    // The last value of rows that hold running text, such as descriptions, headlines and
    // instructions. The title has " - " in that place, and rows that leave it out keep the
    // definition's default.
    const QString sentence = QStringLiteral(" ");
    // Values are matched to members by position, so a new row must keep the order key, group,
    // label, tags, then kind and the text after it where needed. Keys have to differ after
    // normalizedFieldKey(), because a later row would replace an earlier one in the key index. A
    // row with an empty group, like "XMP.Author", is left out of the group list but can still be
    // looked up by its key.
    return {
        {"XMP.Title", common, QT_TRANSLATE_NOOP("MetadataFields", "Title"), title, Kind::text, " - "},
        {"XMP.Description", common, QT_TRANSLATE_NOOP("MetadataFields", "Description"), description, Kind::text,
         sentence},
        {"XMP.Keywords", common, QT_TRANSLATE_NOOP("MetadataFields", "Keywords"), keywords, Kind::list},
        {"XMP.Headline", common, QT_TRANSLATE_NOOP("MetadataFields", "Headline"), headline, Kind::text, sentence},
        {"XMP.Creator", common, QT_TRANSLATE_NOOP("MetadataFields", "Creator"), creator},
        {"XMP.Copyright", common, QT_TRANSLATE_NOOP("MetadataFields", "Copyright notice"), copyright},

        {"IPTC.Headline", iptc, QT_TRANSLATE_NOOP("MetadataFields", "Headline"),
         {"IPTC:Headline", "XMP-photoshop:Headline"}, Kind::text, sentence},
        {"IPTC.Keywords", iptc, QT_TRANSLATE_NOOP("MetadataFields", "Keywords"), {"IPTC:Keywords", "XMP-dc:Subject"},
         Kind::list},
        {"IPTC.Caption", iptc, QT_TRANSLATE_NOOP("MetadataFields", "Caption"),
         {"IPTC:Caption-Abstract", "XMP-dc:Description", "EXIF:ImageDescription"}, Kind::text, sentence},
        {"IPTC.CopyrightNotice", iptc, QT_TRANSLATE_NOOP("MetadataFields", "Copyright notice"),
         {"IPTC:CopyrightNotice", "XMP-dc:Rights", "EXIF:Copyright"}},
        {"IPTC.Creator", iptc, QT_TRANSLATE_NOOP("MetadataFields", "Creator"),
         {"IPTC:By-line", "XMP-dc:Creator", "EXIF:Artist"}},
        {"IPTC.CreatorJobTitle", iptc, QT_TRANSLATE_NOOP("MetadataFields", "Creator's job title"),
         {"IPTC:By-lineTitle", "XMP-photoshop:AuthorsPosition"}},

        // The moment taken: EXIF's original date, XMP's and IPTC's date created (IPTC keeps the
        // date and the time apart; ExifTool takes each part from the whole value).
        {"EXIF.DateTimeOriginal", exif, QT_TRANSLATE_NOOP("MetadataFields", "Date taken"),
         {"EXIF:DateTimeOriginal", "XMP-photoshop:DateCreated", "IPTC:DateCreated", "IPTC:TimeCreated"}},
        {"EXIF.ISO", exif, QT_TRANSLATE_NOOP("MetadataFields", "ISO"), {"EXIF:ISO"}},
        {"EXIF.FNumber", exif, QT_TRANSLATE_NOOP("MetadataFields", "F-number"), {"EXIF:FNumber"}},
        {"EXIF.FocalLength", exif, QT_TRANSLATE_NOOP("MetadataFields", "Focal length"), {"EXIF:FocalLength"}},
        {"EXIF.Make", exif, QT_TRANSLATE_NOOP("MetadataFields", "Camera make"), {"EXIF:Make"}},
        {"EXIF.Model", exif, QT_TRANSLATE_NOOP("MetadataFields", "Camera model"), {"EXIF:Model"}},
        {"EXIF.LensModel", exif, QT_TRANSLATE_NOOP("MetadataFields", "Lens"), {"EXIF:LensModel"}},
        {"EXIF.ExposureTime", exif, QT_TRANSLATE_NOOP("MetadataFields", "Exposure time"), {"EXIF:ExposureTime"}},
        {"EXIF.Flash", exif, QT_TRANSLATE_NOOP("MetadataFields", "Flash"), {"EXIF:Flash"}},
        {"EXIF.WhiteBalance", exif, QT_TRANSLATE_NOOP("MetadataFields", "White balance"), {"EXIF:WhiteBalance"}},

        {"XMP.Credit", delivery, QT_TRANSLATE_NOOP("MetadataFields", "Credit line"),
         {"XMP-photoshop:Credit", "IPTC:Credit"}},
        {"XMP.Source", delivery, QT_TRANSLATE_NOOP("MetadataFields", "Source"), {"XMP-photoshop:Source", "IPTC:Source"}},
        {"XMP.Instructions", delivery, QT_TRANSLATE_NOOP("MetadataFields", "Instructions"),
         {"XMP-photoshop:Instructions", "IPTC:SpecialInstructions"}, Kind::text, sentence},
        {"XMP.JobId", delivery, QT_TRANSLATE_NOOP("MetadataFields", "Job identifier"),
         {"XMP-photoshop:TransmissionReference", "IPTC:OriginalTransmissionReference"}},
        {"XMP.Event", delivery, QT_TRANSLATE_NOOP("MetadataFields", "Event"), {"XMP-iptcExt:Event"}},
        {"XMP.DigitalSourceType", delivery, QT_TRANSLATE_NOOP("MetadataFields", "Digital source type"),
         {"XMP-iptcExt:DigitalSourceType"}},

        // The legacy location fields (IPTC Core's and the IIM's) describe the location shown.
        {"XMP.LocationShownSublocation", location, QT_TRANSLATE_NOOP("MetadataFields", "Location shown: sublocation"),
         {"XMP-iptcExt:LocationShownSublocation", "XMP-iptcCore:Location", "IPTC:Sub-location"}},
        {"XMP.LocationShownCity", location, QT_TRANSLATE_NOOP("MetadataFields", "Location shown: city"),
         {"XMP-iptcExt:LocationShownCity", "XMP-photoshop:City", "IPTC:City"}},
        {"XMP.LocationShownState", location, QT_TRANSLATE_NOOP("MetadataFields", "Location shown: state or province"),
         {"XMP-iptcExt:LocationShownProvinceState", "XMP-photoshop:State", "IPTC:Province-State"}},
        {"XMP.LocationShownCountry", location, QT_TRANSLATE_NOOP("MetadataFields", "Location shown: country"),
         {"XMP-iptcExt:LocationShownCountryName", "XMP-photoshop:Country", "IPTC:Country-PrimaryLocationName"}},
        {"XMP.LocationShownCountryCode", location,
         QT_TRANSLATE_NOOP("MetadataFields", "Location shown: country code"),
         {"XMP-iptcExt:LocationShownCountryCode", "XMP-iptcCore:CountryCode", "IPTC:Country-PrimaryLocationCode"}},
        {"XMP.LocationCreatedSublocation", location,
         QT_TRANSLATE_NOOP("MetadataFields", "Location created: sublocation"),
         {"XMP-iptcExt:LocationCreatedSublocation"}},
        {"XMP.LocationCreatedCity", location, QT_TRANSLATE_NOOP("MetadataFields", "Location created: city"),
         {"XMP-iptcExt:LocationCreatedCity"}},
        {"XMP.LocationCreatedState", location,
         QT_TRANSLATE_NOOP("MetadataFields", "Location created: state or province"),
         {"XMP-iptcExt:LocationCreatedProvinceState"}},
        {"XMP.LocationCreatedCountry", location, QT_TRANSLATE_NOOP("MetadataFields", "Location created: country"),
         {"XMP-iptcExt:LocationCreatedCountryName"}},
        {"XMP.LocationCreatedCountryCode", location,
         QT_TRANSLATE_NOOP("MetadataFields", "Location created: country code"),
         {"XMP-iptcExt:LocationCreatedCountryCode"}},

        {"XMP.PersonInImage", peopleAndRights, QT_TRANSLATE_NOOP("MetadataFields", "Persons shown"),
         {"XMP-iptcExt:PersonInImage"}, Kind::list},
        {"XMP.OrganisationInImage", peopleAndRights, QT_TRANSLATE_NOOP("MetadataFields", "Organisations shown"),
         {"XMP-iptcExt:OrganisationInImageName"}, Kind::list},
        {"XMP.ModelReleaseStatus", peopleAndRights, QT_TRANSLATE_NOOP("MetadataFields", "Model release status"),
         {"XMP-plus:ModelReleaseStatus"}},
        {"XMP.PropertyReleaseStatus", peopleAndRights,
         QT_TRANSLATE_NOOP("MetadataFields", "Property release status"), {"XMP-plus:PropertyReleaseStatus"}},
        {"XMP.LicensorName", peopleAndRights, QT_TRANSLATE_NOOP("MetadataFields", "Licensor"),
         {"XMP-plus:LicensorName"}},
        {"XMP.LicensorUrl", peopleAndRights, QT_TRANSLATE_NOOP("MetadataFields", "Licensor web address"),
         {"XMP-plus:LicensorURL"}},
        {"XMP.WebStatement", peopleAndRights, QT_TRANSLATE_NOOP("MetadataFields", "Web statement of rights"),
         {"XMP-xmpRights:WebStatement"}},

        {"XMP.CreatorContactInfo", advanced, QT_TRANSLATE_NOOP("MetadataFields", "Creator's e-mail"),
         {"XMP-iptcCore:CreatorWorkEmail"}},
        // These name their XMP tag themselves ("XMP.Rights" is XMP:Rights).
        {"XMP.Rights", advanced, QT_TRANSLATE_NOOP("MetadataFields", "XMP rights"), {}},
        {"XMP.Subject", advanced, QT_TRANSLATE_NOOP("MetadataFields", "XMP subject"), {}, Kind::list},
        {"XMP.Rating", advanced, QT_TRANSLATE_NOOP("MetadataFields", "Rating"), {}},

        // A second name of the creator, read from older templates.
        {"XMP.Author", QString(), QT_TRANSLATE_NOOP("MetadataFields", "Creator"), creator},
    };
}

} // namespace

// Makes spellings of a key comparable: "XMP. Title" and "xmp.title" both give "xmp.title". Only
// the plain space character is removed, so a tab or a non-breaking space still makes a key differ.
QString normalizedFieldKey(const QString& fieldKey)
{
    QString key = fieldKey;
    key.remove(QLatin1Char(' '));
    return key.toLower();
}

const QList<MetadataFieldDefinition>& metadataFieldTable()
{
    // A function-local static is initialised on the first call, once even when several threads
    // arrive together. References and pointers into it stay good until the program shuts down.
    static const QList<MetadataFieldDefinition> table = buildTable();
    return table;
}

// The result points into the shared table: the caller does not own it, and it is null for an
// unknown key. A key that still carries a write mode is not found, since "XMP.Keywords (append)"
// normalises to "xmp.keywords(append)"; splitFieldKey() has to take the mode off first.
const MetadataFieldDefinition* metadataFieldDefinition(const QString& fieldKey)
{
    static const QHash<QString, const MetadataFieldDefinition*> byKey = [] {
        QHash<QString, const MetadataFieldDefinition*> index;
        // The loop variable must stay a reference. With a copy, the address stored in the index
        // would be that of a temporary gone after each pass, not that of the table's entry.
        for (const MetadataFieldDefinition& field : metadataFieldTable())
            index.insert(normalizedFieldKey(field.key), &field);
        return index;
    }();
    return byKey.value(normalizedFieldKey(fieldKey), nullptr);
}

// Collects the groups anew on each call, in the order of their first row in the table: Common
// comes first and Advanced last.
QStringList metadataFieldGroups()
{
    QStringList groups;
    for (const MetadataFieldDefinition& field : metadataFieldTable()) {
        // A group is added at its first row and skipped afterwards, so rows of one group need not
        // stand together. The empty group is no group to show.
        if (!field.group.isEmpty() && !groups.contains(field.group))
            groups << field.group;
    }
    return groups;
}

// Expects a tag such as "XMP-dc:Subject", not a field key: "XMP.Keywords" gives false. Unlike
// field keys, tags are compared with their spaces left in.
bool isListFieldTag(const QString& tag)
{
    static const QSet<QString> listTags = [] {
        QSet<QString> tags;
        for (const MetadataFieldDefinition& field : metadataFieldTable()) {
            if (field.kind != MetadataFieldKind::list)
                continue;
            // Several rows may name the same tag, as the two keyword rows do with "IPTC:Keywords";
            // the set keeps it once. A list row without tags, such as "XMP.Subject", adds nothing.
            for (const QString& listTag : field.tags)
                tags.insert(listTag.toLower());
        }
        return tags;
    }();
    return listTags.contains(tag.toLower());
}
