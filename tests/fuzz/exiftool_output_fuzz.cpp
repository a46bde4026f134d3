// ExifTool's JSON output for one photo, turned into the metadata map and its summary.
#include "fuzz_target.h"
#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"
#include "utils/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const TextMap metadata =
            ExifToolService::metadataFromJsonOutput(QString::fromUtf8(fuzzing::bytesOf(data, size)));
        (void)ExifReaderService::buildSummary(metadata);
    } catch (const PlatformError&) {
    }
    return 0;
}
