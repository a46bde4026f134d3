#include "services/exiftool_service.h"

ExifToolService::ExifToolService(MetadataTagMapper tagMapper, Platform platform)
    : tagMapper_(std::move(tagMapper)), platform_(std::move(platform))
{
}
