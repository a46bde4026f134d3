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

// The last complete line of `text`: where it starts and where its text ends (before "\n", or
// "\r\n" on Windows). None while the text does not end with a line break.
struct LastLine {
    qsizetype start = 0;
    qsizetype end = 0;
};

std::optional<LastLine> lastLine(const QByteArray& text)
{
    qsizetype end = text.size();
    if (end == 0 || text[end - 1] != '\n')
        return std::nullopt;
    --end;
    if (end > 0 && text[end - 1] == '\r')
        --end;
    return LastLine{.start = text.lastIndexOf('\n', end - 1) + 1, .end = end};
}

// Where `marker` starts when `text` ends with it as a whole line.
std::optional<qsizetype> lineAtEnd(const QByteArray& text, const QByteArray& marker)
{
    const auto line = lastLine(text);
    if (!line || QByteArrayView(text).sliced(line->start, line->end - line->start) != marker)
        return std::nullopt;
    return line->start;
}

// The error output's last line "{<token> <number> <status>}": where it starts and the status.
struct ErrorEnd {
    qsizetype start = 0;
    int status = 0;
};

std::optional<ErrorEnd> errorEnd(const QByteArray& text, const QByteArray& markerStart)
{
    const auto last = lastLine(text);
    if (!last)
        return std::nullopt;
    const QByteArrayView line = QByteArrayView(text).sliced(last->start, last->end - last->start);
    if (!line.startsWith(markerStart) || !line.endsWith('}'))
        return std::nullopt;
    bool isNumber = false;
    const int status =
        line.sliced(markerStart.size(), line.size() - markerStart.size() - 1).toByteArray().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return ErrorEnd{.start = last->start, .status = status};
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

ExifToolSession::ExifToolSession(std::unique_ptr<RunningProcess> process, QString executable,
                                 std::chrono::milliseconds timeLimit)
    : process_(std::move(process)), processId_(process_->processId()), executable_(std::move(executable)),
      timeLimit_(timeLimit),
      token_(randomToken())
{
    deadline_.setSingleShot(true);
    QObject::connect(process_.get(), &RunningProcess::activity, process_.get(), [this] { wakeCommand(); });
    QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] { wakeCommand(); });
}

void ExifToolSession::wakeCommand()
{
    if (!waitingCommand_ || wakeScheduled_)
        return;
    wakeScheduled_ = true;
    QTimer::singleShot(0, [this, lifetime = std::weak_ptr<int>(lifetime_)] {
        if (lifetime.expired())
            return;
        wakeScheduled_ = false;
        if (const std::coroutine_handle<> command = std::exchange(waitingCommand_, {}))
            command.resume();
    });
}

ExifToolSession::~ExifToolSession()
{
    if (process_->isRunning()) {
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
    const int number = ++commandCount_;
    const QString marker = QStringLiteral("{%1 %2 ${status}}").arg(token_).arg(number);
    const std::optional<QByteArray> input = exifToolCommandInput(arguments, marker, number);
    if (!input)
        throw PlatformError(QStringLiteral("An ExifTool argument cannot be sent as one line"));

    const QByteArray readyLine = "{ready" + QByteArray::number(number) + '}';
    const QByteArray markerStart = '{' + token_.toLatin1() + ' ' + QByteArray::number(number) + ' ';
    QDeadlineTimer deadline(timeLimit_);
    QByteArray standardOutput;
    QByteArray standardError;
    process_->write(*input);
    for (;;) {
        standardOutput += process_->takeStandardOutput();
        standardError += process_->takeStandardError();
        const auto outputEnd = lineAtEnd(standardOutput, readyLine);
        const auto errorsEnd = errorEnd(standardError, markerStart);
        if (outputEnd && errorsEnd) {
            co_return ProcessResult{
                .exitCode = errorsEnd->status,
                .standardOutput = decoded(standardOutput.left(*outputEnd)),
                .standardError = decoded(standardError.left(errorsEnd->start)),
            };
        }
        if (!process_->isRunning())
            co_return deathAnswer(standardOutput, standardError);
        if (deadline.hasExpired()) {
            qCWarning(exifToolLog) << "command took longer than" << timeLimit_.count()
                                   << "ms; ending session process" << processId_;
            ended_ = true;
            process_->kill();
            throw PlatformError(QStringLiteral("ExifTool did not answer within %1 seconds and was stopped")
                                    .arg(double(timeLimit_.count()) / 1000.0));
        }
        deadline_.start(std::chrono::milliseconds(deadline.remainingTime()));
        co_await NextActivity{*this};
        deadline_.stop();
    }
}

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
