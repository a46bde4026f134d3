#include "features/apply/application/batch_description.h"
#include "support/test_registry.h"

#include <QTest>

// A batch with a rule and a template names both; a time shift or a geotag has only the name it
// was given, and a confirmation never shows an empty pair of quotes.
class BatchDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void namesWhatTheBatchUsed_data()
    {
        QTest::addColumn<QString>("convention");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("text");
        QTest::newRow("rule and template") << "Dated" << "Holiday" << R"("Dated" and "Holiday")";
        QTest::newRow("a tool's batch") << "" << "Time shift +0:05:00" << R"("Time shift +0:05:00")";
        QTest::newRow("rule only") << "Dated" << "" << R"("Dated")";
    }

    void namesWhatTheBatchUsed()
    {
        QFETCH(QString, convention);
        QFETCH(QString, templateName);
        QTEST(batchChoicesText(convention, templateName), "text");
    }
};

QUILLMAR_TEST(BatchDescriptionTest);

#include "batch_description_test.moc"
