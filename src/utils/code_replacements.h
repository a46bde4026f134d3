#pragma once

#include "utils/ordered_map.h"

#include <QString>
#include <QStringList>

// Short codes that stand for longer text in template values: "\jd\" for "Jane Doe". Code to
// text, in the order of the list.
using CodeReplacements = OrderedMap<QString, QString>;

// The text with every "\code\" of the list replaced by its text. A code that is not in the list
// stays as written and is added to `unknownCodes` (each once). A code is one or more characters
// other than "\" and white space.
QString expandCodes(const QString& text, const CodeReplacements& codes, QStringList* unknownCodes = nullptr);

// Whether the text holds something written as a code.
bool containsCode(const QString& text);
