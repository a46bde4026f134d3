#include "app/interface_translation.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

// A text with a number as the apply bar shows it, in the language installed now.
QString photosReady(int count)
{
    return QCoreApplication::translate("ApplyFlowModel", "%n photo(s) ready", nullptr, count);
}

} // namespace

class InterfaceTranslationTest : public QObject {
    Q_OBJECT

private slots:
    // The user's language, else English: either way a count reads as a person writes it.
    void countsReadInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("many");
        QTest::newRow("English") << "en_GB" << "" << "1 photo ready" << "2 photos ready";
        QTest::newRow("no translation: English") << "fr_FR" << "" << "1 photo ready" << "2 photos ready";
        QTest::newRow("German") << "de_DE" << "de_DE" << "1 Foto bereit" << "2 Fotos bereit";
    }

    void countsReadInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QCOMPARE(photosReady(2), QStringLiteral("2 photo(s) ready"));
        QTEST(installInterfaceTranslation(*QCoreApplication::instance(), QLocale(locale)), "language");
        QTEST(photosReady(1), "one");
        QTEST(photosReady(2), "many");
    }

    void cleanup()
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QUILLMAR_TEST(InterfaceTranslationTest);

#include "interface_translation_test.moc"
