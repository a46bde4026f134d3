/*
 * Converts the keyword list between its text form and a tree, and keeps that text in one file
 * under the documents folder. On reading, the bytes are checked as UTF-8, split into lines and
 * handed in order to a Reader, which collects a flat list of lines with parent indexes and builds
 * the tree from it at the end. On writing, a recursive walk prints one tab per level. Loading
 * turns an exception into an empty list, while saving lets it through to the caller.
 */
#include "services/keyword_list_storage.h"

#include "services/library_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace keyword_list_storage {

namespace {

// One line read as a keyword or a category, with the line it sits under.
struct ReadLine {
    // Its children stay empty here; assemble fills them in on a copy.
    KeywordNode node;
    int parent = -1; // index of the line above it in the tree; -1 at the top
};

// Lines open above the one being read: their indentation and their index, -1 for a line that was
// skipped (its children go to the nearest line above it that was kept).
struct OpenLine {
    int indent = 0;
    int index = -1;
};

// Takes the lines in file order through read, then gives the tree through list. The order matters
// because a line's place depends on the lines still open above it and on the space unit an earlier
// line set. Lines refer to each other by index, since pointers into lines_ would dangle when the
// vector grows.
class Reader {
public:
    explicit Reader(QStringList* problems) : problems_(problems) {}

    void read(int number, const QString& line)
    {
        const std::optional<int> indent = indentOf(number, line);
        const QString text = line.trimmed();
        if (!indent || text.isEmpty())
            return;
        // Closes siblings and deeper lines, so that every line left open is indented less than
        // this one. With levels 0, 1 and 2 open, a line at level 1 closes 2 and 1 and goes under
        // 0.
        while (!open_.empty() && open_.back().indent >= *indent)
            open_.pop_back();
        const int parent = keptParent();
        if (open_.empty() && *indent > 0)
            report(number, QCoreApplication::translate("KeywordList", "indented, but no line above it; read at the top"));
        // Directly after a line at level 0, a line at level 3 is reported because 3 > 0 + 1. Below
        // a skipped line nothing is reported, as its index of -1 has no name in lines_ to show.
        if (!open_.empty() && *indent > open_.back().indent + 1 && open_.back().index >= 0) {
            report(number, QCoreApplication::translate("KeywordList", "indented more than one level below “%1”; read as its child")
                               .arg(lines_[open_.back().index].node.name));
        }
        // A synonym never enters open_, so a line indented below it is read as a child of the
        // synonym's keyword.
        if (isWrapped(text, u'{', u'}')) {
            readSynonym(number, text.mid(1, text.size() - 2).trimmed(), parent);
            return;
        }
        const bool category = isWrapped(text, u'[', u']');
        const QString name = category ? text.mid(1, text.size() - 2).trimmed() : text;
        std::optional<QString> problem;
        if (name.isEmpty())
            problem = QCoreApplication::translate("KeywordList", "an empty category");
        else if (name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('|')))
            problem = QCoreApplication::translate("KeywordList", "“%1” holds “,” or “|”, which separate keywords in a template").arg(name);
        if (problem) {
            report(number, *problem + QCoreApplication::translate("KeywordList", "; skipped"));
            // The skipped line still holds its level. With "A" at level 0, "B,C" at 1 and "D" at
            // 2, D finds B,C open, gets no complaint about its depth, and keptParent passes over
            // the -1 to put it under A.
            open_.push_back({*indent, -1});
            return;
        }
        lines_.push_back({.node = KeywordNode{.name = name, .isCategory = category}, .parent = parent});
        open_.push_back({*indent, int(lines_.size()) - 1});
    }

    KeywordList list() const
    {
        // A parent is stored before its children, so its index is always the smaller one and the
        // recursion in assemble must end. Filling the lists by rising index keeps siblings in file
        // order.
        std::vector<QList<int>> children(lines_.size());
        QList<int> top;
        for (int index = 0; index < int(lines_.size()); ++index) {
            if (lines_[index].parent < 0)
                top << index;
            else
                children[lines_[index].parent] << index;
        }
        KeywordList parsed;
        for (const int index : top)
            parsed.roots << assemble(index, children);
        // Keywords named twice under one parent become one.
        KeywordList list;
        list.merge(parsed);
        return list;
    }

private:
    static bool isWrapped(const QString& text, char16_t open, char16_t close)
    {
        return text.size() >= 2 && text.front() == QChar(open) && text.back() == QChar(close);
    }

