#pragma once

#include "utils/ordered_map.h"

#include <QString>

// One photo of a group and the template values it gets.
struct PhotoFields {
    QString path;
    TextMap fields;
};
