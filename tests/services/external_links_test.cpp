/*
 * Checks which command hands a web address to the system, how the outcome is reported, and what
 * the user gets when opening fails. Doubles replace the real processes and desktop:
 * RecordingRunner captures what NativeDesktopIntegration asks for, and FakeDesktopIntegration
 * serves the tests of openExternalUrl. Functions ending in _data fill a table, and Qt Test runs
 * the function of the same name once per row.
 */
#include "platform/desktop_integration.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_registry.h"
#include "utils/errors.h"
#include "services/external_links.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

// A process runner that records the command and answers as the test says.
class RecordingRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments, QString) override
    {
        // Stored before the failure check, so the command can be compared even when the start is
        // made to fail.
        this->program = program;
        this->arguments = arguments;
        // The co_return below makes this a coroutine, so the exception surfaces where the task is
        // awaited, not where run() is called.
        if (failToStart)
            throw PlatformError("No such file or directory");
        co_return ProcessResult{.exitCode = exitCode, .standardOutput = {}, .standardError = {}};
    }
    // Opening a web address never keeps a program running.
    QCoro::Task<std::unique_ptr<RunningProcess>> start(QString program, QStringList, QString) override
    {
        // With no co_return here this is an ordinary function, and it throws straight at the call.
        throw PlatformError("unexpected start of " + program);
    }
    QString program;
    QStringList arguments;
    int exitCode = 0;
    bool failToStart = false;
};

// One call of the message callback, kept for checking once the task has ended.
struct ShownMessage {
    QString text;
    int durationMs;
};

} // namespace

class ExternalLinksTest : public QObject {
    Q_OBJECT

private slots:
    void urlHandlerCommands()
    {
        // The ? and & show that the address travels as one unaltered argument, without shell
        // quoting.
        const QString url = "https://example.org/a?b=1&c=2";
        const auto windows = windowsUrlHandlerCommand(url);
        QCOMPARE(windows.program, QStringLiteral("rundll32"));
        QCOMPARE(windows.arguments, (QStringList{"url.dll,FileProtocolHandler", url}));
        const auto linux = linuxUrlHandlerCommand(url);
        QCOMPARE(linux.program, QStringLiteral("xdg-open"));
        QCOMPARE(linux.arguments, QStringList{url});
    }

    void nativeOpenReportsHandlerOutcome_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("failToStart");
        QTest::addColumn<bool>("expectFailure");
        QTest::newRow("exit 0") << 0 << false << false;
        QTest::newRow("exit 4") << 4 << false << true;
        // The exit code stays 0, so the expected failure can come only from the exception at
        // start.
        QTest::newRow("not started") << 0 << true << true;
    }

    void nativeOpenReportsHandlerOutcome()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, failToStart);
        QFETCH(bool, expectFailure);
        auto runner = std::make_shared<RecordingRunner>();
        runner->exitCode = exitCode;
        runner->failToStart = failToStart;
        // The test keeps its own shared pointer to the runner, because it reads the recorded
        // command afterwards.
        NativeDesktopIntegration desktop(runner);
        bool failed = false;
        try {
            testing_support::awaitTask(desktop.openUrl("https://example.org"));
        } catch (const std::exception&) {
            failed = true;
        }
        QCOMPARE(failed, expectFailure);
        // Expected values come from the current platform's command, so the test holds wherever it
        // runs.
        QCOMPARE(runner->program, currentUrlHandlerCommand("https://example.org").program);
        QCOMPARE(runner->arguments, currentUrlHandlerCommand("https://example.org").arguments);
    }

    void openExternalUrlFallsBackToClipboard_data()
    {
        QTest::addColumn<bool>("browserFails");
        QTest::addColumn<bool>("screenGone");
        QTest::addColumn<QString>("expectedClipboard");
        QTest::addColumn<int>("expectedMessages");
        QTest::newRow("browser opens") << false << false << QString() << 0;
        QTest::newRow("browser fails") << true << false << "https://example.org/docs" << 1;
        // With the screen gone the link must still reach the clipboard, but no message may be
        // shown.
        QTest::newRow("browser fails, screen gone") << true << true << "https://example.org/docs"
                                                    << 0;
    }

    void openExternalUrlFallsBackToClipboard()
    {
        QFETCH(bool, browserFails);
        QFETCH(bool, screenGone);
        QFETCH(QString, expectedClipboard);
        QFETCH(int, expectedMessages);
        FakeDesktopIntegration desktop;
        desktop.failToOpen = browserFails;
        auto* screen = new QObject;
        QPointer<QObject> screenPointer(screen);
        // QPointer turns null when its object is deleted, which is how openExternalUrl can notice
        // a closed screen.
        if (screenGone)
            delete screen;
        QList<ShownMessage> messages;
        QCoro::waitFor(openExternalUrl(desktop, screenPointer, "https://example.org/docs",
                                       [&](const QString& text, int durationMs) {
                                           messages << ShownMessage{text, durationMs};
                                       }));
        QCOMPARE(desktop.openedUrls, QStringList{"https://example.org/docs"});
        QCOMPARE(desktop.clipboard, expectedClipboard);
        QCOMPARE(messages.size(), expectedMessages);
        for (const auto& message : messages) {
            QCOMPARE(message.text,
                     QStringLiteral("Could not open browser. Link copied to clipboard."));
            QCOMPARE(message.durationMs, 4000);
        }
        // When the screen is gone it was deleted above, and a second delete would be undefined
        // behaviour.
        if (!screenGone)
            delete screen;
    }
};

QUILLMAR_TEST(ExternalLinksTest);
#include "external_links_test.moc"
