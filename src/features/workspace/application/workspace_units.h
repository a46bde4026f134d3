#pragma once

#include "models/photo_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The shots among the workspace's photos: a RAW and its JPEG or HEIC twin added together (one
// folder, one base name) are one photo to the user, shown as one tile. The tile is the picture's
// (it has a real preview and the values most programs show); the RAW goes with it. Found from
// the paths alone, so it costs no look at the disk.
struct WorkspaceUnits {
    QHash<QString, QString> leadOf;        // a twin shown by another photo's tile -> that photo
    QHash<QString, QStringList> twinsOf;   // a tile's photo -> the twins it stands for
    QHash<QString, QString> kindLabels;    // a tile's photo -> "RAW+JPEG", "RAW+HEIC", ...

    bool isTwin(const QString& path) const { return leadOf.contains(path); }
};

WorkspaceUnits workspaceUnits(const QList<PhotoItem>& photos);

// The tags the metadata panel shows for a tile that stands for a RAW and its twins: the picture's
// first, then each twin's (a RAW's with its sidecar's values over them) where they differ, every
// group naming the file its value came from ("XMP-dc (IMG_1.JPG):Title",
// "XMP-dc (IMG_1.xmp):Title").
TextMap unitPanelTags(const PhotoItem& tile, const QList<PhotoItem>& twins);

// Whether the photos are the same files in the same order (the units found for one hold for the
// other).
bool samePhotoPaths(const QList<PhotoItem>& a, const QList<PhotoItem>& b);
