/*
 * Runs the program under test as a child process inside a sandbox of directories, with preference,
 * template and rule files written there as fixtures. Launches share one environment builder, which
 * points HOME into the sandbox and drops desktop settings inherited from the test runner. Fixtures
 * must be written before the launch that is to read them. The blocking launches collect exit code
 * and output through a common helper, while the non-blocking one hands the live process to the
 * caller.
 */
#include "program_run.h"

#include "support/test_files.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

ProgramSandbox::ProgramSandbox()
{
    QDir().mkpath(home());
    QDir().mkpath(photos());
}

void ProgramSandbox::addTemplate(const QString& fileBase, const QByteArray& json)
{
    testing_support::writeFile(documents() + QStringLiteral("/metadata_templates/Default/") + fileBase +
                                   QStringLiteral(".json"),
                               json);
}

void ProgramSandbox::addRule(const QString& fileBase, const QByteArray& json)
{
    testing_support::writeFile(documents() + QStringLiteral("/rename_conventions/Default/") + fileBase +
                                   QStringLiteral(".json"),
                               json);
}

void ProgramSandbox::writePreferences(const QByteArray& json)
{
    testing_support::writeFile(
        home() + QStringLiteral("/.config/Quillmar/Quillmar Metadata/preferences.json"), json);
}

QString ProgramSandbox::program()
{
    return QStringLiteral(QUILLMAR_PROGRAM);
}

namespace {

QProcessEnvironment sandboxEnvironment(const QString& home, const QString& path, const QString& language)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a separate list, so removing entries inside the loop does not disturb the
    // iteration.
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("QT_")))
            environment.remove(name);
    }
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // A null path keeps the inherited PATH, while an empty but non-null one replaces it with an
    // empty value.
    if (!path.isNull())
        environment.insert(QStringLiteral("PATH"), path);
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    return environment;
}

ProgramResult finish(QProcess& process)
{
    // Also false when the process could not start, so a failed launch and a two-minute timeout
    // both give a default-constructed result.
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Reaps the killed child before the caller's QProcess is destroyed.
        process.waitForFinished();
        return {};
    }
    ProgramResult result;
    // After a crash exitCode() is not meaningful, so -1 stands for any abnormal end.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    result.standardError = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString shellQuoted(const QString& text)
{
    QString quoted = text;
    // A single quote cannot be escaped inside single quotes, so each one closes the string, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

// Returns without waiting for startup or exit. The caller owns the process, and destroying it
// while it still runs kills the child.
std::unique_ptr<QProcess> ProgramSandbox::start(const QStringList& arguments) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(sandboxEnvironment(home(), path_, language_));
    process->setWorkingDirectory(photos());
    process->start(program(), arguments);
    return process;
}

ProgramResult ProgramSandbox::run(const QStringList& arguments, const QString& workingDirectory) const
{
    QProcess process;
    process.setProcessEnvironment(sandboxEnvironment(home(), path_, language_));
    process.setWorkingDirectory(workingDirectory.isEmpty() ? photos() : workingDirectory);
    process.start(program(), arguments);
    return finish(process);
}

ProgramResult ProgramSandbox::runOnTerminal(const QStringList& arguments) const
{
    // script takes the command as one shell string, so the program and each argument are quoted to
    // survive word splitting and expansion.
    QStringList command{shellQuoted(program())};
    for (const QString& argument : arguments)
        command << shellQuoted(argument);
    QProcess process;
    process.setProcessEnvironment(sandboxEnvironment(home(), path_, language_));
    process.setWorkingDirectory(photos());
    // script gives the child a pseudo-terminal; -e passes on its exit code, and /dev/null discards
    // the session log. The child's error output shares that terminal, so it arrives in
    // standardOutput.
    process.start(QStringLiteral("script"),
                  {QStringLiteral("-qefc"), command.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    return finish(process);
}
