/*
 * Works out the names a batch gives its photos. plan() has a BatchUnitPlanner choose the photos
 * that get a number, then walks the list: newName() renders each numbered photo's name, and the
 * planner turns it into new paths for the photo and the files renamed with it. The planner and the
 * table of renamed members carry state from one photo to the next, so the list must be walked in
 * order. Files are looked up on disk along the way, so a plan holds for the disk as it was then.
 */
#include "services/batch_naming.h"

#include "platform/no_replace_rename.h"
#include "services/batch_rename_target.h"
#include "services/name_prediction.h"
#include "services/rename_unit_plan.h"
#include "services/template_value_resolver.h"
#include "utils/file_paths.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

BatchNaming::BatchNaming(TextMap fields, QString pattern, MetadataMergeStrategy strategy, CodeReplacements codes,
                         RawHandling rawHandling)
    : fields_(std::move(fields)), pattern_(std::move(pattern)), strategy_(strategy), codes_(std::move(codes)),
      rawHandling_(rawHandling)
{
}

// Resolves the template values for this photo alone and passes them to the other overload, so both
// render names by the same rules.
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

QList<PhotoItem> BatchNaming::batchPhotos(const QList<PhotoItem>& photos) const
{
    return BatchUnitPlanner(rawHandling_).onePerUnit(photos);
}

QList<PlannedRename> BatchNaming::plan(const QList<PhotoItem>& photos, const QDateTime& now,
                                       int limit) const
{
    // With 4 photos a limit of 10 gives 4 rows, and a negative limit gives 4 too.
    const int count = limit < 0 ? int(photos.size()) : std::min(limit, int(photos.size()));
    QList<PlannedRename> planned;
    planned.reserve(count);
    BatchUnitPlanner units(rawHandling_);
    // Given the whole list and not just the first `count` photos, so a limited preview starts from
    // the same numbered photos as the full plan.
    const QList<PhotoItem> numbered = units.onePerUnit(photos);
    const BatchTemplateValues values(fields_, pattern_, numbered, codes_);
    QSet<QString> listed;
    for (const PhotoItem& photo : photos)
        listed.insert(photo.path);
    struct UnitMember {
        QString newPath;
        int batchIndex = -1;
    };
    QHash<QString, UnitMember> renamedWithUnit; // a member of an earlier unit
    // The next numbered photo still to come; it moves on only when the walk meets that photo.
    int batchIndex = 0;
    for (int index = 0; index < count; ++index) {
        const PhotoItem& photo = photos.at(index);
        PlannedRename row{.path = photo.path, .newFileName = photo.fileName};
        // If A.jpg and A.raw are one unit and B.jpg another, the numbered photos are A.jpg and
        // B.jpg. At A.raw the next numbered one is B.jpg, so A.raw is a follower, and B.jpg still
        // gets index 1.
        if (batchIndex >= numbered.size() || numbered.at(batchIndex).path != photo.path) {
            // Renamed with an earlier photo of its unit, under the name that photo's plan gave it.
            row.renamedWithEarlier = true;
            if (const auto member = renamedWithUnit.constFind(photo.path); member != renamedWithUnit.cend()) {
                row.newFileName = QFileInfo(member->newPath).fileName();
                row.batchIndex = member->batchIndex;
            } else {
                // No earlier plan covers this file, for instance because its unit's first photo
                // was missing: it keeps its current name and a batchIndex of -1.
                row.missing = !QFileInfo(photo.path).isFile();
            }
            planned << row;
            continue;
        }
        // Moves on before the file is looked for. If a missing photo did not, no later photo would
        // match the next numbered one, and all of them would pass for followers.
        row.batchIndex = batchIndex++;
        if (!QFileInfo(photo.path).isFile()) {
            row.missing = true;
            planned << row;
            continue;
        }
        const CaptureDate taken = captureDateOf(photo);
        row.captureDateSource = taken.source;
        const QString name = newName(photo, values.numbersAt(row.batchIndex), now, taken,
                                     values.valuesFor(row.batchIndex, photo, taken, now).fields);
        // The batch plans with metadata written; an empty name is refused: the unit keeps its names.
        const RenameUnitPlan unit = units.plan(photo.path, name, photo.fullMetadata, true);
        // Taken from the plan and not from `name`, because the planner may have changed the name
        // to a free one.
        row.newFileName = QFileInfo(unit.lead.newPath).fileName();
        for (const UnitMemberPlan& member : unit.companions) {
            renamedWithUnit.insert(member.path, UnitMember{.newPath = member.newPath, .batchIndex = row.batchIndex});
            // A member that is in the list gets a row of its own, even one beyond the limit, so
            // only the others are shown here.
            if (!listed.contains(member.path))
                row.companions << std::pair(QFileInfo(member.path).fileName(), QFileInfo(member.newPath).fileName());
        }
        planned << row;
    }
    return planned;
}
