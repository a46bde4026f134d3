#pragma once

#include "services/undo_log.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How the capture times of photos are corrected: pure computation, no files. A camera whose clock
// was wrong moves every date it wrote by one amount; the amount is given, or found from one photo
// whose real time the user knows, for every photo of the same camera body.

// A date value as ExifTool gives it ("2024:02:28 23:59:30", with XMP's ".25+01:00" after it).
struct ExifDateTime {
    QDateTime clock; // the date and time written, as a plain clock reading (no zone applied)
    QString tail;    // what follows the seconds: fraction and zone, kept as written
    bool hasSeconds = true;

    static std::optional<ExifDateTime> parse(const QString& value);
    QString text() const;
    ExifDateTime shifted(qint64 seconds) const;
    // The zone written at the end ("+02:00", "Z"), in minutes east of UTC; none without one.
    std::optional<int> zoneMinutes() const;
    ExifDateTime withZone(int minutes) const;
};

// "+02:00", "-05:30", "+00:00".
QString zoneText(int minutes);
// "+02:00", "-0530", "Z", "UTC", "+2"; none when the text is not a zone of -14:00..+14:00.
std::optional<int> parseZone(const QString& text);
// A signed amount: "+1:30" (hours and minutes), "-0:00:20", "+2 03:00:00" (days first), or
// "1d2h3m4s" in any subset and order of the units; none when the text is none of these.
std::optional<qint64> parseShiftAmount(const QString& text);
// "+2 03:04:05", "-0:05:00": the form parseShiftAmount reads.
QString shiftAmountText(qint64 seconds);

// The date tags that move with the camera's clock: each shifted when the photo has it.
const QStringList& shiftedDateTags();
// The date taken, and QuickTime's date, which is kept in UTC.
extern const QString dateTakenTag;     // EXIF:DateTimeOriginal
extern const QString quickTimeDateTag; // QuickTime:CreateDate
// The zone tags written beside the EXIF dates, and the date each belongs to.
const QList<std::pair<QString, QString>>& zoneTagsOfDates();
// The tags that tell one camera body from another: make, model and serial number.
const QStringList& cameraTags();
// Every tag a time shift reads of a photo.
QStringList timeShiftReadTags();

// "Canon · EOS R5 · 0123" from the read camera tags; "" when the photo names no camera.
QString cameraKey(const PreviousTags& tags);

// The photo whose real capture time the user gives, for its camera.
struct TimeReference {
    QString path;
    QDateTime realTime; // a plain clock reading, as the camera should have written it
};

struct TimeShiftRequest {
    qint64 amountSeconds = 0;             // used when there are no references
    QList<TimeReference> references;      // per camera; when given, the amount is not used
    std::optional<int> zoneMinutes;       // the zone to write; none keeps the zones as they are
    bool convertToZone = false;           // move the clock from the photo's zone to the new one
};

enum class ShiftSkip { none, noDate, noReference, unchanged };

struct ShiftedTag {
    QString tag;
    PreviousTagValue now;
    QString after; // the value written
};

// One photo of the preview: its date taken now and after, or why it is left as it is.
struct PhotoShift {
    QString path;
    QString camera;
    qint64 offsetSeconds = 0;    // the local clock's shift (zone conversion included)
    qint64 utcOffsetSeconds = 0; // the shift of the moment itself (UTC dates move by this)
    QString takenNow;         // "2024:02:28 23:59:30"; "" without a date
    QString takenAfter;
    ShiftSkip skip = ShiftSkip::none;
    bool zoneUnknown = false; // converting was asked, but the photo says no zone: the clock stays
    QList<ShiftedTag> changes;
};

// Fails with a StateError for a reference that is not among the photos, has no date taken, or
// a camera with two references that disagree.
QList<PhotoShift> planTimeShift(const QStringList& paths, const QList<PreviousTags>& tagsOfEach,
                                const TimeShiftRequest& request);

// The changes of one photo computed again from its tags as they are now (just before writing),
// with the offset the preview found for it.
QList<ShiftedTag> shiftTags(const PreviousTags& tags, qint64 offsetSeconds, qint64 utcOffsetSeconds,
                            std::optional<int> zoneMinutes);
