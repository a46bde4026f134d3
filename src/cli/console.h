#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <exception>

// What the command line reports back to the shell.
enum ExitCode : int {
    exitDone = 0,             // everything asked for was done
    exitDoneWithWarnings = 1, // done, but some photos gave warnings
    exitFailed = 2,           // bad usage, or nothing could be done
};

// Where the command line writes: results on standard output; progress, warnings and errors on
// standard error. Text goes out as UTF-8.
class Console {
public:
    Console(std::FILE* output, std::FILE* errors, bool errorsGoToTerminal)
        : output_(output), errors_(errors), errorsGoToTerminal_(errorsGoToTerminal)
    {
    }
    // The process's own standard output and standard error.
    static Console standard();

    void print(const QString& text) { write(output_, text); }
    void printLine(const QString& text) { write(output_, text + QLatin1Char('\n')); }
    void report(const QString& text) { write(errors_, text); }
    void reportLine(const QString& text) { write(errors_, text + QLatin1Char('\n')); }
    bool errorsGoToTerminal() const { return errorsGoToTerminal_; }

private:
    static void write(std::FILE* stream, const QString& text);

    std::FILE* output_;
    std::FILE* errors_;
    bool errorsGoToTerminal_;
};

// Ends a command that could do nothing at all (an unknown template, no usable photo...). The
// message goes to standard error and the program ends with exitFailed.
class CommandFailed : public std::exception {
public:
    explicit CommandFailed(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    QString message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
