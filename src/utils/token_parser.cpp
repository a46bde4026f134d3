/*
 * Turns a text with {tokens} into an ordered list of parts, reporting problems by position instead
 * of stopping at the first bad token. parseTokens walks the text once, gathers literal characters
 * and hands the body of each closed token to readToken. That cuts the body at "|" and ">" with
 * splitBody and passes each piece to readAlternative or readModifier, which check it against the
 * token table. These helpers return no value on success and a problem otherwise. Values are not
 * computed here: a part only points at its table row.
 */
#include "utils/token_parser.h"

#include "utils/token_table.h"

#include <QCoreApplication>

namespace {

// The body's segments at top-level separators: quotes hide "|" and ">".
struct Segment {
    QString text;
    qsizetype offset = 0; // in the body
    QChar separatorBefore; // '|', '>' or null for the first
};

// The quotes stay in the pieces, so readAlternative can recognise them. The body a|"x|y">upper
// gives three pieces at offsets 0, 2 and 8, since the inner "|" is quoted. There is at least one
// piece, even for an empty body, where it is empty.
QList<Segment> splitBody(const QString& body)
{
    QList<Segment> segments;
    Segment current;
    bool inQuote = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        if (!inQuote && (c == QLatin1Char('|') || c == QLatin1Char('>'))) {
            segments << current;
            current = Segment{.offset = i + 1, .separatorBefore = c};
            continue;
        }
        current.text += c;
    }
    segments << current;
    return segments;
}

// Names match in lower case only. The count after "first:" may be 0 but not negative, missing or
// too large for an int; those give the message that shows how to write it.
std::optional<QString> readModifier(const QString& text, TokenModifier& modifier)
{
    static const std::pair<const char*, TokenModifierKind> plain[] = {
        {"upper", TokenModifierKind::upper}, {"lower", TokenModifierKind::lower},
        {"title", TokenModifierKind::title}, {"trim", TokenModifierKind::trim}};
    for (const auto& [name, kind] : plain) {
        if (text == QLatin1String(name)) {
            modifier.kind = kind;
            return std::nullopt;
        }
    }
    if (text.startsWith(QLatin1String("first:"))) {
        bool ok = false;
        const int count = text.mid(6).toInt(&ok);
        if (ok && count >= 0) {
            modifier = {.kind = TokenModifierKind::first, .count = count};
            return std::nullopt;
        }
        return QCoreApplication::translate("TokenParser", "Write the number of characters to keep, for example >first:10");
    }
    return QCoreApplication::translate("TokenParser", "Unknown modifier \"%1\"; use upper, lower, title, trim or first:N").arg(text);
}

// Fills `alternative` from one piece; a definition left null marks it as a quoted text. The order
// of checks decides which message the user sees: unknown name, then wrong use, then bad argument.
std::optional<QString> readAlternative(const QString& text, TokenUse use, TokenAlternative& alternative)
{
    if (text.startsWith(QLatin1Char('"'))) {
        // Exactly two quotes, at the two ends: "" is a valid empty text, while a lone " or "a"b"
        // is refused. The size test keeps a single quote from counting as both ends.
        if (text.size() < 2 || !text.endsWith(QLatin1Char('"')) || text.count(QLatin1Char('"')) != 2)
            return QCoreApplication::translate("TokenParser", "A quoted text needs a closing \" and nothing after it");
        alternative.quoted = text.mid(1, text.size() - 2);
        return std::nullopt;
    }
    // Only the first colon separates, so {sequence:3:day} has the name "sequence" and the argument
    // "3:day".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? text : text.left(colon);
    const TokenDefinition* definition = findTokenDefinition(name);
    if (!definition) {
        if (name.isEmpty())
            return QCoreApplication::translate("TokenParser", "Empty token: write a token name between the braces, or {{ for a brace");
        return QCoreApplication::translate("TokenParser", "Unknown token \"%1\"").arg(name);
    }
    const bool usable = use == TokenUse::renamePattern ? definition->inRenamePatterns : definition->inTemplateValues;
    if (!usable) {
        return use == TokenUse::renamePattern ? QCoreApplication::translate("TokenParser", "{%1} cannot be used in file names").arg(definition->name)
                                              : QCoreApplication::translate("TokenParser", "{%1} can only be used in rename patterns").arg(definition->name);
    }
    alternative.definition = definition;
    alternative.hasArgument = colon >= 0;
    alternative.argument = colon < 0 ? QString() : text.mid(colon + 1);
    // A colon with nothing after it still counts as an argument and goes to the row's check, which
    // is why {year:} is refused although {year} is fine.
    if (alternative.hasArgument) {
        if (const auto problem = definition->checkArgument(alternative.argument))
            return QStringLiteral("{%1}: %2").arg(definition->name, *problem);
    } else if (definition->argumentRequired) {
        return QCoreApplication::translate("TokenParser", "{%1} needs an argument: {%1:%2}").arg(definition->name, definition->argumentForm);
    }
    return std::nullopt;
}

