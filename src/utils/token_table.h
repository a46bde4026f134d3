#pragma once

#include "utils/token_context.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One token of the token language: what it is called and how it is written, where it is shown
// (its group, description, example and the chips the editors offer) and how it is computed. Every
// place that lists, checks or computes tokens reads this table: the parser, the evaluator, the
// editors' chips and help, the previews, the command line's help and the README's table.
struct TokenDefinition {
    QString name;          // as written after "{": "taken"
    QString argumentForm;  // how an argument is written after ":", "" when it takes none
    bool argumentRequired = false;
    const char* group;       // untranslated; tokenGroupTitle() translates it
    const char* description; // untranslated; tokenDescription() translates it
    QString example;       // a whole token as a user would write it
    bool inRenamePatterns = true;
    bool inTemplateValues = true;
    QStringList chips;     // tokens the editors offer as one-click chips

    // Why an argument cannot be used, none when it can. Called only when the token has one.
    std::optional<QString> (*checkArgument)(QStringView argument) = nullptr;
    // The token's value for one photo; none when the photo has none (a fallback is tried next).
    std::optional<QString> (*compute)(QStringView argument, const TokenContext& context) = nullptr;
};

// Every token, in the order the editors and the README list them.
const QList<TokenDefinition>& tokenTable();

// The token called `name`. Names match exactly, except "metadata" in any letter case (stored
// rename rules write it so).
const TokenDefinition* findTokenDefinition(QStringView name);

// Whether the token's value comes from the photo's own metadata: its date taken, title, camera,
// place or any tag by name. A photo not read yet must be read before such a token is computed.
bool readsPhotoMetadata(const TokenDefinition& definition);

// Group titles in table order, each once.
QStringList tokenGroups();
QString tokenGroupTitle(const char* group);
QString tokenDescription(const TokenDefinition& definition);

// The modifiers a token may end with ("{filename>upper}"): name, argument form, description.
struct TokenModifierDefinition {
    QString name;
    QString argumentForm;
    const char* description;
};
const QList<TokenModifierDefinition>& tokenModifierTable();

// How a token is written: "{sequence[:WIDTH...]}" ("[...]" marks an argument that may be left out).
QString tokenWrittenForm(const TokenDefinition& definition);

// The token table as the README shows it (a Markdown table): one row per token, then one per
// modifier. A test keeps the README's copy equal to this.
QString tokenTableMarkdown();

// The tokens and modifiers as a command line's help lists them: how each is written, then what it gives.
QString tokenTableHelpText();

// Widest padding {sequence:N} produces. No file system accepts a name longer than 255 characters,
// so a wider padding could only build a name that cannot be used, and a width in the millions
// would cost memory for nothing; wider requests are padded to this width.
inline constexpr int maxSequenceWidth = 255;

// A {sequence} argument read: width, scope, order and first number.
struct CounterForm {
    int width = 0;
    CounterScope scope = CounterScope::batch;
    bool byTaken = false;
    int start = 1;
};
// None when the argument is not a counter's ("3", "3:day", "4:folder:taken:start=10").
std::optional<CounterForm> parseCounterForm(QStringView argument);
