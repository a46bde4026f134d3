#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

// Notices changes made below a library folder by hand or by another program: item files added,
// removed, renamed or rewritten, folders added or removed. A burst of changes gives one call, a
// moment after the last of them.
class LibraryFolderWatcher : public QObject {
public:
    static constexpr std::chrono::milliseconds quietTime{300};

    explicit LibraryFolderWatcher(std::function<void()> onChange, QObject* parent = nullptr);

    // Watches the root, every folder below it and every item file in them; called again after
    // each reload, so that folders and files that came meanwhile are watched too.
    void watch(const QString& root);

private:
    QFileSystemWatcher watcher_;
    QSet<QString> watched_;
    QTimer quiet_;
    std::function<void()> onChange_;
};
