/*
 * Builds the quoted label from whichever of the two names are not empty.
 */
#include "features/apply/application/batch_description.h"

#include <QCoreApplication>

QString batchChoicesText(const QString& conventionName, const QString& templateName)
{
    const auto quoted = [](const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); };
    if (conventionName.isEmpty())
        return quoted(templateName);
    if (templateName.isEmpty())
        return quoted(conventionName);
    // Both names go into one arg() call, so a "%2" inside a rule's name stays literal text.
    return QCoreApplication::translate("BatchDescription", "%1 and %2")
        .arg(quoted(conventionName), quoted(templateName));
}
