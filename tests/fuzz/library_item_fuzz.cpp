// A file below the template or rename-rule folders, read as the library listing reads it.
#include "fuzz_target.h"
#include "models/json_fields.h"
#include "models/metadata_template.h"
#include "models/rename_convention.h"
#include "services/library_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto json = library_files::parseJsonObject(fuzzing::bytesOf(data, size));
    if (!json)
        return 0;
    try {
        (void)MetadataTemplate::fromJson(*json).toJson().dump(2);
    } catch (const JsonTypeError&) {
    }
    try {
        (void)RenameConvention::fromJson(*json).toJson().dump(2);
    } catch (const JsonTypeError&) {
    }
    return 0;
}
