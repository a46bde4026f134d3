/*
 * Drives the template editor model directly, without any QML, and checks the text its preview rows
 * and problem list give. The fixture's container supplies the workspace and the code replacements,
 * and both go into a model built in the test, so a change made through either controller has to
 * reach the preview. The test is one sequence: later checks reuse the field values, the preview
 * moment and the locale set earlier.
 */
#include "features/templates/application/code_replacements_controller.h"
#include "features/workspace/application/photo_browser_controller.h"
#include "support/await_task.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "template_editor_fixture.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;

namespace {

// Scans the rows for the key and returns the detail of the first match. The marker returned at the
// end keeps a missing row apart from a row whose preview is empty.
QString previewOf(TemplateEditorModel& model, const QString& key)
{
    auto* rows = model.previewRows();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->data(rows->index(row), TextRowListModel::KeyRole).toString() == key)
            return rows->data(rows->index(row), TextRowListModel::DetailRole).toString();
    }
    return "<no row>";
}

QStringList titles(TextRowListModel& rows)
{
    QStringList found;
    for (int row = 0; row < rows.rowCount(); ++row)
        found << rows.data(rows.index(row), TextRowListModel::TitleRole).toString();
    return found;
}

} // namespace

// The template editor shows the values a photo will receive: for the sample photo, and for the
// workspace's focused photo when asked; problems of the values are listed with their places.
class TemplateValuePreviewTest : public QObject {
    Q_OBJECT

private slots:
    // The default locale is process-wide, so it is fixed here and put back to the system's in
    // cleanupTestCase. The month name in "01 May" is text that could otherwise vary with the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void previewsComputedValues()
    {
        REQUIRE_FIXTURES();
        TemplateEditorFixture fixture;
        auto& workspace = fixture.container.read(photoBrowserControllerProvider);
        auto& replacements = fixture.container.read(codeReplacementsControllerProvider);
        // setEntry gives back something that tests false when the entry is accepted, hence the
        // negation.
        QVERIFY(!replacements.setEntry("jd", "Jane Doe"));
        TemplateEditorModel model(fixture.editor(), &workspace, &replacements);
        // The tester listens to the problem list's signals from here on, so it has to exist before
        // the edits below change the rows.
        QAbstractItemModelTester problemsTester(model.valueProblems());
        model.setPreviewMoment(QDateTime(QDate(2026, 5, 1), QTime(10, 30)));
        model.openEditor(QString());
        model.setFieldSelected("XMP.Copyright", true);
        // The part after the bar is the fallback: the sample photo has a creator and shows "Ann
        // Example", while Canon.jpg further down shows "me".
        model.setFieldValue("XMP.Copyright", QString::fromUtf8("© {taken:year} {metadata:Creator|\"me\"}"));
        model.setFieldSelected("XMP.Title", true);
        model.setFieldValue("XMP.Title", "{metadata:NoSuchTag}");
        model.setFieldSelected("XMP.Headline", true);
        model.setFieldValue("XMP.Headline", "\\jd\\ at {filename>upper}, {now:%d %b}");
        model.setFieldSelected("IPTC.Caption", true);
        model.setFieldValue("IPTC.Caption", "Seen {colour}");
        // Selected but given no value, so its preview is the preserve text.
        model.setFieldSelected("XMP.Description", true);

        QCOMPARE(model.previewPhotoName(), QString("Sample photo IMG_1000.jpg"));
        QVERIFY(!model.canPreviewFocused());
        QCOMPARE(previewOf(model, "XMP.Copyright"), QString::fromUtf8("© 2026 Ann Example"));
        QCOMPARE(previewOf(model, "XMP.Title"), QString("Nothing is written: the value is empty for this photo"));
        QCOMPARE(previewOf(model, "XMP.Headline"), QString("Jane Doe at IMG_1000, 01 May"));
        QCOMPARE(previewOf(model, "IPTC.Caption"), QString("Seen {colour}"));
        QCOMPARE(previewOf(model, "XMP.Description"), TemplateEditorModel::preserveText);
        // Positions count from 1 and point at the token's name, after the brace: in "Seen
        // {colour}" the brace is character 6 and the "c" is 7. Comparing the whole list also
        // proves that the empty XMP.Title is not reported as a problem.
        QCOMPARE(titles(*model.valueProblems()), QStringList{"IPTC.Caption: Unknown token \"colour\" (at character 7); written as it stands"});

        // The focused photo of the workspace: its own date, creator and name.
        const QString canon = copyFixture("Canon.jpg", fixture.platform.root.path() + "/photos");
        awaitTask(workspace.addPaths({canon}));
        workspace.focusPhoto(canon);
        QVERIFY(model.canPreviewFocused());
        QSignalSpy changed(&model, &TemplateEditorModel::changed);
        model.setPreviewOnFocused(true);
        QVERIFY(changed.count() > 0);
        QCOMPARE(model.previewPhotoName(), QString("Canon.jpg"));
        QCOMPARE(previewOf(model, "XMP.Copyright"), QString::fromUtf8("© 2003 me"));
        QCOMPARE(previewOf(model, "XMP.Headline"), QString("Jane Doe at CANON, 01 May"));

        // An unknown code is named; a fixed code list change shows at once.
        model.setFieldValue("XMP.Headline", "\\kp\\");
        QCOMPARE(previewOf(model, "XMP.Headline"), QString("\\kp\\"));
        QVERIFY(titles(*model.valueProblems()).contains("\\kp\\ is not in the replacements list; it is written as it stands"));
        // Nothing is called on the model between this change and the next check, so the preview
        // has to follow the controller by itself.
        QVERIFY(!replacements.setEntry("kp", "Kim Park"));
        QCOMPARE(previewOf(model, "XMP.Headline"), QString("Kim Park"));
    }
};

QUILLMAR_TEST(TemplateValuePreviewTest);
#include "template_value_preview_test.moc"
