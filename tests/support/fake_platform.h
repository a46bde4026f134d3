#pragma once

#include "platform/platform.h"

#include <QMap>
#include <QTemporaryDir>

#include <deque>
#include <functional>

// Directories inside one test folder.
class FakeDirectories final : public Directories {
public:
    explicit FakeDirectories(const QString& root);
    QString applicationSupportDir() const override { return root_ + "/support"; }
    QString documentsDir() const override { return root_ + "/documents"; }
    QString executableDir() const override { return root_ + "/bin"; }
    QString picturesDir() const override { return root_ + "/pictures"; }

private:
    QString root_;
};

// A bundle whose keys and bytes the test chooses.
class FakeResourceBundle final : public ResourceBundle {
public:
    QStringList manifest() const override { return keys_; }
    QByteArray load(const QString& key) const override;
    void add(const QString& key, const QByteArray& bytes);

private:
    QStringList keys_;
    QMap<QString, QByteArray> bytes_;
};

// Dialogs that answer with queued results; every request is recorded.
class FakeFileDialogs final : public FileDialogs {
public:
    QCoro::Task<QStringList> openFiles(FileDialogOptions options) override;
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) override;

    std::deque<QStringList> openAnswers;             // empty queue: cancelled
    std::deque<std::optional<QString>> saveAnswers;  // empty queue: cancelled
    bool failToOpen = false;                         // throw a PlatformError instead
    QList<FileDialogOptions> requests;
};

// A desktop whose browser succeeds or fails as the test says; the clipboard is a plain text.
class FakeDesktopIntegration final : public DesktopIntegration {
public:
    QCoro::Task<void> openUrl(QString url) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() const override { return clipboard; }

    bool failToOpen = false;  // the URL handler reports an error
    QStringList openedUrls;   // every address handed to the URL handler
    QString clipboard;
};

// A platform rooted in a temporary folder, with real processes and fake everything else.
struct TestPlatform {
    // With `firstStart` the program has never run here and makes its starter workflows; otherwise
    // they count as made long ago, so a library holds only the items a test writes.
    explicit TestPlatform(bool firstStart = false);
    QTemporaryDir root;
    std::shared_ptr<FakeDirectories> directories;
    std::shared_ptr<FakeResourceBundle> resources;
    std::shared_ptr<FakeFileDialogs> fileDialogs;
    std::shared_ptr<QProcessRunner> processes;
    std::shared_ptr<FakeDesktopIntegration> desktop;
    // The real preferences store, on a file in the test folder.
    std::shared_ptr<JsonPreferencesStore> preferences;
    Platform platform() const;
};
