#pragma once

#include <QString>

// The text with every line break and control character removed (U+0000-U+001F, U+007F and the
// Unicode line and paragraph separators): what a single-line value or a naming pattern keeps of
// pasted text. Nothing else changes, white space included.
QString singleLineText(const QString& text);
