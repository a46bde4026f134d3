/*
 * Flattens planned field writes into one text per tag, and recognises and splits the tags whose
 * text is a list.
 */
#include "services/exiftool_tag_plan.h"

#include "models/metadata_field_table.h"
#include "services/field_write_plan.h"

OrderedMap<QString, QString> exifToolTagPlan(const MetadataTagMapper& mapper, const TextMap& fields)
{
    OrderedMap<QString, QString> plan;
    for (const FieldWrite& write : plannedFieldWrites(mapper, fields)) {
        for (const QString& tag : write.tags)
            plan[tag] = write.items.join(QStringLiteral(", "));
    }
    return plan;
}

bool isExifToolListTag(const QString& tag)
{
    if (isListFieldTag(tag))
        return true;
    // The whole tag is searched, group included, so "IPTC:Keywords" and "XMP-dc:Subject" both
    // match.
    const QString lower = tag.toLower();
    return lower.contains(QStringLiteral("keywords")) || lower.contains(QStringLiteral("subject"));
}

QStringList exifToolListItems(const QString& value)
{
    // "a, ,b" gives "a" and "b"; an item that itself contains a comma comes back as two.
    QStringList items;
    for (const QString& piece : value.split(QLatin1Char(','))) {
        const QString item = piece.trimmed();
        if (!item.isEmpty())
            items << item;
    }
    return items;
}
