/*
 * Turns an error's code and arguments into one sentence in three steps: sentenceOf() picks the
 * English pattern, QCoreApplication::translate() looks it up in the current language, and filled()
 * puts the arguments into its numbered places. errorMessage() runs these steps and first adjusts
 * the argument list for the two codes that need more than plain filling. The order of an error's
 * arguments must therefore match the %1, %2 of its sentence; nothing here checks it.
 */
#include "utils/error_messages.h"

#include <QCoreApplication>

namespace {

// The text with %1, %2, ... filled in one pass: an argument holding "%2" stays as it is.
QString filled(const QString& text, const QStringList& arguments)
{
    QString result = text;
    // Chained calls of arg() would look for places in text already put in. With "Could not create
    // the sidecar %1: %2" and the arguments "a%2.xmp" and "disk full", the single call gives
    // "Could not create the sidecar a%2.xmp: disk full".
    switch (arguments.size()) {
    case 0:
        return result;
    case 1:
        return result.arg(arguments[0]);
    case 2:
        return result.arg(arguments[0], arguments[1]);
    case 3:
        return result.arg(arguments[0], arguments[1], arguments[2]);
    // Four is the most a sentence here uses (metadataNotRestoredFileAside). A fifth argument would
    // be dropped, so a sentence with %5 needs a case of its own.
    default:
        return result.arg(arguments[0], arguments[1], arguments[2], arguments[3]);
    }
}

// The English sentence of each code, found by lupdate here and translated where it is shown.
const char* sentenceOf(ErrorCode code)
{
    // With no default branch, a compiler that warns about unhandled enumerators can point out a
    // new code without a sentence. QT_TRANSLATE_NOOP only marks the literal for lupdate and yields
    // it unchanged; the lookup comes later in errorMessage(), whose "Errors" context must equal
    // the one given here.
    switch (code) {
    case ErrorCode::systemMessage:
        // Null tells errorMessage() that the arguments are already the text.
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
        // Unlike in renameFailed, the reason is part of the sentence, so it is translated too and
        // the photo is the only argument.
        return QT_TRANSLATE_NOOP("Errors", "Rename failed for %1: The new name is empty");
    case ErrorCode::undoLogNotWritten:
        return QT_TRANSLATE_NOOP("Errors", "Could not write undo log: %1");
    case ErrorCode::previousTagsNotRead:
        return QT_TRANSLATE_NOOP("Errors", "Could not record the previous metadata of %1: %2; it was not changed.");
    case ErrorCode::nothingWritten:
        return QT_TRANSLATE_NOOP("Errors", "Metadata write failed for %1: nothing was written");
    case ErrorCode::tagWriteFailed:
        return QT_TRANSLATE_NOOP("Errors", "Failed writing %1 for %2: %3");
    // Has the same text as tagWriteFailed and so shares its translation, but the error carries
    // just the tag and the path; errorMessage() appends the reason that fills %3.
    case ErrorCode::tagNameRefused:
        return QT_TRANSLATE_NOOP("Errors", "Failed writing %1 for %2: %3");
    case ErrorCode::invalidTagName:
        // The adjacent literals join into one string, and the whole of it is the key of the
        // translation: a change to any piece needs the translations updated as well. The sentence
        // also ends up after the colon of tagNameRefused.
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
        // %n is filled by translate(), not by filled(): the number goes in as its count and also
        // picks the plural form. That leaves %1 and %2 for the first two of the error's three
        // arguments.
        return QT_TRANSLATE_NOOP("Errors", "Metadata clear verification failed for %1. Still present: %2 (%n tag(s) remain).");
    case ErrorCode::metadataReadFailed:
        return QT_TRANSLATE_NOOP("Errors", "ExifTool read failed: %1");
    case ErrorCode::embeddedMetadataReadFailed:
        return QT_TRANSLATE_NOOP("Errors", "ExifTool embedded metadata read failed: %1");
    case ErrorCode::exifToolOutputNotList:
        return QT_TRANSLATE_NOOP("Errors", "ExifTool output is not a JSON list");
    case ErrorCode::exifToolOutputNotObject:
        return QT_TRANSLATE_NOOP("Errors", "ExifTool output does not start with a JSON object");
    case ErrorCode::exifToolAnsweredTooFew:
        return QT_TRANSLATE_NOOP("Errors", "ExifTool answered for %1 of %2 photos");
    case ErrorCode::exifToolAnsweredOutOfOrder:
        return QT_TRANSLATE_NOOP("Errors", "ExifTool answered out of order for %1");
    case ErrorCode::fileDialogsUnavailable:
        return QT_TRANSLATE_NOOP("Errors", "File dialogs are not available");
    case ErrorCode::documentsFolderUnavailable:
        return QT_TRANSLATE_NOOP("Errors", "The documents folder is not available");
    case ErrorCode::folderNotListed:
        return QT_TRANSLATE_NOOP("Errors", "Cannot list folder '%1'");
    case ErrorCode::folderNotCreated:
        return QT_TRANSLATE_NOOP("Errors", "Cannot create folder '%1'");
    case ErrorCode::fileNotReadable:
        return QT_TRANSLATE_NOOP("Errors", "Cannot read file '%1': %2");
    case ErrorCode::fileNotWritten:
        return QT_TRANSLATE_NOOP("Errors", "Cannot write file '%1': %2");
    case ErrorCode::fileNotDeleted:
        return QT_TRANSLATE_NOOP("Errors", "Cannot delete file '%1': %2");
    case ErrorCode::nameNotUsableAsFileName:
        return QT_TRANSLATE_NOOP("Errors", "The name \"%1\" cannot be used as a file name");
    case ErrorCode::itemFileNameTaken:
        return QT_TRANSLATE_NOOP("Errors", "Another item is already stored as '%1'; choose another name");
    case ErrorCode::importTooMuchJson:
        return QT_TRANSLATE_NOOP("Errors", "The files to import hold more than %1 MiB of JSON together");
    case ErrorCode::importTooManyValues:
        return QT_TRANSLATE_NOOP("Errors", "The files to import hold more than %1 JSON values together");
    case ErrorCode::importFileTooLarge:
        // %2 is a bare number because the sentence supplies the unit. The ZIP size limits below
        // carry the unit inside the argument; "64 MiB" passed here would read "64 MiB MiB".
        return QT_TRANSLATE_NOOP("Errors", "%1 is larger than %2 MiB");
    case ErrorCode::importFileNotUtf8:
        return QT_TRANSLATE_NOOP("Errors", "%1 is not UTF-8 text");
    case ErrorCode::importFileNotJsonObject:
        return QT_TRANSLATE_NOOP("Errors", "%1 does not hold a JSON object");
    case ErrorCode::importFileNotJson:
        return QT_TRANSLATE_NOOP("Errors", "%1 cannot be read as JSON: %2");
    case ErrorCode::zipNotReadable:
        return QT_TRANSLATE_NOOP("Errors", "The file is not a readable ZIP archive");
    case ErrorCode::zipDamaged:
        return QT_TRANSLATE_NOOP("Errors", "The ZIP archive is damaged");
    case ErrorCode::zipDirectoryDamaged:
        return QT_TRANSLATE_NOOP("Errors", "The ZIP archive's directory is damaged");
    case ErrorCode::zipEntryNotOpened:
        return QT_TRANSLATE_NOOP("Errors", "Could not open '%1' in the ZIP archive");
    case ErrorCode::zipEntryNotRead:
        return QT_TRANSLATE_NOOP("Errors", "Could not read '%1' in the ZIP archive");
    case ErrorCode::zipEntryDamaged:
        return QT_TRANSLATE_NOOP("Errors", "'%1' in the ZIP archive is damaged");
    case ErrorCode::zipEntryTooLarge:
        return QT_TRANSLATE_NOOP("Errors", "'%1' in the ZIP archive is larger than %2");
    case ErrorCode::zipEntriesTooLarge:
        return QT_TRANSLATE_NOOP("Errors", "The ZIP archive's entries are larger than %1 together");
    case ErrorCode::zipEntryMethodUnsupported:
        return QT_TRANSLATE_NOOP("Errors", "'%1' in the ZIP archive is compressed with method %2; only stored and Deflate entries can be read");
    case ErrorCode::zipNotCreated:
        return QT_TRANSLATE_NOOP("Errors", "Could not create the ZIP archive");
    case ErrorCode::zipEntryNotAdded:
        return QT_TRANSLATE_NOOP("Errors", "Could not add '%1' to the ZIP archive");
    case ErrorCode::zipNotFinished:
        return QT_TRANSLATE_NOOP("Errors", "Could not finish the ZIP archive");
    case ErrorCode::photoPathNotUtf8:
        return QT_TRANSLATE_NOOP("Errors", "Could not add %1: its path is not valid UTF-8 text; rename the file or its "
                                           "folder to add it");
    case ErrorCode::photoPickerFailed:
        return QT_TRANSLATE_NOOP("Errors", "Could not open photo picker: %1");
    case ErrorCode::photoMetadataNotRead:
        return QT_TRANSLATE_NOOP("Errors", "Failed to read metadata for %1: %2");
    case ErrorCode::libraryNotPreloaded:
        return QT_TRANSLATE_NOOP("Errors", "Failed to preload data: %1");
    case ErrorCode::templatesNotLoaded:
        return QT_TRANSLATE_NOOP("Errors", "Failed to load templates: %1");
    case ErrorCode::conventionsNotLoaded:
        return QT_TRANSLATE_NOOP("Errors", "Failed to load conventions: %1");
    case ErrorCode::nothingToUndo:
        return QT_TRANSLATE_NOOP("Errors", "There is no batch to undo.");
    case ErrorCode::undoLogNotReadable:
        // Opens with the sentence of nothingToUndo and adds the cause, so an unreadable log can be
        // told from one without a batch.
        return QT_TRANSLATE_NOOP("Errors", "There is no batch to undo. The undo log could not be read: %1");
    case ErrorCode::batchNotFound:
        return QT_TRANSLATE_NOOP("Errors", "There is no batch with the id %1.");
    case ErrorCode::lastBatchAlreadyUndone:
        return QT_TRANSLATE_NOOP("Errors", "The last batch was already undone.");
    case ErrorCode::batchAlreadyUndone:
        return QT_TRANSLATE_NOOP("Errors", "This batch was already undone.");
    case ErrorCode::batchChangedNoPhoto:
        return QT_TRANSLATE_NOOP("Errors", "This batch changed no photo.");
    case ErrorCode::newerBatchChangedPhoto:
        // The time comes first and the photo second; swapped arguments would still fill the
        // sentence without any warning.
        return QT_TRANSLATE_NOOP("Errors", "A newer batch (%1) changed %2 after this one: undo that batch first.");
    case ErrorCode::interruptedWorkPending:
        return QT_TRANSLATE_NOOP("Errors", "An interrupted batch or undo must be answered first (undo it or keep it).");
    case ErrorCode::noUndoInterrupted:
        return QT_TRANSLATE_NOOP("Errors", "No undo was interrupted.");
    case ErrorCode::interruptedUndoLogNotReadable:
        return QT_TRANSLATE_NOOP("Errors", "The interrupted undo's batch log could not be read: %1");
    case ErrorCode::interruptedUndoLogOfOtherBatch:
        // The frame of interruptedUndoLogNotReadable with a fixed reason written in, so it takes
        // no argument.
        return QT_TRANSLATE_NOOP("Errors", "The interrupted undo's batch log could not be read: it names another batch");
    case ErrorCode::undoSkippedFileGone:
        return QT_TRANSLATE_NOOP("Errors", "Skipped %1: the file is gone.");
    case ErrorCode::undoSkippedFileChanged:
        return QT_TRANSLATE_NOOP("Errors", "Skipped %1: it changed after the batch.");
    case ErrorCode::undoSkippedOldNameTaken:
        return QT_TRANSLATE_NOOP("Errors", "Skipped %1: its old name %2 is taken.");
    case ErrorCode::undoSkippedCopyGone:
        return QT_TRANSLATE_NOOP("Errors", "Skipped %1: its metadata copy is gone.");
    case ErrorCode::undoSkippedCopyDamaged:
        return QT_TRANSLATE_NOOP("Errors", "Skipped %1: its copy is damaged.");
    case ErrorCode::metadataNotRestored:
        return QT_TRANSLATE_NOOP("Errors", "Could not restore the metadata of %1: %2");
    case ErrorCode::metadataNotRestoredFileAside:
        // %1 is the photo, %2 why restoring failed, %3 the hidden name of the batch's file and %4
        // why it stayed. restoredButFileAside has no restore failure to tell, so there the hidden
        // name moves up to %2.
        return QT_TRANSLATE_NOOP("Errors", "Could not restore the metadata of %1: %2; the batch's file stays as %3: %4");
    case ErrorCode::restoredButFileAside:
        return QT_TRANSLATE_NOOP("Errors", "Restored %1, but the batch's file stays as %2: %3");
    case ErrorCode::undoNotMarked:
        return QT_TRANSLATE_NOOP("Errors", "Could not mark the undo log as undone: %1");
    }
    // Reached only for a value outside the enumeration, such as one cast from a number; it is then
    // shown like systemMessage, as its bare arguments.
    return nullptr;
}

} // namespace

