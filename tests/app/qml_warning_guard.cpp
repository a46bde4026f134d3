/*
 * Records warning, critical and fatal messages in a file-level list, because Qt's message handler
 * is a plain function that is handed no object to store them in.
 */
#include "qml_warning_guard.h"

namespace {
QmlWarningGuard* activeGuard = nullptr;
QStringList collected;
QtMessageHandler chained = nullptr;
} // namespace

QmlWarningGuard::QmlWarningGuard()
{
    // The list outlives the guard that filled it, so a new guard first drops the messages of the
    // one before.
    collected.clear();
    activeGuard = this;
    previous_ = qInstallMessageHandler(&QmlWarningGuard::handle);
    chained = previous_;
}

QmlWarningGuard::~QmlWarningGuard()
{
    qInstallMessageHandler(previous_);
    activeGuard = nullptr;
}

QStringList QmlWarningGuard::warnings() const
{
    return collected;
}

void QmlWarningGuard::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The platform's own chatter about the environment is not the program's concern.
    const bool environmentNoise = text.startsWith(QLatin1String("QStandardPaths:"));
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !environmentNoise)
        collected << text;
    if (chained)
        chained(type, context, text);
}
