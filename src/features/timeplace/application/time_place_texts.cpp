/*
 * Turns the reasons a photo is skipped or gets no position, and the positions themselves, into
 * short translated texts for the previews.
 */
#include "features/timeplace/application/time_place_texts.h"

#include <QCoreApplication>

QString shiftSkipText(ShiftSkip skip)
{
    switch (skip) {
    case ShiftSkip::none:
        return {};
    case ShiftSkip::noDate:
        return QCoreApplication::translate("TimePlace", "no date taken: left as it is");
    case ShiftSkip::noReference:
        return QCoreApplication::translate("TimePlace", "no reference photo for its camera: left as it is");
    case ShiftSkip::unchanged:
        return QCoreApplication::translate("TimePlace", "nothing to change");
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new enumerator has no text.
    return {};
}

QString geotagMissText(GeotagMiss miss)
{
    switch (miss) {
    case GeotagMiss::none:
        return {};
    case GeotagMiss::noDate:
        return QCoreApplication::translate("TimePlace", "no date taken");
    case GeotagMiss::beyondGap:
        return QCoreApplication::translate("TimePlace", "no track point near enough (beyond the gap)");
    case GeotagMiss::beforeTrack:
        return QCoreApplication::translate("TimePlace", "taken before the track starts");
    case GeotagMiss::afterTrack:
        return QCoreApplication::translate("TimePlace", "taken after the track ends");
    case GeotagMiss::failed:
        return QCoreApplication::translate("TimePlace", "no position");
    }
    return {};
}

QString positionText(const GeoPosition& position)
{
    // Fixed notation with six decimals keeps trailing zeros, so 48.045 reads "48.045000"; the
    // decimal sign is a point in every locale.
    QString text = QStringLiteral("%1, %2").arg(position.latitude, 0, 'f', 6).arg(position.longitude, 0, 'f', 6);
    // Tests whether an altitude is present, not its value: an altitude of 0 still adds ", 0 m".
    if (position.altitude)
        text += QCoreApplication::translate("TimePlace", ", %1 m").arg(*position.altitude, 0, 'f', 0);
    return text;
}
