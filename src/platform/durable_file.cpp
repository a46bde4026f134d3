/*
 * Pushes file contents, and on POSIX the folder entries that name them, to disk before returning.
 * Small helpers hide the difference between the Windows and POSIX calls and report errors as errno
 * values, which fail turns into a PlatformError. AppendOnlyFile owns one descriptor, with -1
 * meaning closed, and flushes after each append; replaceFileDurably swaps in a whole new file
 * instead. Creating and replacing both end with syncFolder, because a file's name is stored in its
 * folder and not in the file.
 */
#include "platform/durable_file.h"

#include "utils/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    throw PlatformError(what + QLatin1Char(' ') + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                        systemErrorText(error));
}

// Gives 0 on success, otherwise an errno value. FlushFileBuffers does not report through errno, so
// every failure on Windows becomes EIO.
int flushHandle(int handle)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(handle))) ? 0 : EIO;
#else
    return ::fsync(handle) == 0 ? 0 : errno;
#endif
}

int openFile(const QString& path, int flags)
{
#ifdef Q_OS_WIN
    // Binary mode keeps the C runtime from expanding each line feed into a carriage return and
    // line feed.
    return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), flags | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
#endif
}

void closeHandle(int handle)
{
#ifdef Q_OS_WIN
    _close(handle);
#else
    ::close(handle);
#endif
}

} // namespace

std::optional<QString> syncFolder(const QString& folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return std::nullopt;
#else
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return systemErrorText(errno);
    // The error is kept in a variable because the close that follows may change errno.
    const int error = flushHandle(handle);
    ::close(handle);
    if (error != 0)
        return systemErrorText(error);
    return std::nullopt;
#endif
}

AppendOnlyFile::~AppendOnlyFile()
{
    close();
}

// Leaves -1 in the source, so its destructor does not close the descriptor now owned here.
AppendOnlyFile::AppendOnlyFile(AppendOnlyFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, -1))
{
}

AppendOnlyFile& AppendOnlyFile::operator=(AppendOnlyFile&& other) noexcept
{
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

AppendOnlyFile AppendOnlyFile::create(const QString& path)
{
#ifdef Q_OS_WIN
    const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND;
#else
    // O_EXCL makes the open fail when the file already exists, and O_APPEND places every write at
    // the current end.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_APPEND;
#endif
    const int handle = openFile(path, flags);
    if (handle < 0)
        fail(QStringLiteral("Cannot create"), path, errno);
    // Takes ownership before the folder flush, so the descriptor is closed if that step throws;
    // the new file itself stays on disk.
    AppendOnlyFile file(path, handle);
    if (const auto failure = syncFolder(QFileInfo(path).path()))
        throw PlatformError(QStringLiteral("Cannot flush the folder of ") + path + QStringLiteral(": ") + *failure);
    return file;
}

AppendOnlyFile AppendOnlyFile::openExisting(const QString& path)
{
#ifdef Q_OS_WIN
    const int flags = _O_WRONLY | _O_APPEND;
#else
    const int flags = O_WRONLY | O_APPEND;
#endif
    const int handle = openFile(path, flags);
    if (handle < 0)
        fail(QStringLiteral("Cannot open"), path, errno);
    return AppendOnlyFile(path, handle);
}

void AppendOnlyFile::appendAndSync(const QByteArray& bytes)
{
    if (handle_ < 0)
        throw PlatformError(QStringLiteral("The file ") + path_ + QStringLiteral(" is closed"));
    qsizetype written = 0;
    // One write may take fewer bytes than asked: if 4 of 10 go out, the next pass starts at offset
    // 4 with 6 left. Empty input skips the loop but still flushes.
    while (written < bytes.size()) {
#ifdef Q_OS_WIN
        const auto count = _write(handle_, bytes.constData() + written, unsigned(bytes.size() - written));
#else
        const auto count = ::write(handle_, bytes.constData() + written, size_t(bytes.size() - written));
#endif
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("Cannot write"), path_, errno);
        }
        written += count;
    }
    if (const int error = flushHandle(handle_))
        fail(QStringLiteral("Cannot flush"), path_, error);
}

void AppendOnlyFile::close()
{
    if (handle_ >= 0)
        closeHandle(std::exchange(handle_, -1));
}

void replaceFileDurably(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("Cannot create folder ") + folder);
    // QSaveFile flushes the new file to disk before it renames it over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(file.errorString());
    // The rename has already happened here, so an exception from this step means the new contents
    // are in place but their folder entry may not yet survive a power cut.
    if (const auto failure = syncFolder(folder))
        throw PlatformError(QStringLiteral("Cannot flush the folder of ") + path + QStringLiteral(": ") + *failure);
}
