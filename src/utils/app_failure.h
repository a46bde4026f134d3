#pragma once

#include "utils/app_error.h"
#include "utils/errors.h"

// A failure of the program's own carried as data: caught like any StateError, and shown as
// "Bad state: " and its sentence in the language of the moment it is shown.
class StateFailure : public StateError {
public:
    explicit StateFailure(AppError error);
    const AppError& error() const { return error_; }

private:
    AppError error_;
};

// A failure of a file, folder or dialog carried as data: caught like any PlatformError, and
// shown as its sentence.
class PlatformFailure : public PlatformError {
public:
    explicit PlatformFailure(AppError error);
    const AppError& error() const { return error_; }

private:
    AppError error_;
};
