#include "services/library_storage.h"

#include "services/library_files.h"
#include "utils/background_task.h"
#include "utils/rename_pattern.h"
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

} // namespace

LibraryStorage::LibraryStorage(std::shared_ptr<Directories> directories, QString rootName)
    : directories_(std::move(directories)), rootName_(std::move(rootName))
{
}

QString LibraryStorage::ensureRoot() const
{
    if (!directories_)
        throw PlatformError(QStringLiteral("The documents folder is not available"));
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
    const QString folder = itemFolder(root, folderPath);
    library_files::ensureFolder(folder);
    const QString fileBase = sanitizeFileName(name);
    const QString fileName = fileBase + QStringLiteral(".json");
    library_files::writeFileSafely(QDir(folder).filePath(fileName), library_files::encodeJson(json));

    if (originalId && *originalId != fileBase) {
        const QString oldName = *originalId + QStringLiteral(".json");
        // Only remove the old file when the folder really holds both names: on a file system
        // that ignores case, 'old.json' and 'Old.json' are the file just written.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (names.contains(oldName, Qt::CaseSensitive) && names.contains(fileName, Qt::CaseSensitive)) {
            QFile old(QDir(folder).filePath(oldName));
            if (!old.remove())
                throw PlatformError(QStringLiteral("Cannot delete file '%1': %2")
                                        .arg(QDir::toNativeSeparators(old.fileName()), old.errorString()));
        }
    }
    co_return;
}

QCoro::Task<void> LibraryStorage::removeItem(QString folderPath, QString id)
{
    const QString root = ensureRoot();
    QFile file(QDir(itemFolder(root, folderPath)).filePath(id + QStringLiteral(".json")));
    if (QFileInfo(file.fileName()).isFile() && !file.remove())
        throw PlatformError(QStringLiteral("Cannot delete file '%1': %2")
                                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    co_return;
}
