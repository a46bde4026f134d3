#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>

// The program's only way to rename a file. It never replaces whatever sits at the target (a file,
// a folder, a dangling symbolic link) and never falls back to copying: a copy would follow a
// symbolic link at the target and write the photo somewhere else. A failed rename leaves the
// source exactly where it was.

// Renames `from` to `to`; returns none on success, else the failure's text. Refuses a new name
// (the last segment of `to`) that is empty, holds a control character or is longer than the
// file system allows.
std::optional<QString> renameWithoutReplacing(const QString& from, const QString& to);

// Whether any directory entry sits at the path, a dangling symbolic link included (it is not
// followed). A path the system cannot name (holding a NUL character, or too long) has none.
bool directoryEntryExists(const QString& path);

// Why `name` cannot be the new name of a file, or none. Control characters (U+0000 to U+001F and
// U+007F) are never allowed; Linux allows 255 bytes of UTF-8, Windows 255 UTF-16 code units.
std::optional<QString> posixFileNameProblem(const QString& name);
std::optional<QString> windowsFileNameProblem(const QString& name);

// The system calls behind the rename, one set per system, so that each system's steps (flags,
// fallbacks, refusals, clean-up) can be tested on any build with fake calls.
namespace rename_calls {

// POSIX systems; each call returns 0 or the errno value of its failure.
struct Posix {
    // renameat2(..., RENAME_NOREPLACE) on Linux; EINVAL or ENOSYS where the file system or the
    // kernel cannot rename without replacing.
    std::function<int(const QByteArray& from, const QByteArray& to)> renameNoReplace;
    std::function<int(const QByteArray& existing, const QByteArray& newPath)> link;
    std::function<int(const QByteArray& path)> unlink;
    std::function<QString(int error)> errorText;
};

// Windows; moveFile is MoveFileExW and returns 0 or the GetLastError() value of its failure.
struct Windows {
    std::function<unsigned long(const std::wstring& from, const std::wstring& to, unsigned long flags)>
        moveFile;
    std::function<QString(unsigned long error)> errorText;
};

// The MoveFileExW flags that would let it replace a file or copy one (values of the Windows SDK);
// the rename uses neither.
inline constexpr unsigned long moveFileReplaceExisting = 0x1;
inline constexpr unsigned long moveFileCopyAllowed = 0x2;

std::optional<QString> renameOnPosix(const QString& from, const QString& to, const Posix& calls);
std::optional<QString> renameOnWindows(const QString& from, const QString& to, const Windows& calls);

#ifdef Q_OS_WIN
Windows systemCalls();
#else
Posix systemCalls();
#endif

} // namespace rename_calls
