/*
 * Looks up how many bytes an IPTC tag may hold, in a fixed table keyed by the lower-case tag name
 * without its group.
 */
#include "services/tag_length_limits.h"

#include <QHash>

std::optional<int> tagByteLimit(const QString& exifToolTag)
{
    // IPTC IIM record 2, as ExifTool enforces it.
    static const QHash<QString, int> iptcLimits{
        {QStringLiteral("objectname"), 64},          {QStringLiteral("headline"), 256},
        {QStringLiteral("caption-abstract"), 2000},  {QStringLiteral("by-line"), 32},
        {QStringLiteral("by-linetitle"), 32},        {QStringLiteral("copyrightnotice"), 128},
        {QStringLiteral("keywords"), 64},            {QStringLiteral("city"), 32},
        {QStringLiteral("sub-location"), 32},        {QStringLiteral("province-state"), 32},
        {QStringLiteral("country-primarylocationname"), 64}, {QStringLiteral("country-primarylocationcode"), 3},
        {QStringLiteral("credit"), 32},              {QStringLiteral("source"), 32},
        {QStringLiteral("writer-editor"), 32},       {QStringLiteral("specialinstructions"), 256},
        {QStringLiteral("originaltransmissionreference"), 32},
    };
    const qsizetype colon = exifToolTag.indexOf(QLatin1Char(':'));
    // The group must be exactly IPTC, in any letter case: iptc:By-line gives 32, while
    // XMP-dc:Title and a bare By-line give none.
    if (colon < 0 || exifToolTag.left(colon).compare(QLatin1String("IPTC"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const auto limit = iptcLimits.constFind(exifToolTag.mid(colon + 1).toLower());
    // An IPTC tag that is not in the table gives none as well, so none means that no limit is
    // known here.
    if (limit == iptcLimits.constEnd())
        return std::nullopt;
    return *limit;
}
