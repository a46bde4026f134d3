#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "models/photo_item.h"
#include "services/batch_naming.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The preview's rows for the first `limit` photos (all when negative): the names the batch will
// give, from the batch's own naming, with a note where a name may surprise. A photo whose name
// comes from metadata not read yet shows "reading..." instead of a name. A photo renamed with
// its RAW or JPEG twin names the files that go with it. `batchIndexes`, when given, gets each
// row's place among the photos the batch numbers (a twin: that of the photo it goes with).
QList<ApplyPreviewRow> plannedPreviewRows(const BatchNaming& naming, const QList<PhotoItem>& photos,
                                          const QDateTime& now, int limit = -1, QList<int>* batchIndexes = nullptr);

// The warning for a counter of the pattern that outgrows its width over these photos
// ({sequence:2} for 100 photos, {sequence:2:day} for 100 taken on one day); none when every
// number fits. A counter with a scope reads when each photo was taken: not for the window's thread.
std::optional<QString> previewCounterWarning(const QString& pattern, const QList<PhotoItem>& photos);
