/*
 * Turns parsed text into its final string, part by part. Literals and invalid tokens are copied as
 * written, and context.use sends each valid token to nameValue or templateValue. Both try the
 * alternatives in order until one is not blank and apply the modifiers to the result. Names are
 * then sanitized, whereas template values lose their control characters before the modifiers run.
 */
#include "utils/token_evaluator.h"

#include "utils/rename_pattern.h"
#include "utils/token_table.h"

namespace {

bool isBlank(const QString& value)
{
    return value.trimmed().isEmpty();
}

QString titleCase(const QString& value)
{
    QString result = value.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            // An apostrophe, straight or curly, does not start a new word: "don't" becomes
            // "Don't", not "Don'T".
            wordStart = !(c == QLatin1Char('\'') || c == QChar(0x2019));
        }
    }
    return result;
}

QString firstCharacters(const QString& value, int count)
{
    if (value.size() <= count)
        return value;
    // A surrogate pair is one character: never cut it in half.
    qsizetype end = count;
    // The cut then falls before the pair, so the result may be one unit shorter than count, or
    // empty when count is 1.
    if (end > 0 && value[end - 1].isHighSurrogate())
        --end;
    return value.left(end);
}

QString modified(QString value, const QList<TokenModifier>& modifiers)
{
    // Each modifier works on the result of the one before it, so their order matters.
    for (const TokenModifier& modifier : modifiers) {
        switch (modifier.kind) {
        case TokenModifierKind::upper: value = value.toUpper(); break;
        case TokenModifierKind::lower: value = value.toLower(); break;
        case TokenModifierKind::title: value = titleCase(value); break;
        case TokenModifierKind::trim: value = value.trimmed(); break;
        case TokenModifierKind::first: value = firstCharacters(value, modifier.count); break;
        }
    }
    return value;
}

std::optional<QString> alternativeValue(const TokenAlternative& alternative, const TokenContext& context)
{
    if (!alternative.definition)
        return alternative.quoted;
    return alternative.definition->compute(alternative.argument, context);
}

// A token's text in a rename pattern.
QString nameValue(const TokenPart& token, const TokenContext& context)
{
    std::optional<QString> last;
    for (const TokenAlternative& alternative : token.alternatives) {
        last = alternativeValue(alternative, context);
        if (last && !isBlank(*last))
            break;
    }
    // These fallbacks need a lone token that gave no value at all; a blank value does not count.
    // {metadata:Artist} then puts "artist" into the name.
    if (!last && token.alternatives.size() == 1) {
        const TokenAlternative& only = token.alternatives.first();
        if (only.definition && only.definition->name == u"metadata")
            last = only.argument.trimmed().toLower();
        else if (only.definition && only.definition->name == u"taken")
            return token.literal; // no date known: the token stays as written
    }
    // Sanitizing comes last so that it sees the final text: "ab cd" cut to three characters is "ab
    // ", which is trimmed to "ab". The other way round would leave "ab_".
    QString value = sanitize(modified(last.value_or(QString()), token.modifiers));
    // Names have always numbered a "{sequence}" written inside a title.
    if (token.alternatives.size() == 1 && token.alternatives.first().definition &&
        token.alternatives.first().definition->name == u"title")
        value.replace(QStringLiteral("{sequence}"), QString::number(context.numbers.batch));
    return value;
}

QString templateValue(const TokenPart& token, const TokenContext& context)
{
    for (const TokenAlternative& alternative : token.alternatives) {
        const std::optional<QString> value = alternativeValue(alternative, context);
        if (value && !isBlank(*value))
            return modified(withoutControlCharacters(*value), token.modifiers);
    }
    return QString();
}

} // namespace

QString withoutControlCharacters(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        // Each of these becomes a space of its own to keep words apart, so a CR LF pair gives two
        // spaces.
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            result += QLatin1Char(' ');
        else if (c.unicode() > 0x1F && c.unicode() != 0x7F)
            result += c;
    }
    return result;
}

QString evaluateTokens(const ParsedTokens& parsed, const TokenContext& context)
{
    QString result;
    for (const TokenPart& part : parsed.parts) {
        if (!part.isToken || !part.isValid)
            result += part.literal;
        else if (context.use == TokenUse::renamePattern)
            result += nameValue(part, context);
        else
            result += templateValue(part, context);
    }
    return result;
}

QString evaluateTokenText(const QString& text, const TokenContext& context)
{
    // The text is parsed for the same use it is evaluated for, so both steps follow the same token
    // rules.
    return evaluateTokens(parseTokens(text, context.use), context);
}
