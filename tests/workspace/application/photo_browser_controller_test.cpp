/*
 * Checks the photo browser controller by what it publishes: a test puts files into a fresh
 * Workspace, calls the controller and compares the resulting state, the list of states seen so far
 * or the recorded messages. Loads are coroutines, so they are run to their end with awaitTask; one
 * test holds a load back to change the photos while it is pending. The plain Workspace finds no
 * ExifTool, which makes "Tags: 0 found" the normal summary of its placeholder files, while
 * Workspace(true) reads with the system's ExifTool. Each state change adds an entry to the states
 * list, so tests that count or index entries must allow for the ones their preparation caused.
 */
#include "support/test_registry.h"
#include "browser_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace photo_browser_testing;

class PhotoBrowserControllerTest : public QObject {
    Q_OBJECT

private slots:
    void addPathsKeepsNewSupportedFiles_data()
    {
        // "files" is what exists on disk, "first" and "second" are the names given to two calls of
        // addPaths, and "expected" is the whole photo list after both.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("expected");
        // b.png is already there when c, b, a arrive, so it keeps its place and the other two
        // follow in the order given: b, c, a. Neither sorting by name nor moving a repeated photo
        // to the end would give this list.
        QTest::newRow("new ones appended in given order")
            << QStringList{"a.jpg", "b.png", "c.webp"} << QStringList{"b.png"}
            << QStringList{"c.webp", "b.png", "a.jpg"} << QStringList{"b.png", "c.webp", "a.jpg"};
        // The expected names keep their original capitals: case is ignored when the extension is
        // compared, but the name itself is not changed.
        QTest::newRow("every supported extension, any case")
            << QStringList{"1.JPG", "2.Jpeg", "3.PNG", "4.heic", "5.TIF", "6.tiff", "7.WebP"} << QStringList{}
            << QStringList{"1.JPG", "2.Jpeg", "3.PNG", "4.heic", "5.TIF", "6.tiff", "7.WebP"}
            << QStringList{"1.JPG", "2.Jpeg", "3.PNG", "4.heic", "5.TIF", "6.tiff", "7.WebP"};
        const QStringList raws{"a.CR2", "b.cr3", "c.Crw", "d.NEF", "e.nrw", "f.ARW", "g.SR2", "h.dng", "i.RAF",
                               "j.ORF", "k.RW2", "l.PEF", "m.SRW", "n.3FR", "o.IIQ", "p.X3F", "q.ERF", "r.MRW"};
        // The sidecars are really created, so they are left out for their extension and not for
        // being missing. b.CR3.xmp has a RAW extension in the middle, which must not count.
        QTest::newRow("camera RAW files, any case; sidecars are no photos")
            << raws + QStringList{"a.xmp", "b.CR3.xmp"} << QStringList{} << raws + QStringList{"a.xmp", "b.CR3.xmp"}
            << raws;
        // folder.jpg has a photo's name but is a folder, "jpg" has no dot, ".jpg" has nothing
        // before its dot, and missing.jpg is asked for without being in "files". ok.jpg comes last
        // to show that the skipped paths do not end the add.
        QTest::newRow("unsupported, missing and folders skipped")
            << QStringList{"notes.txt", "photo.gif", "folder.jpg/", "jpg", ".jpg", "ok.jpg", "raw.jpg.bak"}
            << QStringList{} << QStringList{"notes.txt", "photo.gif",   "folder.jpg",  "jpg",
                                            ".jpg",      "missing.jpg", "raw.jpg.bak", "ok.jpg"}
            << QStringList{"ok.jpg"};
        QTest::newRow("several dots, last one counts")
            << QStringList{"holiday.2024.tiff", ".hidden.png"} << QStringList{}
            << QStringList{"holiday.2024.tiff", ".hidden.png"}
            << QStringList{"holiday.2024.tiff", ".hidden.png"};
        // Covers both kinds of repeat: a.jpg is known from the first call, and b.jpg occurs twice
        // within the second.
        QTest::newRow("already present and repeated paths added once")
            << QStringList{"a.jpg", "b.jpg"} << QStringList{"a.jpg"}
            << QStringList{"a.jpg", "b.jpg", "b.jpg", "a.jpg"} << QStringList{"a.jpg", "b.jpg"};
    }

    void addPathsKeepsNewSupportedFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, expected);
        Workspace workspace;
        workspace.makeFiles(files);
        workspace.add(first);
        workspace.add(second);
        QCOMPARE(workspace.fileNames(), expected);
        // Adding must store the full path next to the bare file name and must leave new photos
        // unselected.
        for (const PhotoItem& photo : workspace.state().photos) {
            QCOMPARE(photo.path, workspace.path(photo.fileName));
            QVERIFY(!photo.isSelected);
        }
        // Skipped paths are passed over silently, unlike paths that are not valid UTF-8, which are
        // reported.
        QVERIFY(workspace.recorded.isEmpty());
    }

    void addingNothingNewLeavesStateAlone()
    {
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "notes.txt"});
        workspace.add({"a.jpg"});
        // Counted after the first add, which does publish states; from here on the number must not
        // grow.
        const int replacements = workspace.states.size();
        workspace.add({"a.jpg", "notes.txt", "missing.png"});
        // An empty list is tried on its own, since it holds not even a path to reject.
        awaitTask(workspace.controller->addPaths({}));
        QCOMPARE(workspace.states.size(), replacements);
    }

    void addedPhotosReadMetadataAGroupAtATime()
    {
        Workspace workspace;
        workspace.makeFiles({"old.jpg", "a.jpg", "b.png"});
        workspace.add({"old.jpg"});
        // Drops the states from adding old.jpg, so that index 0 below is the first state of the
        // second add.
        workspace.states.clear();
        workspace.add({"a.jpg", "b.png"});

        // First: appended with the reading status, loading, focus kept on the first photo.
        QCOMPARE(workspace.states.size(), 3);
        // old.jpg is photos[0] in each of these states, so the new photos are at 1 and 2. The load
        // total is 2 although the list holds 3: only the photos being read are counted.
        const PhotoBrowserState& appended = workspace.states[0];
        QVERIFY(appended.isLoading);
        QCOMPARE(appended.loadedCount, 0);
        QCOMPARE(appended.loadTotal, 2);
        QCOMPARE(appended.photos.size(), 3);
        QCOMPARE(summaryText(appended.photos[1]), "Status: " + reading);
        QCOMPARE(summaryText(appended.photos[2]), "Status: " + reading);
        QVERIFY(appended.photos[1].fullMetadata.empty());
        QCOMPARE(appended.focusedPhotoPath, workspace.path("old.jpg"));
        // Then one state for the group read together: both photos and the count.
        QCOMPARE(summaryText(workspace.states[1].photos[1]), QStringLiteral("Tags: 0 found"));
        // Both photos change in the same state and the count goes from 0 straight to 2, so a group
        // is published once and not photo by photo.
        QCOMPARE(summaryText(workspace.states[1].photos[2]), QStringLiteral("Tags: 0 found"));
        QVERIFY(workspace.states[1].isLoading);
        QCOMPARE(workspace.states[1].loadedCount, 2);
        // Last: loading over, the count back to nothing.
        QVERIFY(!workspace.states[2].isLoading);
        QCOMPARE(workspace.states[2].loadTotal, 0);
        // The closing state may change only the loading fields; the photos must equal those of the
        // state before.
        QCOMPARE(workspace.states[2].photos, workspace.states[1].photos);
    }

    // Many photos are read side by side in groups, yet each state shows at most one more group
    // loaded, in the order they were added. An empty file among them makes ExifTool fail its group, which is
    // then read photo by photo: the empty one through the EXIF reader, with no tags.
    void manyPhotosLoadInTheirOrder()
    {
        Workspace workspace(true);
        QStringList names;
        for (int i = 0; i < 60; ++i) {
            // Pads the number to two digits, so 7 gives p07.jpg and the names run from p00.jpg to
            // p59.jpg.
            const QString name = QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            if (i == 37)
                writeFile(workspace.path(name), {});
            else
                writePhoto(workspace.folder(), name);
            names << name;
        }
        workspace.add(names);

        // The photos that were loaded in the previous state, against which the next state is
        // compared.
        QStringList loadedInTurn;
        for (const PhotoBrowserState& state : workspace.states) {
            QStringList loaded;
            for (const PhotoItem& photo : state.photos) {
                // A photo counts as loaded once its summary is no longer the reading status. One
                // that failed to load would keep that status and so be absent from the final list.
                if (summaryText(photo) != "Status: " + reading)
                    loaded << photo.fileName;
            }
            // At most one more group per state, and always the next photos.
            QVERIFY(loaded.size() >= loadedInTurn.size() &&
                    loaded.size() <= loadedInTurn.size() + PhotoBrowserController::photosReadTogether);
            // The earlier list must be the beginning of the new one: photos may be added at its
            // end, but none may drop out, swap places or be skipped. The size check above ensures
            // that the new list is long enough for this comparison.
            QCOMPARE(loaded.mid(0, loadedInTurn.size()), loadedInTurn);
            loadedInTurn = loaded;
        }
        // The loop alone would also accept a load that stopped halfway; this requires all 60
        // photos, in the order added.
        QCOMPARE(loadedInTurn, names);
        QCOMPARE(workspace.recorded, QStringList());
        QCOMPARE(summaryText(workspace.photo("p37.jpg")), QStringLiteral("Tags: 0 found"));
        // A group of two or more that holds p37 also holds at least one of these neighbours, so
        // their tags show that an empty file does not cost the rest of its group their metadata.
        QVERIFY(!workspace.photo("p36.jpg").fullMetadata.empty());
        QVERIFY(!workspace.photo("p38.jpg").fullMetadata.empty());
        QVERIFY(!workspace.state().isLoading);
    }

    void addingToEmptyWorkspaceFocusesFirstNewPhoto()
    {
        Workspace workspace;
        workspace.makeFiles({"x.txt", "a.jpg", "b.jpg"});
        // x.txt is given first but is no photo, so the focus must go to the first photo that was
        // really added, not to the first path.
        workspace.add({"x.txt", "a.jpg", "b.jpg"});
        QCOMPARE(workspace.focusName(), QStringLiteral("a.jpg"));
        // Moves the focus off the first photo, so that the next add would be noticed if it put the
        // focus on either the first photo or the new one.
        workspace.controller->focusPhoto(workspace.path("b.jpg"));
        workspace.makeFiles({"c.jpg"});
        workspace.add({"c.jpg"});
        QCOMPARE(workspace.focusName(), QStringLiteral("b.jpg"));
    }

    void metadataComesFromExifTool()
    {
        Workspace workspace(true);
        const QString photo = writePhoto(workspace.folder(), "real.jpg");
        // The tag has to be in the file before the photo is added, because adding is what reads
        // it.
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:DateTimeOriginal=2024:01:02 03:04:05", photo})
                     .exitCode,
                 0);
        workspace.add({"real.jpg"});
        const PhotoItem& item = workspace.photo("real.jpg");
        // The key shows who did the reading: ExifTool puts its group name and a colon in front,
        // while the EXIF reader's key for the same tag is "EXIF DateTimeOriginal", as the refresh
        // test expects.
        QCOMPARE(valueAt(item.fullMetadata, "ExifIFD:DateTimeOriginal"),
                 QStringLiteral("2024:01:02 03:04:05"));
        // The expected number comes from the map itself, so the test does not depend on how many
        // tags ExifTool reports for the file.
        QCOMPARE(summaryText(item), "Tags: " + QString::number(item.fullMetadata.size()) + " found");
        QVERIFY(!workspace.state().isLoading);
    }

    void unreadablePhotoKeepsStatusAndLogsOnce()
    {
        Workspace workspace;
        workspace.makeFiles({"good.jpg", "later.jpg"});
        writeDamagedPhoto(workspace.path("broken.tif"));
        workspace.add({"good.jpg", "broken.tif"});

        const QString prefix = QStringLiteral("Failed to read metadata for broken.tif: ");
        QCOMPARE(workspace.recorded.size(), 1);
        // The reason after the prefix is the reader's own text, so the test only asks that there
        // is one.
        QVERIFY2(workspace.recorded[0].startsWith(prefix) && workspace.recorded[0].size() > prefix.size(),
                 qPrintable(workspace.recorded[0]));
        // One failure goes to two places with the same text: the log, which keeps it, and the
        // state, where it can be cleared.
        QCOMPARE(workspace.state().errorMessage, workspace.recorded[0]);
        // The failed photo stays in the list with the reading status it got when it was added, and
        // good.jpg from the same add is still read.
        QCOMPARE(summaryText(workspace.photo("broken.tif")), "Status: " + reading);
        QVERIFY(workspace.photo("broken.tif").fullMetadata.empty());
        QCOMPARE(summaryText(workspace.photo("good.jpg")), QStringLiteral("Tags: 0 found"));
        QVERIFY(!workspace.state().isLoading);

        // A later successful load clears the message from the state; the log keeps it.
        workspace.add({"later.jpg"});
        QCOMPARE(workspace.state().errorMessage, std::nullopt);
        QCOMPARE(workspace.recorded.size(), 1);
    }

    void errorStaysUntilClearedOrReplaced()
    {
        Workspace workspace;
        writeDamagedPhoto(workspace.path("broken.tif"));
        workspace.add({"broken.tif"});
        QVERIFY(workspace.state().errorMessage);
        // Focusing and selecting change other parts of the state and must carry the message along;
        // only clearError removes it here.
        workspace.controller->focusPhoto(workspace.path("broken.tif"));
        workspace.controller->toggleSelection(workspace.path("broken.tif"));
        QVERIFY(workspace.state().errorMessage);
        workspace.controller->clearError();
        QCOMPARE(workspace.state().errorMessage, std::nullopt);
    }

    void refreshRereadsEveryPhotoWithoutResettingSummaries()
    {
        Workspace workspace;
        // With no photos there is nothing to read, so not even a loading state may be published.
        awaitTask(workspace.controller->refreshAllMetadata());
        QVERIFY(workspace.states.isEmpty());

        const QString photo = writePhoto(workspace.folder(), "a.jpg");
        workspace.makeFiles({"b.jpg"});
        workspace.add({"a.jpg", "b.jpg"});
        // Before the tags are written the reader finds none in a.jpg, so the date and author
        // checked at the end can only come from reading the file again.
        QCOMPARE(summaryText(workspace.photo("a.jpg")), QStringLiteral("Tags: 0 found"));
        // Changes the file behind the controller's back. This call runs ExifTool for the test
        // itself; the workspace still finds none and reads with the EXIF reader.
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:DateTimeOriginal=2024:01:02 03:04:05",
                              "-EXIF:Artist=Ada", photo})
                     .exitCode,
                 0);

        workspace.states.clear();
        awaitTask(workspace.controller->refreshAllMetadata());
        QVERIFY(workspace.states.first().isLoading);
        QVERIFY(!workspace.states.last().isLoading);
        // During a refresh a photo shows its old summary until the new one arrives. Going back to
        // the reading status, as for a new photo, would show up in one of these states.
        for (const PhotoBrowserState& state : workspace.states) {
            for (const PhotoItem& item : state.photos)
                QVERIFY(!summaryText(item).contains(reading));
        }
        const PhotoItem& refreshed = workspace.photo("a.jpg");
        QCOMPARE(valueAt(refreshed.metadataSummary, "Date"), QStringLiteral("2024:01:02 03:04:05"));
        QCOMPARE(valueAt(refreshed.metadataSummary, "Author"), QStringLiteral("Ada"));
        QCOMPARE(valueAt(refreshed.fullMetadata, "EXIF DateTimeOriginal"),
                 QStringLiteral("2024:01:02 03:04:05"));
    }

    void loadFinishingAfterRemovalChangesNothing()
    {
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "b.jpg"});
        // The coroutine runs at once up to its first wait, so the photos are already in the list
        // when this call returns. The task is kept in order to finish it later.
        QCoro::Task<> adding = workspace.controller->addPaths(workspace.paths({"a.jpg", "b.jpg"}));
        // The add is waiting for the first read: the photos are in, loading.
        QCOMPARE(workspace.fileNames(), (QStringList{"a.jpg", "b.jpg"}));
        QVERIFY(workspace.state().isLoading);
        workspace.controller->selectAllPhotos();
        workspace.controller->removeSelectedPhotos();
        // Lets the pending read complete after its photos are gone. Its result must not bring them
        // back or restore a focus, yet loading must still end. The wait also keeps the workspace
        // alive until the load has finished with it.
        awaitTask(std::move(adding));
        QCOMPARE(workspace.fileNames(), QStringList{});
        QVERIFY(!workspace.state().isLoading);
        QCOMPARE(workspace.state().focusedPhotoPath, std::nullopt);
    }

    void droppedFilesAddOnlyPhotos()
    {
        Workspace workspace;
        workspace.makeFiles({"folder/", "notes.txt", "PHOTO.JPG", "b.png"});
        // Only PHOTO.JPG passes. The web address ends in .jpg but is no local file, and the last
        // entry is an empty URL. b.png lies in the same folder without being dropped, so it must
        // not appear.
        QList<QUrl> dropped{
            QUrl::fromLocalFile(workspace.path("folder")), QUrl::fromLocalFile(workspace.path("notes.txt")),
            QUrl("https://example.com/c.jpg"), QUrl::fromLocalFile(workspace.path("PHOTO.JPG")), QUrl()};
        awaitTask(workspace.controller->addDroppedFiles(dropped));
        QCOMPARE(workspace.fileNames(), QStringList{"PHOTO.JPG"});

        // A drop with nothing usable in it must not publish a state at all.
        const int replacements = workspace.states.size();
        awaitTask(workspace.controller->addDroppedFiles({QUrl::fromLocalFile(workspace.path("notes.txt")),
                                                         QUrl::fromLocalFile(workspace.path("folder"))}));
        QCOMPARE(workspace.states.size(), replacements);
    }

    void toggleSelectionFocusesThePhoto()
    {
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "b.jpg", "c.jpg"});
        workspace.add({"a.jpg", "b.jpg", "c.jpg"});
        // A copy, not a reference: photo() returns a reference into the controller's current
        // state, which the toggles below change.
        const PhotoItem untouched = workspace.photo("a.jpg");
        workspace.controller->toggleSelection(workspace.path("b.jpg"));
        QCOMPARE(workspace.selectedNames(), QStringList{"b.jpg"});
        QCOMPARE(workspace.focusName(), QStringLiteral("b.jpg"));
        workspace.controller->toggleSelection(workspace.path("c.jpg"));
        // Switches b off again. The focus still goes to b, because it follows the photo that was
        // toggled, whether that selected it or not.
        workspace.controller->toggleSelection(workspace.path("b.jpg"));
        QCOMPARE(workspace.selectedNames(), QStringList{"c.jpg"});
        QCOMPARE(workspace.focusName(), QStringLiteral("b.jpg"));
        QCOMPARE(workspace.photo("a.jpg"), untouched);
        workspace.controller->focusPhoto(workspace.path("a.jpg"));
        QCOMPARE(workspace.focusName(), QStringLiteral("a.jpg"));
    }

    void shiftClickSelectsARange_data()
    {
        // Clicks: "t:x" toggles x (a plain click), "s:x" selects the range to x (Shift+click),
        // "r" removes the selected photos, "m:x>y" renames x to y as a batch does.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("focus");
        // With b as the start, a range to d takes in both ends and c between them; the focus goes
        // to the photo clicked last. The next row runs the other way with the same selection.
        QTest::newRow("forward") << QStringList{"t:b", "s:d"} << QStringList{"b.jpg", "c.jpg", "d.jpg"} << "d.jpg";
        QTest::newRow("backward") << QStringList{"t:d", "s:b"} << QStringList{"b.jpg", "c.jpg", "d.jpg"} << "b.jpg";
        // The two toggles select a and c, s:e adds d and e, and s:b adds b. The range clicks only
        // add: a, outside both ranges, stays selected.
        QTest::newRow("others keep their selection, the start stays")
            << QStringList{"t:a", "t:c", "s:e", "s:b"}
            << QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"} << "b.jpg";
        // After two toggles b is not selected but is still the start, so the range to c selects it
        // again.
        QTest::newRow("a start toggled off still starts the range")
            << QStringList{"t:b", "t:b", "s:c"} << QStringList{"b.jpg", "c.jpg"} << "c.jpg";
        QTest::newRow("range onto its own start") << QStringList{"t:c", "s:c"} << QStringList{"c.jpg"} << "c.jpg";
        QTest::newRow("no start yet: toggles") << QStringList{"s:c"} << QStringList{"c.jpg"} << "c.jpg";
        // Removing a takes the start away with it, so the Shift+click acts as a plain toggle of c
        // alone.
        QTest::newRow("removed start: toggles")
            << QStringList{"t:a", "r", "s:c"} << QStringList{"c.jpg"} << "c.jpg";
        // The start follows the rename from a to z. The range uses positions in the list, not
        // names: z still stands first, so z, b and c are selected.
        QTest::newRow("renamed start still starts the range")
            << QStringList{"t:a", "m:a.jpg>z.jpg", "s:c"} << QStringList{"z.jpg", "b.jpg", "c.jpg"} << "c.jpg";
        // Neither the selection nor the focus moves; both stay with b from the toggle before.
        QTest::newRow("range to a photo not in the workspace changes nothing")
            << QStringList{"t:b", "s:gone"} << QStringList{"b.jpg"} << "b.jpg";
    }
    void shiftClickSelectsARange()
    {
        QFETCH(QStringList, clicks);
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
        workspace.add({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
        for (const QString& click : clicks) {
            // Cuts off the two-character prefix: "t:b" gives "b". For "r" this is an empty text,
            // which that branch does not use.
            const QString target = click.mid(2);
            if (click == "r") {
                workspace.controller->removeSelectedPhotos();
            } else if (click.startsWith("m:")) {
                // Splits "a.jpg>z.jpg" at the ">" into the old and the new name. Renames carry
                // their extension, whereas the other clicks get ".jpg" appended. No file is
                // renamed on disk; only the controller is told.
                workspace.controller->applyPathUpdates(
                    {{workspace.path(target.section('>', 0, 0)), workspace.path(target.section('>', 1))}});
            } else if (click.startsWith("t:")) {
                workspace.controller->toggleSelection(workspace.path(target + ".jpg"));
            } else {
                workspace.controller->selectRangeTo(workspace.path(target + ".jpg"));
            }
        }
        QTEST(workspace.selectedNames(), "selected");
        QTEST(workspace.focusName().value_or(QString()), "focus");
    }

    void selectAllAndClearSelection()
    {
        Workspace workspace;
        // On an empty list both calls must leave the state unpublished.
        workspace.controller->selectAllPhotos();
        workspace.controller->clearSelection();
        QVERIFY(workspace.states.isEmpty());

        workspace.makeFiles({"a.jpg", "b.jpg", "c.jpg"});
        workspace.add({"a.jpg", "b.jpg", "c.jpg"});
        // Puts the focus on the last photo, so that a select-all or clear that moved it would be
        // seen.
        workspace.controller->focusPhoto(workspace.path("c.jpg"));
        workspace.controller->selectAllPhotos();
        QCOMPARE(workspace.selectedNames(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
        QCOMPARE(workspace.focusName(), QStringLiteral("c.jpg"));
        workspace.controller->clearSelection();
        QCOMPARE(workspace.selectedNames(), QStringList{});
        QCOMPARE(workspace.focusName(), QStringLiteral("c.jpg"));
    }

    void removeSelectedPhotosRepairsFocus_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("focus"); // empty: no focus
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("expectedFocus");
        // Where the focused path is not among the remaining photos, the expected focus is the
        // first of those; here a and b go and c takes over.
        QTest::newRow("focused photo removed")
            << QStringList{"a.jpg", "b.jpg"} << "b.jpg" << QStringList{"c.jpg", "d.jpg"} << "c.jpg";
        QTest::newRow("focused photo stays")
            << QStringList{"a.jpg"} << "c.jpg" << QStringList{"b.jpg", "c.jpg", "d.jpg"} << "c.jpg";
        QTest::newRow("all removed") << QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"} << "a.jpg"
                                     << QStringList{} << "";
        QTest::newRow("nothing selected")
            << QStringList{} << "d.jpg" << QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"} << "d.jpg";
        // The focused path was never added. Removing c, which has nothing to do with it, still
        // moves the focus to a.
        QTest::newRow("focus on a path not in the list")
            << QStringList{"c.jpg"} << "gone.jpg" << QStringList{"a.jpg", "b.jpg", "d.jpg"} << "a.jpg";
    }

    void removeSelectedPhotosRepairsFocus()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, focus);
        QFETCH(QStringList, remaining);
        QFETCH(QString, expectedFocus);
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
        workspace.add({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
        for (const QString& name : selected)
            workspace.controller->toggleSelection(workspace.path(name));
        // Must come after the toggles, since each of them moves the focus to its own photo.
        workspace.controller->focusPhoto(workspace.path(focus));
        const int replacements = workspace.states.size();
        workspace.controller->removeSelectedPhotos();
        // One replacement when something went; removing nothing changes nothing and says nothing.
        QCOMPARE(workspace.states.size(), replacements + (selected.isEmpty() ? 0 : 1));
        QCOMPARE(workspace.fileNames(), remaining);
        // An empty text in the table stands for no focus at all, which the state holds as nullopt
        // and not as an empty path.
        QCOMPARE(workspace.state().focusedPhotoPath,
                 expectedFocus.isEmpty() ? std::nullopt : std::optional(workspace.path(expectedFocus)));
    }

    void applyPathUpdatesRenamesPhotos()
    {
        Workspace workspace;
        workspace.makeFiles({"a.jpg", "b.jpg", "c.jpg"});
        workspace.add({"a.jpg", "b.jpg", "c.jpg"});
        workspace.controller->toggleSelection(workspace.path("a.jpg"));
        workspace.controller->focusPhoto(workspace.path("a.jpg"));
        // Copies taken before the updates, as the controller's state is about to change.
        const PhotoItem before = workspace.photo("a.jpg");
        const PhotoBrowserState unchanged = workspace.state();

        // An empty map does nothing; a map that keeps every path changes no photo.
        workspace.controller->applyPathUpdates({});
        QCOMPARE(workspace.state(), unchanged);
        workspace.controller->applyPathUpdates({{workspace.path("a.jpg"), workspace.path("a.jpg")},
                                                {workspace.path("b.jpg"), workspace.path("b.jpg")}});
        QCOMPARE(workspace.state(), unchanged);

        // A different folder as well as a different name, so both the path and the file name shown
        // must come from the new path. The file is never created: the update must not depend on
        // it.
        const QString renamed = workspace.test.root.path() + "/elsewhere/2024-01-02_001.jpg";
        // Three cases in one map: a real change, a path mapped to itself, and a path that belongs
        // to no photo. The last must not add x.jpg to the list.
        workspace.controller->applyPathUpdates({{workspace.path("a.jpg"), renamed},
                                                {workspace.path("c.jpg"), workspace.path("c.jpg")},
                                                {workspace.path("unknown.jpg"), workspace.path("x.jpg")}});
        QCOMPARE(workspace.fileNames(), (QStringList{"2024-01-02_001.jpg", "b.jpg", "c.jpg"}));
        const PhotoItem& after = workspace.photo("2024-01-02_001.jpg");
        QCOMPARE(after.path, renamed);
        QVERIFY(after.isSelected);
        QCOMPARE(after.metadataSummary, before.metadataSummary);
        QCOMPARE(after.fullMetadata, before.fullMetadata);
        // The renamed photo had the focus, which is kept as a path and so has to be updated along
        // with it.
        QCOMPARE(workspace.state().focusedPhotoPath, renamed);

        // A focus that the map does not name stays.
        workspace.controller->focusPhoto(workspace.path("b.jpg"));
        workspace.controller->applyPathUpdates({{workspace.path("c.jpg"), workspace.path("c2.jpg")}});
        QCOMPARE(workspace.focusName(), QStringLiteral("b.jpg"));
        QCOMPARE(workspace.fileNames(), (QStringList{"2024-01-02_001.jpg", "b.jpg", "c2.jpg"}));
    }

    // Photos are known by absolute, clean paths from the moment they are added, so a relative
    // path that begins with "-" never reaches ExifTool as an option, and ExifTool (which runs in
    // its own folder) reads the right file.
    void photosAreKnownByAbsoluteCleanPaths_data()
    {
        QTest::addColumn<QString>("given"); // "%1": the photos folder; otherwise relative to it

        QTest::newRow("relative, beginning with a dash") << "-shot.jpg";
        QTest::newRow("relative, an option with a value") << "-j.jpg";
        QTest::newRow("dot segments") << "./sub/../-shot.jpg";
        QTest::newRow("absolute with doubled separators and dots") << "%1//./-shot.jpg";
    }

    void photosAreKnownByAbsoluteCleanPaths()
    {
        QFETCH(QString, given);
        Workspace workspace(true);
        const QString name = QFileInfo(given).fileName();
        const QString photo = writePhoto(workspace.folder(), name);
        // Needed for the row that goes through sub/..: the system can follow that path as written
        // only if the folder exists.
        QVERIFY(QDir().mkpath(workspace.path("sub")));
        QCOMPARE(runExifTool({"-overwrite_original", "-EXIF:Artist=Ada", photo}).exitCode, 0);

        // The current folder belongs to the whole process. It is put back before the results are
        // compared, because a failed QCOMPARE leaves the slot at once and would otherwise strand
        // later tests in this folder.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workspace.folder()));
        // Only the absolute row contains "%1"; the relative ones pass through arg unchanged and
        // are resolved against the folder set above.
        awaitTask(workspace.controller->addPaths({given.arg(workspace.folder())}));
        // The same file by other spellings is the same photo.
        awaitTask(workspace.controller->addPaths({photo, "./" + name}));
        QVERIFY(QDir::setCurrent(previous));

        QCOMPARE(workspace.fileNames(), QStringList{name});
        const PhotoItem& item = workspace.photo(name);
        QCOMPARE(item.path, photo);
        QCOMPARE(workspace.state().focusedPhotoPath, photo);
        // Read by ExifTool (its group names), not by the EXIF-reader fallback.
        QCOMPARE(valueAt(item.fullMetadata, "IFD0:Artist"), QStringLiteral("Ada"));
        QCOMPARE(workspace.recorded, QStringList{});
    }

    // A name that is not valid UTF-8 reaches the program with replacement characters, under which
    // no file exists: the user is told which photo could not be added, instead of nothing.
    void pathsThatAreNotUtf8AreReported_data()
    {
        QTest::addColumn<QByteArray>("folderName"); // raw bytes under the photos folder
        QTest::addColumn<QByteArray>("fileName");   // raw bytes
        QTest::addColumn<bool>("dropped");

        // In Latin-1 the byte e9 is an accented e, but in UTF-8 it cannot stand alone before a
        // dot. The next row sends the same name by way of a dropped URL.
        QTest::newRow("Latin-1 file name, from the dialog") << QByteArray() << QByteArray("caf\xe9.jpg") << false;
        QTest::newRow("Latin-1 file name, dropped") << QByteArray() << QByteArray("caf\xe9.jpg") << true;
        // The byte c3 opens a two-byte sequence that "(" cannot complete. The file's own name is
        // fine here; the folder alone makes the path invalid.
        QTest::newRow("broken sequence in the folder name")
            << QByteArray("trip\xc3(") << QByteArray("beach.JPG") << false;
    }

    void pathsThatAreNotUtf8AreReported()
    {
        QFETCH(QByteArray, folderName);
        QFETCH(QByteArray, fileName);
        QFETCH(bool, dropped);
        Workspace workspace;
        workspace.makeFiles({"good.jpg"});
        // The path is built from bytes and handed to system calls, because a QString cannot carry
        // the invalid bytes through to the disk.
        QByteArray folder = QFile::encodeName(workspace.folder());
        if (!folderName.isEmpty()) {
            folder += "/" + folderName;
            QVERIFY(QDir().mkpath(QFile::decodeName(QFile::encodeName(workspace.folder()))));
            QVERIFY2(::mkdir(folder.constData(), 0700) == 0, folder.constData());
        }
        const QByteArray rawPath = folder + "/" + fileName;
        // Only the file's existence matters, so it is left empty and the descriptor is closed
        // straight away.
        const int created = ::creat(rawPath.constData(), 0600);
        QVERIFY2(created >= 0, rawPath.constData());
        ::close(created);

        // Decoding puts a replacement character where the bad byte was. Encoding that text again
        // gives other bytes, so it no longer leads to the file just made.
        const QString decoded = QFile::decodeName(rawPath);
        QVERIFY(decoded.contains(QChar(QChar::ReplacementCharacter)));
        if (dropped) {
            // Escapes the raw bytes, e9 becoming %E9, but leaves the slashes alone. The check
            // after it makes sure that a dropped file reaches the controller with the same damaged
            // text as one from the dialog.
            const QUrl url = QUrl::fromEncoded("file://" + rawPath.toPercentEncoding("/"));
            QCOMPARE(url.toLocalFile(), decoded);
            awaitTask(workspace.controller->addDroppedFiles({url, QUrl::fromLocalFile(workspace.path("good.jpg"))}));
        } else {
            awaitTask(workspace.controller->addPaths({decoded, workspace.path("good.jpg")}));
        }

        // The message names the file as decoded, replacement characters included. In the folder
        // row it names beach.JPG, which is why the advice mentions the folder too.
        const QString message = "Could not add " + QFileInfo(decoded).fileName() +
                                ": its path is not valid UTF-8 text; rename the file or its folder to add it";
        QCOMPARE(workspace.recorded, QStringList{message});
        // good.jpg is added by the same call, and its successful load must not clear this message,
        // although a later add that succeeds does clear a read error.
        QCOMPARE(workspace.state().errorMessage, message);
        QCOMPARE(workspace.fileNames(), QStringList{"good.jpg"});
    }

    void draggingFollowsTheDropArea()
    {
        Workspace workspace;
        workspace.controller->setDragging(true);
        QVERIFY(workspace.state().isDragging);
        workspace.controller->setDragging(false);
        QVERIFY(!workspace.state().isDragging);
        // Two changes, two states: each switch is published exactly once.
        QCOMPARE(workspace.states.size(), 2);
    }
};

QUILLMAR_TEST(PhotoBrowserControllerTest);
#include "photo_browser_controller_test.moc"
