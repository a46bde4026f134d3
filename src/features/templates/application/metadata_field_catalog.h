#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One group of the template editor's field catalogue: its title and its field keys, in order.
struct MetadataFieldGroup {
    QString title;
    QStringList keys;
};

// The fields the template editor offers a switch for, grouped as the field table groups them
// (models/metadata_field_table.h). Keys are stored in templates exactly as written there.
const QList<MetadataFieldGroup>& metadataFieldCatalog();

// Whether the catalogue has a switch for exactly this key.
bool isCatalogField(const QString& key);
