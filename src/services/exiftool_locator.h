#pragma once

#include "platform/platform.h"
#include "utils/waiting_line.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

// Finds a usable ExifTool: beside the program, on the system, or unpacked from the program's
// resources into the application-support folder. Caches what it found for the run.
class ExifToolLocator {
public:
    explicit ExifToolLocator(Platform platform);

    // Path of a usable ExifTool, established on first use. Fails with a StateError carrying the
    // locator's generic message when none can be found. Calls that arrive while a search runs
    // wait for it and share its outcome.
    QCoro::Task<QString> ensureBinaryReady();

    // The folder ExifTool runs in: its own (none for a bare command name).
    static QString workingDirectoryFor(const QString& executable);

private:
    std::optional<QString> usableCachedPath();
    QCoro::Task<QString> search();
    QCoro::Task<std::optional<QString>> discoverSideBySideBinary();
    QCoro::Task<std::optional<QString>> discoverSystemExifToolBinary();
    QCoro::Task<QString> extractFromAssets();
    QString assetPathForCurrentPlatform() const;
    QByteArray loadAssetBytes(const QString& key) const;
    static bool looksLikePlaceholderBinary(const QByteArray& bytes);
    void extractAssetBundleDirectory(const QString& targetFolder) const;
    static bool fileAlreadyMatches(const QString& filePath, const QByteArray& bytes);
    QCoro::Task<bool> isBinaryUsable(QString path);

    Platform platform_;
    std::optional<QString> cachedBinaryPath_;
    bool searching_ = false;
    int finishedSearches_ = 0;
    std::exception_ptr lastSearchFailure_;
    WaitingLine waitingForSearch_;
};
