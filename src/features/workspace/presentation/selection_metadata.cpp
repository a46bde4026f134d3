#include "features/workspace/presentation/selection_metadata.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>

QString mixedValue()
{
    return QCoreApplication::translate("MetadataPanel", "(mixed)");
}

SelectionMetadata selectionMetadata(const QList<SharedTextMap>& photos, const std::function<bool()>& overtaken)
{
    // Asked every so many photos: often enough to stop soon, rarely enough to cost nothing.
    const auto stopAt = [&](qsizetype index) { return overtaken && index % 64 == 63 && overtaken(); };
    SelectionMetadata shared;
    if (photos.isEmpty())
        return shared;
    const QString mixed = mixedValue();

    // Tags in the order they are first met; a tag some photo lacks is mixed.
    QHash<QString, qsizetype> seen; // key -> photos that have it
    for (qsizetype index = 0; index < photos.size(); ++index) {
        if (stopAt(index))
            return shared;
        const SharedTextMap& photo = photos.at(index);
        for (const auto& [key, value] : photo) {
            auto found = shared.tags.find(key);
            if (found == shared.tags.end()) {
                shared.tags.insert({key, value});
                seen.insert(key, 1);
                continue;
            }
            ++seen[key];
            if (found.value() != value)
                found.value() = mixed;
        }
    }
    for (auto it = shared.tags.begin(); it != shared.tags.end(); ++it) {
        if (seen.value(it->first) != photos.size())
            it.value() = mixed;
    }

    // Summary lines by label, in the summary's order; one photo's line another lacks is mixed.
    QList<MetadataSummaryLine> lines;
    QHash<QString, qsizetype> counts;
    for (qsizetype index = 0; index < photos.size(); ++index) {
        if (stopAt(index))
            return shared;
        const SharedTextMap& photo = photos.at(index);
        for (const MetadataSummaryLine& line : metadataSummaryLines(photo)) {
            const auto same = std::find_if(lines.begin(), lines.end(),
                                           [&](const MetadataSummaryLine& known) { return known.label == line.label; });
            ++counts[line.label];
            if (same == lines.end())
                lines << line;
            else if (same->value != line.value)
                same->value = mixed;
        }
    }
    for (MetadataSummaryLine& line : lines) {
        if (counts.value(line.label) != photos.size())
            line.value = mixed;
    }
    // Back in the summary's own order: the first photo may lack a line a later one has.
    std::stable_sort(lines.begin(), lines.end(), [&](const MetadataSummaryLine& a, const MetadataSummaryLine& b) {
        const auto rank = [&](const QString& label) {
            static const QStringList labels{QStringLiteral("Date taken"), QStringLiteral("Camera"),
                                            QStringLiteral("Lens"),       QStringLiteral("Exposure"),
                                            QStringLiteral("Pixel size"), QStringLiteral("Title"),
                                            QStringLiteral("Creator"),    QStringLiteral("Keywords"),
                                            QStringLiteral("GPS")};
            return labels.indexOf(label);
        };
        return rank(a.label) < rank(b.label);
    });
    shared.summary = lines;
    return shared;
}