    // Tabs count one level each; spaces, on a line without tabs, one level for every `spaceUnit_`
    // of them.
    std::optional<int> indentOf(int number, const QString& line)
    {
        int tabs = 0;
        int spaces = 0;
        for (const QChar c : line) {
            if (c == QLatin1Char('\t'))
                ++tabs;
            else if (c == QLatin1Char(' '))
                ++spaces;
            else
                break;
        }
        // Blanks beside tabs are blanks around the name; only a line indented with spaces alone
        // is read by its spaces.
        if (spaces == 0 || tabs > 0 || line.trimmed().isEmpty())
            return tabs;
        // The first line indented with spaces alone fixes the unit for the rest of the text. With
        // a unit of 4, 8 spaces are level 2, while 6 are reported and read as 6 / 4 = 1. Blank
        // lines have returned by now, so spaces on them cannot set the unit.
        if (spaceUnit_ == 0) {
            spaceUnit_ = spaces;
            report(number, QCoreApplication::translate("KeywordList", "indented with spaces instead of tabs; every %n space(s) read as one level", nullptr, spaces));
        } else if (spaces % spaceUnit_ != 0) {
            report(number, QCoreApplication::translate("KeywordList", "indented by %1 spaces, not a multiple of %2; read as %3 level(s)")
                               .arg(spaces)
                               .arg(spaceUnit_)
                               .arg(tabs + spaces / spaceUnit_));
        }
        return tabs + spaces / spaceUnit_;
    }

    int keptParent() const
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->index >= 0)
                return it->index;
        }
        return -1;
    }

    void readSynonym(int number, const QString& synonym, int parent)
    {
        if (synonym.isEmpty()) {
            report(number, QCoreApplication::translate("KeywordList", "an empty synonym; skipped"));
        } else if (parent < 0) {
            report(number, QCoreApplication::translate("KeywordList", "the synonym “%1” is under no keyword; skipped").arg(synonym));
        } else if (lines_[parent].node.isCategory) {
            // Both texts go in through one arg call, so a "%2" inside the synonym is not taken for
            // a placeholder.
            report(number, QCoreApplication::translate("KeywordList", "the synonym “%1” is under the category “%2”, which has none; skipped")
                               .arg(synonym, lines_[parent].node.name));
        } else {
            lines_[parent].node.synonyms << synonym;
        }
    }

    KeywordNode assemble(int index, const std::vector<QList<int>>& children) const
    {
        KeywordNode node = lines_[index].node;
        for (const int child : children[index])
            node.children << assemble(child, children);
        return node;
    }

    void report(int number, const QString& problem)
    {
        // The problem text is inserted last, so a "%1" in a keyword's name stays as it is.
        if (problems_)
            *problems_ << QCoreApplication::translate("KeywordList", "line %1: %2").arg(number).arg(problem);
    }

    QStringList* problems_;
    std::vector<ReadLine> lines_;
    std::vector<OpenLine> open_;
    int spaceUnit_ = 0;
};

// Appends the nodes and everything below them to text. A keyword at depth 1 gets one tab, its
// synonyms and children two, which is the nesting Reader expects.
void write(const QList<KeywordNode>& nodes, int depth, QString& text)
{
    const QString indent(depth, QLatin1Char('\t'));
    for (const KeywordNode& node : nodes) {
        text += indent + (node.isCategory ? QLatin1Char('[') + node.name + QLatin1Char(']') : node.name) +
                QLatin1Char('\n');
        for (const QString& synonym : node.synonyms)
            text += indent + QLatin1Char('\t') + QLatin1Char('{') + synonym + QLatin1Char('}') + QLatin1Char('\n');
        write(node.children, depth + 1, text);
    }
}

} // namespace

QString filePath(const QString& documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("metadata_templates/keyword_list.txt"));
}

KeywordList parseText(const QByteArray& bytes, QStringList* problems)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const std::optional<QString> text = library_files::decodeStrictUtf8(data);
    if (!text) {
        if (problems)
            *problems << QCoreApplication::translate("KeywordList", "The file is not UTF-8 text");
        return {};
    }
    Reader reader(problems);
    const QStringList lines = text->split(QLatin1Char('\n'));
    // Empty lines are kept by the split, so index + 1 is the line number an editor shows.
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        reader.read(int(index + 1), line);
    }
    return reader.list();
}

QByteArray toText(const KeywordList& list)
{
    QString text;
    write(list.roots, 0, text);
    return text.toUtf8();
}

KeywordList load(const QString& documentsDir)
{
    const QString path = filePath(documentsDir);
    if (!QFileInfo(path).isFile())
        return {};
    try {
        return parseText(library_files::readFileUpTo(path, maxFileBytes));
    } catch (...) {
        return {};
    }
}

void save(const QString& documentsDir, const KeywordList& list)
{
    const QString path = filePath(documentsDir);
    // The folder must exist first, because the temporary file is created beside the target.
    library_files::ensureFolder(QFileInfo(path).path());
    library_files::writeFileSafely(path, toText(list));
}

} // namespace keyword_list_storage
