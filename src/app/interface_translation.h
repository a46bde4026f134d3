#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// Installs the translation of the window's texts for the user's language: the first of the
// locale's interface languages (LANGUAGE, then the messages locale on Linux) that the program
// has a translation for, from :/i18n; else English, the language of the sources, whose file
// holds only the singular and plural of the texts with a number ("1 photo", "2 photos").
// Qt's own texts (standard dialogs) follow when the system has Qt's translations installed.
// Returns the language loaded, or an empty text when the interface stays in English.
QString installInterfaceTranslation(QCoreApplication& application, const QLocale& locale = QLocale());

class QTranslator;

// Loads a translation file on top of the others (tests use it for the pseudo-translation);
// null when the file cannot be loaded.
QTranslator* installTranslationFile(QCoreApplication& application, const QString& qmPath);
