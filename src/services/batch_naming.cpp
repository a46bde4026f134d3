#include "services/batch_naming.h"

#include "platform/no_replace_rename.h"
#include "services/batch_rename_target.h"
#include "services/name_prediction.h"
#include "services/template_value_resolver.h"
#include "utils/file_paths.h"

#include <QFileInfo>

BatchNaming::BatchNaming(TextMap fields, QString pattern, MetadataMergeStrategy strategy, CodeReplacements codes)
    : fields_(std::move(fields)), pattern_(std::move(pattern)), strategy_(strategy), codes_(std::move(codes))
{
}

QString BatchNaming::newName(const PhotoItem& photo, int sequence, const QDateTime& now,
                             const CaptureDate& taken) const
{
    const SequenceNumbers numbers = SequenceNumbers::allEqual(sequence);
    const TemplateValueResolver values(fields_, codes_);
    return newName(photo, numbers, now, taken, values.valuesFor(photo, taken, now, numbers).fields);
}

QString BatchNaming::newName(const PhotoItem& photo, const SequenceNumbers& numbers, const QDateTime& now,
                             const CaptureDate& taken, const TextMap& resolvedFields) const
{
    return name_prediction::predictName(photo, resolvedFields, pattern_, numbers.batch, now, taken.dateTime,
                                        NamePredictionRules::forBatch(strategy_), numbers);
}

QList<PlannedRename> BatchNaming::plan(const QList<PhotoItem>& photos, const QDateTime& now,
                                       int limit) const
{
    const int count = limit < 0 ? int(photos.size()) : std::min(limit, int(photos.size()));
    QList<PlannedRename> planned;
    planned.reserve(count);
    PlannedFolderView folders;
    const BatchTemplateValues values(fields_, pattern_, photos, codes_);
    const auto isTaken = [&folders](const QString& path) { return folders.isTaken(path); };
    for (int index = 0; index < count; ++index) {
        const PhotoItem& photo = photos.at(index);
        PlannedRename row{.path = photo.path, .newFileName = photo.fileName};
        if (!QFileInfo(photo.path).isFile()) {
            row.missing = true;
            planned << row;
            continue;
        }
        const CaptureDate taken = captureDateOf(photo);
        row.captureDateSource = taken.source;
        const QString name = newName(photo, values.numbersAt(index), now, taken,
                                     values.valuesFor(index, photo, taken, now).fields);
        // An empty name is refused by the batch: the photo keeps its name.
        if (!name.isEmpty()) {
            const QString target = collisionFreeTarget(QFileInfo(photo.path).path(), name,
                                                       fileExtension(photo.fileName), photo.path, isTaken);
            if (!isSamePath(target, photo.path))
                folders.move(photo.path, target);
            row.newFileName = QFileInfo(target).fileName();
        }
        planned << row;
    }
    return planned;
}
