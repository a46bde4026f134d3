/*
 * Finds the tags for a field key by looking it up in the field table, and builds one tag from the
 * key itself when the table has no entry or an entry without tags. The write mode is split off
 * first.
 */
#include "services/metadata_tag_mapper.h"

#include "models/field_write_mode.h"
#include "models/metadata_field_table.h"

namespace {

// A key outside the vocabulary names its tag itself: the first "." becomes the group's ":".
QString tagNamedByKey(const QString& fieldKey)
{
    // Only the first dot changes and the letter case stays: "XMP.My Tag.A" gives "XMP:MyTag.A".
    QString tag = fieldKey;
    const auto dot = tag.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        tag[dot] = QLatin1Char(':');
    tag.remove(QLatin1Char(' '));
    return tag;
}

} // namespace

QString MetadataTagMapper::normalize(const QString& fieldKey)
{
    return normalizedFieldKey(splitFieldKey(fieldKey).field);
}

QStringList MetadataTagMapper::tagsForField(const QString& fieldKey) const
{
    const QString key = splitFieldKey(fieldKey).field;
    const MetadataFieldDefinition* field = metadataFieldDefinition(key);
    if (field && !field->tags.isEmpty())
        return field->tags;
    return {tagNamedByKey(key)};
}

QStringList MetadataTagMapper::vocabularyTags()
{
    QStringList tags;
    for (const MetadataFieldDefinition& field : metadataFieldTable())
        tags << (field.tags.isEmpty() ? QStringList{tagNamedByKey(field.key)} : field.tags);
    tags.removeDuplicates();
    return tags;
}
