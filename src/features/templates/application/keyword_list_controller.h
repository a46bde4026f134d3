#pragma once

#include "models/keyword_list.h"
#include "platform/directories.h"
#include "state/state_holder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The keyword list as the program holds it while it runs.
struct KeywordListState {
    KeywordList list{};
    // The list's keywords in order, kept with it so readers need not walk the tree.
    QList<KeywordListEntry> entries{};
    bool isLoaded = false;
    // Why the last change could not be stored (the list shown is what is on disk).
    std::optional<QString> error{};

    bool operator==(const KeywordListState&) const = default;
};

// Owns the keyword list: loads it from the library folder and stores every change at once
// (services/keyword_list_storage.h). The template editor completes keywords from it; the
// Workflows page imports into it.
class KeywordListController : public StateHolder<KeywordListState> {
public:
    explicit KeywordListController(std::shared_ptr<Directories> directories, QObject* parent = nullptr);

    void load();
    // Adds the keywords of an exported list to the list. The lines that could not be read as
    // written, and why the result could not be stored, if so.
    QStringList importText(const QByteArray& bytes);
    // Adds one keyword, given as its written path ("Europe|Denmark"). Why it could not, none
    // when it was added.
    std::optional<QString> addKeyword(const QString& path);

private:
    void store(KeywordList list);

    std::shared_ptr<Directories> directories_;
};
