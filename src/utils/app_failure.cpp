/*
 * Makes the message before the move: bases are initialised first, while `error` is still whole.
 */
#include "utils/app_failure.h"

#include "utils/error_messages.h"

StateFailure::StateFailure(AppError error) : StateError(errorMessage(error)), error_(std::move(error))
{
}

PlatformFailure::PlatformFailure(AppError error) : PlatformError(errorMessage(error)), error_(std::move(error))
{
}
