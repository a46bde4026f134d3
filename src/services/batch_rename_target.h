#pragma once

#include "platform/no_replace_rename.h"

#include <QSet>
#include <QString>

#include <functional>

// File-name helpers of the batch: extensions, path identity and the collision-free target.

// The part of a file name from its last ".", dot included; "" when there is none or when the only
// dot is the name's first character (".profile").
QString fileExtension(const QString& fileName);

// The name without fileExtension(name) of its last path segment.
QString withoutExtension(const QString& name);

// Whether two paths name the same file once separators and "." / ".." segments are resolved.
// Letter case is compared exactly.
bool isSamePath(const QString& a, const QString& b);

// The path in folder for newName that no directory entry takes (a file, a folder, a symbolic
// link, even one whose destination is gone). Each taken name gets "_" and a counter before the
// extension, and suffixes accumulate: beach.jpg, beach_1.jpg, beach_1_2.jpg. The photo's own path
// counts as free, so a photo may keep its name. `isTaken` says whether a path is taken: the
// directory entries on disk while renaming, a planned view of the folder in a preview.
QString collisionFreeTarget(const QString& folder, QString newName, const QString& extension,
                            const QString& photoPath,
                            const std::function<bool(const QString&)>& isTaken = directoryEntryExists);

// The folders of a batch as they will be part way through it: a name on disk is taken unless an
// earlier photo of the batch leaves it, and a name an earlier photo moves to is taken too.
class PlannedFolderView {
public:
    bool isTaken(const QString& path) const;
    void move(const QString& from, const QString& to);
    // Whether an earlier photo of the batch moves to or away from the path.
    bool isPlanned(const QString& path) const;

private:
    QSet<QString> taken_; // names earlier photos move to
    QSet<QString> left_;  // names earlier photos move away from
};
