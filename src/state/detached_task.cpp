#include "state/detached_task.h"

#include "utils/errors.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QCoro::Task<void> reportingFailures(QCoro::Task<void> task, const QLoggingCategory& category,
                                    QPointer<QObject> context, bool hasContext,
                                    std::function<void(QString)> report, QString what)
{
    QString failure;
    try {
        co_await task;
        co_return;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    qCWarning(category).noquote() << (what.isEmpty() ? failure : what + QStringLiteral(": ") + failure);
    if (report && (!hasContext || context))
        report(failure);
}

} // namespace

void startDetached(QCoro::Task<void> task, const QLoggingCategory& category, QObject* context,
                   std::function<void(QString)> report, QString what)
{
    // Started at once; it runs on through its suspensions while nobody awaits it.
    auto running = reportingFailures(std::move(task), category, QPointer<QObject>(context),
                                     context != nullptr, std::move(report), std::move(what));
    QCoro::connect(std::move(running), context ? context : QCoreApplication::instance(), [] {});
}
