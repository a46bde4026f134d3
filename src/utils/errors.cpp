#include "utils/errors.h"

StateError::StateError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

PlatformError::PlatformError(const QString& text) : std::runtime_error(text.toStdString()), text_(text)
{
}

QString errorText(const std::exception& error)
{
    if (const auto* state = dynamic_cast<const StateError*>(&error))
        return QStringLiteral("Bad state: ") + state->message();
    if (const auto* platform = dynamic_cast<const PlatformError*>(&error))
        return platform->text();
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
