#pragma once

#include "utils/token_context.h"
#include "utils/token_parser.h"

#include <QString>

// Computes a parsed text for one photo. Literal parts come out as written; each token gives the
// value of its first alternative with a non-blank value, passed through its modifiers.
//
// In rename patterns every value is made safe for a file name (sanitize), and a token of a
// single alternative keeps what names have always had when the photo has no value: {metadata:K}
// gives K, {taken:...} stays as written. In template values a token without a value gives
// nothing, and control characters never come out of a value (a line break becomes a space).
QString evaluateTokens(const ParsedTokens& parsed, const TokenContext& context);

// Both in one.
QString evaluateTokenText(const QString& text, const TokenContext& context);

// The value without control characters (U+0000-U+001F, U+007F): tabs and line breaks become a
// space, the others go.
QString withoutControlCharacters(const QString& value);
