#include "cli/console.h"

#include "platform/terminal.h"

Console Console::standard()
{
    return Console(stdout, stderr, standardErrorIsTerminal());
}

void Console::write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Progress and results must show up in order even when both streams go to one pipe.
    std::fflush(stream);
}
