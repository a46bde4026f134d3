#include "state/providers.h"

#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"

const Provider<ExifToolService> exifToolServiceProvider{
    "exifToolServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<ExifToolService>(MetadataTagMapper(), c.platform());
    },
};

const Provider<ExifReaderService> exifReaderServiceProvider{
    "exifReaderServiceProvider",
    [](ServiceContainer& c) { return std::make_unique<ExifReaderService>(c.read(exifToolServiceProvider)); },
};
