/*
 * Merges two tag maps in two passes: first the RAW's entries, each giving way to the sidecar's
 * value where both hold the key, then the sidecar's leftover XMP entries.
 */
#include "services/sidecar_overlay.h"

#include <QSet>

TextMap withSidecarValues(const TextMap& rawMetadata, const TextMap& sidecarMetadata, const QString& sidecarName)
{
    // Only the sidecar's XMP: its File and ExifTool groups describe the sidecar file itself.
    TextMap fromSidecar;
    for (const auto& [key, value] : sidecarMetadata) {
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        // A key without a colon is left out, so labelled() below can count on finding one to split
        // at.
        if (colon > 0 && key.startsWith(QLatin1String("XMP")))
            fromSidecar[key] = value;
    }
    const auto labelled = [&sidecarName](const QString& key) {
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        return key.left(colon) + QStringLiteral(" (") + sidecarName + QStringLiteral(")") + key.mid(colon);
    };

    TextMap merged;
    // Keeps the plain keys, because merged holds them in labelled form and cannot be asked which
    // ones are done.
    QSet<QString> placed;
    for (const auto& [key, value] : rawMetadata) {
        if (const auto found = fromSidecar.find(key); found != fromSidecar.end()) {
            merged[labelled(key)] = found->second;
            placed.insert(key);
        } else {
            merged[key] = value;
        }
    }
    for (const auto& [key, value] : fromSidecar) {
        if (!placed.contains(key))
            merged[labelled(key)] = value;
    }
    return merged;
}
