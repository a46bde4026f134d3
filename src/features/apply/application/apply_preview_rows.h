#pragma once

#include "features/apply/application/apply_dialogs.h"
#include "models/photo_item.h"
#include "services/batch_naming.h"

#include <QDateTime>
#include <QList>

// The preview's rows for the first `limit` photos (all when negative): the names the batch will
// give, from the batch's own naming, with a note where a name may surprise.
QList<ApplyPreviewRow> plannedPreviewRows(const BatchNaming& naming, const QList<PhotoItem>& photos,
                                          const QDateTime& now, int limit = -1);
