#include "services/exiftool_reader.h"

#include "services/exiftool_service.h"

#include "services/exiftool_file_argument.h"
#include "utils/app_failure.h"
#include "utils/errors.h"
#include "utils/json_parse.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>

#include <string>

namespace {

using nlohmann::ordered_json;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The shortest decimal text that reads back as the same real. Plain notation from 1e-6 up to
// 1e21, a whole value keeping ".0" (5.0 gives "5.0"); scientific notation outside ("1e+21",
// "1.5e-7").
QString realText(double value)
{
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    if (plain) {
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        return text;
    }
    // "1.5e-07" -> "1.5e-7"
    static const QRegularExpression exponentZeros(QStringLiteral("e([+-])0+(\\d)"));
    return text.replace(exponentZeros, QStringLiteral("e\\1\\2"));
}

// The text form of a JSON value: texts as they are (also inside lists and objects), numbers in
// their shortest round-trip form (a whole real keeps ".0"), lists as "[a, b]", objects as
// "{key: value}". Recurses once per level: values come from parseJson, whose nesting limit keeps
// that shallow.
QString textForm(const ordered_json& value)
{
    switch (value.type()) {
    case ordered_json::value_t::string:
        return fromUtf8(value.get_ref<const std::string&>());
    case ordered_json::value_t::array: {
        QStringList items;
        for (const auto& item : value)
            items << textForm(item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case ordered_json::value_t::object: {
        QStringList entries;
        for (const auto& [key, item] : value.items())
            entries << fromUtf8(key) + QStringLiteral(": ") + textForm(item);
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case ordered_json::value_t::number_float:
        return realText(value.get<double>());
    default:
        // Integers in plain digits with their sign; true, false, null.
        return fromUtf8(value.dump());
    }
}

} // namespace

QStringList ExifToolReader::readArguments()
{
    return {QStringLiteral("-j"),  QStringLiteral("-G1"),  QStringLiteral("-a"),           QStringLiteral("-s"),
            QStringLiteral("-ee"), QStringLiteral("-api"), QStringLiteral("RequestAll=2")};
}

ExifToolReader::ExifToolReader(ExifToolCommandRunner& commands) : commands_(commands)
{
}

QCoro::Task<TextMap> ExifToolReader::readMetadata(QString path)
{
    // (Arguments built before the co_await: g++ 12 rejects braced lists inside it.)
    const QStringList arguments = readArguments() << exifToolFileArgument(path);
    co_return co_await readJson(arguments, ErrorCode::metadataReadFailed);
}

QCoro::Task<QList<TextMap>> ExifToolReader::readMetadataOfEach(QStringList paths)
{
    // "-q" keeps the count of files read off the error output, where only problems remain.
    QStringList arguments = readArguments() << QStringLiteral("-q");
    QStringList sourceFiles;
    for (const QString& path : paths)
        sourceFiles << exifToolFileArgument(path);
    arguments << sourceFiles;
    const ProcessResult result = co_await commands_.run(arguments);
    // Anything ExifTool had to say concerns some photo, which a read of its own reports exactly.
    if (result.exitCode != 0 || !result.standardError.isEmpty())
        throw StateFailure({.code = ErrorCode::metadataReadFailed, .arguments = {result.standardError}});
    QList<TextMap> each = ExifToolService::metadataOfEachFromJsonOutput(result.standardOutput, sourceFiles);
    // ExifTool numbers the files of one command; each photo reads as the only file of its own.
    const QString fileSequence = QStringLiteral("ExifTool:FileSequence");
    for (TextMap& metadata : each) {
        if (metadata.find(fileSequence) != metadata.end())
            metadata[fileSequence] = QStringLiteral("0");
    }
    co_return each;
}

QCoro::Task<TextMap> ExifToolReader::readEmbeddedMetadata(QString path)
{
    const QStringList arguments{
        QStringLiteral("-j"),           QStringLiteral("-G1"),      QStringLiteral("-a"),
        QStringLiteral("-s"),           QStringLiteral("-ee"),      QStringLiteral("-api"),
        QStringLiteral("RequestAll=3"), QStringLiteral("-all:all"), exifToolFileArgument(path)};
    co_return co_await readJson(arguments, ErrorCode::embeddedMetadataReadFailed);
}

QCoro::Task<TextMap> ExifToolReader::readJson(QStringList arguments, ErrorCode failure)
{
    const ProcessResult result = co_await commands_.run(arguments);
    if (result.exitCode != 0)
        throw StateFailure({.code = failure, .arguments = {result.standardError}});
    co_return ExifToolService::metadataFromJsonOutput(result.standardOutput);
}

namespace {

ordered_json parsedOutput(const QString& standardOutput)
{
    ordered_json document;
    try {
        // Duplicate keys in one object: the parser keeps the first position and the last value.
        // The nesting limit also bounds the recursion of textForm.
        document = parseJson(standardOutput.toUtf8(), exifToolJsonLimits);
    } catch (const JsonParseError& error) {
        throw PlatformFailure({.code = ErrorCode::systemMessage, .arguments = {error.message()}});
    }
    if (!document.is_array())
        throw PlatformFailure({.code = ErrorCode::exifToolOutputNotList, .arguments = {}});
    return document;
}

// One photo's object of the output, without its "SourceFile".
TextMap metadataFromObject(const ordered_json& object)
{
    if (!object.is_object())
        throw PlatformFailure({.code = ErrorCode::exifToolOutputNotObject, .arguments = {}});
    TextMap metadata;
    for (const auto& [key, value] : object.items()) {
        if (key == "SourceFile")
            continue;
        // Assigning to a key already present keeps its earlier position.
        metadata[ExifToolService::normalizeGroupKey(fromUtf8(key))] = textForm(value);
    }
    return metadata;
}

} // namespace

TextMap ExifToolService::metadataFromJsonOutput(const QString& standardOutput)
{
    const ordered_json document = parsedOutput(standardOutput);
    if (document.empty())
        return {};
    return metadataFromObject(document.front());
}

QList<TextMap> ExifToolService::metadataOfEachFromJsonOutput(const QString& standardOutput,
                                                              const QStringList& sourceFiles)
{
    const ordered_json document = parsedOutput(standardOutput);
    if (document.size() != std::size_t(sourceFiles.size()))
        throw PlatformFailure({.code = ErrorCode::exifToolAnsweredTooFew,
                               .arguments = {QString::number(document.size()), QString::number(sourceFiles.size())}});
    QList<TextMap> each;
    each.reserve(sourceFiles.size());
    for (qsizetype i = 0; i < sourceFiles.size(); ++i) {
        const ordered_json& object = document[std::size_t(i)];
        const auto source = object.is_object() ? object.find("SourceFile") : object.end();
        if (source == object.end() || !source->is_string() ||
            fromUtf8(source->get_ref<const std::string&>()) != sourceFiles[i])
            throw PlatformFailure({.code = ErrorCode::exifToolAnsweredOutOfOrder, .arguments = {sourceFiles[i]}});
        each << metadataFromObject(object);
    }
    return each;
}

QString ExifToolService::normalizeGroupKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return trimmed;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 2 || close == trimmed.size() - 1)
        return trimmed;
    return trimmed.mid(1, close - 1) + QLatin1Char(' ') + trimmed.mid(close + 1).trimmed();
}
