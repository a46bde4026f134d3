#pragma once

#include "models/template_folder_node.h"
#include "platform/directories.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// The part of the template and rename-rule storage that does not depend on the record type:
// one JSON file per item below a root folder in the documents folder, which always holds a
// "Default" folder. The services keep no state between calls: every operation looks the root
// up again and reads the disk again.
class LibraryStorage {
public:
    virtual ~LibraryStorage() = default;

    // The root folder, after making sure that it and its "Default" folder exist.
    QCoro::Task<QString> ensureRootDirectory();
    // The root's folder tree, children sorted by lower-cased name.
    QCoro::Task<TemplateFolderNode> loadFolderTree();
    // A display name as a file base name: trimmed, reserved characters and runs of white space
    // replaced, spaces as "_". '  Studio: Portraits / 2024 ' gives 'Studio__Portraits___2024'.
    static QString sanitizeFileName(const QString& name);

protected:
    LibraryStorage(std::shared_ptr<Directories> directories, QString rootName);

    // Root path, creating it and "Default" when missing. Fails when the documents folder is
    // unknown or a folder cannot be created.
    QString ensureRoot() const;
    // The folder an item with this folderPath is saved in: "Default" for "".
    static QString itemFolder(const QString& root, const QString& folderPath);

    // Writes one item as sanitizeFileName(name) + ".json" in its folder. The new file is written
    // completely before the file under originalId (a renamed item) is removed, so a failed
    // write leaves the item's earlier file in place.
    QCoro::Task<void> writeItem(nlohmann::ordered_json json, QString name, QString folderPath,
                                std::optional<QString> originalId);
    // Removes id + ".json" from the item's folder; nothing happens when there is no such file.
    QCoro::Task<void> removeItem(QString folderPath, QString id);

private:
    std::shared_ptr<Directories> directories_;
    QString rootName_;
};
