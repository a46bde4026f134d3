#include "services/external_links.h"

#include "platform/desktop_integration.h"

QCoro::Task<void> openExternalUrl(DesktopIntegration& desktop, QPointer<QObject> screen,
                                  QString url, ShowScreenMessage showMessage)
{
    bool opened = true;
    try {
        co_await desktop.openUrl(url);
    } catch (const std::exception&) {
        // The reason does not matter to the user: the link is handed over another way.
        opened = false;
    }
    if (opened)
        co_return;
    desktop.setClipboardText(url);
    if (screen && showMessage)
        showMessage(browserFallbackMessage, browserFallbackMessageMs);
}
