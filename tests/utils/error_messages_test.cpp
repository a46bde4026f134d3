/*
 * Checks that a failure held as a code with arguments becomes the exact English sentence for it. A
 * large table covers errorMessage code by code; the remaining tests cover errorMessages for a list
 * and errorText for failures thrown as exceptions. The sentences are compared character for
 * character, so a change of wording has to be made in the table as well. Several codes share the
 * start of a sentence and differ in the reason, which is why similar rows stand side by side.
 */
#include "support/test_registry.h"
#include "utils/app_failure.h"
#include "utils/error_messages.h"

#include <QTest>

// Lets a whole AppError travel through the test table as one column value.
Q_DECLARE_METATYPE(AppError)

class ErrorMessagesTest : public QObject {
    Q_OBJECT

private slots:
    // Every code with its arguments reads as the English sentence users and the error log know.
    void everyCodeReadsAsItsSentence_data()
    {
        QTest::addColumn<AppError>("error");
        QTest::addColumn<QString>("text");
        // Builds the error from its parts so that a row shows just code, arguments and sentence.
        // The arguments are listed in the order in which the sentence shows them, and numbers are
        // passed as text.
        const auto row = [](const char* name, ErrorCode code, QStringList arguments, const QString& text) {
            QTest::newRow(name) << AppError{.code = code, .arguments = std::move(arguments)} << text;
        };
        // The platform's own text passes through with nothing added.
        row("system message", ErrorCode::systemMessage, {"Permission denied"}, "Permission denied");
        row("file not found", ErrorCode::fileNotFound, {"/p/a.jpg"}, "File not found: /p/a.jpg");
        row("engine unavailable", ErrorCode::metadataEngineUnavailable, {"not installed"},
            "Metadata engine unavailable. Renames will proceed, metadata writes skipped: not installed");
        // The problem arrives as one argument with a colon of its own, which must survive next to
        // the colon the sentence adds.
        row("template value", ErrorCode::templateValueProblem, {"a.jpg", "XMP.Title: too long"},
            "a.jpg: XMP.Title: too long");
        // The first name is the sidecar that could not be made, the second the photo that goes
        // without its metadata because of it.
        row("sidecar name taken", ErrorCode::sidecarNameTaken, {"IMG_1.xmp", "IMG_1.CR2"},
            "Could not create the sidecar IMG_1.xmp: another file of the batch takes its name; the metadata of "
            "IMG_1.CR2 was not written.");
        row("sidecar not created", ErrorCode::sidecarNotCreated, {"IMG_1.xmp", "disk full"},
            "Could not create the sidecar IMG_1.xmp: disk full");
        row("photo not writable", ErrorCode::photoNotWritable, {"locked.jpg"},
            "Could not write locked.jpg: permission denied");
        // Permission can fail on the photo or on its folder; this code adds the folder as the
        // cause, so the user knows where to look.
        row("folder not writable", ErrorCode::photoFolderNotWritable, {"a.jpg"},
            "Could not write a.jpg: permission denied (its folder is read-only)");
        // Ends with "its metadata was not written", whereas previousTagsNotRead below starts the
        // same way but ends with "it was not changed".
        row("previous metadata", ErrorCode::previousMetadataNotRecorded, {"a.jpg", "unreadable"},
            "Could not record the previous metadata of a.jpg: unreadable; its metadata was not written.");
        row("write failed", ErrorCode::metadataWriteFailed, {"a.jpg", "ExifTool stopped"},
            "Metadata write failed for a.jpg: ExifTool stopped");
        row("rename failed", ErrorCode::renameFailed, {"a.jpg", "File exists"}, "Rename failed for a.jpg: File exists");
        // Reads like renameFailed, but the reason is part of the sentence, so the photo's name is
        // the single argument.
        row("new name empty", ErrorCode::newNameEmpty, {"a.jpg"}, "Rename failed for a.jpg: The new name is empty");
        row("previous tags not read", ErrorCode::previousTagsNotRead, {"a.jpg", "Bad state: x"},
            "Could not record the previous metadata of a.jpg: Bad state: x; it was not changed.");
        // Shares its start with metadataWriteFailed in the same way; the fixed reason replaces the
        // second argument.
        row("nothing written", ErrorCode::nothingWritten, {"a.jpg"}, "Metadata write failed for a.jpg: nothing was written");
        row("undo log", ErrorCode::undoLogNotWritten, {"disk full"}, "Could not write undo log: disk full");
        // The tag comes before the path. File names are shown as passed: a full path here, a bare
        // name in the rows above.
        row("tag write", ErrorCode::tagWriteFailed, {"XMP:Title", "/p/a.jpg", "Warning: x"},
            "Failed writing XMP:Title for /p/a.jpg: Warning: x");
        // The rule after "Invalid tag name" is the same text as in the invalidTagName row further
        // down; a change to the rule affects both sentences.
        row("tag refused", ErrorCode::tagNameRefused, {"File:FileName", "/p/a.jpg"},
            "Failed writing File:FileName for /p/a.jpg: Invalid tag name: only letters, digits, \"-\", \"_\" and one "
            "\":\" between group and name are allowed, and no tag that acts on the file (the File, System and All "
            "groups, FileName, Directory, SymLink, Geotag and the like)");
        row("read before write", ErrorCode::readBeforeWriteFailed, {"/p/a.jpg", "Bad state: x"},
            "Failed reading what /p/a.jpg holds before writing: Bad state: x");
        // Three outcomes of clearing are kept apart: the clearing itself failed, the check after
        // it gave no answer, or the check found tags still there.
        row("clear failed", ErrorCode::metadataClearFailed, {"/p/a.jpg", "Error: y"},
            "Failed clearing existing metadata for /p/a.jpg: Error: y");
        row("clear unverified", ErrorCode::metadataClearUnverified, {"/p/a.jpg", "no answer"},
            "Metadata clear verification failed for /p/a.jpg: no answer");
        // The wording "tag(s)" does not change with the number, so counts of 1 and 3 use one
        // sentence.
        row("clear left one tag", ErrorCode::metadataClearLeftTags, {"/p/a.jpg", "XMP:Title", "1"},
            "Metadata clear verification failed for /p/a.jpg. Still present: XMP:Title (1 tag(s) remain).");
        // One tag is named as an example although three remain; the count tells the user there are
        // more.
        row("clear left tags", ErrorCode::metadataClearLeftTags, {"/p/a.jpg", "IFD0:Artist", "3"},
            "Metadata clear verification failed for /p/a.jpg. Still present: IFD0:Artist (3 tag(s) remain).");
        row("read failed", ErrorCode::metadataReadFailed, {"Error: x"}, "ExifTool read failed: Error: x");
        row("embedded read failed", ErrorCode::embeddedMetadataReadFailed, {"Error: x"},
            "ExifTool embedded metadata read failed: Error: x");
        // Codes without arguments take an empty list and give a fixed sentence.
        row("output not list", ErrorCode::exifToolOutputNotList, {}, "ExifTool output is not a JSON list");
        row("output not object", ErrorCode::exifToolOutputNotObject, {},
            "ExifTool output does not start with a JSON object");
        // The number of answers comes first and the number of photos second; swapped, the sentence
        // would read "2 of 1".
        row("answered too few", ErrorCode::exifToolAnsweredTooFew, {"1", "2"}, "ExifTool answered for 1 of 2 photos");
        row("out of order", ErrorCode::exifToolAnsweredOutOfOrder, {"/p/b.jpg"},
            "ExifTool answered out of order for /p/b.jpg");
        row("no dialogs", ErrorCode::fileDialogsUnavailable, {}, "File dialogs are not available");
        row("no documents", ErrorCode::documentsFolderUnavailable, {}, "The documents folder is not available");
        row("folder not listed", ErrorCode::folderNotListed, {"/lib"}, "Cannot list folder '/lib'");
        row("folder not created", ErrorCode::folderNotCreated, {"/lib"}, "Cannot create folder '/lib'");
        row("file not readable", ErrorCode::fileNotReadable, {"/lib/a.json", "No such file"},
            "Cannot read file '/lib/a.json': No such file");
        row("file not written", ErrorCode::fileNotWritten, {"/lib/a.json", "Disk full"},
            "Cannot write file '/lib/a.json': Disk full");
        row("file not deleted", ErrorCode::fileNotDeleted, {"/lib/a.json", "Busy"},
            "Cannot delete file '/lib/a.json': Busy");
        // The name ".." means the parent folder, so it could never name a stored file.
        row("name not a file name", ErrorCode::nameNotUsableAsFileName, {".."},
            "The name \"..\" cannot be used as a file name");
        row("item name taken", ErrorCode::itemFileNameTaken, {"/lib/a.json"},
            "Another item is already stored as '/lib/a.json'; choose another name");
        // The argument is the bare number, and the unit belongs to the sentence. The ZIP size rows
        // below work the other way and pass "64 MiB" with its unit.
        row("import too much", ErrorCode::importTooMuchJson, {"64"},
            "The files to import hold more than 64 MiB of JSON together");
        // The number appears as passed, without grouping the digits.
        row("import too many", ErrorCode::importTooManyValues, {"1000000"},
            "The files to import hold more than 1000000 JSON values together");
        // A limit for one file, so the file is named; the two rows above concern all files
        // together and name none.
        row("import file too large", ErrorCode::importFileTooLarge, {"a.json", "16"}, "a.json is larger than 16 MiB");
        row("import not utf-8", ErrorCode::importFileNotUtf8, {"a.json"}, "a.json is not UTF-8 text");
        row("import not object", ErrorCode::importFileNotJsonObject, {"a.json"}, "a.json does not hold a JSON object");
        row("import not json", ErrorCode::importFileNotJson, {"a.json", "syntax error at 3"},
            "a.json cannot be read as JSON: syntax error at 3");
        row("zip not readable", ErrorCode::zipNotReadable, {}, "The file is not a readable ZIP archive");
        row("zip damaged", ErrorCode::zipDamaged, {}, "The ZIP archive is damaged");
        row("zip directory damaged", ErrorCode::zipDirectoryDamaged, {}, "The ZIP archive's directory is damaged");
        row("zip entry not opened", ErrorCode::zipEntryNotOpened, {"t.json"}, "Could not open 't.json' in the ZIP archive");
        row("zip entry not read", ErrorCode::zipEntryNotRead, {"t.json"}, "Could not read 't.json' in the ZIP archive");
        row("zip entry damaged", ErrorCode::zipEntryDamaged, {"t.json"}, "'t.json' in the ZIP archive is damaged");
        // Here the unit is part of the argument; passing a bare "64" would leave the sentence
        // without one.
        row("zip entry too large", ErrorCode::zipEntryTooLarge, {"t.json", "64 MiB"},
            "'t.json' in the ZIP archive is larger than 64 MiB");
        // The limit applies to the sum of the entries, so no single entry is blamed.
        row("zip entries too large", ErrorCode::zipEntriesTooLarge, {"256 MiB"},
            "The ZIP archive's entries are larger than 256 MiB together");
        row("zip method", ErrorCode::zipEntryMethodUnsupported, {"t.json", "12"},
            "'t.json' in the ZIP archive is compressed with method 12; only stored and Deflate entries can be read");
        row("zip not created", ErrorCode::zipNotCreated, {}, "Could not create the ZIP archive");
        row("zip entry not added", ErrorCode::zipEntryNotAdded, {"t.json"}, "Could not add 't.json' to the ZIP archive");
        row("zip not finished", ErrorCode::zipNotFinished, {}, "Could not finish the ZIP archive");
        // U+FFFD is the replacement character that stands for bytes which could not be decoded.
        // The sentence has to show it unchanged, as the real name cannot be written as text.
        row("path not utf-8", ErrorCode::photoPathNotUtf8, {"b\uFFFD.jpg"},
            "Could not add b\uFFFD.jpg: its path is not valid UTF-8 text; rename the file or its folder to add it");
        row("picker failed", ErrorCode::photoPickerFailed, {"Dialog could not be shown"},
            "Could not open photo picker: Dialog could not be shown");
        row("metadata not read", ErrorCode::photoMetadataNotRead, {"broken.tif", "Bad state: x"},
            "Failed to read metadata for broken.tif: Bad state: x");
        row("library not preloaded", ErrorCode::libraryNotPreloaded, {"X"}, "Failed to preload data: X");
        row("templates not loaded", ErrorCode::templatesNotLoaded, {"Busy"}, "Failed to load templates: Busy");
        row("rules not loaded", ErrorCode::conventionsNotLoaded, {"Busy"}, "Failed to load conventions: Busy");
        // The same rule as in tagNameRefused, for a place where neither tag nor path is given.
        row("invalid tag name", ErrorCode::invalidTagName, {},
            "Invalid tag name: only letters, digits, \"-\", \"_\" and one \":\" between group and name are allowed, "
            "and no tag that acts on the file (the File, System and All groups, FileName, Directory, SymLink, Geotag "
            "and the like)");
        row("nothing to undo", ErrorCode::nothingToUndo, {}, "There is no batch to undo.");
        // Begins with the sentence of nothingToUndo and then adds why, so an unreadable log is not
        // mistaken for an empty history.
        row("undo log not readable", ErrorCode::undoLogNotReadable, {"Bad state: x"},
            "There is no batch to undo. The undo log could not be read: Bad state: x");
        row("batch not found", ErrorCode::batchNotFound, {"20260305-102030"},
            "There is no batch with the id 20260305-102030.");
        // The two "already undone" codes differ only in their wording: one speaks of the last
        // batch, the other of "this batch".
        row("last batch undone", ErrorCode::lastBatchAlreadyUndone, {}, "The last batch was already undone.");
        row("batch undone", ErrorCode::batchAlreadyUndone, {}, "This batch was already undone.");
        row("batch changed nothing", ErrorCode::batchChangedNoPhoto, {}, "This batch changed no photo.");
        // The batch's time comes first, then the photo. A later batch built on this one's result,
        // so the order of undoing runs from newest to oldest.
        row("newer batch", ErrorCode::newerBatchChangedPhoto, {"2026-03-05T10:20:30Z", "a.jpg"},
            "A newer batch (2026-03-05T10:20:30Z) changed a.jpg after this one: undo that batch first.");
        row("interrupted work pending", ErrorCode::interruptedWorkPending, {},
            "An interrupted batch or undo must be answered first (undo it or keep it).");
        row("no undo interrupted", ErrorCode::noUndoInterrupted, {}, "No undo was interrupted.");
        row("interrupted log not readable", ErrorCode::interruptedUndoLogNotReadable, {"No such file"},
            "The interrupted undo's batch log could not be read: No such file");
        // Same start as the row above, but the log was read and belongs to another batch, so the
        // reason is fixed and needs no argument.
        row("interrupted log of another batch", ErrorCode::interruptedUndoLogOfOtherBatch, {},
            "The interrupted undo's batch log could not be read: it names another batch");
        // The "Skipped" rows each name one photo that an undo left alone and the reason for it.
        row("skipped gone", ErrorCode::undoSkippedFileGone, {"a.jpg"}, "Skipped a.jpg: the file is gone.");
        row("skipped changed", ErrorCode::undoSkippedFileChanged, {"a.jpg"},
            "Skipped a.jpg: it changed after the batch.");
        // The current name comes first and the old name second; the photo cannot go back while
        // another file holds its old name.
        row("skipped old name taken", ErrorCode::undoSkippedOldNameTaken, {"renamed.jpg", "a.jpg"},
            "Skipped renamed.jpg: its old name a.jpg is taken.");
        row("skipped copy gone", ErrorCode::undoSkippedCopyGone, {"a.jpg"},
            "Skipped a.jpg: its metadata copy is gone.");
        row("skipped copy damaged", ErrorCode::undoSkippedCopyDamaged, {"a.jpg"},
            "Skipped a.jpg: its copy is damaged.");
        row("metadata not restored", ErrorCode::metadataNotRestored, {"a.jpg", "Bad state: x"},
            "Could not restore the metadata of a.jpg: Bad state: x");
        // Two failures in one sentence: the photo, why its metadata was not restored, the name
        // under which the batch's file stays, and why it stays there. The two reasons differ in
        // this row so that a swap of the arguments would show.
        row("not restored, file aside", ErrorCode::metadataNotRestoredFileAside,
            {"b.jpg", "File exists", ".quillmar-batch-1-b.jpg", "Permission denied"},
            "Could not restore the metadata of b.jpg: File exists; the batch's file stays as "
            ".quillmar-batch-1-b.jpg: "
            "Permission denied");
        // Here the restore itself worked, so one reason is enough: why the batch's file could not
        // be cleared away.
        row("restored, file aside", ErrorCode::restoredButFileAside,
            {"a.jpg", ".quillmar-batch-1-b.jpg", "Busy"},
            "Restored a.jpg, but the batch's file stays as .quillmar-batch-1-b.jpg: Busy");
        row("undo not marked", ErrorCode::undoNotMarked, {"Disk full"},
            "Could not mark the undo log as undone: Disk full");
        // A value that looks like a placeholder is shown as it is, never filled in again.
        row("argument holding a marker", ErrorCode::renameFailed, {"%2.jpg", "reason"},
            "Rename failed for %2.jpg: reason");
    }

