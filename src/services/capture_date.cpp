/*
 * Works out when a photo was taken from its metadata, falling back to the file's time.
 * captureDateOf asks captureDateFromMetadata first, which tries tag names in a fixed order of
 * preference through firstDateNamed and iptcDate. Both leave the reading of the text to
 * parseMetadataDate, and a value it rejects counts as absent, so the search moves on to the next
 * candidate.
 */
#include "services/capture_date.h"

#include "utils/metadata_key.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Where a key's tag comes from, as far as dates go: XMP, IPTC, or the EXIF blocks (ExifTool's
// ExifIFD/IFD0 groups, Exiv2's "Photo"/"Image" and keys without a group).
enum class DateFamily { exif, xmp, iptc, other };

DateFamily familyOf(const QString& key)
{
    // The group is what precedes the tag and its one separator: for XMP-xmp:CreateDate with the
    // tag CreateDate, 18 - 10 - 1 = 7 characters, "XMP-xmp". A key that is all tag would give -1,
    // which is raised to 0; its empty group then counts as EXIF.
    const QStringView tag = tagNameOf(key);
    const QStringView group = QStringView(key).left(std::max<qsizetype>(0, key.size() - tag.size() - 1));
    if (group.startsWith(QLatin1String("XMP"), Qt::CaseInsensitive))
        return DateFamily::xmp;
    if (group.startsWith(QLatin1String("IPTC"), Qt::CaseInsensitive))
        return DateFamily::iptc;
    if (group.isEmpty() || group.startsWith(QLatin1String("Exif"), Qt::CaseInsensitive) ||
        group.startsWith(QLatin1String("IFD"), Qt::CaseInsensitive) ||
        group.compare(QLatin1String("Photo"), Qt::CaseInsensitive) == 0 ||
        group.compare(QLatin1String("Image"), Qt::CaseInsensitive) == 0)
        return DateFamily::exif;
    return DateFamily::other;
}

bool isNamed(const QString& key, std::initializer_list<QLatin1String> names)
{
    const QStringView tag = tagNameOf(key);
    return std::any_of(names.begin(), names.end(),
                       [&](QLatin1String name) { return tag.compare(name, Qt::CaseInsensitive) == 0; });
}

// The first usable date of a tag with one of these names, from `family` alone when one is given.
std::optional<QDateTime> firstDateNamed(const TextMap& metadata, std::initializer_list<QLatin1String> names,
                                        std::optional<DateFamily> family = std::nullopt)
{
    // The order of the metadata decides between several matches, not the order of the names. An
    // unusable value does not end the search.
    for (const auto& [key, value] : metadata) {
        if (!isNamed(key, names) || (family && familyOf(key) != *family))
            continue;
        if (const auto date = parseMetadataDate(value))
            return date;
    }
    return std::nullopt;
}

// IPTC keeps the date and the time apart: "2003:12:04" and "06:46:52+01:00".
std::optional<QDateTime> iptcDate(const TextMap& metadata, QLatin1String dateName, QLatin1String timeName)
{
    // Colons and seconds are optional: "064652" reads as 06:46:52 and "06:46" as 06:46:00. A zone
    // after them is not looked at.
    static const QRegularExpression clock(QStringLiteral("^\\s*(\\d{2}):?(\\d{2}):?(\\d{2})?"));
    for (const auto& [key, value] : metadata) {
        if (familyOf(key) != DateFamily::iptc || !isNamed(key, {dateName}))
            continue;
        auto date = parseMetadataDate(value);
        if (!date)
            continue;
        // Only the first tag with the time's name is tried. If it is missing or holds no valid
        // time, the date keeps the time it was parsed with, which is midnight for a date alone.
        for (const auto& [timeKey, timeValue] : metadata) {
            if (familyOf(timeKey) != DateFamily::iptc || !isNamed(timeKey, {timeName}))
                continue;
            const auto match = clock.match(timeValue);
            const QTime time = match.hasMatch()
                                   ? QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                                   : QTime();
            if (time.isValid())
                date->setTime(time);
            break;
        }
        return date;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> parseMetadataDate(const QString& text)
{
    static const QRegularExpression dateTime(QStringLiteral(
        "^\\s*(\\d{4})[:-](\\d{2})[:-](\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?"));
    const auto match = dateTime.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // A missing seconds group converts to 0, so "2003:12:04 06:46" gives 06:46:00. A clock time
    // that is present but impossible, such as 25:00, rejects the whole value rather than falling
    // back to midnight.
    const QTime time = match.hasCaptured(4) ? QTime(number(4), number(5), number(6)) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // No zone is passed, so the result is in local time with the clock digits unchanged.
    return QDateTime(date, time);
}

std::optional<CaptureDate> captureDateFromMetadata(const TextMap& metadata)
{
    // The shutter's time first, from whichever block holds it.
    if (const auto original = firstDateNamed(metadata, {QLatin1String("DateTimeOriginal")}))
        return CaptureDate{*original, CaptureDateSource::dateTimeOriginal};
    // Then the creation dates, EXIF before XMP before IPTC, each with its time. A modification
    // date (ModifyDate, MetadataDate, the file's) never stands for the date taken.
    if (const auto exif = firstDateNamed(metadata, {QLatin1String("CreateDate"), QLatin1String("DateTimeDigitized")},
                                         DateFamily::exif))
        return CaptureDate{*exif, CaptureDateSource::createDate};
    // DateCreated exists in both XMP and IPTC. Limiting this search to XMP keeps an IPTC date from
    // being taken here without its separate time.
    if (const auto xmp = firstDateNamed(metadata,
                                        {QLatin1String("CreateDate"), QLatin1String("DateCreated"),
                                         QLatin1String("DateTimeDigitized")},
                                        DateFamily::xmp))
        return CaptureDate{*xmp, CaptureDateSource::createDate};
    if (const auto iptc = iptcDate(metadata, QLatin1String("DateCreated"), QLatin1String("TimeCreated")))
        return CaptureDate{*iptc, CaptureDateSource::createDate};
    if (const auto iptc = iptcDate(metadata, QLatin1String("DigitalCreationDate"), QLatin1String("DigitalCreationTime")))
        return CaptureDate{*iptc, CaptureDateSource::createDate};
    return std::nullopt;
}

CaptureDate captureDateOf(const PhotoItem& photo)
{
    if (const auto fromMetadata = captureDateFromMetadata(photo.fullMetadata))
        return *fromMetadata;
    // This reads the disk at the time of the call. A file that does not exist has no valid time,
    // and the default CaptureDate (source none) is returned.
    const QDateTime modified = QFileInfo(photo.path).lastModified();
    if (!modified.isValid())
        return {};
    return CaptureDate{modified, CaptureDateSource::fileTime};
}
