/*
 * Reads and writes the code replacement list as tab-separated text. parseTsv turns bytes into the
 * list, skipping and reporting bad lines, and toTsv does the reverse; load and save wrap them with
 * the file under the documents folder. Reading is lenient, as load gives an empty list on failure,
 * while save lets errors reach its caller.
 */
#include "services/code_replacement_storage.h"

#include "services/library_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace code_replacement_storage {

namespace {

// A roster of a few thousand codes is well under a megabyte.
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

// Tabs and line breaks would break the file's lines: a text keeps them as spaces.
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return line;
}

} // namespace

QString filePath(const QString& documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("metadata_templates/code_replacements.tsv"));
}

std::optional<QString> codeProblem(const QString& code)
{
    if (code.isEmpty())
        return QCoreApplication::translate("CodeReplacements", "A code cannot be empty");
    // White space inside a code is refused, but parseTsv trims the code first: " a1 " is accepted
    // as "a1", while "a 1" is reported.
    for (const QChar c : code) {
        if (c == QLatin1Char('\\') || c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QCoreApplication::translate("CodeReplacements", "A code cannot hold \\, spaces or tabs");
    }
    return std::nullopt;
}

CodeReplacements parseTsv(const QByteArray& bytes, QStringList* problems)
{
    CodeReplacements codes;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3); // a byte-order mark from a spreadsheet's export
    const std::optional<QString> text = library_files::decodeStrictUtf8(data);
    // Text that does not decode is refused as a whole, so no half-read list is returned.
    if (!text) {
        if (problems)
            *problems << QCoreApplication::translate("CodeReplacements", "The file is not UTF-8 text");
        return codes;
    }
    const QStringList lines = text->split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first tab separates. Later ones belong to the text and become spaces through
        // oneLine, so "a1<TAB>red<TAB>car" maps a1 to "red car".
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString code = tab < 0 ? line : line.left(tab).trimmed();
        std::optional<QString> problem =
            tab < 0 ? std::optional<QString>(QCoreApplication::translate("CodeReplacements", "no tab between code and text")) : codeProblem(code);
        if (problem) {
            // Blank and comment lines count too, so the number matches the line in an editor.
            if (problems)
                *problems << QCoreApplication::translate("CodeReplacements", "line %1: %2").arg(index + 1).arg(*problem);
            continue;
        }
        // Assignment lets a repeated code overwrite the earlier one. The text is not trimmed and
        // may be empty.
        codes[code] = oneLine(line.mid(tab + 1));
    }
    return codes;
}

QByteArray toTsv(const CodeReplacements& codes)
{
    QString text;
    for (const auto& [code, replacement] : codes)
        text += code + QLatin1Char('\t') + oneLine(replacement) + QLatin1Char('\n');
    return text.toUtf8();
}

CodeReplacements load(const QString& documentsDir)
{
    const QString path = filePath(documentsDir);
    if (!QFileInfo(path).isFile())
        return {};
    try {
        // Problems are not collected here: unusable lines of the stored file are dropped silently,
        // and a read error ends in the empty list below.
        return parseTsv(library_files::readFileUpTo(path, maxFileBytes));
    } catch (...) {
        return {};
    }
}

void save(const QString& documentsDir, const CodeReplacements& codes)
{
    const QString path = filePath(documentsDir);
    // The folder may not exist before the first save, so it is made before the file is written.
    library_files::ensureFolder(QFileInfo(path).path());
    library_files::writeFileSafely(path, toTsv(codes));
}

} // namespace code_replacement_storage
