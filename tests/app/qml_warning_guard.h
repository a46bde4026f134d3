#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects every warning and error message printed while it lives (QML binding errors, missing
// types, failed loads), passing them on to the previous handler as well.
class QmlWarningGuard {
public:
    QmlWarningGuard();
    ~QmlWarningGuard();
    QmlWarningGuard(const QmlWarningGuard&) = delete;
    QmlWarningGuard& operator=(const QmlWarningGuard&) = delete;

    QStringList warnings() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler previous_ = nullptr;
};
