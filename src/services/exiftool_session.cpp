/*
 * Sends commands to one long-lived ExifTool process and splits its two output streams back into
 * one answer per command. execute() writes its command at once, queues its number and then loops:
 * it drains the process into shared buffers, looks for its end lines when it is at the front of
 * the queue, and otherwise sleeps until process activity, the timer or another command wakes it.
 * Only the front command cuts text from the buffers, so answers must be taken in the order sent. A
 * time-out or a death sets ended_, after which no new command is accepted.
 */
#include "services/exiftool_session.h"

#include "services/exiftool_command_lines.h"
#include "services/exiftool_log.h"
#include "utils/errors.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <optional>

namespace {

// Gives a session time to finish its command and end by itself before it is killed.
constexpr std::chrono::milliseconds endingGrace{5000};

// A whole line of `text` that is exactly `marker` (or starts with it, for `prefixOnly`): where it
// starts, where its text ends (before "\n", or "\r\n" on Windows) and where the next line begins.
// The first such line counts: what follows belongs to the commands sent after.
struct FoundLine {
    // Offsets into the searched text. For "ab\n{x}\r\ncd" and the marker "{x}", start is 3, end is
    // 6 and next is 8.
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

std::optional<FoundLine> findLine(const QByteArray& text, const QByteArray& marker, bool prefixOnly)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(marker, from);
        if (start < 0)
            return std::nullopt;
        from = start + 1;
        // A marker in the middle of a line is ordinary output, so the search goes on one byte
        // further.
        if (start > 0 && text[start - 1] != '\n')
            continue;
        const qsizetype lineFeed = text.indexOf('\n', start + marker.size());
        if (lineFeed < 0)
            return std::nullopt; // the line is not complete yet
        qsizetype end = lineFeed;
        if (end > start && text[end - 1] == '\r')
            --end;
        if (!prefixOnly && end != start + marker.size())
            continue;
        return FoundLine{.start = start, .end = end, .next = lineFeed + 1};
    }
}

// The error output's line "{<token> <number> <status>}": where it is and the status.
struct ErrorEnd {
    FoundLine line;
    int status = 0;
};

std::optional<ErrorEnd> errorEnd(const QByteArray& text, const QByteArray& markerStart)
{
    const auto found = findLine(text, markerStart, true);
    if (!found)
        return std::nullopt;
    const QByteArrayView line = QByteArrayView(text).sliced(found->start, found->end - found->start);
    if (!line.endsWith('}'))
        return std::nullopt;
    bool isNumber = false;
    // The marker ends with a space, so a line ending in '}' is longer than it and the length
    // cannot be negative. With the marker "{t 5 ", the line "{t 5 1}" leaves "1", hence status 1.
    const int status =
        line.sliced(markerStart.size(), line.size() - markerStart.size() - 1).toByteArray().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return ErrorEnd{.line = *found, .status = status};
}

QString decoded(const QByteArray& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

QString randomToken()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

} // namespace

QCoro::Task<std::unique_ptr<ExifToolSession>> ExifToolSession::start(ProcessRunner& runner, QString executable,
                                                                      QStringList sessionArguments,
                                                                      QString workingDirectory,
                                                                      std::chrono::milliseconds timeLimit)
{
    std::unique_ptr<RunningProcess> process =
        co_await runner.start(executable, sessionArguments, workingDirectory);
    qCDebug(exifToolLog) << "session started:" << executable << "process" << process->processId();
    co_return std::unique_ptr<ExifToolSession>(new ExifToolSession(std::move(process), executable, timeLimit));
}

// process_ has to be initialized before processId_, which reads the id through the member because
// the parameter has been moved from. The random part is widened to qint64 before it is multiplied,
// as the product does not fit in 32 bits: 1234567 gives 1234567000000, and the first command gets
// 1234567000001.
ExifToolSession::ExifToolSession(std::unique_ptr<RunningProcess> process, QString executable,
                                 std::chrono::milliseconds timeLimit)
    : process_(std::move(process)), processId_(process_->processId()), executable_(std::move(executable)),
      timeLimit_(timeLimit),
      token_(randomToken()),
      firstNumber_(qint64(QRandomGenerator::system()->bounded(1000000, 9000000)) * 1000000)
{
    deadline_.setSingleShot(true);
    QObject::connect(process_.get(), &RunningProcess::activity, process_.get(), [this] { wakeCommand(); });
    QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] { wakeCommand(); });
}

// Commands are resumed from the event loop, not inside the signal or the command that woke them,
// since a resumed command may destroy the session. Several wakes before that turn merge into one.
void ExifToolSession::wakeCommand()
{
    if (waitingCommands_.empty() || wakeScheduled_)
        return;
    wakeScheduled_ = true;
    // The timer has no context object and can fire after the session is gone; the weak pointer
    // tells it so before it touches a member.
    QTimer::singleShot(0, [this, lifetime = std::weak_ptr<int>(lifetime_)] {
        if (lifetime.expired())
            return;
        wakeScheduled_ = false;
        // The list is emptied first, so that a command that has to wait again joins a new list and
        // not the one being walked.
        const std::vector<std::coroutine_handle<>> commands = std::exchange(waitingCommands_, {});
        for (const std::coroutine_handle<> command : commands) {
            // A command that finished may have ended the session with it.
            if (lifetime.expired())
                return;
            command.resume();
        }
    });
}

// Call this only after the finished answer has been cut from both buffers, because the next
// command takes whatever they start with as its own.
void ExifToolSession::finishFrontCommand()
{
    inFlight_.pop_front();
    // The next command's answer may be there already.
    wakeCommand();
}

