/*
 * Turns exceptions into the text a person reads, trying the most specific types first.
 */
#include "utils/errors.h"

#include "utils/app_failure.h"
#include "utils/error_messages.h"

#include <QCoreApplication>

namespace {

QString badState(const QString& message)
{
    return QCoreApplication::translate("Errors", "Bad state: %1").arg(message);
}

} // namespace

// what() gets UTF-8 bytes, while message_ keeps the text without the prefix that badState() adds.
StateError::StateError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

PlatformError::PlatformError(const QString& text) : std::runtime_error(text.toStdString()), text_(text)
{
}

QString errorText(const std::exception& error)
{
    // Failures carried as data read in the language of the moment they are shown.
    if (const auto* failure = dynamic_cast<const StateFailure*>(&error))
        return badState(errorMessage(failure->error()));
    if (const auto* failure = dynamic_cast<const PlatformFailure*>(&error))
        return errorMessage(failure->error());
    // Has to come after the Failure types: they derive from these bases, whose stored text was
    // made at construction and may be in an earlier language.
    if (const auto* state = dynamic_cast<const StateError*>(&error))
        return badState(state->message());
    if (const auto* platform = dynamic_cast<const PlatformError*>(&error))
        return platform->text();
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    try {
        // Rethrowing gives access to the exception inside, so that the overload above can examine
        // its type; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QCoreApplication::translate("Errors", "Unknown error");
    }
}
