/*
 * Turns a batch's undo record into JSON text and back, and works out where the log and its file
 * copies sit on disk. Writing goes from UndoLogEntry through operationJsonOf into an ordered JSON
 * object, and parseUndoLog takes the reverse path through entryFrom, throwing a StateError at the
 * first value of the wrong shape. Changes to an existing log edit its parsed JSON rather than an
 * UndoLog, so keys that UndoLog doesn't know survive. The functions share no state; they return
 * text, values or paths, and only writeUndoLogFile touches the disk.
 */
#include "services/undo_log.h"

#include "platform/durable_file.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Both the folder's name on disk and the first part of the copy names stored in logs. With another
// value here, metadataCopyFileIn would refuse the names in logs already written.
const QString copyFolderName = QStringLiteral("last_apply_metadata");

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Three JSON forms keep the cases apart for previousTagsFrom: null for a tag that was absent, an
// array for a list, a string for a plain value. A list of one item stays an array, so isList
// survives the round trip.
ordered_json previousTagsJson(const PreviousTags& tags)
{
    ordered_json object = ordered_json::object();
    for (const auto& [tag, value] : tags) {
        if (!value.present) {
            object[utf8(tag)] = nullptr;
        } else if (value.isList) {
            ordered_json items = ordered_json::array();
            for (const QString& item : value.items)
                items.push_back(utf8(item));
            object[utf8(tag)] = std::move(items);
        } else {
            // value(0) gives an empty string when there are no items, where indexing would be out
            // of range.
            object[utf8(tag)] = utf8(value.items.value(0));
        }
    }
    return object;
}

// The order of the assignments is the order of the keys in the file, since ordered_json keeps
// insertion order. An unset optional writes no key at all rather than null, because integerAt and
// textAt reject null when reading back.
ordered_json operationJsonOf(const UndoLogEntry& entry)
{
    ordered_json operation = ordered_json::object();
    operation["originalPath"] = utf8(entry.originalPath);
    operation["newPath"] = utf8(entry.newPath);
    if (entry.size)
        operation["size"] = *entry.size;
    if (entry.modifiedMs)
        operation["modifiedMs"] = *entry.modifiedMs;
    if (entry.previousTags)
        operation["previousTags"] = previousTagsJson(*entry.previousTags);
    if (entry.metadataCopy)
        operation["metadataCopy"] = utf8(*entry.metadataCopy);
    if (entry.copySize)
        operation["copySize"] = *entry.copySize;
    if (entry.copySha256)
        operation["copySha256"] = utf8(*entry.copySha256);
    return operation;
}

QByteArray dumped(const ordered_json& log)
{
    // Paths come from the file system: never let an odd byte sequence stop the log.
    return QByteArray::fromStdString(log.dump(2, ' ', false, ordered_json::error_handler_t::replace));
}

// Takes a fragment without a full stop, which is added here. Being noreturn, it lets callers use
// the value right after a failed check's branch.
[[noreturn]] void malformed(const QString& what)
{
    throw StateError(QStringLiteral("The undo log is malformed: ") + what + QLatin1Char('.'));
}

QString textAt(const ordered_json& object, const char* key, bool required = true)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required)
            malformed(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
        return {};
    }
    if (!found->is_string())
        malformed(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return QString::fromStdString(found->get<std::string>());
}

// A missing key gives none, but a key with the wrong type fails: null, "12" and 12.0 are all
// rejected, as only a number written without fraction or exponent counts as an integer.
std::optional<qint64> integerAt(const ordered_json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    if (!found->is_number_integer())
        malformed(QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key)));
    return found->get<qint64>();
}

PreviousTags previousTagsFrom(const ordered_json& object)
{
    if (!object.is_object())
        malformed(QStringLiteral("\"previousTags\" is not an object"));
    PreviousTags tags;
    for (const auto& [key, value] : object.items()) {
        // Starts as "absent", which is what a JSON null leaves unchanged below.
        PreviousTagValue previous;
        if (value.is_string()) {
            previous = {.present = true,
                        .isList = false,
                        .items = {QString::fromStdString(value.get<std::string>())}};
        } else if (value.is_array()) {
            previous = {.present = true, .isList = true, .items = {}};
            for (const auto& item : value) {
                if (!item.is_string())
                    malformed(QStringLiteral("a previous value is not a text"));
                previous.items << QString::fromStdString(item.get<std::string>());
            }
        } else if (!value.is_null()) {
            malformed(QStringLiteral("a previous value is neither a text, a list nor null"));
        }
        tags[QString::fromStdString(key)] = previous;
    }
    return tags;
}

