/*
 * Translates write modes to and from their stored names and packs a mode into a field key as a
 * suffix in parentheses. One name table serves both directions, so a mode is read by the same text
 * it is written as.
 */
#include "models/field_write_mode.h"

#include <QList>

namespace {

struct ModeName {
    FieldWriteMode mode;
    const char* name;
};

constexpr ModeName modeNames[] = {
    {FieldWriteMode::replace, "replace"},        {FieldWriteMode::append, "append"},
    {FieldWriteMode::prepend, "prepend"},        {FieldWriteMode::fillIfEmpty, "fill if empty"},
    {FieldWriteMode::remove, "remove"},
};

} // namespace

QString fieldWriteModeName(FieldWriteMode mode)
{
    for (const ModeName& entry : modeNames) {
        if (entry.mode == mode)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("replace");
}

std::optional<FieldWriteMode> fieldWriteModeNamed(const QString& name)
{
    for (const ModeName& entry : modeNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.mode;
    }
    return std::nullopt;
}

const QList<FieldWriteMode>& fieldWriteModes()
{
    static const QList<FieldWriteMode> modes{FieldWriteMode::replace, FieldWriteMode::append,
                                             FieldWriteMode::prepend, FieldWriteMode::fillIfEmpty,
                                             FieldWriteMode::remove};
    return modes;
}

FieldKeyParts splitFieldKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.endsWith(QLatin1Char(')'))) {
        // The last " (" counts, so "Note (x) (append)" splits into "Note (x)" and append. A match
        // at 0 would leave no field name.
        const qsizetype open = trimmed.lastIndexOf(QStringLiteral(" ("));
        if (open > 0) {
            // For "XMP.Keywords (append)" the size is 21 and open is 12, so mid(14, 6) gives
            // "append".
            const auto mode = fieldWriteModeNamed(trimmed.mid(open + 2, trimmed.size() - open - 3));
            if (mode)
                return {.field = trimmed.left(open).trimmed(), .mode = *mode};
        }
    }
    // Text in parentheses that names no mode stays part of the field, and the key comes back
    // untrimmed.
    return {.field = key, .mode = FieldWriteMode::replace};
}

QString fieldKeyWithMode(const QString& field, FieldWriteMode mode)
{
    if (mode == FieldWriteMode::replace)
        return field;
    return field + QStringLiteral(" (") + fieldWriteModeName(mode) + QLatin1Char(')');
}
