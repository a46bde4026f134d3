#include "platform/platform.h"

#include "utils/errors.h"

#include <QDebug>

#include <functional>

namespace {

PlatformError unavailable(const char* facility)
{
    return PlatformError(QStringLiteral("%1 is unavailable").arg(QLatin1String(facility)));
}

class UnavailableDirectories final : public Directories {
public:
    QString applicationSupportDir() const override { throw unavailable("Directory lookup"); }
    QString documentsDir() const override { throw unavailable("Directory lookup"); }
    QString executableDir() const override { throw unavailable("Directory lookup"); }
};

class UnavailableFileDialogs final : public FileDialogs {
public:
    // None of these overrides is a coroutine, as their bodies hold no co_await or co_return. The
    // error is therefore thrown by the call itself, before there is a task to await.
    QCoro::Task<QStringList> openFiles(FileDialogOptions) override { throw unavailable("File dialogs"); }
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions) override
    {
        throw unavailable("File dialogs");
    }
};

class UnavailablePreferencesStore final : public PreferencesStore {
public:
    QCoro::Task<void> open() override { throw unavailable("Preferences store"); }
    std::optional<QString> readText(const QString&) const override { throw unavailable("Preferences store"); }
    std::optional<bool> readBool(const QString&) const override { throw unavailable("Preferences store"); }
    std::optional<double> readDouble(const QString&) const override { throw unavailable("Preferences store"); }
    std::optional<QStringList> readTextList(const QString&) const override
    {
        throw unavailable("Preferences store");
    }
    QCoro::Task<void> writeText(QString, QString) override { throw unavailable("Preferences store"); }
    QCoro::Task<void> writeBool(QString, bool) override { throw unavailable("Preferences store"); }
    QCoro::Task<void> writeDouble(QString, double) override { throw unavailable("Preferences store"); }
    QCoro::Task<void> writeTextList(QString, QStringList) override { throw unavailable("Preferences store"); }
    QCoro::Task<void> remove(QString) override { throw unavailable("Preferences store"); }
};

// Native and Fallback must both be default-constructible and derive from Facility.
// JsonPreferencesStore, for example, throws from its constructor when the system reports no
// configuration folder, and the caller then receives UnavailablePreferencesStore. An exception not
// derived from std::exception is not caught here.
template <typename Facility, typename Native, typename Fallback>
std::shared_ptr<Facility> registerFacility(const char* name)
{
    try {
        return std::make_shared<Native>();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Failed to register" << name << ":" << errorText(error);
        return std::make_shared<Fallback>();
    }
}

} // namespace

Platform registerNativePlatform()
{
    Platform platform;
    platform.fileDialogs =
        registerFacility<FileDialogs, QtFileDialogs, UnavailableFileDialogs>("file dialogs");
    platform.directories =
        registerFacility<Directories, SystemDirectories, UnavailableDirectories>("directory lookup");
    platform.preferences = registerFacility<PreferencesStore, JsonPreferencesStore, UnavailablePreferencesStore>(
        "preferences store");
    platform.resources = std::make_shared<QtResourceBundle>();
    platform.processes = std::make_shared<QProcessRunner>();
    // Must come after processes is set, since the desktop integration keeps the pointer it is
    // given and runs its URL command through it.
    platform.desktop = std::make_shared<NativeDesktopIntegration>(platform.processes);
    return platform;
}
