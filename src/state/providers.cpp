#include "state/providers.h"

#include "services/exiftool_service.h"

const Provider<ExifToolService> exifToolServiceProvider{
    "exifToolServiceProvider",
    [](ServiceContainer& c) {
        return std::make_unique<ExifToolService>(MetadataTagMapper(), c.platform());
    },
};
