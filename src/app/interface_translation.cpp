/*
 * Loads translation files into QTranslator objects owned by the application and installs them; a
 * translator that fails to load is deleted, and the texts stay as they were.
 */
#include "app/interface_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString installInterfaceTranslation(QCoreApplication& application, const QLocale& locale)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, QStringLiteral("quillmar"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);

    // Reached only when the program's own texts were translated, so an English window does not get
    // Qt dialogs in another language. A failure here leaves the result unchanged.
    auto* qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;
    return translator->language();
}

QTranslator* installTranslationFile(QCoreApplication& application, const QString& qmPath)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(qmPath) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
