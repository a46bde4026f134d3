#include "features/apply/application/apply_preview_rows.h"

#include "services/template_value_resolver.h"
#include "utils/rename_pattern.h"
#include "utils/sequence_numbering.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Whether the names of the pattern come from a photo's own metadata (date taken, title, tags,
// counters in taken order): a photo not read yet has no name to show then.
bool namesWaitForMetadata(const QString& pattern)
{
    for (const char* token : {"{taken", "{title", "{metadata"}) {
        if (pattern.contains(QLatin1String(token), Qt::CaseInsensitive))
            return true;
    }
    return usesScopedCounters(pattern, TokenUse::renamePattern);
}

} // namespace

QList<ApplyPreviewRow> plannedPreviewRows(const BatchNaming& naming, const QList<PhotoItem>& photos,
                                          const QDateTime& now, int limit, QList<int>* batchIndexes)
{
    const bool namedByCaptureDate = usesCaptureDate(naming.pattern());
    const bool waitsForMetadata = namesWaitForMetadata(naming.pattern());
    const QList<PlannedRename> plan = naming.plan(photos, now, limit);
    QList<ApplyPreviewRow> rows;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const PlannedRename& planned = plan[i];
        ApplyPreviewRow row{.path = planned.path,
                            .fileName = QFileInfo(planned.path).fileName(),
                            .newName = planned.newFileName};
        if (planned.missing) {
            row.note = QStringLiteral("file not found: skipped");
        } else if (waitsForMetadata && i < photos.size() && photos[i].fullMetadata.empty()) {
            // Named after a guess (its file time) it would show a name the batch never gives:
            // the batch reads the photo first. The row is planned again once it has been read.
            row.newName = QCoreApplication::translate("ApplyPreview", "reading...");
            row.note = QCoreApplication::translate("ApplyPreview", "metadata not read yet");
        } else if (namedByCaptureDate && planned.captureDateSource == CaptureDateSource::fileTime) {
            row.note = QStringLiteral("no date taken: file time");
        }
        if (!planned.companions.isEmpty() && !row.newName.isEmpty() && !planned.missing &&
            !(waitsForMetadata && photos[i].fullMetadata.empty())) {
            QStringList moves;
            for (const auto& [name, newName] : planned.companions)
                moves << (name == newName ? name : name + QStringLiteral(" → ") + newName);
            const QString with =
                QCoreApplication::translate("ApplyPreview", "with %1").arg(moves.join(QStringLiteral(", ")));
            row.note = row.note.isEmpty() ? with : row.note + QStringLiteral("; ") + with;
        }
        if (batchIndexes)
            *batchIndexes << planned.batchIndex;
        rows << row;
    }
    return rows;
}

std::optional<QString> previewCounterWarning(const QString& pattern, const QList<PhotoItem>& photos)
{
    // A counter that starts again per day or folder, or counts in taken order, numbers each
    // photo by its own day and folder: the batch's size alone would warn where nothing overflows.
    const bool scoped = usesScopedCounters(pattern, TokenUse::renamePattern);
    return counterOverflowWarning(pattern, TokenUse::renamePattern, batchSequenceNumbers(photos, scoped));
}
