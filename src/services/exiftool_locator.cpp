/*
 * Finds an ExifTool to run: first one beside the program, then one on the system, and last the
 * bundled copy, which is unpacked into the application's support folder. The path found is cached
 * and looked at again on each request, so a file that has disappeared starts a new search. Callers
 * that arrive during a search wait for it and share its path or its failure.
 */
#include "services/exiftool_locator.h"

#include "services/exiftool_log.h"

#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// "windows" -> "Windows": the system named in the locator's advice.
QString systemDisplayName(const PlatformValues& values)
{
    QString name = values.unpackFolderName;
    // An empty name has no first character to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// Told to the caller when neither a side-by-side, a system nor a bundled ExifTool can be used.
QString noUsableBinaryMessage(const PlatformValues& values)
{
    const QString file = values.exiftoolFileName;
    return QStringLiteral("No usable ExifTool binary found. For %1, provide either a standalone %2 "
                          "OR the standard %2 + exiftool_files/ package under %3/, then rebuild. "
                          "or install ExifTool on your system PATH.")
        .arg(systemDisplayName(values), file, values.resourceFolder);
}

// Looks for both separators on every system. A path without either is taken as a bare command
// name.
bool hasPathSeparator(const QString& path)
{
    return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
}

// Unpacked programs (and the scripts of a distribution) must be runnable where the system
// keeps an executable bit.
void makeExecutable(const QString& filePath)
{
#ifndef Q_OS_WIN
    // Adds to the permissions the file already has. The owner's read right is included because a
    // script must be readable to be run.
    QFile::setPermissions(filePath, QFile::permissions(filePath) | QFile::ExeOwner | QFile::ExeGroup |
                                        QFile::ExeOther | QFile::ReadOwner);
#else
    Q_UNUSED(filePath);
#endif
}

} // namespace

ExifToolLocator::ExifToolLocator(Platform platform) : platform_(std::move(platform))
{
}

QString ExifToolLocator::workingDirectoryFor(const QString& executable)
{
    // A bare command name tells nothing about its folder, so the result is empty.
    return hasPathSeparator(executable) ? QFileInfo(executable).absolutePath() : QString();
}

std::optional<QString> ExifToolLocator::usableCachedPath()
{
    if (!cachedBinaryPath_)
        return std::nullopt;
    const QString cached = *cachedBinaryPath_;
    // A bare command name is left to the system to resolve.
    if (!hasPathSeparator(cached) || QFileInfo(cached).isFile())
        return cached;
    qCInfo(exifToolLog) << "ExifTool at" << cached << "has gone; searching again";
    cachedBinaryPath_.reset();
    return std::nullopt;
}

QCoro::Task<QString> ExifToolLocator::ensureBinaryReady()
{
    if (const auto cached = usableCachedPath())
        co_return *cached;

    // The number the running search will have when it ends. If 2 have finished, the awaited one is
    // number 3. When the count is still 3 after the wait, a stored failure belongs to that search
    // and is thrown here too; at 4 it comes from a later one, and this caller searches for itself.
    if (searching_) {
        // Many reads start at once: they share the search that is already running.
        const int awaited = finishedSearches_ + 1;
        // Checks again after each wake-up, because another caller may have begun a new search
        // before this one resumes.
        while (searching_)
            co_await waitingForSearch_.wait();
        if (const auto cached = usableCachedPath())
            co_return *cached;
        if (finishedSearches_ == awaited && lastSearchFailure_)
            std::rethrow_exception(lastSearchFailure_);
    }

    searching_ = true;
    std::optional<QString> found;
    std::exception_ptr failure;
    try {
        found = co_await search();
    } catch (...) {
        // Held back until the flag is cleared and the waiters are woken; thrown straight from
        // here, it would leave searching_ set and later callers waiting for a search that has
        // already ended.
        failure = std::current_exception();
    }
    searching_ = false;
    ++finishedSearches_;
    lastSearchFailure_ = failure;
    waitingForSearch_.wakeAll();
    if (failure)
        std::rethrow_exception(failure);
    cachedBinaryPath_ = *found;
    co_return *found;
}