// For metadataClearLeftTags with "a.jpg", "Artist" and "3", count becomes 3 and two arguments
// remain; untranslated, the result is "Metadata clear verification failed for a.jpg. Still
// present: Artist (3 tag(s) remain)."
QString errorMessage(const AppError& error)
{
    const char* sentence = sentenceOf(error.code);
    // One argument comes back as it is, several are joined by spaces, and an empty list gives an
    // empty string.
    if (!sentence)
        return error.arguments.join(QLatin1Char(' '));
    // A copy, because the steps below take away or add an argument while the caller's error must
    // stay as it was, to be shown again later.
    QStringList arguments = error.arguments;
    // -1 is translate()'s own value for "no number". The check for exactly three arguments below
    // keeps a shorter list from losing its path or tag to the count.
    int count = -1;
    // The number of tags left decides the sentence's plural form.
    if (error.code == ErrorCode::metadataClearLeftTags && arguments.size() == 3)
        count = arguments.takeLast().toInt();
    // A refused tag name says why in the words of its own message.
    if (error.code == ErrorCode::tagNameRefused)
        arguments << errorMessage(AppError{.code = ErrorCode::invalidTagName, .arguments = {}});
    // translate() has to run before filled(): %n is replaced while the sentence holds only its own
    // text, so a path containing "%n" goes in afterwards and stays as it is.
    return filled(QCoreApplication::translate("Errors", sentence, nullptr, count), arguments);
}

QStringList errorMessages(const AppErrors& errors)
{
    // Repeated errors are not merged, so the message at an index belongs to the error at the same
    // index; an empty list gives an empty list.
    QStringList messages;
    messages.reserve(errors.size());
    for (const AppError& error : errors)
        messages << errorMessage(error);
    return messages;
}
