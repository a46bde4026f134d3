#include "platform/no_replace_rename.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX // keeps std::max usable
#endif
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Longest file name (one path segment) of the usual file systems: ext4, btrfs, XFS, NTFS.
constexpr int maxNameLength = 255;

bool isControlCharacter(QChar c)
{
    return c.unicode() <= 0x1F || c.unicode() == 0x7F;
}

QString lastSegment(const QString& path, bool backslashToo)
{
    qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    if (backslashToo)
        separator = std::max(separator, path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1);
}

// The checks both systems share: an empty name, a control character.
std::optional<QString> commonNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("The new name is empty");
    for (const QChar c : name) {
        if (isControlCharacter(c)) {
            return QStringLiteral("The new name contains the control character U+") +
                   QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
        }
    }
    return std::nullopt;
}

// The system would read a path only up to a NUL character: another file than the one named.
std::optional<QString> nulCharacterProblem(const QString& from, const QString& to)
{
    if (from.contains(QChar(0)) || to.contains(QChar(0)))
        return QStringLiteral("The path contains a NUL character");
    return std::nullopt;
}

// Qt writes "/" on every system; Windows calls want backslashes. Spelled out rather than
// QDir::toNativeSeparators, which changes nothing where this runs in tests.
QString windowsSeparators(const QString& path)
{
    return QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

std::optional<QString> posixFileNameProblem(const QString& name)
{
    if (auto problem = commonNameProblem(name))
        return problem;
    const qsizetype bytes = QFile::encodeName(name).size();
    if (bytes > maxNameLength) {
        return QStringLiteral("The new name is %1 bytes long; the file system allows at most %2")
            .arg(bytes)
            .arg(maxNameLength);
    }
    return std::nullopt;
}

std::optional<QString> windowsFileNameProblem(const QString& name)
{
    if (auto problem = commonNameProblem(name))
        return problem;
    if (name.size() > maxNameLength) {
        return QStringLiteral("The new name is %1 characters long; the file system allows at most %2")
            .arg(name.size())
            .arg(maxNameLength);
    }
    return std::nullopt;
}

namespace rename_calls {

std::optional<QString> renameOnPosix(const QString& from, const QString& to, const Posix& calls)
{
    if (auto problem = posixFileNameProblem(lastSegment(to, false)))
        return problem;
    if (auto problem = nulCharacterProblem(from, to))
        return problem;

    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int error = calls.renameNoReplace(source, target);
    if (error == 0)
        return std::nullopt;
    if (error != EINVAL && error != ENOSYS)
        return calls.errorText(error);

    // This file system cannot rename without replacing. A hard link never replaces an entry
    // either; the source name goes only once the new one is in place.
    error = calls.link(source, target);
    if (error != 0)
        return calls.errorText(error);
    error = calls.unlink(source);
    if (error != 0) {
        calls.unlink(target); // the source stays as it was, with no second name
        return calls.errorText(error);
    }
    return std::nullopt;
}

std::optional<QString> renameOnWindows(const QString& from, const QString& to, const Windows& calls)
{
    if (auto problem = windowsFileNameProblem(lastSegment(to, true)))
        return problem;
    if (auto problem = nulCharacterProblem(from, to))
        return problem;

    // Neither moveFileReplaceExisting nor moveFileCopyAllowed: an existing target makes the move
    // fail, and a move across volumes fails instead of copying.
    const unsigned long flags = 0;
    const unsigned long error =
        calls.moveFile(windowsSeparators(from).toStdWString(), windowsSeparators(to).toStdWString(), flags);
    if (error == 0)
        return std::nullopt;
    return calls.errorText(error);
}

#ifdef Q_OS_WIN

static_assert(moveFileReplaceExisting == MOVEFILE_REPLACE_EXISTING);
static_assert(moveFileCopyAllowed == MOVEFILE_COPY_ALLOWED);

Windows systemCalls()
{
    return {
        .moveFile =
            [](const std::wstring& from, const std::wstring& to, unsigned long flags) {
                return MoveFileExW(from.c_str(), to.c_str(), flags) ? 0ul : GetLastError();
            },
        .errorText = [](unsigned long error) { return qt_error_string(int(error)); },
    };
}

#else

Posix systemCalls()
{
    const auto result = [](int status) { return status == 0 ? 0 : errno; };
    return {
        .renameNoReplace =
            [result](const QByteArray& from, const QByteArray& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
                return result(
                    ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE));
#else
                Q_UNUSED(from);
                Q_UNUSED(to);
                return ENOSYS;
#endif
            },
        .link =
            [result](const QByteArray& existing, const QByteArray& newPath) {
                return result(::link(existing.constData(), newPath.constData()));
            },
        .unlink = [result](const QByteArray& path) { return result(::unlink(path.constData())); },
        .errorText = [](int error) { return qt_error_string(error); },
    };
}

#endif

} // namespace rename_calls

std::optional<QString> renameWithoutReplacing(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return rename_calls::renameOnWindows(from, to, rename_calls::systemCalls());
#else
    return rename_calls::renameOnPosix(from, to, rename_calls::systemCalls());
#endif
}

bool directoryEntryExists(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    // GetFileAttributesW reports a symbolic link itself, not what it points to.
    return GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16())) !=
           INVALID_FILE_ATTRIBUTES;
#else
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
#endif
}
