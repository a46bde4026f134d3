#pragma once

#include <QString>
#include <QStringList>

// Translates a template field key ("XMP.Title") into the ExifTool tags its value is written to.
class MetadataTagMapper {
public:
    // Never empty. Keys of the field vocabulary resolve through the table (case and plain spaces
    // ignored); any other key becomes one tag built from the key itself. A write mode the key
    // carries ("XMP.Keywords (append)") is not part of the field.
    QStringList tagsForField(const QString& fieldKey) const;

    // The key without its write mode, every plain space removed, then lower-cased.
    static QString normalize(const QString& fieldKey);

    // Every tag of the field vocabulary, each once: the descriptive metadata the program writes.
    static QStringList vocabularyTags();
};
