/*
 * Turns a template's fields into what each metadata tag is to be given. Planning first makes the
 * writes: values are trimmed and split into items, and hierarchical keywords become a write of
 * their own. The outcome step then works out, field by field, the value the photo holds now,
 * applies the write mode to it and spreads the result over the field's tags. Nothing here touches
 * a photo: what it holds comes in as a map whose keys must be lower-cased tag names.
 */
#include "services/field_write_plan.h"

#include "models/metadata_field_table.h"
#include "services/exiftool_tag_plan.h"

namespace {

bool containsKeyword(const QStringList& items, const QString& item)
{
    for (const QString& existing : items) {
        if (sameKeyword(existing, item))
            return true;
    }
    return false;
}

QStringList withoutRepeats(const QStringList& items)
{
    // The first spelling met is the one kept: "Oslo", " oslo", "Bergen" gives "Oslo", "Bergen".
    QStringList kept;
    for (const QString& item : items) {
        if (!containsKeyword(kept, item))
            kept << item;
    }
    return kept;
}

// A keyword field: one whose lists are the flat keywords every tool reads.
bool isKeywordWrite(const FieldWrite& write)
{
    for (const QString& tag : write.tags) {
        if (tag.compare(QLatin1String("XMP-dc:Subject"), Qt::CaseInsensitive) == 0 ||
            tag.compare(QLatin1String("IPTC:Keywords"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// "Places | Europe|Norway" as its levels, blanks around each trimmed, empty levels dropped.
QStringList levelsOf(const QString& keyword)
{
    // "Places | Europe||Norway" gives Places, Europe, Norway; a text of bars and blanks alone
    // gives no level at all.
    QStringList levels;
    for (const QString& level : keyword.split(QLatin1Char('|'))) {
        if (!level.trimmed().isEmpty())
            levels << level.trimmed();
    }
    return levels;
}

// Splits a keyword write into its flat part and, when it holds hierarchies, a hierarchy part.
QList<FieldWrite> withHierarchies(FieldWrite write, KeywordLevels levels)
{
    if (!isKeywordWrite(write))
        return {write};
    // With the items "Places|Europe|Norway" and "Oslo", the hierarchy write gets the whole path.
    // The flat write gets Norway and Oslo under leaf, or Places, Europe, Norway and Oslo under
    // every.
    QStringList flat;
    QStringList paths;
    for (const QString& item : write.items) {
        const QStringList itemLevels = levelsOf(item);
        if (itemLevels.size() <= 1) {
            flat << itemLevels;
            continue;
        }
        paths << itemLevels.join(QLatin1Char('|'));
        flat << (levels == KeywordLevels::every ? itemLevels : QStringList{itemLevels.last()});
    }
    if (paths.isEmpty())
        return {write};
    // The copy carries over key, mode, list flag and separator, so the hierarchy tag is merged by
    // the same rule as the flat lists.
    FieldWrite hierarchy = write;
    hierarchy.tags = QStringList{hierarchicalKeywordsTag};
    hierarchy.items = withoutRepeats(paths);
    // Different paths can share a level: "Trips|Oslo" and "Cities|Oslo" both add the leaf Oslo, so
    // repeats are taken out again after the split.
    write.items = withoutRepeats(flat);
    return {write, hierarchy};
}

QString joinedText(const QStringList& items)
{
    return items.join(QStringLiteral(", "));
}

} // namespace

bool sameKeyword(const QString& a, const QString& b)
{
    // Only the outer blanks are ignored; blanks inside a keyword still tell two keywords apart.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QList<FieldWrite> plannedFieldWrites(const MetadataTagMapper& mapper, const TextMap& fields, KeywordLevels levels)
{
    QList<FieldWrite> writes;
    for (const auto& [key, rawValue] : fields) {
        const FieldKeyParts parts = splitFieldKey(key);
        QStringList tags = mapper.tagsForField(key);
        tags.removeDuplicates();
        FieldWrite write{.key = key, .mode = parts.mode, .items = {}, .tags = tags};
        // The first tag decides for the whole field whether its value is split into items; a field
        // without tags counts as text.
        write.isList = !tags.isEmpty() && isExifToolListTag(tags.first());
        const MetadataFieldDefinition* field = metadataFieldDefinition(parts.field);
        write.separator = field ? field->separator : QStringLiteral("; ");
        const QString value = rawValue.trimmed();
        if (write.isList)
            write.items = withoutRepeats(exifToolListItems(value));
        else if (!value.isEmpty())
            write.items = QStringList{value};
        // Remove has to pass this test without a value, because fieldItemsAfter works from its
        // mode alone.
        if (write.items.isEmpty() && write.mode != FieldWriteMode::remove)
            continue;
        if (write.mode == FieldWriteMode::remove)
            write.items.clear();
        writes << withHierarchies(write, levels);
    }
    return writes;
}

bool needsPhotoValues(const QList<FieldWrite>& writes)
{
    for (const FieldWrite& write : writes) {
        // Replace and remove give the same result whatever the photo holds, so a plan made only of
        // these can be worked out from an empty map.
        if (write.mode != FieldWriteMode::replace && write.mode != FieldWriteMode::remove)
            return true;
    }
    return false;
}

QStringList currentFieldItems(const FieldWrite& write, const TagItems& current)
{
    QStringList items;
    for (const QString& tag : write.tags) {
        // A tag missing from the map gives an empty list here, the same as a tag that holds
        // nothing.
        const QStringList held = current.value(tag.toLower());
        if (write.isList) {
            for (const QString& item : held) {
                if (!item.trimmed().isEmpty() && !containsKeyword(items, item))
                    items << item;
            }
        } else {
            // The order of the tags is their priority: the first text that is not blank becomes
            // the field's value, and later tags that differ from it are not looked at.
            const QString text = joinedText(held);
            if (!text.trimmed().isEmpty())
                return {text};
        }
    }
    return items;
}

std::optional<QStringList> fieldItemsAfter(const FieldWrite& write, const QStringList& current)
{
    switch (write.mode) {
    case FieldWriteMode::replace:
        return write.items;
    case FieldWriteMode::remove:
        return std::nullopt;
    case FieldWriteMode::fillIfEmpty:
        return current.isEmpty() ? write.items : current;
    case FieldWriteMode::append:
    case FieldWriteMode::prepend:
        break;
    }
    const bool after = write.mode == FieldWriteMode::append;
    if (write.isList) {
        // With Oslo held and the items "oslo" and "Bergen", append gives Oslo, Bergen and prepend
        // gives Bergen, Oslo. Held keywords keep their spelling and order, and when nothing is new
        // the result equals what was held.
        QStringList added;
        for (const QString& item : write.items) {
            if (!containsKeyword(current, item))
                added << item;
        }
        return after ? current + added : added + current;
    }
    const QString value = write.items.value(0);
    const QString now = current.value(0);
    // An empty field has nothing to join, so the value goes in without a separator.
    if (now.trimmed().isEmpty())
        return write.items;
    // Applying the template again adds nothing more.
    if (after ? now.endsWith(value) : now.startsWith(value))
        return current;
    // With the separator "; ", appending "Night" to "Harbour" gives "Harbour; Night", and
    // prepending it gives "Night; Harbour".
    return QStringList{after ? now + write.separator + value : value + write.separator + now};
}

OrderedMap<QString, TagOutcome> plannedTagOutcomes(const QList<FieldWrite>& writes, const TagItems& current)
{
    OrderedMap<QString, TagOutcome> outcomes;
    for (const FieldWrite& write : writes) {
        // Each write starts from what the photo holds, not from the outcome of an earlier write,
        // so when two fields name one tag their values are not combined.
        const QStringList now = currentFieldItems(write, current);
        const std::optional<QStringList> after = fieldItemsAfter(write, now);
        for (const QString& tag : write.tags) {
            if (!after) {
                outcomes[tag] = TagOutcome{.remove = true, .items = {}};
                continue;
            }
            // A text tag of a list field holds the items as one text.
            const bool listTag = isExifToolListTag(tag);
            // Items Oslo and Bergen reach a list tag as two items and a text tag as the single
            // text "Oslo, Bergen". An empty result turns into a removal.
            const TagOutcome outcome{.remove = after->isEmpty(),
                                     .items = listTag || after->isEmpty() ? *after : QStringList{joinedText(*after)}};
            if (write.mode != FieldWriteMode::replace) {
                const QStringList held = current.value(tag.toLower());
                // A tag that holds the field's value already stays as it is; so does, when the
                // field is filled only if empty, every tag that holds something.
                const bool holdsSomething = !joinedText(held).trimmed().isEmpty();
                if (held == outcome.items || (write.mode == FieldWriteMode::fillIfEmpty && holdsSomething)) {
                    // Erasing also drops an outcome that an earlier field set for this tag, so the
                    // later field decides here too. Example for fill if empty: the first tag holds
                    // "Harbour" and the second nothing; the first is left out and the second is
                    // given "Harbour".
                    outcomes.erase(tag);
                    continue;
                }
            }
            outcomes[tag] = outcome;
        }
    }
    return outcomes;
}
