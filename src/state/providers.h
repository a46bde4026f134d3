#pragma once

#include "state/service_container.h"

// The program's entries, all declared here. Each creates its object on first read.
class ExifToolService;

extern const Provider<ExifToolService> exifToolServiceProvider;
