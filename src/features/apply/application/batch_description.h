#pragma once

#include <QString>

// How a confirmation names what a batch used: its rule and template in quotes, or the one name
// a batch without a rule was given (a time shift, a geotag).
QString batchChoicesText(const QString& conventionName, const QString& templateName);
