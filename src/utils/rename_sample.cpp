/*
 * Feeds one fixed, invented photo through the same applyRenamePattern that names real photos, so
 * an example follows the real pattern rules.
 */
#include "utils/rename_sample.h"

#include "utils/rename_pattern.h"

namespace rename_sample {

const TextMap& metadata()
{
    // Built once, on the first call, then shared by reference; entry order matters because
    // {metadata:K} searches in map order.
    static const TextMap sample{
        {QStringLiteral("author"), QStringLiteral("tobren_quillmar")},
        {QStringLiteral("camera model"), QStringLiteral("Sony_A7R_V")},
        {QStringLiteral("iso"), QStringLiteral("400")},
        {QStringLiteral("lensmodel"), QStringLiteral("35mm_f1.4")},
        {QStringLiteral("datetimeoriginal"), QStringLiteral("2026:05:01_10:30:22")},
    };
    return sample;
}

QString exampleName(const QString& pattern)
{
    // The initializers must keep the field order of RenamePatternInput. Leaving out numbers makes
    // every counter scope use sequence, here 1.
    return applyRenamePattern({.date = QDateTime(QDate(2026, 5, 1), QTime(10, 30, 0)),
                               .extension = QStringLiteral(".jpg"),
                               .metadata = metadata(),
                               .pattern = pattern,
                               .sequence = 1,
                               .title = QStringLiteral("Sample"),
                               .captureDate = QDateTime(QDate(2026, 4, 18), QTime(7, 42, 5)),
                               .fileName = QStringLiteral("IMG_0001.jpg"),
                               .folder = QStringLiteral("Lisbon")});
}

}  // namespace rename_sample
