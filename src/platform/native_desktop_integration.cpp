/*
 * Opens URLs through the system's own handler program and gives access to the clipboard. openUrl()
 * picks the command for the build's system, runs it through the shared process runner and turns a
 * non-zero exit code into an error.
 */
#include "platform/desktop_integration.h"

#include "utils/errors.h"

#include <QClipboard>
#include <QGuiApplication>

UrlHandlerCommand windowsUrlHandlerCommand(const QString& url)
{
    // rundll32 expects the library and its entry point joined by a comma as one argument, with the
    // URL after it.
    return {QStringLiteral("rundll32"), {QStringLiteral("url.dll,FileProtocolHandler"), url}};
}

UrlHandlerCommand linuxUrlHandlerCommand(const QString& url)
{
    return {QStringLiteral("xdg-open"), {url}};
}

UrlHandlerCommand currentUrlHandlerCommand(const QString& url)
{
#if defined(Q_OS_WIN)
    return windowsUrlHandlerCommand(url);
#else
    return linuxUrlHandlerCommand(url);
#endif
}

NativeDesktopIntegration::NativeDesktopIntegration(std::shared_ptr<ProcessRunner> processes)
    : processes_(std::move(processes))
{
}

QCoro::Task<void> NativeDesktopIntegration::openUrl(QString url)
{
    const UrlHandlerCommand command = currentUrlHandlerCommand(url);
    const ProcessResult result = co_await processes_->run(command.program, command.arguments, {});
    if (result.exitCode != 0)
        throw PlatformError(QStringLiteral("%1 exited with code %2")
                                .arg(command.program)
                                .arg(result.exitCode));
}

void NativeDesktopIntegration::setClipboardText(const QString& text)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString NativeDesktopIntegration::clipboardText() const
{
    auto* clipboard = QGuiApplication::clipboard();
    // No clipboard and a clipboard without text look alike to the caller: both give an empty
    // string.
    return clipboard ? clipboard->text() : QString();
}