// Reads the text between the braces of one token into `part`; the first problem, if any.
std::optional<TokenError> readToken(const QString& body, qsizetype bodyStart, TokenUse use, TokenPart& part)
{
    const QList<Segment> segments = splitBody(body);
    // Spaces around "|" and ">" are layout; a token of one piece is read exactly as written, as
    // rename patterns always have been ("{ year}" is no token).
    const bool trimPieces = segments.size() > 1;
    for (const Segment& segment : segments) {
        const QString text = trimPieces ? segment.text.trimmed() : segment.text;
        // Positions refer to the whole text and the length to the untrimmed piece. In {year|foo}
        // at position 0 the body starts at 1 and "foo" has offset 5, so the error covers 3
        // characters from 6. An empty piece still marks one character.
        const auto errorHere = [&](const QString& message) {
            return TokenError{.position = bodyStart + segment.offset,
                              .length = std::max<qsizetype>(segment.text.size(), 1), .message = message};
        };
        // The first piece has a null separator, so it is read as an alternative; a token that
        // passes therefore has at least one, and {>upper} is reported as an empty token.
        if (segment.separatorBefore == QLatin1Char('>')) {
            TokenModifier modifier;
            if (const auto problem = readModifier(text, modifier))
                return errorHere(*problem);
            part.modifiers << modifier;
            continue;
        }
        if (!part.modifiers.isEmpty())
            return errorHere(QCoreApplication::translate("TokenParser", "Fallbacks (|) come before modifiers (>)"));
        TokenAlternative alternative;
        if (const auto problem = readAlternative(text, use, alternative))
            return errorHere(*problem);
        part.alternatives << alternative;
    }
    return std::nullopt;
}

} // namespace

// Tokens that failed to parse count too; an unclosed "{" does not, because it became literal text.
bool ParsedTokens::hasTokens() const
{
    for (const TokenPart& part : parts) {
        if (part.isToken)
            return true;
    }
    return false;
}

ParsedTokens parseTokens(const QString& text, TokenUse use)
{
    ParsedTokens parsed;
    TokenPart literal;
    // Closes the running literal at `end`, in source positions. Its length can exceed its text:
    // "{{" spans two characters and writes one. Empty literals leave no part behind.
    const auto flushLiteral = [&](qsizetype end) {
        if (!literal.literal.isEmpty()) {
            literal.length = end - literal.start;
            parsed.parts << literal;
        }
        literal = TokenPart{.start = end};
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // Doubled braces are tested before a token can start, so {{{year}}} reads as a literal
        // "{", the token, and a literal "}".
        if ((c == QLatin1Char('{') && next == QLatin1Char('{')) || (c == QLatin1Char('}') && next == QLatin1Char('}'))) {
            literal.literal += c;
            i += 2;
            continue;
        }
        if (c != QLatin1Char('{')) {
            literal.literal += c;
            ++i;
            continue;
        }
        // The token ends at the first "}" outside quotes; a "{" before it means this one was
        // never closed.
        qsizetype close = -1;
        bool inQuote = false;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            if (text[j] == QLatin1Char('"'))
                inQuote = !inQuote;
            else if (!inQuote && text[j] == QLatin1Char('}')) {
                close = j;
                break;
            } else if (!inQuote && text[j] == QLatin1Char('{')) {
                break;
            }
        }
        if (close < 0) {
            parsed.errors << TokenError{.position = i, .length = 1,
                                        .message = QCoreApplication::translate("TokenParser", "This \"{\" is never closed; write {{ for a brace")};
            // Only the brace becomes literal and the scan resumes right behind it. In "{a {year}"
            // the first brace is an error, yet {year} is still read.
            literal.literal += c;
            ++i;
            continue;
        }
        flushLiteral(i);
        TokenPart token{.start = i, .length = close - i + 1, .literal = text.mid(i, close - i + 1), .isToken = true};
        if (const auto problem = readToken(text.mid(i + 1, close - i - 1), i + 1, use, token)) {
            parsed.errors << *problem;
            // readToken may have stored some alternatives or modifiers before it failed.
            // Rebuilding the part drops them and keeps just the place and the text as written.
            token = TokenPart{.start = token.start, .length = token.length, .literal = token.literal,
                              .isToken = true, .isValid = false};
        }
        parsed.parts << token;
        i = close + 1;
        // flushLiteral set the start to the token's opening brace; the next literal begins after
        // the closing one.
        literal.start = i;
    }
    flushLiteral(text.size());
    return parsed;
}

// A fallback counts even if an earlier alternative would win, since the winner depends on the
// photo. Parse errors are ignored here, and failed tokens carry no alternatives.
bool readsPhotoMetadata(const QString& text, TokenUse use)
{
    for (const TokenPart& part : parseTokens(text, use).parts) {
        for (const TokenAlternative& alternative : part.alternatives) {
            if (part.isToken && part.isValid && alternative.definition && readsPhotoMetadata(*alternative.definition))
                return true;
        }
    }
    return false;
}