UndoLogEntry entryFrom(const ordered_json& operation)
{
    if (!operation.is_object())
        malformed(QStringLiteral("an operation is not an object"));
    UndoLogEntry entry{.originalPath = textAt(operation, "originalPath"),
                       .newPath = textAt(operation, "newPath")};
    entry.size = integerAt(operation, "size");
    entry.modifiedMs = integerAt(operation, "modifiedMs");
    // An empty object still gives a set, empty map, which differs from no "previousTags" at all. A
    // null fails, as it is not an object.
    if (const auto tags = operation.find("previousTags"); tags != operation.end())
        entry.previousTags = previousTagsFrom(*tags);
    // textAt throws on a missing key by default, so optional texts are looked up first.
    if (operation.contains("metadataCopy"))
        entry.metadataCopy = textAt(operation, "metadataCopy");
    entry.copySize = integerAt(operation, "copySize");
    if (operation.contains("copySha256"))
        entry.copySha256 = textAt(operation, "copySha256");
    return entry;
}

} // namespace

QString strategyName(MetadataMergeStrategy strategy)
{
    switch (strategy) {
    case MetadataMergeStrategy::replaceAll:
        return QStringLiteral("replaceAll");
    case MetadataMergeStrategy::replaceDescriptive:
        return QStringLiteral("replaceDescriptive");
    case MetadataMergeStrategy::mergeOverwrite:
        // The merge case leaves the switch and shares the final return, which also gives a value
        // outside the enum a name.
        break;
    }
    return QStringLiteral("mergeOverwrite");
}

// Compares against strategyName instead of repeating the texts, so the two directions can't drift
// apart. A new strategy has to be added to this list as well as to the switch, or logs naming it
// are refused by parseUndoLog. The match is case-sensitive.
std::optional<MetadataMergeStrategy> strategyNamed(const QString& name)
{
    for (const auto strategy : {MetadataMergeStrategy::mergeOverwrite, MetadataMergeStrategy::replaceAll,
                                MetadataMergeStrategy::replaceDescriptive}) {
        if (name == strategyName(strategy))
            return strategy;
    }
    return std::nullopt;
}

ordered_json undoLogEntryJson(const UndoLogEntry& entry)
{
    return operationJsonOf(entry);
}

UndoLogEntry undoLogEntryFrom(const ordered_json& operation)
{
    return entryFrom(operation);
}

// An empty id counts as none. The fallback keeps the digits, T and Z of the timestamp:
// "2026-03-05T10:20:30.123Z" becomes "20260305T102030123Z". It depends on the log's text alone, so
// the same log gives the same id at each reading.
QString batchIdOf(const UndoLog& log)
{
    if (log.batchId && !log.batchId->isEmpty())
        return *log.batchId;
    QString id;
    for (const QChar c : log.timestampUtc) {
        if (c.isDigit() || c == QLatin1Char('T') || c == QLatin1Char('Z'))
            id += c;
    }
    return id;
}

