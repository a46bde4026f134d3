#pragma once

#include "models/field_write_mode.h"
#include "models/metadata_template.h"
#include "utils/ordered_map.h"

#include <QString>
#include <QMap>
#include <QStringList>

#include <optional>

// What the metadata template editor holds while it is open: the template being edited (none when
// creating), the name as typed, the fields switched on (in the order they were switched on) and
// every value typed, including those of fields switched off again.
struct TemplateEditorState {
    std::optional<MetadataTemplate> existing{};
    QString name{};
    QStringList selectedFields{};
    TextMap fieldValues{};
    // How each field meets what a photo holds; a field not here is replaced.
    QMap<QString, FieldWriteMode> fieldModes{};
    std::optional<QString> nameError{};
    // Set when two keys that name the same metadata (letter case and spaces aside) met: which one
    // was kept.
    std::optional<QString> duplicateKeyNotice{};
    bool isSaving = false;
    // Why the last save could not be stored.
    std::optional<QString> saveError{};

    struct Changes {
        std::optional<QString> name{};
        std::optional<QStringList> selectedFields{};
        std::optional<TextMap> fieldValues{};
        std::optional<QMap<QString, FieldWriteMode>> fieldModes{};
        std::optional<QString> nameError{};
        bool clearNameError = false;
        std::optional<QString> duplicateKeyNotice{};
        std::optional<bool> isSaving{};
        std::optional<QString> saveError{};
        bool clearSaveError = false;
    };
    TemplateEditorState copyWith(Changes changes) const;

    bool isCreating() const { return !existing.has_value(); }
    // The value typed for the key, "" when none.
    QString valueOf(const QString& key) const;
    FieldWriteMode modeOf(const QString& key) const;
    // The fields map a save stores: every selected key in order, with its write mode, and its
    // value ("" when none).
    TextMap fieldsToSave() const;
    // For a list field whose value names one item twice (letter case and surrounding blanks
    // aside): that item as typed second; "" when none does.
    QString repeatedItemOf(const QString& key) const;

    bool operator==(const TemplateEditorState& other) const;
};
