#include "services/exiftool_tag_name.h"

#include "utils/error_messages.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Groups whose tags describe the file in the file system, and the group that stands for every
// group: writing into them renames, moves or re-dates the file, or blows one value up into
// every tag.
bool isRefusedGroup(QString group)
{
    static const QSet<QString> refused{QStringLiteral("file"), QStringLiteral("system"),
                                       QStringLiteral("all")};
    // A group may carry its family number in front ("1System").
    while (!group.isEmpty() && group.front().isDigit())
        group.remove(0, 1);
    return refused.contains(group.toLower());
}

// Pseudo-tags that act on the file in any group: rename, move, link, change its owner,
// permissions or dates, or read a local file named by the value; "all" writes every tag.
bool isRefusedName(const QString& name)
{
    static const QSet<QString> refused{
        QStringLiteral("all"),         QStringLiteral("filename"),        QStringLiteral("directory"),
        QStringLiteral("filepath"),    QStringLiteral("symlink"),         QStringLiteral("hardlink"),
        QStringLiteral("testname"),    QStringLiteral("filepermissions"), QStringLiteral("fileuserid"),
        QStringLiteral("filegroupid"), QStringLiteral("filecreatedate"),  QStringLiteral("filemodifydate"),
        QStringLiteral("geotag"),      QStringLiteral("geosync"),         QStringLiteral("geotime")};
    return refused.contains(name.toLower());
}

} // namespace

bool isValidExifToolTagName(const QString& tag)
{
    // A group or a name: letters, digits, "_" and "-", but no "-" at either end ("TAG-=" would
    // delete values, "--TAG" excludes a tag).
    static const QString part = QStringLiteral("[A-Za-z0-9_](?:[A-Za-z0-9_-]*[A-Za-z0-9_])?");
    // Anchored at both ends of the text ("$" alone would let a final line feed through).
    static const QRegularExpression valid(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:(%1):)?(%1)").arg(part)));
    const QRegularExpressionMatch match = valid.match(tag);
    if (!match.hasMatch())
        return false;
    return !isRefusedGroup(match.captured(1)) && !isRefusedName(match.captured(2));
}

QString invalidTagNameMessage()
{
    return errorMessage(AppError{.code = ErrorCode::invalidTagName, .arguments = {}});
}