    void everyCodeReadsAsItsSentence()
    {
        QFETCH(AppError, error);
        // Compares the whole sentence with the "text" column of the current row.
        QTEST(errorMessage(error), "text");
    }

    // A list keeps its order: a batch's warnings are read photo by photo.
    void aListKeepsItsOrder()
    {
        // The names are deliberately out of alphabetical order, so that sorting the list would
        // fail the test.
        const AppErrors errors{{.code = ErrorCode::fileNotFound, .arguments = {"b.jpg"}},
                               {.code = ErrorCode::newNameEmpty, .arguments = {"a.jpg"}}};
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(errorMessages(errors),
                 (QStringList{"File not found: b.jpg", "Rename failed for a.jpg: The new name is empty"}));
    }

    // A failure thrown as data is caught where any failure of its kind is, and reads as before:
    // "Bad state: " and the sentence for the program's own, the sentence alone for the platform's.
    void thrownFailuresReadAsTheirKind()
    {
        const AppError zip{.code = ErrorCode::zipNotReadable, .arguments = {}};
        try {
            // Thrown as StateFailure but caught as StateError, which shows that handlers for the
            // general kind also receive failures that carry a code.
            throw StateFailure(zip);
        } catch (const StateError& error) {
            QCOMPARE(errorText(error), QStringLiteral("Bad state: The file is not a readable ZIP archive"));
            // The exception pointer is the second way into errorText and must give the same text.
            // std::current_exception() returns the failure only while it is being handled, so this
            // check has to stay inside the catch block.
            QCOMPARE(errorText(std::current_exception()),
                     QStringLiteral("Bad state: The file is not a readable ZIP archive"));
        }
        const AppError unreadable{.code = ErrorCode::fileNotReadable, .arguments = {"/lib/a.json", "Busy"}};
        try {
            // The same pattern for the platform's kind: thrown with a code, caught by the general
            // type.
            throw PlatformFailure(unreadable);
        } catch (const PlatformError& error) {
            // text() already holds the finished sentence, and errorText below must not put "Bad
            // state: " in front of it.
            QCOMPARE(error.text(), QStringLiteral("Cannot read file '/lib/a.json': Busy"));
            QCOMPARE(errorText(error), QStringLiteral("Cannot read file '/lib/a.json': Busy"));
        }
    }
};

QUILLMAR_TEST(ErrorMessagesTest);
#include "error_messages_test.moc"
