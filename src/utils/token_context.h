#pragma once

#include "utils/ordered_map.h"

#include <QDateTime>
#include <QString>

// Where a text with tokens is used. Some tokens only make sense in one place ({title} names a
// photo after the title a template writes), and file names are made safe where values are not.
enum class TokenUse {
    renamePattern,
    templateValue,
};

// How a counter numbers the photos of a batch.
enum class CounterScope {
    batch,  // 1, 2, 3 ... through the whole batch
    day,    // starts again at 1 for each day photos were taken
    folder, // starts again at 1 for each folder
};

// One photo's numbers under every scope, in the batch's order and in the order the photos were
// taken. A photo alone (a preview) is number `n` everywhere.
struct SequenceNumbers {
    int batch = 1;
    int batchByTaken = 1;
    int day = 1;
    int dayByTaken = 1;
    int folder = 1;
    int folderByTaken = 1;

    static SequenceNumbers allEqual(int number)
    {
        return {number, number, number, number, number, number};
    }
    int number(CounterScope scope, bool byTaken) const;
};

// Everything tokens are computed from for one photo. Fields in the order the token table names
// them; callers fill them with designated initializers.
struct TokenContext {
    TokenUse use = TokenUse::renamePattern;
    QDateTime now;           // the moment of applying: {year} ... {second}, {now:...}
    QDateTime taken;         // when the photo was taken: {taken:...}; invalid when unknown
    SequenceNumbers numbers; // {sequence...}
    QString fileName;        // the photo's current name with its extension: {filename}
    QString folder;          // the folder that holds it: {folder} is its last segment
    const TextMap* metadata = nullptr; // {metadata:KEY}, {make}, {model}, {serial}, {lens}
    QString title;           // {title} of rename patterns
};
