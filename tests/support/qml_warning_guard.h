#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects every warning and error message printed while it lives (QML binding errors, missing
// types, failed loads), passing them on to the previous handler as well. Guards may nest: the
// innermost one collects.
class QmlWarningGuard {
public:
    QmlWarningGuard();
    ~QmlWarningGuard();
    QmlWarningGuard(const QmlWarningGuard&) = delete;
    QmlWarningGuard& operator=(const QmlWarningGuard&) = delete;

    QStringList warnings() const { return collected_; }
    // Leaves out warnings containing this text, for a test that causes them on purpose.
    void ignore(const QString& fragment) { ignored_ << fragment; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler previousHandler_ = nullptr;
    QmlWarningGuard* outer_ = nullptr;
    QStringList collected_;
    QStringList ignored_;
};
