#pragma once

#include "models/keyword_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The keyword list in the plain-text form photo tools export and the program keeps in
// "<documents>/metadata_templates/keyword_list.txt": UTF-8 (a byte-order mark is skipped), one
// keyword a line, each child indented one tab more than its parent; "[Name]" is a category (it
// groups, it is never written), "{Name}" a synonym of the keyword it is indented under. Blank
// lines are skipped; line ends may be LF or CRLF.
namespace keyword_list_storage {

QString filePath(const QString& documentsDir);

// Reads a list from such text. What cannot be read as written is named in `problems`, one text a
// line ("line 7: ..."), and read the nearest sound way or skipped:
// - indentation with spaces alone: one level for every N spaces, N being the first such
//   indentation (blanks beside tabs are blanks around the name);
// - a line indented more than one level below the line above: a child of that line;
// - a keyword holding "," or "|" (a template's separators), an empty "[]" or "{}", a synonym
//   under no keyword or under a category: skipped; the lines below it go to its parent.
// Not UTF-8: an empty list and one problem.
KeywordList parseText(const QByteArray& bytes, QStringList* problems = nullptr);
// The text parseText reads back to the same list (tabs, LF line ends, no byte-order mark).
QByteArray toText(const KeywordList& list);

// The stored list; empty when there is none or it cannot be read.
KeywordList load(const QString& documentsDir);
// Replaces the stored list safely (the old file stays until the new one is complete). Fails with
// a PlatformError.
void save(const QString& documentsDir, const KeywordList& list);

// The most a list file may hold; a larger file is refused.
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

} // namespace keyword_list_storage
