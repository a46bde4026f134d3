/*
 * Drives the photo picking flow with scripted file dialogs: each test prepares an answer or a
 * failure in fileDialogs, awaits a pick, then checks the dialog requests, the photos in the
 * workspace and the recorded messages. The first two tests call fileSelection directly to see how
 * the dialog is set up; the others go through the controller, so that adding photos and reporting
 * errors are covered too. Answers must be queued before the pick that uses them.
 */
#include "support/test_registry.h"
#include "browser_fixture.h"

#include <QFileInfo>
#include <QTest>

using namespace photo_browser_testing;

class PhotoPickerTest : public QObject {
    Q_OBJECT

private slots:
    void dialogOffersPhotosForMultipleSelection()
    {
        Workspace workspace;
        workspace.test.fileDialogs->openAnswers.push_back({});
        QCOMPARE(awaitTask(workspace.fileSelection->pickPhotoPaths()), QStringList{});
        QCOMPARE(workspace.test.fileDialogs->requests.size(), 1);
        const FileDialogOptions& options = workspace.test.fileDialogs->requests.first();
        QVERIFY(options.multiple);
        QCOMPARE(options.extensions,
                 (QStringList{"jpg", "jpeg", "png", "heic", "tif", "tiff", "webp", "cr2", "cr3", "crw", "nef", "nrw",
                              "arw", "sr2", "dng", "raf", "orf", "rw2", "pef", "srw", "3fr", "iiq", "x3f", "erf",
                              "mrw"}));
        QVERIFY(options.title.isEmpty());
        QCOMPARE(options.startDirectory, workspace.test.directories->picturesDir());
    }

    // First the Pictures folder, then wherever the last chosen photos were; a cancelled dialog
    // keeps the folder.
    void dialogOpensWhereThePhotosWereLastChosen()
    {
        Workspace workspace;
        workspace.makeFiles({"a.jpg"});
        workspace.test.fileDialogs->openAnswers.push_back({workspace.path("a.jpg")});
        workspace.test.fileDialogs->openAnswers.push_back({});
        workspace.test.fileDialogs->openAnswers.push_back({});
        // An answer can only show in the request after it: requests[1] reflects the chosen a.jpg,
        // and requests[2] shows that the empty second answer did not reset the folder.
        for (int i = 0; i < 3; ++i)
            awaitTask(workspace.fileSelection->pickPhotoPaths());
        const auto& requests = workspace.test.fileDialogs->requests;
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].startDirectory, workspace.test.directories->picturesDir());
        const QString photoFolder = QFileInfo(workspace.path("a.jpg")).absolutePath();
        QCOMPARE(requests[1].startDirectory, photoFolder);
        QCOMPARE(requests[2].startDirectory, photoFolder);
    }

    void chosenPhotosAreAdded()
    {
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "b.heic", "c.txt"});
        // The empty path and the text file must both be left out. Listing b.heic before a.jpg
        // tells the order of the answer from the order of the names.
        workspace.test.fileDialogs->openAnswers.push_back(
            {workspace.path("b.heic"), "", workspace.path("a.jpg"), workspace.path("c.txt")});
        awaitTask(workspace.controller->pickPhotos());
        QCOMPARE(workspace.fileNames(), (QStringList{"b.heic", "a.jpg"}));
        QCOMPARE(workspace.focusName(), QStringLiteral("b.heic"));
        QVERIFY(!workspace.state().isLoading);
        QVERIFY(workspace.recorded.isEmpty());
    }

    void cancelledDialogChangesNothing_data()
    {
        QTest::addColumn<bool>("answerEmptyList");
        QTest::newRow("cancelled") << false;
        QTest::newRow("only entries without a path") << true;
    }

    void cancelledDialogChangesNothing()
    {
        QFETCH(bool, answerEmptyList);
        Workspace workspace;
        // The first row queues no answer; the second returns a list that is not empty but holds no
        // usable path. Both must end without a single new state.
        if (answerEmptyList)
            workspace.test.fileDialogs->openAnswers.push_back({"", ""});
        awaitTask(workspace.controller->pickPhotos());
        QCOMPARE(workspace.test.fileDialogs->requests.size(), 1);
        QVERIFY(workspace.states.isEmpty());
        QVERIFY(workspace.recorded.isEmpty());
    }

    void dialogFailureIsReportedAndLogged()
    {
        Workspace workspace;
        // A photo is present beforehand, so the last check can show that a failed dialog leaves
        // the workspace's photos in place.
        workspace.makeFiles({"a.jpg"});
        workspace.add({"a.jpg"});
        workspace.test.fileDialogs->failToOpen = true;
        awaitTask(workspace.controller->pickPhotos());
        const QString expected = QStringLiteral("Could not open photo picker: Dialog could not be shown");
        QCOMPARE(workspace.state().errorMessage, expected);
        QCOMPARE(workspace.recorded, QStringList{expected});
        QCOMPARE(workspace.fileNames(), QStringList{"a.jpg"});
    }
};

QUILLMAR_TEST(PhotoPickerTest);
#include "photo_picker_test.moc"
