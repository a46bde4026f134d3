#include "utils/json_parse.h"

namespace {

using nlohmann::ordered_json;

// The limits are enforced from the parser's callback, which sees every container as it opens
// and every value as it is read, before any of it is kept. Throwing from there ends the parse.
class LimitGuard {
public:
    explicit LimitGuard(const JsonLimits& limits) : limits_(limits) {}

    bool operator()(int depth, ordered_json::parse_event_t event, ordered_json&)
    {
        switch (event) {
        case ordered_json::parse_event_t::object_start:
        case ordered_json::parse_event_t::array_start:
            // depth counts the containers already open around this one.
            if (depth >= limits_.maxDepth)
                throw JsonParseError(
                    QStringLiteral("too deeply nested (more than %1 levels)").arg(limits_.maxDepth));
            count();
            break;
        case ordered_json::parse_event_t::value:
            count();
            break;
        default:
            break;
        }
        return true;
    }

    qint64 values() const { return values_; }

private:
    void count()
    {
        if (++values_ > limits_.maxValues)
            throw JsonParseError(QStringLiteral("more than %1 values").arg(limits_.maxValues));
    }

    const JsonLimits& limits_;
    qint64 values_ = 0;
};

QString mebibytes(qint64 bytes)
{
    if (bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    return QStringLiteral("%1 bytes").arg(bytes);
}

// The library's message without its "[json.exception.parse_error.101] " tag.
QString libraryMessage(const nlohmann::json::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1String("] "));
        if (close > 0)
            text = text.mid(close + 2);
    }
    return text;
}

} // namespace

JsonParseError::JsonParseError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

nlohmann::ordered_json parseJson(std::string_view text, const JsonLimits& limits, qint64* valuesParsed)
{
    if (qint64(text.size()) > limits.maxBytes)
        throw JsonParseError(QStringLiteral("larger than %1").arg(mebibytes(limits.maxBytes)));
    LimitGuard guard(limits);
    // The parser copies its callback; a reference wrapper keeps one count.
    ordered_json::parser_callback_t callback = std::ref(guard);
    try {
        ordered_json value = ordered_json::parse(text.begin(), text.end(), callback);
        if (valuesParsed)
            *valuesParsed = guard.values();
        return value;
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers such as 1e400 that no double holds (an out_of_range error,
        // not a parse_error).
        throw JsonParseError(libraryMessage(error));
    }
}

nlohmann::ordered_json parseJson(const QByteArray& text, const JsonLimits& limits, qint64* valuesParsed)
{
    return parseJson(std::string_view(text.constData(), size_t(text.size())), limits, valuesParsed);
}
