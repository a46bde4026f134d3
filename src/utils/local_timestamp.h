#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// A local date and time to the microsecond (QDateTime alone stops at the millisecond).
struct LocalTimestamp {
    QDateTime dateTime;      // local time, to the millisecond
    int microsecond = 0;     // the microseconds below dateTime's millisecond, 0 to 999

    // ISO 8601 without a zone: "2025-03-14T09:26:53.589793"; the last three digits only when
    // the microseconds are not zero ("2025-03-14T09:26:53.589").
    QString toIsoString() const;
};

// The source of the current local time; injected where tests need a fixed time.
using LocalClock = std::function<LocalTimestamp()>;

LocalTimestamp currentLocalTimestamp();
