#include "state/detached_task.h"

#include "state/owner_guard.h"
#include "utils/errors.h"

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
    } catch (const OwnerGone&) {
        co_return; // its owner was destroyed while it waited: nothing is left to report to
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
    // Started at once. Dropping the handle of a coroutine that has not finished leaves it to run
    // on and free itself at its end. (QCoro::connect is not used: its continuation awaits the
    // task object it was given, which would be gone by then.)
    static_cast<void>(reportingFailures(std::move(task), category, QPointer<QObject>(context),
                                        context != nullptr, std::move(report), std::move(what)));
}
