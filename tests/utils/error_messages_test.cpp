#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QTest>

Q_DECLARE_METATYPE(AppError)

class ErrorMessagesTest : public QObject {
    Q_OBJECT

private slots:
    // Every code with its arguments reads as the English sentence users and the error log know.
    void everyCodeReadsAsItsSentence_data()
    {
        QTest::addColumn<AppError>("error");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, ErrorCode code, QStringList arguments, const QString& text) {
            QTest::newRow(name) << AppError{.code = code, .arguments = std::move(arguments)} << text;
        };
        row("system message", ErrorCode::systemMessage, {"Permission denied"}, "Permission denied");
        row("file not found", ErrorCode::fileNotFound, {"/p/a.jpg"}, "File not found: /p/a.jpg");
        row("engine unavailable", ErrorCode::metadataEngineUnavailable, {"not installed"},
            "Metadata engine unavailable. Renames will proceed, metadata writes skipped: not installed");
        row("template value", ErrorCode::templateValueProblem, {"a.jpg", "XMP.Title: too long"},
            "a.jpg: XMP.Title: too long");
        row("sidecar name taken", ErrorCode::sidecarNameTaken, {"IMG_1.xmp", "IMG_1.CR2"},
            "Could not create the sidecar IMG_1.xmp: another file of the batch takes its name; the metadata of "
            "IMG_1.CR2 was not written.");
        row("sidecar not created", ErrorCode::sidecarNotCreated, {"IMG_1.xmp", "disk full"},
            "Could not create the sidecar IMG_1.xmp: disk full");
        row("photo not writable", ErrorCode::photoNotWritable, {"locked.jpg"},
            "Could not write locked.jpg: permission denied");
        row("folder not writable", ErrorCode::photoFolderNotWritable, {"a.jpg"},
            "Could not write a.jpg: permission denied (its folder is read-only)");
        row("previous metadata", ErrorCode::previousMetadataNotRecorded, {"a.jpg", "unreadable"},
            "Could not record the previous metadata of a.jpg: unreadable; its metadata was not written.");
        row("write failed", ErrorCode::metadataWriteFailed, {"a.jpg", "ExifTool stopped"},
            "Metadata write failed for a.jpg: ExifTool stopped");
        row("rename failed", ErrorCode::renameFailed, {"a.jpg", "File exists"}, "Rename failed for a.jpg: File exists");
        row("new name empty", ErrorCode::newNameEmpty, {"a.jpg"}, "Rename failed for a.jpg: The new name is empty");
        row("undo log", ErrorCode::undoLogNotWritten, {"disk full"}, "Could not write undo log: disk full");
        row("tag write", ErrorCode::tagWriteFailed, {"XMP:Title", "/p/a.jpg", "Warning: x"},
            "Failed writing XMP:Title for /p/a.jpg: Warning: x");
        row("tag refused", ErrorCode::tagNameRefused, {"File:FileName", "/p/a.jpg"},
            "Failed writing File:FileName for /p/a.jpg: Invalid tag name: only letters, digits, \"-\", \"_\" and one "
            "\":\" between group and name are allowed, and no tag that acts on the file (the File, System and All "
            "groups, FileName, Directory, SymLink, Geotag and the like)");
        row("read before write", ErrorCode::readBeforeWriteFailed, {"/p/a.jpg", "Bad state: x"},
            "Failed reading what /p/a.jpg holds before writing: Bad state: x");
        row("clear failed", ErrorCode::metadataClearFailed, {"/p/a.jpg", "Error: y"},
            "Failed clearing existing metadata for /p/a.jpg: Error: y");
        row("clear unverified", ErrorCode::metadataClearUnverified, {"/p/a.jpg", "no answer"},
            "Metadata clear verification failed for /p/a.jpg: no answer");
        row("clear left one tag", ErrorCode::metadataClearLeftTags, {"/p/a.jpg", "XMP:Title", "1"},
            "Metadata clear verification failed for /p/a.jpg. Still present: XMP:Title (1 tag(s) remain).");
        row("clear left tags", ErrorCode::metadataClearLeftTags, {"/p/a.jpg", "IFD0:Artist", "3"},
            "Metadata clear verification failed for /p/a.jpg. Still present: IFD0:Artist (3 tag(s) remain).");
        // A value that looks like a placeholder is shown as it is, never filled in again.
        row("argument holding a marker", ErrorCode::renameFailed, {"%2.jpg", "reason"},
            "Rename failed for %2.jpg: reason");
    }

    void everyCodeReadsAsItsSentence()
    {
        QFETCH(AppError, error);
        QTEST(errorMessage(error), "text");
    }

    // A list keeps its order: a batch's warnings are read photo by photo.
    void aListKeepsItsOrder()
    {
        const AppErrors errors{{.code = ErrorCode::fileNotFound, .arguments = {"b.jpg"}},
                               {.code = ErrorCode::newNameEmpty, .arguments = {"a.jpg"}}};
        QCOMPARE(errorMessages(errors),
                 (QStringList{"File not found: b.jpg", "Rename failed for a.jpg: The new name is empty"}));
    }
};

QUILLMAR_TEST(ErrorMessagesTest);
#include "error_messages_test.moc"
