#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What went wrong, as data: services and holders report a failure by its code and the values it
// names (a photo, a path, the system's own reason); the text a person reads is made from it only
// where it is shown (error_messages.h), in the language of the interface at that moment.
enum class ErrorCode {
    // Arguments: the system's or ExifTool's own words, shown as they are.
    systemMessage,

    // A batch, photo by photo.
    fileNotFound,                 // path
    metadataEngineUnavailable,    // reason
    templateValueProblem,         // photo, the value's warning (already in words)
    sidecarNameTaken,             // sidecar, RAW photo
    sidecarNotCreated,            // sidecar, reason
    photoNotWritable,             // photo
    photoFolderNotWritable,       // photo
    previousMetadataNotRecorded,  // photo, reason
    metadataWriteFailed,          // photo, reason
    renameFailed,                 // photo, reason
    newNameEmpty,                 // photo
    undoLogNotWritten,            // reason
    previousTagsNotRead,          // photo, reason: a photo of a time or place change left as it was
    nothingWritten,               // photo

    // Writing and clearing one photo's tags.
    tagWriteFailed,               // tag, path, reason
    tagNameRefused,               // tag, path
    invalidTagName,               // (none): why a tag name is refused
    readBeforeWriteFailed,        // path, reason
    metadataClearFailed,          // path, reason
    metadataClearUnverified,      // path, reason
    metadataClearLeftTags,        // path, first tag left, number of tags left

    // Reading a photo's metadata.
    metadataReadFailed,           // ExifTool's message
    embeddedMetadataReadFailed,   // ExifTool's message
    exifToolOutputNotList,        // (none)
    exifToolOutputNotObject,      // (none)
    exifToolAnsweredTooFew,       // photos answered, photos asked
    exifToolAnsweredOutOfOrder,   // path

    // The library: its files, imports and exports.
    fileDialogsUnavailable,       // (none)
    documentsFolderUnavailable,   // (none)
    folderNotListed,              // folder
    folderNotCreated,             // folder
    fileNotReadable,              // path, reason
    fileNotWritten,               // path, reason
    fileNotDeleted,               // path, reason
    nameNotUsableAsFileName,      // name
    itemFileNameTaken,            // path
    importTooMuchJson,            // MiB
    importTooManyValues,          // number of values
    importFileTooLarge,           // file, MiB
    importFileNotUtf8,            // file
    importFileNotJsonObject,      // file
    importFileNotJson,            // file, the parser's reason
    zipNotReadable,               // (none)
    zipDamaged,                   // (none)
    zipDirectoryDamaged,          // (none)
    zipEntryNotOpened,            // entry
    zipEntryNotRead,              // entry
    zipEntryDamaged,              // entry
    zipEntryTooLarge,             // entry, size limit ("64 MiB")
    zipEntriesTooLarge,           // size limit
    zipEntryMethodUnsupported,    // entry, method number
    zipNotCreated,                // (none)
    zipEntryNotAdded,             // entry
    zipNotFinished,               // (none)

    // The workspace and the library as a whole.
    photoPathNotUtf8,             // file
    photoPickerFailed,            // reason
    photoMetadataNotRead,         // file, reason
    libraryNotPreloaded,          // reason
    templatesNotLoaded,           // reason
    conventionsNotLoaded,         // reason

    // Undoing a batch: why it cannot start, and each photo it leaves as it is.
    nothingToUndo,                // (none)
    undoLogNotReadable,           // reason
    batchNotFound,                // batch id
    lastBatchAlreadyUndone,       // (none)
    batchAlreadyUndone,           // (none)
    batchChangedNoPhoto,          // (none)
    newerBatchChangedPhoto,       // the newer batch's time, photo
    interruptedWorkPending,       // (none)
    noUndoInterrupted,            // (none)
    interruptedUndoLogNotReadable, // reason
    interruptedUndoLogOfOtherBatch, // (none)
    undoSkippedFileGone,          // photo
    undoSkippedFileChanged,       // photo
    undoSkippedOldNameTaken,      // photo, its old name
    undoSkippedCopyGone,          // photo
    undoSkippedCopyDamaged,       // photo
    metadataNotRestored,          // photo, reason
    metadataNotRestoredFileAside, // photo, reason, the batch's file's hidden name, reason it stayed
    restoredButFileAside,         // restored photo, the batch's file's hidden name, reason it stayed
    undoNotMarked,                // reason
};

struct AppError {
    ErrorCode code = ErrorCode::systemMessage;
    QStringList arguments;

    friend bool operator==(const AppError&, const AppError&) = default;
};

using AppErrors = QList<AppError>;