ExifToolSession::~ExifToolSession()
{
    if (process_->isRunning()) {
        // Asks ExifTool to leave its stay-open mode by itself; stop() then bounds how long that
        // may take.
        process_->write("-stay_open\nFalse\n");
        process_->stop(endingGrace);
    }
}

bool ExifToolSession::canCarry(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!exifToolArgumentLine(argument))
            return false;
    }
    return true;
}

// ended_ makes this false right after a time-out, even while the killed process still counts as
// running.
bool ExifToolSession::isAlive() const
{
    return !ended_ && process_->isRunning();
}

qint64 ExifToolSession::processId() const
{
    return processId_;
}

QCoro::Task<ProcessResult> ExifToolSession::execute(QStringList arguments)
{
    if (!isAlive())
        throw PlatformError(QStringLiteral("The ExifTool session has ended"));
    const qint64 number = firstNumber_ + ++commandCount_;
    // `${status}` is left for ExifTool to fill in, so token "k3" and number 1234567000001 come
    // back as "{k3 1234567000001 0}" after a success.
    const QString marker = QStringLiteral("{%1 %2 ${status}}").arg(token_).arg(number);
    const std::optional<QByteArray> input = exifToolCommandInput(arguments, marker, number);
    if (!input)
        throw PlatformError(QStringLiteral("An ExifTool argument cannot be sent as one line"));

    const QByteArray readyLine = "{ready" + QByteArray::number(number) + '}';
    const QByteArray markerStart = '{' + token_.toLatin1() + ' ' + QByteArray::number(number) + ' ';
    // Nothing is awaited between writing and queueing, so inFlight_ has the order in which
    // ExifTool received the commands.
    process_->write(*input);
    inFlight_.push_back(number);
    // The time limit counts from when ExifTool reaches the command, not while it waits its turn.
    std::optional<QDeadlineTimer> deadline;
    for (;;) {
        // Whichever command wakes drains the process, even for output that belongs to another one.
        standardOutput_ += process_->takeStandardOutput();
        standardError_ += process_->takeStandardError();
        const bool atFront = !inFlight_.empty() && inFlight_.front() == number;
        if (atFront) {
            if (!deadline)
                deadline = QDeadlineTimer(timeLimit_);
            const auto outputEnd = findLine(standardOutput_, readyLine, false);
            const auto errorsEnd = errorEnd(standardError_, markerStart);
            // The two streams arrive independently, so both end lines are needed before the answer
            // is complete.
            if (outputEnd && errorsEnd) {
                ProcessResult answer{
                    .exitCode = errorsEnd->status,
                    .standardOutput = decoded(standardOutput_.left(outputEnd->start)),
                    .standardError = decoded(standardError_.left(errorsEnd->line.start)),
                };
                standardOutput_.remove(0, outputEnd->next);
                standardError_.remove(0, errorsEnd->line.next);
                finishFrontCommand();
                co_return answer;
            }
        }
        // Tested after the search for end lines, so a command whose full answer arrived just
        // before the process ended still returns it.
        if (!process_->isRunning()) {
            // The command ExifTool was on gets what it wrote; those behind it never ran.
            ProcessResult answer = atFront ? deathAnswer(standardOutput_, standardError_) : deathAnswer({}, {});
            if (atFront) {
                // Otherwise the next command, now at the front, would report this one's output as
                // its own.
                standardOutput_.clear();
                standardError_.clear();
            }
            std::erase(inFlight_, number);
            // A dead process may signal nothing more, so each leaving command wakes the others to
            // let them find out.
            wakeCommand();
            co_return answer;
        }
        if (ended_) {
            // An earlier command ran out of time and took the session with it.
            std::erase(inFlight_, number);
            wakeCommand();
            throw PlatformError(QStringLiteral("The ExifTool session has ended"));
        }
        if (atFront && deadline->hasExpired()) {
            qCWarning(exifToolLog) << "command took longer than" << timeLimit_.count()
                                   << "ms; ending session process" << processId_;
            // Set before the kill, so that commands behind this one fail instead of waiting for
            // answers.
            ended_ = true;
            process_->kill();
            std::erase(inFlight_, number);
            wakeCommand();
            throw PlatformError(QStringLiteral("ExifTool did not answer within %1 seconds and was stopped")
                                    .arg(double(timeLimit_.count()) / 1000.0));
        }
        if (atFront)
            deadline_.start(std::chrono::milliseconds(deadline->remainingTime()));
        co_await NextActivity{*this};
        // `atFront` still has its value from before the wait, so a command further back never
        // stops the front command's timer.
        if (atFront)
            deadline_.stop();
    }
}

// Builds a failed answer rather than throwing, so what ExifTool wrote before dying is kept. An
// exit code of 0 becomes 1, since callers take zero for success: error output "Warning" with code
// 0 and no crash text gives status 1 and "Warning", then the reason on its own line.
ProcessResult ExifToolSession::deathAnswer(const QByteArray& standardOutput, const QByteArray& standardError)
{
    ended_ = true;
    const int exitCode = process_->exitCode();
    QString reason = process_->crashText();
    if (reason.isEmpty())
        reason = QStringLiteral("ExifTool ended unexpectedly with exit code %1").arg(exitCode);
    qCWarning(exifToolLog) << "session process" << processId_ << "died during a command:" << reason;
    QString errors = decoded(standardError);
    if (!errors.isEmpty() && !errors.endsWith(QLatin1Char('\n')))
        errors += QLatin1Char('\n');
    return ProcessResult{
        .exitCode = exitCode == 0 ? 1 : exitCode,
        .standardOutput = decoded(standardOutput),
        .standardError = errors + reason,
    };
}
