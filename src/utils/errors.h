#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// A failure for a reason of the program's own. Its text form is "Bad state: " + message.
class StateError : public std::runtime_error {
public:
    explicit StateError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// A failure reported by the platform (a file, a process, a dialog). Its text is the platform's own.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

// The text a failure shows wherever it becomes a message: "Bad state: ..." for a StateError,
// the platform's text otherwise.
QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error);
