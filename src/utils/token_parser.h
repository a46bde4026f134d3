#pragma once

#include "utils/token_context.h"

#include <QList>
#include <QString>

struct TokenDefinition;

// One choice of a token: a token of the table with its argument, or a quoted text.
struct TokenAlternative {
    const TokenDefinition* definition = nullptr; // none for a quoted text
    QString argument;                            // the text after the first ":"
    bool hasArgument = false;
    QString quoted;                              // a quoted text's content
};

enum class TokenModifierKind { upper, lower, title, trim, first };

struct TokenModifier {
    TokenModifierKind kind = TokenModifierKind::upper;
    int count = 0; // first:N
};

// A piece of a parsed text: literal text, or one token with its fallbacks and modifiers.
struct TokenPart {
    qsizetype start = 0;  // position in the text (UTF-16 code units)
    qsizetype length = 0; // characters it spans, braces included
    QString literal;      // the text a literal writes; for a token, its text as written
    bool isToken = false;
    bool isValid = true;  // a token that could not be read writes its text as written
    QList<TokenAlternative> alternatives; // the first with a value wins
    QList<TokenModifier> modifiers;       // applied in order to the chosen value
};

// A problem found while reading a text, at its place for the editors to point at.
struct TokenError {
    qsizetype position = 0;
    qsizetype length = 0;
    QString message;

    bool operator==(const TokenError&) const = default;
};

struct ParsedTokens {
    QList<TokenPart> parts;
    QList<TokenError> errors;
    bool hasTokens() const;
};

// Reads a text of the token language once into parts:
//   {name} {name:argument}          a token of the table
//   {a|b|"text"}                    the first of them that gives a non-blank value
//   {name>upper>first:10}           modifiers applied to the value
//   {{ and }}                       a literal brace; a lone "}" is literal too
// An unknown token, a token not usable here, a bad argument or an unclosed "{" is an error at
// its position; its text is kept as written, which is what rename patterns have always done.
ParsedTokens parseTokens(const QString& text, TokenUse use);

// Whether any token of the text (any of its alternatives) reads the photo's own metadata.
bool readsPhotoMetadata(const QString& text, TokenUse use);
