#include "services/exiftool_group_writer.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_json_import.h"
#include "services/exiftool_log.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One command of the group: its arguments and the photos (by index) it writes.
struct GroupCommand {
    QStringList arguments;
    QList<int> photos;
};

// The file an import command reads, in a folder of the program's own; none when it cannot be
// written.
std::optional<QString> writtenImportFile(const QTemporaryDir& folder, const QByteArray& document)
{
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(QStringLiteral("values.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(document) != document.size())
        return std::nullopt;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return path;
}

// The plan's tags with what each is given, those in `leftOut` left out.
QList<std::pair<QString, TagOutcome>> importedTags(const ExifToolWriter::OneCommandPlan& plan,
                                                   const QSet<QString>& leftOut = {})
{
    QList<std::pair<QString, TagOutcome>> tags;
    for (const auto& tag : plan.tags) {
        if (!leftOut.contains(tag.tag))
            tags.append({tag.tag, tag.outcome});
    }
    return tags;
}

// Tags that every plan writes with the same value (by the name the plans give them).
QSet<QString> sharedTags(const QList<const ExifToolWriter::OneCommandPlan*>& plans)
{
    QSet<QString> shared;
    for (const auto& tag : plans.first()->tags) {
        const bool everywhere = std::all_of(plans.cbegin() + 1, plans.cend(), [&tag](const auto* plan) {
            return std::any_of(plan->tags.cbegin(), plan->tags.cend(), [&tag](const auto& other) {
                return other.tag == tag.tag && other.outcome == tag.outcome;
            });
        });
        if (everywhere)
            shared.insert(tag.tag);
    }
    return shared;
}

} // namespace

ExifToolGroupWriter::ExifToolGroupWriter(const MetadataTagMapper& tagMapper, ExifToolCommandRunner& commands,
                                         KeywordLevels keywordLevels)
    : tagMapper_(tagMapper), commands_(commands), keywordLevels_(keywordLevels)
{
}

QCoro::Task<QList<PhotoWriteOutcome>> ExifToolGroupWriter::mergeEach(QList<PhotoFields> photos)
{
    ExifToolWriter writer(tagMapper_, commands_, keywordLevels_);
    QList<std::optional<ExifToolWriter::OneCommandPlan>> plans(photos.size());
    QList<std::optional<MetadataWriteResult>> results(photos.size());
    // Photos given the same tags with the same values, by their assignments.
    QList<QList<int>> sameValues;
    QHash<QStringList, qsizetype> sameValuesByAssignments;
    for (int index = 0; index < photos.size(); ++index) {
        plans[index] = writer.oneCommandPlan(photos[index].path, photos[index].fields);
        if (!plans[index])
            continue; // written below, tag by tag
        if (plans[index]->tagCount == 0) {
            results[index] = MetadataWriteResult{.writtenTagCount = 0, .errors = plans[index]->refusals};
            continue;
        }
        const auto found = sameValuesByAssignments.constFind(plans[index]->assignments);
        if (found != sameValuesByAssignments.constEnd()) {
            sameValues[*found] << index;
            continue;
        }
        sameValuesByAssignments.insert(plans[index]->assignments, sameValues.size());
        sameValues << QList<int>{index};
    }

    // Photos with values of their own go into one import where it carries them exactly; the
    // others get a command per set of values.
    std::vector<GroupCommand> commands;
    QList<int> imported;
    for (const QList<int>& sharing : sameValues) {
        if (sharing.size() == 1) {
            const int index = sharing.first();
            if (exifToolJsonImportEntry(exifToolFileArgument(photos[index].path), importedTags(*plans[index]))) {
                imported << index;
                continue;
            }
        }
        QStringList arguments{QStringLiteral("-overwrite_original_in_place")};
        arguments << plans[sharing.first()]->assignments;
        for (const int index : sharing)
            arguments << exifToolFileArgument(photos[index].path);
        commands.push_back(GroupCommand{.arguments = arguments, .photos = sharing});
    }
    // Removed once every command is answered.
    std::unique_ptr<QTemporaryDir> importFolder;
    std::optional<QString> importFile;
    QStringList sharedAssignments;
    if (imported.size() > 1) {
        // What every one of them gets is assigned once; the import holds only what differs.
        QList<const ExifToolWriter::OneCommandPlan*> importedPlans;
        for (const int index : imported)
            importedPlans << &*plans[index];
        const QSet<QString> shared = sharedTags(importedPlans);
        for (const auto& tag : plans[imported.first()]->tags) {
            if (shared.contains(tag.tag))
                sharedAssignments << tag.assignments;
        }
        QList<QByteArray> entries;
        for (const int index : imported) {
            entries << *exifToolJsonImportEntry(exifToolFileArgument(photos[index].path),
                                                importedTags(*plans[index], shared));
        }
        importFolder = std::make_unique<QTemporaryDir>();
        importFile = writtenImportFile(*importFolder, exifToolJsonImportDocument(entries));
    }
    if (importFile) {
        QStringList arguments = exifToolJsonImportOptions(sharedAssignments, *importFile);
        for (const int index : imported)
            arguments << exifToolFileArgument(photos[index].path);
        commands.push_back(GroupCommand{.arguments = arguments, .photos = imported});
    } else {
        for (const int index : imported) {
            QStringList arguments{QStringLiteral("-overwrite_original_in_place")};
            arguments << plans[index]->assignments << exifToolFileArgument(photos[index].path);
            commands.push_back(GroupCommand{.arguments = arguments, .photos = {index}});
        }
    }

    // Every command goes out before the first answer is awaited, and every one is awaited, also
    // after a failure: none may outlive the session it runs in.
    std::vector<QCoro::Task<ProcessResult>> sent;
    sent.reserve(commands.size());
    for (const GroupCommand& command : commands)
        sent.push_back(commands_.run(command.arguments));
    for (std::size_t command = 0; command < sent.size(); ++command) {
        std::optional<ProcessResult> answer;
        try {
            answer = co_await sent[command];
        } catch (...) {
            // Told photo by photo below.
        }
        if (!answer || answer->exitCode != 0 || !answer->standardError.isEmpty()) {
            qCDebug(exifToolLog) << "writing" << commands[command].photos.size() << "photo(s) again one by one";
            continue;
        }
        for (const int index : commands[command].photos)
            results[index] = MetadataWriteResult{.writtenTagCount = plans[index]->tagCount,
                                                 .errors = plans[index]->refusals};
    }
    importFolder.reset();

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
                outcome.failure = std::current_exception();
            }
        }
        outcomes << outcome;
    }
    co_return outcomes;
}
