/*
 * Loads .qm files into translators owned by the application, so an installed one lives until the
 * application ends. A translator whose file fails to load is deleted at once instead of lingering
 * as its child.
 */
#include "app/interface_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString englishTranslation = QStringLiteral(":/i18n/quillmar_en.qm");

bool isEnglish(const QString& language)
{
    // The underscore keeps other codes that begin with "en" out: "en_GB" matches, "enm" does not.
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

} // namespace

QString installInterfaceTranslation(QCoreApplication& application, const QLocale& locale)
{
    auto* translator = new QTranslator(&application);
    // Tries the more specific name first: for de_AT, quillmar_de_AT.qm and then quillmar_de.qm.
    if (!translator->load(locale, QStringLiteral("quillmar"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        // No translation for the user's languages: the interface stays in English, whose texts
        // with a number still need their singular and plural.
        if (translator->load(englishTranslation))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    // Taken from the loaded file, not from the locale, since the file found may be for a broader
    // language.
    const QString language = translator->language();
    if (isEnglish(language))
        return {};

    auto* qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;
    return language;
}

QTranslator* installTranslationFile(QCoreApplication& application, const QString& qmPath)
{
    auto* translator = new QTranslator(&application);
    // Qt searches the newest translator first, so this file's texts win over those installed
    // earlier.
    if (!translator->load(qmPath) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
