#pragma once

#include "utils/code_replacements.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The code replacements list, kept as a plain tab-separated file beside the templates:
// "<documents>/metadata_templates/code_replacements.tsv", UTF-8, one "code<TAB>text" a line. Blank
// lines and lines starting with "#" are skipped; a later line of the same code wins.
namespace code_replacement_storage {

QString filePath(const QString& documentsDir);

// Reads a list from TSV bytes (a file of the program's, or one to import). Lines that cannot be
// used are skipped and named in `problems` ("line 3: no tab between code and text").
CodeReplacements parseTsv(const QByteArray& bytes, QStringList* problems = nullptr);
// The bytes parseTsv reads back to the same list.
QByteArray toTsv(const CodeReplacements& codes);

// Why a code cannot be used, none when it can: one or more characters other than "\", tabs and
// white space.
std::optional<QString> codeProblem(const QString& code);

// The stored list; empty when there is none or it cannot be read (the batch then expands nothing,
// and every "\code\" becomes a warning).
CodeReplacements load(const QString& documentsDir);
// Replaces the stored list safely (the old file stays until the new one is complete). Fails with
// a PlatformError.
void save(const QString& documentsDir, const CodeReplacements& codes);

} // namespace code_replacement_storage

// The stored list, for the batch.
inline CodeReplacements loadCodeReplacements(const QString& documentsDir)
{
    return code_replacement_storage::load(documentsDir);
}
