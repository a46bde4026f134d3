#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How a template field meets what a photo already holds.
enum class FieldWriteMode {
    replace,     // the template's value takes the field's place (the default)
    append,      // lists: add the items the photo lacks; text: add after the field's separator
    prepend,     // the same, in front
    fillIfEmpty, // write only where the photo holds nothing for the field
    remove,      // delete the field from the photo; the template's value is not used
};

// The stored name of a mode ("append"), never translated.
QString fieldWriteModeName(FieldWriteMode mode);
std::optional<FieldWriteMode> fieldWriteModeNamed(const QString& name);
// Every mode, in the order the editor offers them.
const QList<FieldWriteMode>& fieldWriteModes();

// A template stores a field's mode in its key: "XMP.Keywords (append)". A key without one is
// "replace", so files written before modes existed read as they always did; and a build that
// knows no modes sees a key that names no writable tag, refuses to write that field with a
// warning and keeps the key when it saves, instead of replacing what the photo holds.
struct FieldKeyParts {
    QString field;
    FieldWriteMode mode = FieldWriteMode::replace;
};
FieldKeyParts splitFieldKey(const QString& key);
QString fieldKeyWithMode(const QString& field, FieldWriteMode mode);
