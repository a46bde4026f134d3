#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class DesktopIntegration;

// The program's web pages, fixed for the build.
namespace web_pages {
inline const QString documentation = QStringLiteral("https://quillmar.app/metadata/docs");
inline const QString updates = QStringLiteral("https://quillmar.app/metadata/releases");
inline const QString issueTracker = QStringLiteral("https://quillmar.app/metadata/issues");
inline const QString sponsorship = QStringLiteral("https://quillmar.app/sponsor");
} // namespace web_pages

// Shown when the browser could not be started and the address went to the clipboard instead.
inline const QString browserFallbackMessage =
    QStringLiteral("Could not open browser. Link copied to clipboard.");
inline constexpr int browserFallbackMessageMs = 4000;

// Shows a transient message at the foot of the window: text and duration in milliseconds.
using ShowScreenMessage = std::function<void(const QString& text, int durationMs)>;

// Opens the address in the user's browser. When the browser cannot be started or reports an
// error, the address goes to the clipboard and, if the calling screen still exists, the
// fallback message is shown on it. Never fails.
QCoro::Task<void> openExternalUrl(DesktopIntegration& desktop, QPointer<QObject> screen,
                                  QString url, ShowScreenMessage showMessage);
