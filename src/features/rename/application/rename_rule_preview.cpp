/*
 * Runs a rename pattern over four fixed sample photos and checks the pattern and the names that
 * come out. sampleRows() gives each sample its own number, title, capture time and file name,
 * while date, metadata, extension and folder are shared. warnings() tests the pattern's text
 * first, then calls sampleRows() itself to look for equal names. Nothing is kept between calls
 * except constants, so both can be called in any order.
 */
#include "features/rename/application/rename_rule_preview.h"

#include "utils/rename_pattern.h"

#include <QRegularExpression>
#include <QSet>

namespace rename_rule_preview {

QDateTime sampleDate() { return QDateTime(QDate(2026, 5, 1), QTime(10, 30, 22)); }

// The samples were taken one after another on a morning before the renaming.
QDateTime sampleCaptureDate(int sample)
{
    // Samples are 97 seconds apart: sample 1 is at 07:42:05, sample 2 at 07:43:42, sample 4 at
    // 07:46:56. The day differs from sampleDate(), so the two dates can be told apart in a
    // preview.
    return QDateTime(QDate(2026, 4, 18), QTime(7, 42, 5)).addSecs(qint64(sample - 1) * 97);
}

const TextMap& sampleMetadata()
{
    static const TextMap metadata = [] {
        TextMap m;
        m[QStringLiteral("author")] = QStringLiteral("tobren_quillmar");
        m[QStringLiteral("camera model")] = QStringLiteral("Sony_A7R_V");
        m[QStringLiteral("iso")] = QStringLiteral("400");
        m[QStringLiteral("lensmodel")] = QStringLiteral("35mm_f1.4");
        m[QStringLiteral("datetimeoriginal")] = QStringLiteral("2026:05:01_10:30:22");
        return m;
    }();
    return metadata;
}

TextMap sampleRows(const QString& pattern)
{
    TextMap rows;
    for (int i = 1; i <= 4; ++i) {
        const QString sample = QStringLiteral("IMG_%1.jpg").arg(999 + i);
        rows[sample] = applyRenamePattern({.date = sampleDate(),
                                           .extension = QStringLiteral(".jpg"),
                                           .metadata = sampleMetadata(),
                                           .pattern = pattern,
                                           .sequence = i,
                                           .title = QStringLiteral("Sample %1").arg(i),
                                           .captureDate = sampleCaptureDate(i),
                                           .fileName = sample,
                                           .folder = QStringLiteral("Pictures")});
    }
    return rows;
}

QStringList warnings(const QString& pattern)
{
    const QString trimmed = pattern.trimmed();
    QStringList found;
    if (trimmed.isEmpty())
        found << QStringLiteral("Pattern cannot be empty.");
    // The closing brace is left out of the search so that both {sequence} and {sequence:3} count.
    if (!trimmed.contains(QLatin1String("{sequence")))
        found << QStringLiteral("Add a sequence token to avoid duplicate filenames.");
    static const QRegularExpression token(QStringLiteral("\\{[^}]+\\}"));
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    // Tokens are cut out first because the colon inside one, as in {sequence:3}, would match the
    // unsafe set. "a{sequence:3}:b" leaves "a:b", which is still reported.
    QString staticText = trimmed;
    staticText.remove(token);
    if (staticText.contains(unsafe))
        found << QStringLiteral("Static text contains unsafe filename characters.");
    QSet<QString> names;
    const TextMap rows = sampleRows(pattern);
    for (const auto& [sample, name] : rows)
        names.insert(name);
    // The set holds equal names once, so four rows with two equal names give 3 against 4.
    if (names.size() != qsizetype(rows.size()))
        found << QStringLiteral("Preview contains duplicate output names.");
    return found;
}

} // namespace rename_rule_preview
