/*
 * Writes a group of photos with one command for each distinct list of assignments. Each photo is
 * planned first, then the shared commands are sent together and their answers awaited, and at the
 * end each photo still without a result is written by itself. An empty entry in `results` is what
 * marks such a photo, whether it had no one-command plan or its shared command did not end
 * cleanly.
 */
#include "services/exiftool_group_writer.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_log.h"

#include <QHash>

#include <exception>
#include <optional>
#include <vector>

namespace {

// One command of the group: the assignments and the photos (by index) that share them.
struct SharedWrite {
    QStringList assignments;
    int tagCount = 0;
    QList<int> photos;
};

} // namespace

ExifToolGroupWriter::ExifToolGroupWriter(const MetadataTagMapper& tagMapper, ExifToolCommandRunner& commands,
                                         KeywordLevels keywordLevels)
    : tagMapper_(tagMapper), commands_(commands), keywordLevels_(keywordLevels)
{
}

QCoro::Task<QList<PhotoWriteOutcome>> ExifToolGroupWriter::mergeEach(QList<PhotoFields> photos)
{
    ExifToolWriter writer(tagMapper_, commands_, keywordLevels_);
    QList<std::optional<MetadataWriteResult>> results(photos.size());
    QList<AppErrors> refusals(photos.size());
    std::vector<SharedWrite> shared;
    // Maps a list of assignments to its position in `shared`, which stays valid when the vector
    // grows. Lists match only with the same items in the same order. If photos 0 and 2 match and
    // photo 1 differs, two commands result, for {0, 2} and {1}.
    QHash<QStringList, int> sharedByAssignments;
    for (int index = 0; index < photos.size(); ++index) {
        const auto plan = writer.oneCommandPlan(photos[index].path, photos[index].fields);
        if (!plan)
            continue; // written below, tag by tag
        refusals[index] = plan->refusals;
        // With nothing to write, the photo is finished here and only its refusals are reported.
        if (plan->tagCount == 0) {
            results[index] = MetadataWriteResult{.writtenTagCount = 0, .errors = plan->refusals};
            continue;
        }
        const auto found = sharedByAssignments.constFind(plan->assignments);
        if (found != sharedByAssignments.constEnd()) {
            shared[*found].photos << index;
            continue;
        }
        // The size before push_back is the position the new entry gets, so this must come first.
        sharedByAssignments.insert(plan->assignments, int(shared.size()));
        shared.push_back(SharedWrite{.assignments = plan->assignments, .tagCount = plan->tagCount, .photos = {index}});
    }

    // Every command goes out before the first answer is awaited, and every one is awaited, also
    // after a failure: none may outlive the session it runs in.
    std::vector<QCoro::Task<ProcessResult>> sent;
    sent.reserve(shared.size());
    for (const SharedWrite& write : shared) {
        QStringList arguments{QStringLiteral("-overwrite_original_in_place")};
        arguments << write.assignments;
        for (const int index : write.photos)
            arguments << exifToolFileArgument(photos[index].path);
        // A QCoro task starts running when it is called, not when it is awaited, which is what
        // puts all the commands in flight here.
        sent.push_back(commands_.run(arguments));
    }
    for (std::size_t command = 0; command < sent.size(); ++command) {
        std::optional<ProcessResult> answer;
        try {
            answer = co_await sent[command];
        } catch (...) {
            // Told photo by photo below.
        }
        // Error output counts even with exit status 0, because a message cannot be assigned to one
        // of several photos. Skipping leaves their results empty, and the loop below writes them
        // singly.
        if (!answer || answer->exitCode != 0 || !answer->standardError.isEmpty()) {
            qCDebug(exifToolLog) << "writing" << shared[command].photos.size() << "photo(s) again one by one";
            continue;
        }
        // The tag count is the same for photos with equal assignments, but the refusals can differ
        // and are taken from each photo's own plan.
        for (const int index : shared[command].photos)
            results[index] = MetadataWriteResult{.writtenTagCount = shared[command].tagCount, .errors = refusals[index]};
    }
    QList<PhotoWriteOutcome> outcomes;
    for (int index = 0; index < photos.size(); ++index) {
        PhotoWriteOutcome outcome;
        if (results[index]) {
            outcome.result = *results[index];
        } else {
            try {
                outcome.result = co_await writer.writeMetadata(
                    photos[index].path, MetadataMergeStrategy::mergeOverwrite, photos[index].fields);
            } catch (...) {
                // Stored in this photo's outcome, so the photos after it are still written.
                outcome.failure = std::current_exception();
            }
        }
        outcomes << outcome;
    }
    co_return outcomes;
}
