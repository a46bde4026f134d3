#include "services/library_storage.h"

#include "services/library_files.h"
#include "utils/background_task.h"
#include "utils/rename_pattern.h"
#include "utils/app_failure.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString defaultFolderName = QStringLiteral("Default");

QString relativeFolder(const QDir& base, const QString& path)
{
    const QString relative = base.relativeFilePath(path);
    return relative == QLatin1String(".") ? QString() : QDir::toNativeSeparators(relative);
}

TemplateFolderNode buildNode(const QString& path, const QDir& base)
{
    TemplateFolderNode node;
    node.name = QFileInfo(path).fileName();
    node.relativePath = relativeFolder(base, path);
    // Linked folders are left out so that a link loop cannot make the tree endless.
    const auto entries =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink())
            node.children << buildNode(entry.filePath(), base);
    }
    std::sort(node.children.begin(), node.children.end(), TemplateFolderNode::nameLess);
    return node;
}

// A file or a link (even a broken one) at path: something a write there would replace.
bool isItemFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.isFile();
}

// Whether fileName in folder is a file of another item than the one stored as originalId.
bool takenByAnotherItem(const QString& folder, const QString& fileName, const std::optional<QString>& originalId)
{
    if (!isItemFile(QDir(folder).filePath(fileName)))
        return false;
    if (!originalId)
        return true;
    const QString originalName = *originalId + QStringLiteral(".json");
    if (originalName == fileName)
        return false;
    // A file of exactly that name is another item; a match in another letter case (on a file
    // system that ignores case) is the original itself when only the case changed.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (names.contains(fileName, Qt::CaseSensitive))
        return true;
    return originalName.compare(fileName, Qt::CaseInsensitive) != 0;
}

} // namespace

LibraryStorage::LibraryStorage(std::shared_ptr<Directories> directories, QString rootName)
    : directories_(std::move(directories)), rootName_(std::move(rootName))
{
}

QString LibraryStorage::ensureRoot() const
{
    if (!directories_)
        throw PlatformFailure({.code = ErrorCode::documentsFolderUnavailable, .arguments = {}});
    const QString root = QDir(directories_->documentsDir()).filePath(rootName_);
    library_files::ensureFolder(root);
    library_files::ensureFolder(QDir(root).filePath(defaultFolderName));
    return root;
}

QString LibraryStorage::itemFolder(const QString& root, const QString& folderPath)
{
    return QDir(root).filePath(folderPath.isEmpty() ? defaultFolderName
                                                    : QDir::fromNativeSeparators(folderPath));
}

QCoro::Task<QString> LibraryStorage::ensureRootDirectory()
{
    co_return ensureRoot();
}

QCoro::Task<TemplateFolderNode> LibraryStorage::loadFolderTree()
{
    const QString root = ensureRoot();
    auto job = startInBackground([root] { return buildNode(root, QDir(root)); });
    auto outcome = co_await job;
    co_return outcome.take();
}

QString LibraryStorage::sanitizeFileName(const QString& name)
{
    // The same rule that makes inserted values safe in new photo names.
    return sanitize(name);
}

QCoro::Task<void> LibraryStorage::writeItem(nlohmann::ordered_json json, QString name, QString folderPath,
                                            std::optional<QString> originalId)
{
    const QString root = ensureRoot();
    // An item lying directly in the root stays there when it is saved again (a favourite toggle,
    // an edit): it is not copied into "Default".
    const bool rootLevel = folderPath.isEmpty() && originalId && isItemFile(QDir(root).filePath(*originalId + QStringLiteral(".json")));
    const QString folder = rootLevel ? root : itemFolder(root, folderPath);
    library_files::ensureFolder(folder);
    const QString fileBase = sanitizeFileName(name);
    if (fileBase.isEmpty())
        throw StateFailure({.code = ErrorCode::nameNotUsableAsFileName, .arguments = {name}});
    const QString fileName = fileBase + QStringLiteral(".json");
    const QString target = QDir(folder).filePath(fileName);
    // Two names that give the same file name would make one item silently replace the other.
    if (takenByAnotherItem(folder, fileName, originalId))
        throw StateFailure({.code = ErrorCode::itemFileNameTaken, .arguments = {QDir::toNativeSeparators(target)}});
    library_files::writeFileSafely(target, library_files::encodeJson(json));

    if (originalId && *originalId != fileBase) {
        const QString oldName = *originalId + QStringLiteral(".json");
        // Only remove the old file when the folder really holds both names: on a file system
        // that ignores case, 'old.json' and 'Old.json' are the file just written.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (names.contains(oldName, Qt::CaseSensitive) && names.contains(fileName, Qt::CaseSensitive)) {
            QFile old(QDir(folder).filePath(oldName));
            if (!old.remove())
                throw PlatformFailure({.code = ErrorCode::fileNotDeleted,
                                       .arguments = {QDir::toNativeSeparators(old.fileName()), old.errorString()}});
        }
    }
    co_return;
}

QCoro::Task<void> LibraryStorage::removeItem(QString folderPath, QString id)
{
    const QString root = ensureRoot();
    const QString fileName = id + QStringLiteral(".json");
    // An item listed with the folder "" lies directly in the root; a new item's "" means "Default".
    const QString rootFile = QDir(root).filePath(fileName);
    QFile file(folderPath.isEmpty() && isItemFile(rootFile) ? rootFile
                                                            : QDir(itemFolder(root, folderPath)).filePath(fileName));
    if (QFileInfo(file.fileName()).isFile() && !file.remove())
        throw PlatformFailure({.code = ErrorCode::fileNotDeleted,
                               .arguments = {QDir::toNativeSeparators(file.fileName()), file.errorString()}});
    co_return;
}