QString utcTimestamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // Both values are floored, not truncated, so the remainder stays within 0 to 999 even before
    // 1970: -1 microsecond gives -1 millisecond and 999 extra microseconds.
    const auto micros = floor<microseconds>(time).time_since_epoch().count();
    const qint64 millis = floor<milliseconds>(time).time_since_epoch().count();
    const auto extraMicros = int(micros - millis * 1000);
    QString text =
        QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits so that the fraction reads correctly: 5 extra microseconds after .123
    // give ".123005", not ".1235".
    if (extraMicros != 0)
        text += QString::number(extraMicros).rightJustified(3, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

QByteArray undoLogJson(std::chrono::system_clock::time_point time, const QString& templateName,
                       const QString& conventionName, const QList<UndoLogEntry>& operations,
                       std::optional<MetadataMergeStrategy> strategy, std::optional<QString> batchId)
{
    ordered_json log = ordered_json::object();
    log["timestampUtc"] = utf8(utcTimestamp(time));
    log["template"] = utf8(templateName);
    log["convention"] = utf8(conventionName);
    // Set before the loop so that a batch without operations still has the list parseUndoLog
    // insists on, and so that the key stays ahead of "strategy" and "batchId".
    log["operations"] = ordered_json::array();
    for (const UndoLogEntry& entry : operations)
        log["operations"].push_back(operationJsonOf(entry));
    if (strategy)
        log["strategy"] = utf8(strategyName(*strategy));
    if (batchId)
        log["batchId"] = utf8(*batchId);
    return dumped(log);
}

// The three texts and the operations list are required; "strategy", "undoneUtc" and "batchId" may
// be missing. Keys not looked up here are ignored. One malformed operation fails the whole log, so
// a caller never gets part of a batch.
UndoLog parseUndoLog(const QByteArray& json)
{
    const ordered_json log = parseJson(json);
    if (!log.is_object())
        malformed(QStringLiteral("it is not an object"));
    UndoLog parsed{.timestampUtc = textAt(log, "timestampUtc"),
                   .templateName = textAt(log, "template"),
                   .conventionName = textAt(log, "convention")};
    const auto operations = log.find("operations");
    if (operations == log.end() || !operations->is_array())
        malformed(QStringLiteral("\"operations\" is not a list"));
    for (const auto& operation : *operations)
        parsed.operations << entryFrom(operation);
    if (log.contains("strategy")) {
        const QString strategy = textAt(log, "strategy");
        parsed.strategy = strategyNamed(strategy);
        // An unknown name is an error rather than none, since none already stands for a log that
        // records no strategy.
        if (!parsed.strategy)
            malformed(QStringLiteral("the strategy \"%1\" is unknown").arg(strategy));
    }
    if (log.contains("undoneUtc"))
        parsed.undoneUtc = textAt(log, "undoneUtc");
    if (log.contains("batchId"))
        parsed.batchId = textAt(log, "batchId");
    return parsed;
}

QByteArray undoLogWithOperations(const QByteArray& json, const QList<UndoLogEntry>& operations)
{
    ordered_json log = parseJson(json);
    if (!log.is_object())
        malformed(QStringLiteral("it is not an object"));
    ordered_json list = ordered_json::array();
    for (const UndoLogEntry& entry : operations)
        list.push_back(operationJsonOf(entry));
    // Assigning to an existing key replaces its value in place; a log without "operations" gets it
    // at the end.
    log["operations"] = std::move(list);
    return dumped(log);
}

// Only returns the new text; the file on disk stays unmarked until the caller writes it. Marking a
// log again replaces the earlier time.
QByteArray undoLogMarkedUndone(const QByteArray& json, std::chrono::system_clock::time_point time)
{
    ordered_json log = parseJson(json);
    if (!log.is_object())
        malformed(QStringLiteral("it is not an object"));
    log["undoneUtc"] = utf8(utcTimestamp(time));
    return dumped(log);
}

QString applyLogsFolder(const QString& documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("apply_logs"));
}

QString undoLogFileIn(const QString& logRoot)
{
    return QDir(logRoot).filePath(QStringLiteral("last_apply.json"));
}

// Accepts exactly one file name below the copies' folder: "last_apply_metadata/a.jpg" passes,
// while "a.jpg", "last_apply_metadata/../a.jpg" and "last_apply_metadata/sub/a.jpg" give none.
// Backslashes are refused too, as they separate folders on Windows. Whether the file exists is not
// checked.
std::optional<QString> metadataCopyFileIn(const QString& logRoot, const QString& copyName)
{
    // The log is a file anyone can edit: a copy is only ever read from the copies' own folder.
    const QString prefix = copyFolderName + QLatin1Char('/');
    if (!copyName.startsWith(prefix))
        return std::nullopt;
    const QString fileName = copyName.mid(prefix.size());
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        return std::nullopt;
    return QDir(logRoot).filePath(copyFolderName + QLatin1Char('/') + fileName);
}

QString undoLogFilePath(const QString& documentsDir)
{
    return undoLogFileIn(applyLogsFolder(documentsDir));
}

QString undoMetadataCopyFolder(const QString& documentsDir)
{
    return QDir(applyLogsFolder(documentsDir)).filePath(copyFolderName);
}

std::optional<QString> undoMetadataCopyFile(const QString& documentsDir, const QString& copyName)
{
    return metadataCopyFileIn(applyLogsFolder(documentsDir), copyName);
}

// The bytes are written as given, without parsing, so a text that parseUndoLog rejects would only
// be noticed when the log is next read.
void writeUndoLogFile(const QString& documentsDir, const QByteArray& json)
{
    // On disk before the call returns: the log is what undoing the batch rests on.
    replaceFileDurably(undoLogFilePath(documentsDir), json);
}
