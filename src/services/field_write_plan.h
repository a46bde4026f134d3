#pragma once

#include "models/field_write_mode.h"
#include "services/metadata_tag_mapper.h"
#include "utils/ordered_map.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How each field of a template meets what a photo holds: the field's write mode applied to the
// field's value now, then written to every tag that holds the field, so that all of them hold the
// same value afterwards. Pure: the writer, the undo record and the previews share it.

// One field as a template writes it.
struct FieldWrite {
    QString key;          // as the template stores it, mode included
    FieldWriteMode mode = FieldWriteMode::replace;
    QStringList items;    // the template's value: a list's items, or one text
    QStringList tags;     // every tag that holds the field, each once, in write order
    bool isList = false;
    QString separator;    // joins an appended or prepended text
};

// Which levels of a hierarchical keyword ("Places|Europe|Norway") go to the flat keyword lists.
enum class KeywordLevels { leaf, every };

// The tag that holds keyword hierarchies, as Lightroom and most tools read them.
inline const QString hierarchicalKeywordsTag = QStringLiteral("XMP-lr:HierarchicalSubject");

// The template's fields in order. A blank value (or a list of commas only) leaves the field alone
// and is left out, except under "remove", which needs no value. List items are trimmed and taken
// once, letter case and surrounding blanks aside (the first spelling stays). A keyword field
// whose items hold hierarchies ("Places|Europe|Norway") gives two writes under its mode: the
// hierarchies to the hierarchy tag, and their leaves (or every level) beside the plain keywords
// to the flat lists.
QList<FieldWrite> plannedFieldWrites(const MetadataTagMapper& mapper, const TextMap& fields,
                                     KeywordLevels levels = KeywordLevels::leaf);

// Whether a write needs to know what the photo holds (a mode other than replace and remove).
bool needsPhotoValues(const QList<FieldWrite>& writes);

// What the photo holds now, per tag (as the plan names it, lower-cased): a list's items, or the
// one text. A tag the photo lacks is absent or empty.
using TagItems = QHash<QString, QStringList>;

// The field's value now from what its tags hold: for a list every tag's items, each once; for a
// text the first tag that holds one.
QStringList currentFieldItems(const FieldWrite& write, const TagItems& current);

// What the field holds after the write; none when it is removed.
std::optional<QStringList> fieldItemsAfter(const FieldWrite& write, const QStringList& current);

// Whether two keywords are the same: letter case and surrounding blanks aside.
bool sameKeyword(const QString& a, const QString& b);

// What one tag is given.
struct TagOutcome {
    bool remove = false;
    QStringList items; // a list's items, or one text
    bool operator==(const TagOutcome&) const = default;
};

// Every tag the fields write, in the order they first name it (a later field that names a tag
// again takes it over), with what it is given.
OrderedMap<QString, TagOutcome> plannedTagOutcomes(const QList<FieldWrite>& writes, const TagItems& current);
