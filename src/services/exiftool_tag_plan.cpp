#include "services/exiftool_tag_plan.h"

OrderedMap<QString, QString> exifToolTagPlan(const MetadataTagMapper& mapper, const TextMap& fields)
{
    OrderedMap<QString, QString> plan;
    for (const auto& [fieldKey, rawValue] : fields) {
        const QString value = rawValue.trimmed();
        if (value.isEmpty())
            continue;
        QStringList tags = mapper.tagsForField(fieldKey);
        tags.removeDuplicates();
        for (const QString& tag : tags)
            plan[tag] = value;
    }
    return plan;
}

bool isExifToolListTag(const QString& tag)
{
    const QString lower = tag.toLower();
    return lower.contains(QStringLiteral("keywords")) || lower.contains(QStringLiteral("subject"));
}

QStringList exifToolListItems(const QString& value)
{
    QStringList items;
    for (const QString& piece : value.split(QLatin1Char(','))) {
        const QString item = piece.trimmed();
        if (!item.isEmpty())
            items << item;
    }
    return items;
}
