#pragma once

#include "services/import_export_service.h"
#include "models/json_fields.h"

// What the library screen does with an imported payload: build the record of its kind and the
// JSON it would store. A value of the wrong kind is the documented JsonTypeError.
inline void buildImportedRecord(const ImportPayload& payload)
{
    try {
        switch (payload.kind) {
        case ImportItemKind::metadataTemplate:
            (void)ImportExportService::toTemplate(payload.json).toJson().dump(2);
            break;
        case ImportItemKind::renameConvention:
            (void)ImportExportService::toConvention(payload.json).toJson().dump(2);
            break;
        case ImportItemKind::unknown:
            break;
        }
    } catch (const JsonTypeError&) {
    }
}
