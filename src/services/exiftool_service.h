#pragma once

#include "platform/platform.h"
#include "services/metadata_merge_strategy.h"
#include "services/metadata_tag_mapper.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

struct MetadataWriteResult {
    int writtenTagCount = 0;
    QStringList errors;
};

struct MetadataClearResult {
    bool success = false;
    QString message;
};

// Everything that goes through the ExifTool program: locating it (exiftool_locator.cpp),
// reading (exiftool_reader.cpp), writing and clearing (exiftool_writer.cpp).
// One instance per run; it caches the located executable.
class ExifToolService {
public:
    ExifToolService(MetadataTagMapper tagMapper, Platform platform);

    // --- locating and running ---
    // Path of a usable ExifTool, established on first use. Fails with a StateError carrying the
    // locator's generic message when none can be found.
    QCoro::Task<QString> ensureBinaryReady();
    // Runs ExifTool with the arguments; a non-zero exit code is not a failure here.
    QCoro::Task<ProcessResult> run(QStringList arguments);

    // --- reading ---
    QCoro::Task<TextMap> readMetadata(QString path);
    QCoro::Task<TextMap> readEmbeddedMetadata(QString path);

    // --- writing ---
    QCoro::Task<MetadataWriteResult> writeMetadata(QString path, MetadataMergeStrategy strategy,
                                                   TextMap fields);
    QCoro::Task<MetadataClearResult> clearAllMetadata(QString path);

    // --- helpers shared by reading and writing ---
    static QString normalizeGroupKey(const QString& key);
    static std::optional<QString> metadataGroupName(const QString& key);
    // Converts the standard output of a JSON read ("-j") into an ordered text map.
    static TextMap metadataFromJsonOutput(const QString& standardOutput);

private:
    // Locator steps.
    QCoro::Task<std::optional<QString>> discoverSideBySideBinary();
    QCoro::Task<std::optional<QString>> discoverSystemExifToolBinary();
    QCoro::Task<QString> extractFromAssets();
    QString assetPathForCurrentPlatform() const;
    QByteArray loadAssetBytes(const QString& key) const;
    static bool looksLikePlaceholderBinary(const QByteArray& bytes);
    void extractAssetBundleDirectory(const QString& targetFolder) const;
    static bool fileAlreadyMatches(const QString& filePath, const QByteArray& bytes);
    QCoro::Task<bool> isBinaryUsable(QString path);

    MetadataTagMapper tagMapper_;
    Platform platform_;
    std::optional<QString> cachedBinaryPath_;
};
