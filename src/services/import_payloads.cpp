#include "services/import_export_service.h"

#include "services/library_files.h"
#include "services/zip_archive.h"
#include "utils/background_task.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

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

} // namespace

ImportPayload ImportExportService::payloadFromBytes(const QByteArray& bytes, const QString& source)
{
    if (!library_files::decodeStrictUtf8(bytes))
        throw StateError(QStringLiteral("%1 is not UTF-8 text").arg(source));
    Json json;
    try {
        json = parseJson(bytes);
    } catch (const JsonParseError& error) {
        throw StateError(QStringLiteral("%1 cannot be read as JSON: %2").arg(source, error.message()));
    }
    if (!json.is_object())
        throw StateError(QStringLiteral("%1 does not hold a JSON object").arg(source));
    Json normalized = normalizeImportJson(json);
    const ImportItemKind kind = detectKind(normalized);
    return ImportPayload{std::move(normalized), kind};
}

QList<ImportPayload> ImportExportService::loadPayloadsFrom(const QStringList& paths)
{
    QList<ImportPayload> payloads;
    for (const QString& path : paths) {
        const QString extension = extensionOf(path);
        if (extension == QLatin1String(".json")) {
            const QString source = QStringLiteral("'%1'").arg(QFileInfo(path).fileName());
            payloads.push_back(payloadFromBytes(library_files::readWholeFile(path), source));
        } else if (extension == QLatin1String(".zip")) {
            payloads.append(loadZipPayloads(library_files::readWholeFile(path)));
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
    QList<ImportPayload> payloads;
    for (const auto& entry : zip_archive::readEntries(bytes, isJsonEntry))
        payloads.push_back(
            payloadFromBytes(entry.bytes, QStringLiteral("'%1' in the ZIP archive").arg(entry.name)));
    return payloads;
}
