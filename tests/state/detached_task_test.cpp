#include "state/detached_task.h"
#include "support/test_registry.h"
#include "utils/errors.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <chrono>
#include <memory>

Q_LOGGING_CATEGORY(lcDetachedTest, "quillmar.test.detached")

namespace {

// Fails (or not) after one trip through the event loop, as a real operation would.
QCoro::Task<void> operation(bool fails, int* finished)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    if (fails)
        throw PlatformError(QStringLiteral("Could not write preferences: disk full"));
    ++*finished;
}

} // namespace

// Tasks started without waiting: a failure is logged in the caller's category and reported to
// the caller, never dropped.
class DetachedTaskTest : public QObject {
    Q_OBJECT

private slots:
    void failureIsLoggedAndReported_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("contextEndsFirst");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("success") << false << false << QStringList{};
        QTest::newRow("failure") << true << false
                                 << QStringList{"Could not write preferences: disk full"};
        QTest::newRow("failure after the caller ended") << true << true << QStringList{};
    }

    void failureIsLoggedAndReported()
    {
        QFETCH(bool, fails);
        QFETCH(bool, contextEndsFirst);
        auto context = std::make_unique<QObject>();
        QStringList reported;
        int finished = 0;
        if (fails)
            QTest::ignoreMessage(QtWarningMsg, "Could not write preferences: disk full");
        startDetached(operation(fails, &finished), lcDetachedTest(), context.get(),
                      [&reported](const QString& failure) { reported << failure; });
        // Started at once, finished later: the caller goes on meanwhile.
        QCOMPARE(finished, 0);
        if (contextEndsFirst)
            context.reset();
        QTest::qWait(100);
        QTEST(reported, "reported");
        QCOMPARE(finished, fails ? 0 : 1);
    }
};

QUILLMAR_TEST(DetachedTaskTest);
#include "detached_task_test.moc"
