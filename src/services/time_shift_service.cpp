/*
 * Previews a time shift and writes it as one batch. preview reads the tags in chunks and leaves
 * the decisions to planTimeShift; apply turns each photo that is not skipped into a TagChange and
 * hands the list to batch_. The plan carries the offsets but not the requested zone itself, so
 * apply must be given the same request that made the plan.
 */
#include "services/time_shift_service.h"

#include "services/previous_metadata.h"

#include <QCoreApplication>

namespace {

const QString xmpToolkitTag = QStringLiteral("XMP-x:XMPToolkit");

// Photos read in one ExifTool command.
constexpr int readChunkSize = 64;

QStringList readTags()
{
    return timeShiftReadTags() << xmpToolkitTag;
}

} // namespace

TimeShiftService::TimeShiftService(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                                   TagChangeBatch::Clock clock)
    : exifTool_(exifTool), batch_(exifTool, std::move(directories), std::move(clock))
{
}

QCoro::Task<QList<PhotoShift>> TimeShiftService::preview(QStringList paths, TimeShiftRequest request)
{
    QList<PreviousTags> tags;
    // Arguments are named before co_await: g++ 12 mishandles temporaries inside co_await expressions.
    const QStringList wanted = timeShiftReadTags();
    for (qsizetype start = 0; start < paths.size(); start += readChunkSize) {
        const QStringList chunk = paths.mid(start, readChunkSize);
        const QList<PreviousTags> read = co_await previous_metadata::readTagValuesOfEach(exifTool_, chunk, wanted);
        // planTimeShift pairs tags with paths by index, so the chunks have to be appended in path
        // order; 130 paths are read as 64, 64 and 2.
        tags << read;
    }
    co_return planTimeShift(paths, tags, request);
}

QCoro::Task<TagChangeResult> TimeShiftService::apply(QList<PhotoShift> plan, TimeShiftRequest request,
                                                     TagChangeBatch::ProgressCallback onProgress)
{
    QList<TagChange> changes;
    for (const PhotoShift& photo : plan) {
        if (photo.skip != ShiftSkip::none)
            continue;
        // The callback captures plain values, so it does not refer to the loop's photo when the
        // batch calls it.
        const qint64 offset = photo.offsetSeconds;
        const qint64 utcOffset = photo.utcOffsetSeconds;
        const std::optional<int> zone = request.zoneMinutes;
        changes << TagChange{
            .path = photo.path,
            .readTags = readTags(),
            .write = [offset, utcOffset, zone](const PreviousTags& now) -> std::optional<TagWrite> {
                // Computed from the tags handed to the callback, not from photo.changes, so a
                // value edited since the preview is shifted from what it is now.
                const QList<ShiftedTag> shifted = shiftTags(now, offset, utcOffset, zone);
                if (shifted.isEmpty())
                    return std::nullopt;
                TagWrite write;
                bool touchesXmp = false;
                for (const ShiftedTag& change : shifted) {
                    // "#=" writes the value as given, as it was read: no conversion of zones.
                    write.arguments << QLatin1Char('-') + change.tag + QStringLiteral("#=") + change.after;
                    write.changedTags << change.tag;
                    touchesXmp = touchesXmp || change.tag.startsWith(QStringLiteral("XMP"));
                }
                // Writing XMP renames the packet's toolkit: undo puts that back too.
                if (touchesXmp)
                    write.changedTags << xmpToolkitTag;
                return write;
            }};
    }
    const QString label = batchLabel(request);
    co_return co_await batch_.run(label, changes, onProgress);
}

// With 300 seconds and zone 120 the untranslated label is "Time shift +0:05:00, zone +02:00"; with
// references the amount is left out because it was not used.
QString TimeShiftService::batchLabel(const TimeShiftRequest& request)
{
    QString label = request.references.isEmpty()
                        ? QCoreApplication::translate("TimeShift", "Time shift %1")
                              .arg(shiftAmountText(request.amountSeconds))
                        : QCoreApplication::translate("TimeShift", "Time shift by reference photos");
    if (request.zoneMinutes)
        label += QCoreApplication::translate("TimeShift", ", zone %1").arg(zoneText(*request.zoneMinutes));
    return label;
}
