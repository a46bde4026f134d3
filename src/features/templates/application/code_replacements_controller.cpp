/*
 * Keeps an in-memory map of codes to texts in step with the copy in the documents folder. An edit
 * copies the map out of the state, changes the copy and hands it to store(), which writes the file
 * first and publishes the new map only once the write has succeeded. load() has to run before the
 * first edit, because edits build on the state's map and that starts empty.
 */
#include "features/templates/application/code_replacements_controller.h"

#include "services/code_replacement_storage.h"
#include "utils/errors.h"

#include <QCoreApplication>

CodeReplacementsController::CodeReplacementsController(std::shared_ptr<Directories> directories, QObject* parent)
    : StateHolder(CodeReplacementsState{}, parent), directories_(std::move(directories))
{
}

void CodeReplacementsController::load()
{
    setState({.codes = code_replacement_storage::load(directories_->documentsDir()), .isLoaded = true});
}

std::optional<QString> CodeReplacementsController::setEntry(const QString& code, const QString& text,
                                                            const QString& previousCode)
{
    const QString trimmed = code.trimmed();
    if (const auto problem = code_replacement_storage::codeProblem(trimmed))
        return problem;
    // Saving an entry under its own code is no rename, so the check for a taken code is skipped
    // and only the text changes.
    const bool renaming = !previousCode.isEmpty() && previousCode != trimmed;
    if (renaming && state().codes.find(trimmed) != state().codes.end())
        return QCoreApplication::translate("CodeReplacements", "\\%1\\ is in the list already").arg(trimmed);
    // The map is rebuilt in order, not erased from and added to, so that a renamed entry keeps its
    // position: renaming b to x in a, b, c gives a, x, c.
    CodeReplacements codes;
    for (const auto& [existing, replacement] : state().codes) {
        if (renaming && existing == previousCode)
            codes[trimmed] = text;
        else
            codes[existing] = replacement;
    }
    // Adds a code that is new, or sets the text of one that is there; after a rename it writes the
    // same text once more.
    codes[trimmed] = text;
    store(std::move(codes));
    // store() has just replaced the state, so this error can only belong to the present change.
    return state().error;
}

void CodeReplacementsController::remove(const QString& code)
{
    CodeReplacements codes = state().codes;
    codes.erase(code);
    store(std::move(codes));
}

QStringList CodeReplacementsController::importTsv(const QByteArray& bytes)
{
    QStringList problems;
    const CodeReplacements imported = code_replacement_storage::parseTsv(bytes, &problems);
    CodeReplacements codes = state().codes;
    for (const auto& [code, text] : imported)
        codes[code] = text;
    store(std::move(codes));
    return problems;
}

QByteArray CodeReplacementsController::exportTsv() const
{
    return code_replacement_storage::toTsv(state().codes);
}

void CodeReplacementsController::store(CodeReplacements codes)
{
    std::optional<QString> failure;
    try {
        code_replacement_storage::save(directories_->documentsDir(), codes);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure) {
        // Publishes the old map again, so a change that did not reach the disk does not appear in
        // the list either.
        setState({.codes = state().codes, .isLoaded = true, .error = failure});
        return;
    }
    // Leaving out the error resets it, which clears the message of an earlier failed write.
    setState({.codes = std::move(codes), .isLoaded = true});
}
