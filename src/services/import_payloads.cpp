#include "services/import_export_service.h"

#include "services/library_files.h"
#include "services/zip_archive.h"
#include "utils/background_task.h"
#include "utils/app_failure.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using Json = nlohmann::ordered_json;

namespace {

bool isJsonEntry(const QString& name)
{
    return name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

// The extension from the last "." of the file name, lower-cased (".json"), or "" when none.
QString extensionOf(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

// Library items are a few kilobytes. Each file or archive entry is held to what parseJson
// accepts for one document (4 MiB of text, 100,000 values), and one import to what its payloads
// may hold together until the import ends, so that any import costs tens of megabytes at most.
constexpr qint64 importTextBytes = 16LL * 1024 * 1024;
constexpr qint64 importValues = 250'000;

// What is left of one import's allowance; every decoded document is charged to it.
class ImportBudget {
public:
    void charge(qint64 bytes, qint64 values)
    {
        bytesLeft_ -= bytes;
        valuesLeft_ -= values;
        if (bytesLeft_ < 0)
            throw StateFailure({.code = ErrorCode::importTooMuchJson,
                                .arguments = {QString::number(importTextBytes / (1024 * 1024))}});
        if (valuesLeft_ < 0)
            throw StateFailure({.code = ErrorCode::importTooManyValues, .arguments = {QString::number(importValues)}});
    }

private:
    qint64 bytesLeft_ = importTextBytes;
    qint64 valuesLeft_ = importValues;
};

ImportPayload decodePayload(const QByteArray& bytes, const QString& source, ImportBudget& budget)
{
    if (bytes.size() > documentJsonLimits.maxBytes)
        throw StateFailure({.code = ErrorCode::importFileTooLarge,
                            .arguments = {source, QString::number(documentJsonLimits.maxBytes / (1024 * 1024))}});
    if (!library_files::decodeStrictUtf8(bytes))
        throw StateFailure({.code = ErrorCode::importFileNotUtf8, .arguments = {source}});
    try {
        qint64 values = 0;
        Json json = parseJson(bytes, documentJsonLimits, &values);
        budget.charge(bytes.size(), values);
        if (!json.is_object())
            throw StateFailure({.code = ErrorCode::importFileNotJsonObject, .arguments = {source}});
        Json normalized = ImportExportService::normalizeImportJson(std::move(json));
        const ImportItemKind kind = ImportExportService::detectKind(normalized);
        return ImportPayload{std::move(normalized), kind};
    } catch (const JsonParseError& error) {
        throw StateFailure({.code = ErrorCode::importFileNotJson, .arguments = {source, error.message()}});
    } catch (const nlohmann::json::exception& error) {
        // The parser's own errors end above; this keeps any later one of the JSON library from
        // leaving the import as a foreign exception.
        throw StateFailure({.code = ErrorCode::importFileNotJson, .arguments = {source, QString::fromUtf8(error.what())}});
    }
}

void appendZipPayloads(QIODevice& archive, QList<ImportPayload>& payloads, ImportBudget& budget)
{
    // One entry inflated at a time, its bytes dropped once decoded; the import's budget, charged
    // entry by entry, bounds what the entries hold together.
    zip_archive::forEachEntry(
        archive, isJsonEntry,
        [&](zip_archive::Entry entry) {
            payloads.push_back(decodePayload(
                entry.bytes, QStringLiteral("'%1' in the ZIP archive").arg(entry.name), budget));
        },
        documentJsonLimits.maxBytes);
}

QString quotedFileName(const QString& path)
{
    return QStringLiteral("'%1'").arg(QFileInfo(path).fileName());
}

} // namespace

ImportPayload ImportExportService::payloadFromBytes(const QByteArray& bytes, const QString& source)
{
    ImportBudget budget;
    return decodePayload(bytes, source, budget);
}

QList<ImportPayload> ImportExportService::loadPayloadsFrom(const QStringList& paths)
{
    QList<ImportPayload> payloads;
    ImportBudget budget;
    for (const QString& path : paths) {
        const QString extension = extensionOf(path);
        if (extension == QLatin1String(".json")) {
            // A longer file is read only far enough for the parser to refuse it.
            const QByteArray bytes = library_files::readFileUpTo(path, documentJsonLimits.maxBytes + 1);
            payloads.push_back(decodePayload(bytes, quotedFileName(path), budget));
        } else if (extension == QLatin1String(".zip")) {
            // Read from the file as needed, never whole.
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw PlatformFailure({.code = ErrorCode::fileNotReadable,
                                       .arguments = {QDir::toNativeSeparators(path), file.errorString()}});
            appendZipPayloads(file, payloads, budget);
        }
    }
    return payloads;
}

QCoro::Task<QList<ImportPayload>> ImportExportService::loadImportPayloads(QStringList paths)
{
    // Archives may be large: read and inflate them away from the UI thread.
    auto job = startInBackground([paths] { return loadPayloadsFrom(paths); });
    auto outcome = co_await job;
    co_return outcome.take();
}

QList<ImportPayload> ImportExportService::loadZipPayloads(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<ImportPayload> payloads;
    ImportBudget budget;
    appendZipPayloads(buffer, payloads, budget);
    return payloads;
}