QCoro::Task<QString> ExifToolLocator::search()
{
    if (const auto sideBySide = co_await discoverSideBySideBinary())
        co_return *sideBySide;
    // Unlike the other two steps, a failure here leaves search() at once, and the bundled copy is
    // not tried.
    if (const auto system = co_await discoverSystemExifToolBinary())
        co_return *system;

    std::optional<QString> unpacked;
    try {
        unpacked = co_await extractFromAssets();
    } catch (...) {
        // The reason stays internal: the caller gets the advice of what to provide.
    }
    if (!unpacked)
        throw StateError(noUsableBinaryMessage(platform_.values));
    co_return *unpacked;
}

// Each failure on the way counts as "not found", so that the search goes on to the system's
// ExifTool.
QCoro::Task<std::optional<QString>> ExifToolLocator::discoverSideBySideBinary()
{
    try {
        const QString candidate =
            QDir(platform_.directories->executableDir()).filePath(platform_.values.exiftoolFileName);
        if (!QFileInfo(candidate).isFile())
            co_return std::nullopt;
        QFile file(candidate);
        if (!file.open(QIODevice::ReadOnly))
            co_return std::nullopt;
        const QByteArray bytes = file.readAll();
        file.close();
        // Tested before the trial run, so a placeholder is never started as a program.
        if (looksLikePlaceholderBinary(bytes))
            co_return std::nullopt;
        if (!co_await isBinaryUsable(candidate))
            co_return std::nullopt;
        co_return candidate;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Tries the names in their given order and returns the first hit, without the "-ver" run that the
// other two sources go through.
QCoro::Task<std::optional<QString>> ExifToolLocator::discoverSystemExifToolBinary()
{
    const PlatformValues& values = platform_.values;
    if (values.systemSearchCommand.isEmpty()) {
        // No search command on this system: look the names up on PATH.
        for (const QString& name : values.systemSearchNames) {
            const QString found = QStandardPaths::findExecutable(name);
            if (!found.isEmpty())
                co_return found;
        }
        co_return std::nullopt;
    }

    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    for (const QString& name : values.systemSearchNames) {
        // A search command that cannot be started is not swallowed: it fails the lookup.
        // (Arguments built before the co_await: g++ 12 rejects braced lists inside it.)
        const QStringList arguments{name};
        const ProcessResult result =
            co_await platform_.processes->run(values.systemSearchCommand, arguments, QDir::currentPath());
        if (result.exitCode != 0)
            continue;
        const QString output = result.standardOutput.trimmed();
        if (output.isEmpty())
            continue;
        // A search command can print several matches, one per line; the first one wins. The
        // pattern takes "\r\n" as well as "\n", so no carriage return is left on the path.
        const QString firstLine = output.split(lineBreak).constFirst().trimmed();
        if (!firstLine.isEmpty())
            co_return firstLine;
    }
    co_return std::nullopt;
}

// Checks the bundled program before it writes anything, then unpacks the whole resource folder,
// and only then tries the program, since it may need the files that come with it.
QCoro::Task<QString> ExifToolLocator::extractFromAssets()
{
    const PlatformValues& values = platform_.values;
    const QByteArray executableBytes = loadAssetBytes(assetPathForCurrentPlatform());
    if (looksLikePlaceholderBinary(executableBytes))
        throw StateError(QStringLiteral("Bundled ExifTool binary is a placeholder."));

    // An unpackFolderName of "windows" gives "tools/windows" below the support folder.
    const QString targetFolder = QDir(platform_.directories->applicationSupportDir())
                                     .filePath(QStringLiteral("tools/") + values.unpackFolderName);
    if (!QDir(targetFolder).exists() && !QDir().mkpath(targetFolder))
        throw PlatformError(QStringLiteral("Cannot create folder ") + targetFolder);
    extractAssetBundleDirectory(targetFolder);

    const QString executable = QDir(targetFolder).filePath(values.exiftoolFileName);
    if (!co_await isBinaryUsable(executable))
        throw StateError(QStringLiteral("Bundled ExifTool is not runnable. Provide either a "
                                        "standalone %1, or ship exiftool_files/ next to %1.")
                             .arg(values.exiftoolFileName));
    co_return executable;
}

QString ExifToolLocator::assetPathForCurrentPlatform() const
{
    return platform_.values.assetPath();
}

QByteArray ExifToolLocator::loadAssetBytes(const QString& key) const
{
    return platform_.resources->load(key);
}

// Empty bytes count as a placeholder too.
bool ExifToolLocator::looksLikePlaceholderBinary(const QByteArray& bytes)
{
    // Bytes above 127 cannot be part of the ASCII marker, so a plain byte search is the same
    // as reading the bytes as ASCII text with replacement characters.
    return bytes.isEmpty() || bytes.contains(placeholderMarker);
}

void ExifToolLocator::extractAssetBundleDirectory(const QString& targetFolder) const
{
    const QString folder = platform_.values.resourceFolder;
    const QString prefix = folder + QLatin1Char('/');
    QStringList keys;
    for (const QString& key : platform_.resources->manifest()) {
        // The prefix ends in "/", so a neighbouring folder whose name merely begins the same is
        // not taken. A key equal to the folder means that the resource is a single file.
        if (key == folder || key.startsWith(prefix))
            keys << key;
    }
    if (keys.isEmpty())
        throw StateError(QStringLiteral("No bundled ExifTool assets found at %1.").arg(folder));

    for (const QString& key : keys) {
        // With the folder "a/tool", the key "a/tool/lib/x.pm" gives "lib/x.pm", and the key
        // "a/tool" itself gives "tool".
        const QString relativePath =
            key == folder ? key.section(QLatin1Char('/'), -1) : key.mid(prefix.size());
        if (relativePath.isEmpty())
            continue;
        const QString targetFile = QDir(targetFolder).filePath(relativePath);
        const QByteArray bytes = loadAssetBytes(key);
        if (!fileAlreadyMatches(targetFile, bytes)) {
            // Keys can lie several folders deep, so the parent of each file may not exist yet.
            const QString parent = QFileInfo(targetFile).absolutePath();
            if (!QDir(parent).exists() && !QDir().mkpath(parent))
                throw PlatformError(QStringLiteral("Cannot create folder ") + parent);
            QFile file(targetFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw PlatformError(file.errorString());
            // write() may only fill a buffer; flushing here brings out an error such as a full
            // disk while it can still be reported.
            if (file.write(bytes) != bytes.size() || !file.flush())
                throw PlatformError(file.errorString());
            file.close();
        }
        // Also for a file that was kept: an earlier run may have stopped before this step.
        makeExecutable(targetFile);
    }
}

// Compares the size alone, without reading the file on disk. A file cut short by an interrupted
// write differs in size and is written again.
bool ExifToolLocator::fileAlreadyMatches(const QString& filePath, const QByteArray& bytes)
{
    const QFileInfo info(filePath);
    return info.isFile() && info.size() == bytes.size();
}

// Usable means that "-ver", run in the program's own folder, ends with exit status 0. A program
// that cannot be started counts as unusable, not as a failure. The path is taken by value, so the
// coroutine keeps its own copy while it is suspended.
QCoro::Task<bool> ExifToolLocator::isBinaryUsable(QString path)
{
    try {
        const QStringList arguments{QStringLiteral("-ver")};
        const ProcessResult result =
            co_await platform_.processes->run(path, arguments, QFileInfo(path).absolutePath());
        co_return result.exitCode == 0;
    } catch (...) {
        co_return false;
    }
}
