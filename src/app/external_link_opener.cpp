#include "app/external_link_opener.h"

#include "ui/app_services.h"
#include "ui/transient_messages.h"
#include "utils/external_links.h"

#include <QPointer>

namespace {

QCoro::Task<void> openAndReport(QPointer<ExternalLinkOpener> opener, QString url)
{
    DesktopIntegration& desktop = *AppServices::container().platform().desktop;
    co_await openExternalUrl(desktop, QPointer<QObject>(opener.data()), url, [](const QString& text, int durationMs) {
        TransientMessages::instance().showText(text, durationMs);
    });
    if (opener)
        emit opener->finished();
}

} // namespace

ExternalLinkOpener::ExternalLinkOpener(QObject* parent) : QObject(parent) {}

void ExternalLinkOpener::open(const QString& url)
{
    openAndReport(this, url);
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
