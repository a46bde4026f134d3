#pragma once

#include "utils/token_context.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What numbering a photo needs: the folder it is in and when it was taken (invalid when unknown).
struct NumberedPhoto {
    QString folder;
    QDateTime taken;
};

// Every photo's numbers under every counter scope. In the batch's order photos are numbered as
// they come; in taken order by the time they were taken, photos without a time after those with
// one, ties in the batch's order. A day is the calendar day taken; photos without a time share
// one "day".
QList<SequenceNumbers> sequenceNumbersFor(const QList<NumberedPhoto>& photos);

// Whether the text has a counter that needs more than the photo's place in the batch (a scope
// or the taken order): then every photo's folder and time must be known before numbering.
bool usesScopedCounters(const QString& text, TokenUse use);

// The first counter of the text whose numbers grow wider than its width ({sequence:3} at 1000),
// as a warning for people: such names no longer sort in order. None when all fit.
std::optional<QString> counterOverflowWarning(const QString& text, TokenUse use,
                                              const QList<SequenceNumbers>& numbers);
