#pragma once

#include "utils/app_error.h"

#include <QString>
#include <QStringList>

// The sentence a person reads for a failure, in the interface's language at the time of the call.
QString errorMessage(const AppError& error);
// One sentence per failure, in the same order.
QStringList errorMessages(const AppErrors& errors);
