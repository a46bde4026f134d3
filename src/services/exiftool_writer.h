#pragma once

#include "services/exiftool_command_runner.h"
#include "services/field_write_plan.h"
#include "services/metadata_merge_strategy.h"
#include "services/metadata_tag_mapper.h"
#include "utils/app_error.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

struct MetadataWriteResult {
    int writtenTagCount = 0;
    AppErrors errors;
};

struct MetadataClearResult {
    bool success = false;
    AppError failure; // what went wrong, when not a success
};

// Writes a template's values into one photo and clears a photo's metadata, through one
// command runner (one ExifTool session for the photo's commands).
//
// All tags of a photo go into one command. ExifTool answers for the command as a whole and writes
// the good tags even when one fails, so when that command does not end cleanly (a non-zero status
// or any message on its error output) the photo is written again tag by tag, which gives every tag
// its own result and message, exactly as one ExifTool run per tag does.
class ExifToolWriter {
public:
    // `keywordLevels`: which levels of a hierarchical keyword go to the flat keyword lists.
    ExifToolWriter(const MetadataTagMapper& tagMapper, ExifToolCommandRunner& commands,
                   KeywordLevels keywordLevels = KeywordLevels::leaf);

    // How writeMetadata merges `fields` into a photo when one command does it: the tag assignments
    // (the file not included), the number of tags they write, and the messages for tags refused
    // at `path`. None when the tags need a command each. A command with these assignments that
    // ends cleanly (status 0, nothing on the error output) wrote every one of the tags.
    struct OneCommandPlan {
        QStringList assignments;
        int tagCount = 0;
        AppErrors refusals;
        // The tags the assignments write, each with what it is given and its own assignments, in
        // command order.
        struct Tag {
            QString tag;
            TagOutcome outcome;
            QStringList assignments;
        };
        QList<Tag> tags;
    };
    std::optional<OneCommandPlan> oneCommandPlan(const QString& path, const TextMap& fields) const;

    QCoro::Task<MetadataWriteResult> writeMetadata(QString path, MetadataMergeStrategy strategy,
                                                   TextMap fields);
    // Deletes all removable metadata and verifies it: what is left must be only what ExifTool
    // cannot remove (a second clearing changes nothing) and none of it descriptive (no tag named
    // like one of the field vocabulary, or a TIFF's descriptive first-directory tags).
    QCoro::Task<MetadataClearResult> clearAllMetadata(QString path);
    // Deletes what describes the photo and keeps its camera data (see descriptive_metadata), then
    // verifies that nothing descriptive is left.
    QCoro::Task<MetadataClearResult> clearDescriptiveMetadata(QString path);

private:
    QCoro::Task<MetadataClearResult> verifyCleared(QString path, QStringList clearing);

    const MetadataTagMapper& tagMapper_;
    ExifToolCommandRunner& commands_;
    KeywordLevels keywordLevels_;
};
