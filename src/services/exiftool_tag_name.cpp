#include "services/exiftool_tag_name.h"

#include <QRegularExpression>

bool isValidExifToolTagName(const QString& tag)
{
    // Anchored at both ends of the text ("$" alone would let a final line feed through).
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9_-]+(?::[A-Za-z0-9_-]+)?")));
    return valid.match(tag).hasMatch();
}

QString invalidTagNameMessage()
{
    return QStringLiteral("Invalid tag name: only letters, digits, \"-\", \"_\" and one \":\" "
                          "between group and name are allowed");
}
