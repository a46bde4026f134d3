// An imported ".json" file.
#include "fuzz_target.h"
#include "import_records.h"
#include "utils/errors.h"

// Both handlers serve payloadFromBytes: buildImportedRecord already catches the JsonTypeError of a
// payload that parses but has wrong fields.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        buildImportedRecord(
            ImportExportService::payloadFromBytes(fuzzing::bytesOf(data, size), QStringLiteral("'fuzz.json'")));
    } catch (const StateError&) {
    } catch (const JsonTypeError&) {
    }
    return 0;
}
