// An imported ".zip" archive.
#include "fuzz_target.h"
#include "import_records.h"
#include "utils/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        // A wrong-kind value is caught inside buildImportedRecord, so one bad payload does not
        // keep the later ones from being built.
        for (const ImportPayload& payload : ImportExportService::loadZipPayloads(fuzzing::bytesOf(data, size)))
            buildImportedRecord(payload);
    } catch (const StateError&) {
    } catch (const JsonTypeError&) {
    }
    return 0;
}
