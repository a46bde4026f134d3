#pragma once

#include "utils/ordered_map.h"
#include "utils/token_context.h"
#include "utils/token_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Everything one new file name is made from. Fields in the order the pattern language names them;
// callers fill them with designated initializers.
struct RenamePatternInput {
    QDateTime date;       // source of {year} ... {second}
    QString extension;    // with or without its leading ".", possibly empty
    TextMap metadata;     // searched in map order by {metadata:K}
    QString pattern;      // the rule's pattern
    int sequence = 1;     // the photo's number within the batch or list
    QString title;        // value of {title}
    QDateTime captureDate; // source of {taken:...}; when invalid, those tokens stay in the name
                           // as written
    QString fileName;     // the photo's current name: {filename}
    QString folder;       // the folder that holds it: {folder}
    std::optional<SequenceNumbers> numbers; // the counters' numbers; all `sequence` when none
};

// The tokens of the date a photo was taken, in the order the rule editor offers them. The
// "taken:" prefix keeps them apart from the date tokens of the moment of renaming ({year} ...)
// and from {metadata:K}.
QStringList captureDateTokens();

// Whether the pattern names photos after the date they were taken.
bool usesCaptureDate(const QString& pattern);

// Turns a rename pattern into one new file name. Pure: reads no files, never fails. The pattern
// language is the token table's (utils/token_table.h); a token that cannot be read stays in the
// name as written.
QString applyRenamePattern(const RenamePatternInput& input);

// Makes an inserted value safe as part of a Windows file name: drops control characters (a NUL
// would cut the name short at the file system), trims it, turns the characters Windows forbids
// into "_", and turns every run of white space into a single "_".
QString sanitize(const QString& text);
