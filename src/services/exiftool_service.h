#pragma once

#include "platform/platform.h"
#include "services/exiftool_locator.h"
#include "services/exiftool_session_pool.h"
#include "services/exiftool_writer.h"
#include "services/metadata_merge_strategy.h"
#include "services/metadata_tag_mapper.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

// One photo's read among several: its tags, or the failure readMetadata would have raised.
struct MetadataReadOutcome {
    TextMap metadata;
    std::exception_ptr failure;
};

// Everything that goes through the ExifTool program. ExifTool is located once
// (exiftool_locator.cpp) and kept running in a few sessions (exiftool_session_pool.cpp); reads
// (exiftool_reader.cpp) and writes (exiftool_writer.cpp) are commands sent to those sessions.
// One instance per run; its sessions end with it.
class ExifToolService {
public:
    ExifToolService(MetadataTagMapper tagMapper, Platform platform, ExifToolSessionLimits limits = {});

    // --- locating and running ---
    // Path of a usable ExifTool, established on first use. Fails with a StateError carrying the
    // locator's generic message when none can be found.
    QCoro::Task<QString> ensureBinaryReady();
    // Runs one ExifTool command; a non-zero exit code is not a failure here. Fails when ExifTool
    // cannot be found or started, or does not answer within the time limit.
    QCoro::Task<ProcessResult> run(QStringList arguments);

    // One session held for a group of commands that may be in flight together: each command is
    // sent at once and ExifTool answers them in order, so it never waits for the caller between
    // two of them. Other callers wait while it is held: hold it for one group of photos only.
    // Fails as run does.
    QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> holdSession();
    // A second session for a caller that holds one and has work for both (a long batch reads the
    // next photos in one while the other writes): none when no other session may run now. It
    // answers once ExifTool has started in it, so that its first real command does not wait.
    QCoro::Task<std::unique_ptr<ExifToolCommandRunner>> holdAnotherSession();

    // --- reading ---
    QCoro::Task<TextMap> readMetadata(QString path);
    QCoro::Task<TextMap> readEmbeddedMetadata(QString path);
    // readMetadata for each photo, in order: one command for all when ExifTool reads them all
    // without a word, else one read per photo, so that each outcome is what readMetadata gives.
    QCoro::Task<QList<MetadataReadOutcome>> readMetadataOfEach(QStringList paths);

    // --- writing ---
    // The commands of one photo run one after another in one session.
    QCoro::Task<MetadataWriteResult> writeMetadata(QString path, MetadataMergeStrategy strategy,
                                                   TextMap fields);
    QCoro::Task<MetadataClearResult> clearAllMetadata(QString path);

    // --- helpers shared by reading and writing ---
    static QString normalizeGroupKey(const QString& key);
    static std::optional<QString> metadataGroupName(const QString& key);
    // Converts the standard output of a JSON read ("-j") into an ordered text map.
    static TextMap metadataFromJsonOutput(const QString& standardOutput);
    // The same for a read of several files: one map per file, in order. Fails unless the output
    // holds exactly one object per file, each naming its file as `sourceFiles` does.
    static QList<TextMap> metadataOfEachFromJsonOutput(const QString& standardOutput,
                                                       const QStringList& sourceFiles);

    // How template fields become tags (the batch records what a write will replace).
    const MetadataTagMapper& tagMapper() const { return tagMapper_; }

    // Sessions running now (for checks and measurements).
    int sessionCount() const { return pool_.sessionCount(); }

private:
    class PhotoCommands;

    MetadataTagMapper tagMapper_;
    ExifToolLocator locator_;
    ExifToolSessionPool pool_;
};
