#include "app/external_link_opener.h"

#include "app/shell_logging.h"
#include "platform/desktop_integration.h"
#include "state/detached_task.h"
#include "ui/transient_messages.h"
#include "services/external_links.h"

#include <QPointer>

namespace {

QCoro::Task<void> openAndReport(std::shared_ptr<DesktopIntegration> desktop,
                                QPointer<TransientMessages> messages,
                                QPointer<ExternalLinkOpener> opener, QString url)
{
    // Bound before the co_await: g++ 12 destroys a temporary lambda inside it twice, and this
    // one holds a QPointer.
    ShowScreenMessage show = [messages](const QString& text, int durationMs) {
        if (messages)
            messages->showText(text, durationMs);
    };
    co_await openExternalUrl(*desktop, QPointer<QObject>(opener.data()), url, show);
    if (opener)
        emit opener->finished();
}

} // namespace

ExternalLinkOpener::ExternalLinkOpener(std::shared_ptr<DesktopIntegration> desktop,
                                       TransientMessages& messages, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)), messages_(messages)
{
}

void ExternalLinkOpener::open(const QString& url)
{
    // A browser that cannot start becomes the clipboard and a message; nothing waits here.
    startDetached(openAndReport(desktop_, &messages_, this, url), lcShell(), this);
}

QString ExternalLinkOpener::documentationUrl() const
{
    return web_pages::documentation;
}

QString ExternalLinkOpener::updatesUrl() const
{
    return web_pages::updates;
}

QString ExternalLinkOpener::issueTrackerUrl() const
{
    return web_pages::issueTracker;
}

QString ExternalLinkOpener::sponsorshipUrl() const
{
    return web_pages::sponsorship;
}
