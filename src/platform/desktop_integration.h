#pragma once

#include "platform/process_runner.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

// The program and arguments that hand a web address to the system's URL handler.
struct UrlHandlerCommand {
    QString program;
    QStringList arguments;
};

// "rundll32" "url.dll,FileProtocolHandler" <address>, started directly (no command shell).
UrlHandlerCommand windowsUrlHandlerCommand(const QString& url);
// "xdg-open" <address>.
UrlHandlerCommand linuxUrlHandlerCommand(const QString& url);
UrlHandlerCommand currentUrlHandlerCommand(const QString& url);

// The desktop around the window: the clipboard and the user's browser.
class DesktopIntegration {
public:
    virtual ~DesktopIntegration() = default;
    // Hands the address to the system's URL handler and waits until the handler ends. Fails with
    // a PlatformError when the handler cannot be started or reports an error (exit code not 0).
    virtual QCoro::Task<void> openUrl(QString url) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;
};

// The real desktop: the URL handler runs as a process through the given runner, the clipboard is
// the application's.
class NativeDesktopIntegration final : public DesktopIntegration {
public:
    explicit NativeDesktopIntegration(std::shared_ptr<ProcessRunner> processes);
    QCoro::Task<void> openUrl(QString url) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;

private:
    std::shared_ptr<ProcessRunner> processes_;
};
