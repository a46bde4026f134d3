#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a field holds: one text, or a list of items (keywords, persons shown).
enum class MetadataFieldKind { text, list };

// One field of the metadata vocabulary. The template editor's catalogue, the tag mapper, the
// previews and the README all read this one table, so a key cannot exist in one and not another.
struct MetadataFieldDefinition {
    // The key templates store ("XMP.Title").
    QString key;
    // The catalogue group the editor shows it in; "" for a second name the editor does not offer.
    QString group;
    // For people, untranslated here (context "MetadataFields"); presentation translates it.
    const char* label;
    // Every tag the field is written to, in write order. Empty: the key names its tag itself (the
    // mapper builds the tag from the key).
    QStringList tags;
    MetadataFieldKind kind = MetadataFieldKind::text;
    // What an appended or prepended text is joined to the photo's text with.
    QString separator = QStringLiteral("; ");
};

// The whole vocabulary in catalogue order (groups in the order of first appearance).
const QList<MetadataFieldDefinition>& metadataFieldTable();

// The row of a key, compared without letter case and plain spaces; none for a key outside it.
const MetadataFieldDefinition* metadataFieldDefinition(const QString& fieldKey);

// Catalogue groups, in order.
QStringList metadataFieldGroups();

// Whether this tag belongs to a list field of the table ("XMP-dc:Subject", "IPTC:Keywords").
bool isListFieldTag(const QString& tag);

// The normalised form keys are compared in: plain spaces removed, lower case.
QString normalizedFieldKey(const QString& fieldKey);
