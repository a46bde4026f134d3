#include "utils/error_messages.h"

#include <QCoreApplication>

namespace {

// The text with %1, %2, ... filled in one pass: an argument holding "%2" stays as it is.
QString filled(const QString& text, const QStringList& arguments)
{
    QString result = text;
    switch (arguments.size()) {
    case 0:
        return result;
    case 1:
        return result.arg(arguments[0]);
    case 2:
        return result.arg(arguments[0], arguments[1]);
    case 3:
        return result.arg(arguments[0], arguments[1], arguments[2]);
    default:
        return result.arg(arguments[0], arguments[1], arguments[2], arguments[3]);
    }
}

// The English sentence of each code, found by lupdate here and translated where it is shown.
const char* sentenceOf(ErrorCode code)
{
    switch (code) {
    case ErrorCode::systemMessage:
        return nullptr;
    case ErrorCode::fileNotFound:
        return QT_TRANSLATE_NOOP("Errors", "File not found: %1");
    case ErrorCode::metadataEngineUnavailable:
        return QT_TRANSLATE_NOOP("Errors", "Metadata engine unavailable. Renames will proceed, metadata writes skipped: %1");
    case ErrorCode::templateValueProblem:
        return QT_TRANSLATE_NOOP("Errors", "%1: %2");
    case ErrorCode::sidecarNameTaken:
        return QT_TRANSLATE_NOOP("Errors", "Could not create the sidecar %1: another file of the batch takes its name; the "
                          "metadata of %2 was not written.");
    case ErrorCode::sidecarNotCreated:
        return QT_TRANSLATE_NOOP("Errors", "Could not create the sidecar %1: %2");
    case ErrorCode::photoNotWritable:
        return QT_TRANSLATE_NOOP("Errors", "Could not write %1: permission denied");
    case ErrorCode::photoFolderNotWritable:
        return QT_TRANSLATE_NOOP("Errors", "Could not write %1: permission denied (its folder is read-only)");
    case ErrorCode::previousMetadataNotRecorded:
        return QT_TRANSLATE_NOOP("Errors", "Could not record the previous metadata of %1: %2; its metadata was not written.");
    case ErrorCode::metadataWriteFailed:
        return QT_TRANSLATE_NOOP("Errors", "Metadata write failed for %1: %2");
    case ErrorCode::renameFailed:
        return QT_TRANSLATE_NOOP("Errors", "Rename failed for %1: %2");
    case ErrorCode::newNameEmpty:
        return QT_TRANSLATE_NOOP("Errors", "Rename failed for %1: The new name is empty");
    case ErrorCode::undoLogNotWritten:
        return QT_TRANSLATE_NOOP("Errors", "Could not write undo log: %1");
    case ErrorCode::tagWriteFailed:
        return QT_TRANSLATE_NOOP("Errors", "Failed writing %1 for %2: %3");
    case ErrorCode::tagNameRefused:
        return QT_TRANSLATE_NOOP("Errors", "Failed writing %1 for %2: %3");
    case ErrorCode::invalidTagName:
        return QT_TRANSLATE_NOOP("Errors", "Invalid tag name: only letters, digits, \"-\", \"_\" and one \":\" between group and "
                          "name are allowed, and no tag that acts on the file (the File, System and All groups, "
                          "FileName, Directory, SymLink, Geotag and the like)");
    case ErrorCode::readBeforeWriteFailed:
        return QT_TRANSLATE_NOOP("Errors", "Failed reading what %1 holds before writing: %2");
    case ErrorCode::metadataClearFailed:
        return QT_TRANSLATE_NOOP("Errors", "Failed clearing existing metadata for %1: %2");
    case ErrorCode::metadataClearUnverified:
        return QT_TRANSLATE_NOOP("Errors", "Metadata clear verification failed for %1: %2");
    case ErrorCode::metadataClearLeftTags:
        return QT_TRANSLATE_NOOP("Errors", "Metadata clear verification failed for %1. Still present: %2 (%n tag(s) remain).");
    }
    return nullptr;
}

} // namespace

QString errorMessage(const AppError& error)
{
    const char* sentence = sentenceOf(error.code);
    if (!sentence)
        return error.arguments.join(QLatin1Char(' '));
    QStringList arguments = error.arguments;
    int count = -1;
    // The number of tags left decides the sentence's plural form.
    if (error.code == ErrorCode::metadataClearLeftTags && arguments.size() == 3)
        count = arguments.takeLast().toInt();
    // A refused tag name says why in the words of its own message.
    if (error.code == ErrorCode::tagNameRefused)
        arguments << errorMessage(AppError{.code = ErrorCode::invalidTagName, .arguments = {}});
    return filled(QCoreApplication::translate("Errors", sentence, nullptr, count), arguments);
}

QStringList errorMessages(const AppErrors& errors)
{
    QStringList messages;
    messages.reserve(errors.size());
    for (const AppError& error : errors)
        messages << errorMessage(error);
    return messages;
}
