#include "features/apply/application/apply_preview_rows.h"

#include "utils/rename_pattern.h"

#include <QFileInfo>

QList<ApplyPreviewRow> plannedPreviewRows(const BatchNaming& naming, const QList<PhotoItem>& photos,
                                          const QDateTime& now, int limit)
{
    const bool namedByCaptureDate = usesCaptureDate(naming.pattern());
    QList<ApplyPreviewRow> rows;
    for (const PlannedRename& planned : naming.plan(photos, now, limit)) {
        ApplyPreviewRow row{.path = planned.path,
                            .fileName = QFileInfo(planned.path).fileName(),
                            .newName = planned.newFileName};
        if (planned.missing)
            row.note = QStringLiteral("file not found: skipped");
        else if (namedByCaptureDate && planned.captureDateSource == CaptureDateSource::fileTime)
            row.note = QStringLiteral("no date taken: file time");
        rows << row;
    }
    return rows;
}
