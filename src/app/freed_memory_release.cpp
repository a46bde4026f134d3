/*
 * Compares the browser's photo count with the last one seen at each state change, and starts a
 * single-shot timer that releases freed memory when the list was emptied or shrank a lot.
 */
#include "app/freed_memory_release.h"

#include "features/workspace/application/photo_browser_controller.h"
#include "platform/freed_memory.h"

FreedMemoryRelease::FreedMemoryRelease(PhotoBrowserController& browser, QObject* parent)
    : QObject(parent), browser_(browser), photoCount_(browser.state().photos.size())
{
    release_.setSingleShot(true);
    release_.setInterval(delayMs);
    connect(&release_, &QTimer::timeout, this, [] { releaseFreedMemory(); });
    connect(&browser_, &StateNotifier::stateChanged, this, &FreedMemoryRelease::onBrowserChanged);
}

void FreedMemoryRelease::onBrowserChanged()
{
    const qsizetype count = browser_.state().photos.size();
    const bool emptied = count == 0 && photoCount_ > 0;
    // Starting a running timer restarts its wait, so removals in quick succession share one
    // release.
    if (emptied || photoCount_ - count >= largeRemoval)
        release_.start();
    photoCount_ = count;
}
