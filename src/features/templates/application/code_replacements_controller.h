#pragma once

#include "platform/directories.h"
#include "state/state_holder.h"
#include "utils/code_replacements.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The code replacements list as the program holds it while it runs.
struct CodeReplacementsState {
    CodeReplacements codes{};
    bool isLoaded = false;
    // Why the last change could not be stored (the list shown is what is on disk).
    std::optional<QString> error{};

    bool operator==(const CodeReplacementsState&) const = default;
};

// Owns the code replacements list: loads it from the library folder, and stores every change
// at once (services/code_replacement_storage.h). The template editor's preview and the
// replacements editor read it.
class CodeReplacementsController : public StateHolder<CodeReplacementsState> {
public:
    explicit CodeReplacementsController(std::shared_ptr<Directories> directories, QObject* parent = nullptr);

    void load();
    // Adds the code, or changes its text; `previousCode` renames an entry (it keeps its place).
    // Why it cannot, none when done.
    std::optional<QString> setEntry(const QString& code, const QString& text, const QString& previousCode = {});
    void remove(const QString& code);
    // Adds the codes of a TSV file to the list (a code already there takes the file's text).
    // The lines that could not be used.
    QStringList importTsv(const QByteArray& bytes);
    QByteArray exportTsv() const;

private:
    void store(CodeReplacements codes);

    std::shared_ptr<Directories> directories_;
};
