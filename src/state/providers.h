#pragma once

#include "state/service_container.h"

// The program's entries, all declared here. Each creates its object on first read.
class ExifToolService;
class ExifReaderService;

extern const Provider<ExifToolService> exifToolServiceProvider;
extern const Provider<ExifReaderService> exifReaderServiceProvider;
