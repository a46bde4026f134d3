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

    // Writing and clearing one photo's tags.
    tagWriteFailed,               // tag, path, reason
    tagNameRefused,               // tag, path
    invalidTagName,               // (none): why a tag name is refused
    readBeforeWriteFailed,        // path, reason
    metadataClearFailed,          // path, reason
    metadataClearUnverified,      // path, reason
    metadataClearLeftTags,        // path, first tag left, number of tags left
};

struct AppError {
    ErrorCode code = ErrorCode::systemMessage;
    QStringList arguments;

    friend bool operator==(const AppError&, const AppError&) = default;
};

using AppErrors = QList<AppError>;
