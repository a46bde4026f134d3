/*
 * Copies whole files while fingerprinting them, and puts such a copy back in place of a changed
 * file. Both directions go through one streaming loop that hashes exactly the bytes it reads, so
 * the size and SHA-256 describe the copied content. Copying reports failure by throwing a
 * PlatformError, while putting back returns an outcome with a status. Putting back first builds
 * and checks the restored file under a hidden name, then swaps by renames that refuse to replace
 * anything.
 */
#include "services/whole_file_copy.h"

#include "platform/no_replace_rename.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// 1,048,576 bytes at a time, so memory use doesn't grow with the size of the photo.
constexpr qint64 chunkSize = 1 << 20;

// Streams `source` into `target` and hashes what it reads; gives the failure's text, or none.
std::optional<QString> stream(QFile& source, QFile& target, QCryptographicHash& hash, qint64& copied)
{
    QByteArray chunk;
    while (true) {
        chunk = source.read(chunkSize);
        // An empty read means either the end of the file or a failure; only error() tells them
        // apart. Without the check, a read that broke off would pass as a complete, shorter copy.
        if (chunk.isEmpty()) {
            if (source.error() != QFileDevice::NoError)
                return source.errorString();
            break;
        }
        hash.addData(chunk);
        if (target.write(chunk) != chunk.size())
            return target.errorString();
        copied += chunk.size();
    }
    // QFile buffers writes, so a full disk may show up only here.
    if (!target.flush())
        return target.errorString();
    return std::nullopt;
}

// A hidden name beside `path` that nothing uses yet (checked again by whoever takes it).
QString hiddenNameBeside(const QString& path, const QString& purpose)
{
    const QFileInfo file(path);
    while (true) {
        // Short, whatever the photo's name: a long name plus a suffix could pass the system's limit.
        const QString name = QStringLiteral(".quillmar-%1-%2")
                                 .arg(purpose)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // In the same folder as `path`, so the later rename stays within one folder and needn't
        // move data. The random number is padded to eight hexadecimal digits: 255 gives
        // "000000ff".
        const QString candidate = file.dir().filePath(name);
        if (!directoryEntryExists(candidate))
            return candidate;
    }
}

} // namespace

FileFingerprint copyFileExclusively(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw PlatformError(QCoreApplication::translate("WholeFileCopy", "Cannot read %1: %2")
                                .arg(from, source.errorString()));
    QFile target(to);
    // NewOnly makes opening fail when `to` already exists, which leaves that file untouched.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw PlatformError(QCoreApplication::translate("WholeFileCopy", "Cannot create %1: %2")
                                .arg(to, target.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 copied = 0;
    const auto failure = stream(source, target, hash, copied);
    // Closed before the check so that an error on closing counts as well, and because Windows
    // can't remove an open file.
    target.close();
    if (failure || target.error() != QFileDevice::NoError) {
        const QString text = failure.value_or(target.errorString());
        QFile::remove(to); // only ever the file made just above
        throw PlatformError(
            QCoreApplication::translate("WholeFileCopy", "Cannot copy %1: %2").arg(from, text));
    }
    return {.size = copied, .sha256Hex = hash.result().toHex()};
}

PutBackOutcome putBackFromCopy(const QString& copyPath, const FileFingerprint& expected,
                               const QString& currentPath, const QString& originalPath)
{
    using Status = PutBackOutcome::Status;
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly))
        return {.status = Status::failed, .text = copy.errorString()};
    // A cheap test that spares streaming a truncated copy; damage that keeps the size is caught by
    // the hash below.
    if (copy.size() != expected.size)
        return {.status = Status::copyDamaged, .text = {}};

    // The copy's bytes go into a file of their own first: the batch's file stays whole until the
    // restored one is complete and checked.
    const QString restoredPath = hiddenNameBeside(originalPath, QStringLiteral("undo"));
    QFile restored(restoredPath);
    if (!restored.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {.status = Status::failed, .text = restored.errorString()};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 copied = 0;
    const auto streamFailure = stream(copy, restored, hash, copied);
    restored.close();
    if (streamFailure || restored.error() != QFileDevice::NoError) {
        const QString text = streamFailure.value_or(restored.errorString());
        QFile::remove(restoredPath);
        return {.status = Status::failed, .text = text};
    }
    // Compares the bytes that were actually read and written, so a copy that changed after the
    // size test is caught too. The batch's file has not been touched yet.
    if (FileFingerprint{.size = copied, .sha256Hex = hash.result().toHex()} != expected) {
        QFile::remove(restoredPath);
        return {.status = Status::copyDamaged, .text = {}};
    }
    // Whoever could use the file before the batch can use it again.
    QFile::setPermissions(restoredPath, QFileInfo(currentPath).permissions());

    // The batch's file has to make way first: when the photo was not renamed, currentPath equals
    // originalPath, and a rename that never replaces would fail there. It is moved rather than
    // deleted so that it can return if the next step fails.
    const QString asidePath = hiddenNameBeside(currentPath, QStringLiteral("batch"));
    if (const auto failure = renameWithoutReplacing(currentPath, asidePath)) {
        QFile::remove(restoredPath);
        return {.status = Status::failed, .text = *failure};
    }
    // Fails, for instance, when another file has taken the original name. The batch's file then
    // goes back to its own name; only if that fails too does leftAside tell under which hidden
    // name it remains.
    if (const auto failure = renameWithoutReplacing(restoredPath, originalPath)) {
        PutBackOutcome outcome{.status = Status::failed, .text = *failure, .leftAside = {}};
        if (const auto back = renameWithoutReplacing(asidePath, currentPath))
            outcome.leftAside =
                PutBackOutcome::LeftAside{.fileName = QFileInfo(asidePath).fileName(), .reason = *back};
        QFile::remove(restoredPath);
        return outcome;
    }
    QFile aside(asidePath);
    // The photo is already back under its original name, so a leftover that can't be deleted
    // doesn't change the status; it is only reported through leftAside.
    if (!aside.remove()) {
        return {.status = Status::restored,
                .text = {},
                .leftAside = PutBackOutcome::LeftAside{.fileName = QFileInfo(asidePath).fileName(),
                                                       .reason = aside.errorString()}};
    }
    return {.status = Status::restored, .text = {}, .leftAside = {}};
}
