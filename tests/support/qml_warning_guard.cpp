#include "support/qml_warning_guard.h"

#include <algorithm>

namespace {
QmlWarningGuard* innermost = nullptr;
} // namespace

QmlWarningGuard::QmlWarningGuard() : outer_(innermost)
{
    innermost = this;
    previousHandler_ = qInstallMessageHandler(&QmlWarningGuard::handle);
}

QmlWarningGuard::~QmlWarningGuard()
{
    qInstallMessageHandler(previousHandler_);
    innermost = outer_;
}

void QmlWarningGuard::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The platform's own chatter about the environment is not the program's concern.
    const bool environmentNoise = text.startsWith(QLatin1String("QStandardPaths:"));
    const bool ignored = innermost && std::any_of(innermost->ignored_.cbegin(), innermost->ignored_.cend(),
                                                  [&](const QString& fragment) { return text.contains(fragment); });
    if (innermost && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !environmentNoise &&
        !ignored)
        innermost->collected_ << text;
    // Pass it on to the handler that was there before the first guard (the inner guards'
    // previous handler is this function itself).
    const QmlWarningGuard* outermost = innermost;
    while (outermost && outermost->outer_)
        outermost = outermost->outer_;
    if (outermost && outermost->previousHandler_)
        outermost->previousHandler_(type, context, text);
}
