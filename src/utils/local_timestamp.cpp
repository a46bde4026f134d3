/*
 * Reads the system clock in microseconds and writes such times as text.
 */
#include "utils/local_timestamp.h"

#include <chrono>

QString LocalTimestamp::toIsoString() const
{
    QString text = dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits: 7 becomes "007".
    if (microsecond != 0)
        text += QStringLiteral("%1").arg(microsecond, 3, 10, QLatin1Char('0'));
    return text;
}

LocalTimestamp currentLocalTimestamp()
{
    using namespace std::chrono;
    // One clock reading supplies both fields, so they cannot disagree across a millisecond
    // boundary.
    const auto sinceEpoch =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return LocalTimestamp{
        .dateTime = QDateTime::fromMSecsSinceEpoch(sinceEpoch / 1000, Qt::LocalTime),
        .microsecond = int(sinceEpoch % 1000),
    };
}
