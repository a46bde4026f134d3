/*
 * Boils a photo's tag map down to a few labelled lines. Each value is looked up under several keys
 * in order of preference, and some are then joined or given a unit. An empty string means "absent"
 * at every step, so the helpers pass it through untouched and metadataSummaryLines drops such
 * lines at the end. Labels stay in their untranslated form, because selectionMetadata matches the
 * lines of several photos by label and sorts them by its own list of the same words.
 */
#include "features/workspace/presentation/metadata_summary.h"

#include "services/capture_date.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

namespace {

// The first non-empty value among the keys, in the order given.
QString firstOf(const TextMap& metadata, std::initializer_list<const char*> keys)
{
    // A blank value counts as missing, so the search goes on: " " under the first key and "400"
    // under the second gives "400".
    for (const char* key : keys) {
        const auto found = metadata.find(QString::fromLatin1(key));
        if (found != metadata.end() && !found->second.trimmed().isEmpty())
            return found->second.trimmed();
    }
    return {};
}

// Empty parts take their separator with them: "1/200 s", "", "ISO 400", "" becomes two parts with
// one separator between them, and nothing but empty parts gives "".
QString joinPresent(const QStringList& parts, const QString& separator)
{
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            present << part;
    }
    return present.join(separator);
}

// Adds the prefix only where the value lacks it, in any letter case: "2.8" becomes "f/2.8",
// "F/2.8" stays. An empty value stays empty, or joinPresent would show a bare "f/".
QString withPrefix(const QString& prefix, const QString& value)
{
    return value.isEmpty() || value.startsWith(prefix, Qt::CaseInsensitive) ? value : prefix + value;
}

QString withSuffix(const QString& value, const QString& suffix)
{
    return value.isEmpty() || value.endsWith(suffix, Qt::CaseInsensitive) ? value : value + suffix;
}

// The camera's make stays out when the model already names it ("Canon EOS 5D" from "Canon").
QString cameraName(const TextMap& metadata)
{
    const QString make = firstOf(metadata, {"IFD0:Make", "EXIF:Make", "Image Make"});
    const QString model = firstOf(metadata, {"IFD0:Model", "EXIF:Model", "Image Model"});
    // Only the first word of the make is compared, as makes often carry a company suffix: "ACME
    // CORP" with "Acme X1" gives "Acme X1", while "ACME" with "X1" gives "ACME X1".
    if (make.isEmpty() || model.startsWith(make.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
        return model.isEmpty() ? make : model;
    return make + QLatin1Char(' ') + model;
}

QString pixelSize(const TextMap& metadata)
{
    // The ready-made size wins over the separate tags: "6000x4000" is shown as "6000 × 4000". The
    // copy below is needed because replace() edits in place.
    const QString composite = firstOf(metadata, {"Composite:ImageSize"});
    if (!composite.isEmpty())
        return QString(composite).replace(QLatin1Char('x'), QStringLiteral(" \u00D7 "));
    const QString width = firstOf(metadata, {"File:ImageWidth", "ExifIFD:ExifImageWidth", "EXIF ExifImageWidth",
                                             "Image ImageWidth"});
    const QString height = firstOf(metadata, {"File:ImageHeight", "ExifIFD:ExifImageHeight",
                                              "EXIF ExifImageLength", "Image ImageLength"});
    // Width and height are searched for independently, so one may be found alone; half a size is
    // not shown.
    if (width.isEmpty() || height.isEmpty())
        return {};
    return width + QStringLiteral(" \u00D7 ") + height;
}

QString exposure(const TextMap& metadata)
{
    const QString shutter = firstOf(metadata, {"ExifIFD:ExposureTime", "EXIF:ExposureTime", "EXIF ExposureTime"});
    const QString aperture = firstOf(metadata, {"ExifIFD:FNumber", "EXIF:FNumber", "EXIF FNumber"});
    const QString iso = firstOf(metadata, {"ExifIFD:ISO", "EXIF:ISO", "EXIF ISOSpeedRatings", "EXIF ISO"});
    const QString focal = firstOf(metadata, {"ExifIFD:FocalLength", "EXIF:FocalLength", "EXIF FocalLength"});
    return joinPresent({withSuffix(shutter, QStringLiteral(" s")), withPrefix(QStringLiteral("f/"), aperture),
                        withPrefix(QStringLiteral("ISO "), iso), withSuffix(focal, QStringLiteral(" mm"))},
                       QStringLiteral(" \u00B7 "));
}

QString dateTaken(const TextMap& metadata)
{
    // The text stops at whole seconds, so selectionMetadata, which compares these strings, sees
    // two photos from the same second as sharing their date.
    const auto taken = captureDateFromMetadata(metadata);
    return taken ? taken->dateTime.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) : QString();
}

} // namespace

QList<MetadataSummaryLine> metadataSummaryLines(const TextMap& metadata)
{
    // The order here is the order shown. QT_TRANSLATE_NOOP only marks a label for translation and
    // leaves its text as it is. A label changed here but not in selectionMetadata's list would get
    // rank -1 there and sort to the top.
    const QList<MetadataSummaryLine> all{
        // The same date taken as naming and the previews use: never a modification date.
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Date taken")), dateTaken(metadata)},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Camera")), cameraName(metadata)},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Lens")), firstOf(metadata, {"ExifIFD:LensModel", "EXIF:LensModel", "Composite:LensID",
                                                    "XMP-aux:Lens", "EXIF LensModel"})},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Exposure")), exposure(metadata)},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Pixel size")), pixelSize(metadata)},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Title")), firstOf(metadata, {"XMP-dc:Title", "IPTC:ObjectName", "IFD0:XPTitle",
                                                     "Image ImageDescription"})},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Creator")), firstOf(metadata, {"XMP-dc:Creator", "IFD0:Artist", "IPTC:By-line",
                                                       "Image Artist"})},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "Keywords")), firstOf(metadata, {"XMP-dc:Subject", "IPTC:Keywords", "IFD0:XPKeywords"})},
        {QStringLiteral(QT_TRANSLATE_NOOP("MetadataSummary", "GPS")), firstOf(metadata, {"Composite:GPSPosition"})},
    };
    QList<MetadataSummaryLine> shown;
    for (const MetadataSummaryLine& line : all) {
        if (!line.value.isEmpty())
            shown << line;
    }
    return shown;
}
