#pragma once

#include <QString>

// Whether a window can be shown at all. When not, `reason` tells the person why.
bool graphicalDisplayAvailable(QString* reason);
