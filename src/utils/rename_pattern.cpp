/*
 * Builds a new file name by handing the pattern and the photo's values to the token evaluator and
 * then adding the extension. The evaluator calls sanitize on the value of each token, while the
 * pattern's literal text and the extension are added as they are. usesCaptureDate only parses the
 * pattern, so it needs no photo.
 */
#include "utils/rename_pattern.h"

#include "utils/token_evaluator.h"
#include "utils/token_parser.h"

namespace {

bool isControlCharacter(QChar c)
{
    return c.unicode() <= 0x1F || c.unicode() == 0x7F;
}

} // namespace

QStringList captureDateTokens()
{
    // Relies on the token table: the "taken" entry must exist and its first six chips must stay
    // the ones to offer.
    return findTokenDefinition(u"taken")->chips.mid(0, 6);
}

bool usesCaptureDate(const QString& pattern)
{
    const ParsedTokens parsed = parseTokens(pattern, TokenUse::renamePattern);
    for (const TokenPart& part : parsed.parts) {
        for (const TokenAlternative& alternative : part.alternatives) {
            if (!alternative.definition)
                continue;
            if (alternative.definition->name == u"taken")
                return true;
            // A counter depends on the capture date as well when it follows the taken order or
            // restarts for each day.
            if (alternative.definition->name == u"sequence" && alternative.hasArgument) {
                const auto counter = parseCounterForm(alternative.argument);
                if (counter && (counter->byTaken || counter->scope == CounterScope::day))
                    return true;
            }
        }
    }
    return false;
}

QString sanitize(const QString& text)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Control characters go first, so that one at either end does not keep white space inside.
    // Tabs and line breaks are white space and become "_" below like any other.
    QString withoutControls = text;
    withoutControls.removeIf([](QChar c) { return isControlCharacter(c) && !c.isSpace(); });

    QString result;
    const QString trimmed = withoutControls.trimmed();
    result.reserve(trimmed.size());
    bool inWhiteSpace = false;
    for (const QChar c : trimmed) {
        if (c.isSpace()) {
            if (!inWhiteSpace)
                result += QLatin1Char('_');
            inWhiteSpace = true;
            continue;
        }
        inWhiteSpace = false;
        // Only white space is collapsed. A forbidden character gets its own "_" and ends the run,
        // so "a: b" becomes "a__b".
        result += forbidden.contains(c) ? QLatin1Char('_') : c;
    }
    return result;
}

QString applyRenamePattern(const RenamePatternInput& input)
{
    const TokenContext context{
        .use = TokenUse::renamePattern,
        .now = input.date,
        .taken = input.captureDate,
        .numbers = input.numbers.value_or(SequenceNumbers::allEqual(input.sequence)),
        .fileName = input.fileName,
        .folder = input.folder,
        .metadata = &input.metadata,
        .title = input.title,
    };
    const QString name = evaluateTokenText(input.pattern, context);
    // "jpg" and ".jpg" both add ".jpg", and an empty extension adds no dot.
    if (input.extension.isEmpty() || input.extension.startsWith(QLatin1Char('.')))
        return name + input.extension;
    return name + QLatin1Char('.') + input.extension;
}
