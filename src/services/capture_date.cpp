#include "services/capture_date.h"

#include "utils/metadata_key.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

std::optional<QDateTime> firstDateNamed(const TextMap& metadata, std::initializer_list<QLatin1String> names)
{
    for (const auto& [key, value] : metadata) {
        const QStringView tag = tagNameOf(key);
        const bool named = std::any_of(names.begin(), names.end(), [&](QLatin1String name) {
            return tag.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!named)
            continue;
        if (const auto date = parseMetadataDate(value))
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
    const QTime time = match.hasCaptured(4) ? QTime(number(4), number(5), number(6)) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<CaptureDate> captureDateFromMetadata(const TextMap& metadata)
{
    if (const auto original = firstDateNamed(metadata, {QLatin1String("DateTimeOriginal")}))
        return CaptureDate{*original, CaptureDateSource::dateTimeOriginal};
    if (const auto created =
            firstDateNamed(metadata, {QLatin1String("CreateDate"), QLatin1String("DateTimeDigitized")}))
        return CaptureDate{*created, CaptureDateSource::createDate};
    return std::nullopt;
}

CaptureDate captureDateOf(const PhotoItem& photo)
{
    if (const auto fromMetadata = captureDateFromMetadata(photo.fullMetadata))
        return *fromMetadata;
    const QDateTime modified = QFileInfo(photo.path).lastModified();
    if (!modified.isValid())
        return {};
    return CaptureDate{modified, CaptureDateSource::fileTime};
}
