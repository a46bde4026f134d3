/*
 * Works out, from tags already read from each photo, which date and zone values a time shift would
 * write. planTimeShift first turns each reference photo into an offset for its camera key, then
 * goes through the paths, picks the offset that applies to each photo and has shiftTags list the
 * changes. ExifDateTime carries a value through this: parse splits it into clock and tail, shifted
 * moves the clock, withZone rewrites the end of the tail, and text joins them again. Two offsets
 * travel side by side, one for local clock readings and one for QuickTime's UTC date, and must not
 * be swapped.
 */
#include "services/time_shift_plan.h"

#include "utils/errors.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

const QString dateTakenTag = QStringLiteral("EXIF:DateTimeOriginal");
const QString quickTimeDateTag = QStringLiteral("QuickTime:CreateDate");

namespace {

const QString clockFormat = QStringLiteral("yyyy:MM:dd HH:mm:ss");
const QString clockFormatNoSeconds = QStringLiteral("yyyy:MM:dd HH:mm");

// A plain clock reading: UTC is used only so that no daylight-saving rule moves it.
QDateTime plainClock(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// Takes dates written as "2024:02:28 10:00" and as "2024-02-28T10:00", but text() writes only the
// first form, so a parsed value does not always come back letter for letter.
std::optional<ExifDateTime> ExifDateTime::parse(const QString& value)
{
    // Date only ("2024:02:28") is left alone: it has no clock to move.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})[:-](\\d{2})[:-](\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?(.*)$"));
    const QRegularExpressionMatch match = form.match(value.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Seconds are optional: "2024:02:28 10:00+01:00" gives second 0, tail "+01:00" and hasSeconds
    // false, so that text() does not add seconds the value never had.
    const bool hasSeconds = match.hasCaptured(6) && !match.captured(6).isEmpty();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     hasSeconds ? match.captured(6).toInt() : 0);
    // The pattern checks only digits: "0000:00:00 00:00:00" matches it, but month 0 makes the date
    // invalid and the value counts as no date.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return ExifDateTime{.clock = plainClock(date, time), .tail = match.captured(7), .hasSeconds = hasSeconds};
}

QString ExifDateTime::text() const
{
    return clock.toString(hasSeconds ? clockFormat : clockFormatNoSeconds) + tail;
}

// Day, month and year roll over with the clock: 2024:02:28 23:59:30 plus 60 seconds is 2024:02:29
// 00:00:30. The tail is carried over untouched.
ExifDateTime ExifDateTime::shifted(qint64 seconds) const
{
    ExifDateTime next = *this;
    next.clock = clock.addSecs(seconds);
    // A value without seconds gains them only when the shift needs them: "10:00" plus 20 seconds
    // becomes "10:00:20", while plus 60 it stays short as "10:01".
    next.hasSeconds = hasSeconds || next.clock.time().second() != 0;
    return next;
}

std::optional<int> ExifDateTime::zoneMinutes() const
{
    static const QRegularExpression zoneAtEnd(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    const QRegularExpressionMatch match = zoneAtEnd.match(tail);
    if (!match.hasMatch())
        return std::nullopt;
    return parseZone(match.captured(1));
}

// Replaces a zone at the end of the tail and keeps the fraction: ".25+01:00" with 120 minutes
// becomes ".25+02:00". A tail with no zone gets one appended, so shiftTags and planTimeShift call
// this only after zoneMinutes() has found one.
ExifDateTime ExifDateTime::withZone(int minutes) const
{
    static const QRegularExpression zoneAtEnd(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    ExifDateTime next = *this;
    next.tail.remove(zoneAtEnd);
    next.tail += zoneText(minutes);
    return next;
}

QString zoneText(int minutes)
{
    // The sign is taken from the whole value, not from the hours: -30 minutes has 0 hours and
    // still must read "-00:30".
    const int magnitude = std::abs(minutes);
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

std::optional<int> parseZone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QStringLiteral("UTC"), Qt::CaseInsensitive) == 0)
        return 0;
    static const QRegularExpression form(QStringLiteral("^([+-])(\\d{1,2})(?::?(\\d{2}))?$"));
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    // "+14:00" is 840 minutes and passes; "+14:30" is 870 and is refused, as is "+05:75" for its
    // minutes.
    if (minutes >= 60 || hours * 60 + minutes > 14 * 60)
        return std::nullopt;
    const int total = hours * 60 + minutes;
    return match.captured(1) == QLatin1String("-") ? -total : total;
}

std::optional<qint64> parseShiftAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression clockForm(
        QStringLiteral("^([+-]?)(?:(\\d+) +)?(\\d+):(\\d{1,2})(?::(\\d{1,2}))?$"));
    static const QRegularExpression unitForm(
        QStringLiteral("^([+-]?)(?:(\\d+)d)?(?:(\\d+)h)?(?:(\\d+)m)?(?:(\\d+)s)?$"),
        QRegularExpression::CaseInsensitiveOption);
    qint64 seconds = 0;
    QString sign;
    // The clock form needs a colon and the unit form has none, so at most one of them matches. "+2
    // 03:00:00" gives 2 * 86400 + 3 * 3600 = 183600 seconds; groups that took no part read as 0.
    if (const auto match = clockForm.match(trimmed); match.hasMatch()) {
        if (match.captured(4).toInt() >= 60 || match.captured(5).toInt() >= 60)
            return std::nullopt;
        sign = match.captured(1);
        seconds = match.captured(2).toLongLong() * 86400 + match.captured(3).toLongLong() * 3600 +
                  match.captured(4).toLongLong() * 60 + match.captured(5).toLongLong();
    } else if (const auto units = unitForm.match(trimmed); units.hasMatch() && trimmed.size() > 1 &&
                                                          trimmed != QLatin1String("+") &&
                                                          trimmed != QLatin1String("-")) {
        if (units.captured(2).isEmpty() && units.captured(3).isEmpty() && units.captured(4).isEmpty() &&
            units.captured(5).isEmpty())
            return std::nullopt;
        sign = units.captured(1);
        seconds = units.captured(2).toLongLong() * 86400 + units.captured(3).toLongLong() * 3600 +
                  units.captured(4).toLongLong() * 60 + units.captured(5).toLongLong();
    } else {
        return std::nullopt;
    }
    // A camera's clock is wrong by days at most a few years: larger amounts are typing errors.
    if (seconds > qint64(3660) * 86400)
        return std::nullopt;
    // The sign applies to the whole amount: "-1 2:00" is -(86400 + 7200) = -93600, not a day back
    // and two hours forward.
    return sign == QLatin1String("-") ? -seconds : seconds;
}

// Days appear only when there are any, and hours have no leading zero: 183845 gives "+2 3:04:05"
// and -300 gives "-0:05:00".
QString shiftAmountText(qint64 seconds)
{
    const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    qint64 rest = std::abs(seconds);
    const qint64 days = rest / 86400;
    rest %= 86400;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(rest / 3600)
                              .arg((rest % 3600) / 60, 2, 10, QLatin1Char('0'))
                              .arg(rest % 60, 2, 10, QLatin1Char('0'));
    return days ? QStringLiteral("%1%2 %3").arg(sign).arg(days).arg(clock) : sign + clock;
}

// The order matters: takenDateOf and photoZoneOf take the first tag that fits, so the date taken
// has to stay in front.
const QStringList& shiftedDateTags()
{
    // The date taken and the date the picture was digitised, in every place cameras and
    // programs keep them; sub-seconds live in tags of their own (or in the fraction XMP keeps
    // after the seconds) and stay as they are.
    static const QStringList tags{
        dateTakenTag,
        QStringLiteral("EXIF:CreateDate"),
        QStringLiteral("XMP-exif:DateTimeOriginal"),
        QStringLiteral("XMP-xmp:CreateDate"),
        QStringLiteral("XMP-photoshop:DateCreated"),
        quickTimeDateTag,
    };
    return tags;
}

const QList<std::pair<QString, QString>>& zoneTagsOfDates()
{
    static const QList<std::pair<QString, QString>> tags{
        {QStringLiteral("EXIF:OffsetTimeOriginal"), dateTakenTag},
        {QStringLiteral("EXIF:OffsetTimeDigitized"), QStringLiteral("EXIF:CreateDate")},
    };
    return tags;
}

const QStringList& cameraTags()
{
    static const QStringList tags{QStringLiteral("Make"), QStringLiteral("Model"),
                                  QStringLiteral("SerialNumber")};
    return tags;
}

QStringList timeShiftReadTags()
{
    QStringList tags = shiftedDateTags();
    for (const auto& [zoneTag, dateTag] : zoneTagsOfDates())
        tags << zoneTag;
    tags << cameraTags();
    return tags;
}

// A missing part in the middle keeps its place, while missing parts at the end are dropped: make
// and model without a serial number give "Canon · EOS R5". Bodies without a serial number
// therefore share a key with others of their model, and photos with no camera tags share the empty
// key.
QString cameraKey(const PreviousTags& tags)
{
    QStringList parts;
    for (const QString& tag : cameraTags()) {
        const auto found = tags.find(tag);
        if (found != tags.end() && found->second.present && !found->second.items.isEmpty())
            parts << found->second.items.join(QLatin1Char(' ')).trimmed();
        else
            parts << QString();
    }
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts.join(QStringLiteral(" · "));
}

namespace {

std::optional<QString> valueOf(const PreviousTags& tags, const QString& tag)
{
    const auto found = tags.find(tag);
    if (found == tags.end() || !found->second.present || found->second.items.isEmpty())
        return std::nullopt;
    return found->second.items.constFirst();
}

std::optional<ExifDateTime> dateOf(const PreviousTags& tags, const QString& tag)
{
    const auto value = valueOf(tags, tag);
    return value ? ExifDateTime::parse(*value) : std::nullopt;
}

// The date a photo was taken by: DateTimeOriginal, else the EXIF or XMP date it was made.
std::optional<ExifDateTime> takenDateOf(const PreviousTags& tags)
{
    for (const QString& tag : shiftedDateTags()) {
        // QuickTime's date is in UTC, so it cannot stand in for a local clock reading.
        if (tag == quickTimeDateTag)
            continue;
        if (const auto date = dateOf(tags, tag))
            return date;
    }
    return std::nullopt;
}

// The zone the photo's times are in: the EXIF zone of the date taken, else XMP's.
std::optional<int> photoZoneOf(const PreviousTags& tags)
{
    if (const auto zone = valueOf(tags, zoneTagsOfDates().constFirst().first))
        return parseZone(*zone);
    for (const QString& tag : shiftedDateTags()) {
        if (const auto date = dateOf(tags, tag); date && tag != quickTimeDateTag && date->zoneMinutes())
            return date->zoneMinutes();
    }
    return std::nullopt;
}

} // namespace

QList<ShiftedTag> shiftTags(const PreviousTags& tags, qint64 offsetSeconds, qint64 utcOffsetSeconds,
                            std::optional<int> zoneMinutes)
{
    QList<ShiftedTag> changes;
    for (const QString& tag : shiftedDateTags()) {
        const auto date = dateOf(tags, tag);
        if (!date)
            continue;
        // QuickTime keeps UTC: a zone that changes the local clock does not move the moment.
        ExifDateTime after = date->shifted(tag == quickTimeDateTag ? utcOffsetSeconds : offsetSeconds);
        // The test is whether a zone is there, not its value: UTC is 0 minutes and still counts. A
        // date without a zone in its text gets none added.
        if (zoneMinutes && tag != quickTimeDateTag && date->zoneMinutes())
            after = after.withZone(*zoneMinutes);
        // Both sides go through text(), so a value that differs only in its separators is not a
        // change.
        if (after.text() != date->text())
            changes << ShiftedTag{.tag = tag, .now = tags.at(tag), .after = after.text()};
    }
    if (zoneMinutes) {
        for (const auto& [zoneTag, dateTag] : zoneTagsOfDates()) {
            // A zone tag is written only beside a date that can be read; the tag itself need not
            // exist yet, in which case now stays an empty PreviousTagValue.
            if (!dateOf(tags, dateTag))
                continue;
            const QString zone = zoneText(*zoneMinutes);
            const auto found = tags.find(zoneTag);
            const PreviousTagValue now = found == tags.end() ? PreviousTagValue{} : found->second;
            // Compared as text, so an existing "Z" is rewritten as "+00:00".
            if (!now.present || now.items.value(0) != zone)
                changes << ShiftedTag{.tag = zoneTag, .now = now, .after = zone};
        }
    }
    return changes;
}

// tagsOfEach runs parallel to paths by index; a photo beyond its end is treated as having no tags
// and ends up as noDate.
QList<PhotoShift> planTimeShift(const QStringList& paths, const QList<PreviousTags>& tagsOfEach,
                                const TimeShiftRequest& request)
{
    // Each reference gives its camera's offset.
    QHash<QString, qint64> offsetOfCamera;
    for (const TimeReference& reference : request.references) {
        const qsizetype index = paths.indexOf(reference.path);
        if (index < 0 || index >= tagsOfEach.size())
            throw StateError(QStringLiteral("The reference photo %1 is not among the photos.").arg(reference.path));
        const auto taken = takenDateOf(tagsOfEach[index]);
        if (!taken)
            throw StateError(QStringLiteral("The reference photo %1 has no date taken.").arg(reference.path));
        const QDateTime real = plainClock(reference.realTime.date(), reference.realTime.time());
        // Positive when the camera was slow: a photo stamped 10:00:00 and really taken at 10:05:00
        // gives +300. plainClock drops whatever zone realTime carries, so two bare readings are
        // subtracted.
        const qint64 offset = taken->clock.secsTo(real);
        const QString camera = cameraKey(tagsOfEach[index]);
        if (offsetOfCamera.contains(camera) && offsetOfCamera.value(camera) != offset)
            throw StateError(QStringLiteral("Two reference photos of one camera give different times."));
        offsetOfCamera.insert(camera, offset);
    }

    QList<PhotoShift> plan;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const PreviousTags tags = i < tagsOfEach.size() ? tagsOfEach[i] : PreviousTags{};
        PhotoShift photo{.path = paths[i], .camera = cameraKey(tags)};
        const auto taken = takenDateOf(tags);
        // A photo with only QuickTime's date goes on, with takenNow and takenAfter left empty.
        if (!taken && !dateOf(tags, quickTimeDateTag)) {
            photo.skip = ShiftSkip::noDate;
            plan << photo;
            continue;
        }
        if (taken)
            photo.takenNow = taken->text();
        if (!request.references.isEmpty() && !offsetOfCamera.contains(photo.camera)) {
            photo.skip = ShiftSkip::noReference;
            photo.takenAfter = photo.takenNow;
            plan << photo;
            continue;
        }
        photo.utcOffsetSeconds = request.references.isEmpty() ? request.amountSeconds
                                                              : offsetOfCamera.value(photo.camera);
        // From here the two offsets may part. With a correction of 300 seconds and a photo at
        // +01:00 converted to +02:00, the local offset becomes 300 + (120 - 60) * 60 = 3900 while
        // the UTC offset stays 300.
        photo.offsetSeconds = photo.utcOffsetSeconds;
        if (request.zoneMinutes && request.convertToZone) {
            if (const auto zone = photoZoneOf(tags))
                photo.offsetSeconds += qint64(*request.zoneMinutes - *zone) * 60;
            else
                photo.zoneUnknown = true;
        }
        photo.changes = shiftTags(tags, photo.offsetSeconds, photo.utcOffsetSeconds, request.zoneMinutes);
        photo.takenAfter = taken ? taken->shifted(photo.offsetSeconds).text() : QString();
        // Repeats the zone rule of shiftTags, so that the preview shows the text that will be
        // written; change both together.
        if (taken && request.zoneMinutes && taken->zoneMinutes())
            photo.takenAfter = taken->shifted(photo.offsetSeconds).withZone(*request.zoneMinutes).text();
        if (photo.changes.isEmpty())
            photo.skip = ShiftSkip::unchanged;
        plan << photo;
    }
    return plan;
}
