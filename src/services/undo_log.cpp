#include "services/undo_log.h"

#include "utils/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

QString utcTimestamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto micros = floor<microseconds>(time).time_since_epoch().count();
    const qint64 millis = floor<milliseconds>(time).time_since_epoch().count();
    const auto extraMicros = int(micros - millis * 1000);
    QString text = QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC)
                       .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (extraMicros != 0)
        text += QString::number(extraMicros).rightJustified(3, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

QByteArray undoLogJson(std::chrono::system_clock::time_point time, const QString& templateName,
                       const QString& conventionName, const QList<UndoLogEntry>& operations)
{
    nlohmann::ordered_json log = nlohmann::ordered_json::object();
    log["timestampUtc"] = utf8(utcTimestamp(time));
    log["template"] = utf8(templateName);
    log["convention"] = utf8(conventionName);
    log["operations"] = nlohmann::ordered_json::array();
    for (const UndoLogEntry& entry : operations) {
        nlohmann::ordered_json operation = nlohmann::ordered_json::object();
        operation["originalPath"] = utf8(entry.originalPath);
        operation["newPath"] = utf8(entry.newPath);
        log["operations"].push_back(std::move(operation));
    }
    // Paths come from the file system: never let an odd byte sequence stop the log.
    const std::string text = log.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

QString undoLogFilePath(const QString& documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("apply_logs/last_apply.json"));
}

void writeUndoLogFile(const QString& documentsDir, const QByteArray& json)
{
    const QString path = undoLogFilePath(documentsDir);
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("Cannot create folder ") + folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(file.errorString());
    if (file.write(json) != json.size() || !file.commit())
        throw PlatformError(file.errorString());
}
