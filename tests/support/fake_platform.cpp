#include "support/fake_platform.h"

#include "utils/errors.h"

#include <QDir>
#include <QFile>

FakeDirectories::FakeDirectories(const QString& root) : root_(root)
{
    QDir().mkpath(root_ + "/support");
    QDir().mkpath(root_ + "/documents");
    QDir().mkpath(root_ + "/bin");
}

QByteArray FakeResourceBundle::load(const QString& key) const
{
    // Asks for the key itself, so a resource added with empty bytes still loads.
    if (!bytes_.contains(key))
        throw PlatformError("Resource not found: " + key);
    return bytes_.value(key);
}

void FakeResourceBundle::add(const QString& key, const QByteArray& bytes)
{
    // Adding a key again replaces its bytes but keeps its single place in the manifest.
    if (!keys_.contains(key))
        keys_ << key;
    bytes_.insert(key, bytes);
}

QCoro::Task<QStringList> FakeFileDialogs::openFiles(FileDialogOptions options)
{
    // Recorded before the failure check, so a request that fails is still seen.
    requests << options;
    if (failToOpen)
        throw PlatformError("Dialog could not be shown");
    if (openAnswers.empty())
        co_return QStringList{};
    QStringList answer = openAnswers.front();
    openAnswers.pop_front();
    co_return answer;
}

QCoro::Task<std::optional<QString>> FakeFileDialogs::saveFile(FileDialogOptions options)
{
    requests << options;
    if (failToOpen)
        throw PlatformError("Dialog could not be shown");
    if (saveAnswers.empty())
        co_return std::nullopt;
    // A queued nullopt also means cancelled, which lets a test cancel between two real answers.
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    co_return answer;
}

QCoro::Task<void> FakeDesktopIntegration::openUrl(QString url)
{
    openedUrls << url;
    if (failToOpen)
        throw PlatformError("xdg-open exited with code 4");
    // Makes this function a coroutine, so the error above is thrown to whoever awaits the task and
    // not at the call.
    co_return;
}

namespace {

// The preferences file of the test folder, seeded as the first start left it unless it is one.
QString seededPreferences(const QString& root, bool firstStart)
{
    const QString path = root + "/config/preferences.json";
    // On a first start no file is written at all. The folder is made here because QFile does not
    // create missing folders.
    if (!firstStart) {
        QDir().mkpath(root + "/config");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QByteArrayLiteral("{\n  \"library.starters_created\": true\n}\n")) < 0)
            qFatal("cannot seed the test preferences");
    }
    return path;
}

} // namespace

// The initialisers use root.path(), which works because root is declared before the other members.
TestPlatform::TestPlatform(bool firstStart)
    : directories(std::make_shared<FakeDirectories>(root.path())),
      resources(std::make_shared<FakeResourceBundle>()),
      fileDialogs(std::make_shared<FakeFileDialogs>()),
      processes(std::make_shared<QProcessRunner>()),
      desktop(std::make_shared<FakeDesktopIntegration>()),
      preferences(std::make_shared<JsonPreferencesStore>(seededPreferences(root.path(), firstStart)))
{
}

Platform TestPlatform::platform() const
{
    // The pointers are shared, so a change a test makes to a fake later also reaches a container
    // already built.
    Platform platform;
    platform.directories = directories;
    platform.resources = resources;
    platform.fileDialogs = fileDialogs;
    platform.processes = processes;
    platform.desktop = desktop;
    platform.preferences = preferences;
    platform.values = currentPlatformValues();
    return platform;
}
