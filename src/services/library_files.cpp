/*
 * Wraps file, folder and JSON access so that callers get either a complete result or a clear
 * failure. File system errors are thrown as PlatformFailure with the path in native form, while
 * content that does not decode comes back as an empty optional.
 */
#include "services/library_files.h"

#include "utils/app_failure.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace library_files {

QStringList listItemFiles(const QString& root)
{
    const QFileInfo rootInfo(root);
    // Checked up front because QDirIterator gives no error for a missing or unreadable folder; it
    // would look like an empty library.
    if (!rootInfo.isDir() || !rootInfo.isReadable())
        throw PlatformFailure({.code = ErrorCode::folderNotListed, .arguments = {QDir::toNativeSeparators(root)}});
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            files << path;
    }
    return files;
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something
    // held back for a next call. The error flag is only meaningful after decoding, which happens
    // on conversion to QString.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<nlohmann::ordered_json> parseJsonObject(const QByteArray& bytes)
{
    if (!decodeStrictUtf8(bytes))
        return std::nullopt;
    try {
        auto json = parseJson(bytes);
        if (!json.is_object())
            return std::nullopt;
        return json;
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
}

QByteArray readWholeFile(const QString& path)
{
    return readFileUpTo(path, -1);
}

QByteArray readFileUpTo(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformFailure(
            {.code = ErrorCode::fileNotReadable, .arguments = {QDir::toNativeSeparators(path), file.errorString()}});
    // A negative limit means no limit, which readWholeFile relies on. A failed read can still
    // return bytes or an empty array, so the error state is checked afterwards.
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        throw PlatformFailure(
            {.code = ErrorCode::fileNotReadable, .arguments = {QDir::toNativeSeparators(path), file.errorString()}});
    return bytes;
}

void writeFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The steps run in order and stop at the first failure, with a short write counting as one.
    // Without a successful commit, QSaveFile discards its temporary file and the target is not
    // touched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformFailure(
            {.code = ErrorCode::fileNotWritten, .arguments = {QDir::toNativeSeparators(path), file.errorString()}});
}

QByteArray encodeJson(const nlohmann::ordered_json& json)
{
    return QByteArray::fromStdString(json.dump(2));
}

void ensureFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw PlatformFailure({.code = ErrorCode::folderNotCreated, .arguments = {QDir::toNativeSeparators(path)}});
}

} // namespace library_files
