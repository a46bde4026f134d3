/*
 * Sorts the flat field table into titled groups for the editor. The groups are built on the first
 * call and shared by later ones, and isCatalogField() searches the same groups.
 */
#include "features/templates/application/metadata_field_catalog.h"

#include "models/metadata_field_table.h"

const QList<MetadataFieldGroup>& metadataFieldCatalog()
{
    // Read from the field table, so that the editor offers exactly the keys the mapper knows.
    static const QList<MetadataFieldGroup> catalog = [] {
        QList<MetadataFieldGroup> groups;
        // Walks the whole table once per title, so groups come in title order and keys in table
        // order.
        for (const QString& title : metadataFieldGroups()) {
            MetadataFieldGroup group{.title = title, .keys = {}};
            for (const MetadataFieldDefinition& field : metadataFieldTable()) {
                if (field.group == title)
                    group.keys << field.key;
            }
            groups << group;
        }
        return groups;
    }();
    return catalog;
}

bool isCatalogField(const QString& key)
{
    for (const MetadataFieldGroup& group : metadataFieldCatalog()) {
        // The comparison is exact, letter case included.
        if (group.keys.contains(key))
            return true;
    }
    return false;
}
