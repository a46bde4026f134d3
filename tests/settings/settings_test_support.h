#pragma once

#include "features/settings/application/app_settings_controller.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A preferences file in a temporary folder, and controllers on it.
struct SettingsFixture {
    QTemporaryDir folder;
    QString path = folder.path() + "/config/preferences.json";
    QList<LocalTimestamp> times; // the clock's answers, in turn (then the last one again)
    int clockReads = 0;

    // A controller on a new store over the same file; its first load has been given time to end.
    std::unique_ptr<AppSettingsController> controller()
    {
        auto created = std::make_unique<AppSettingsController>(std::make_shared<JsonPreferencesStore>(path),
                                                               [this] { return nextTime(); });
        QTest::qWait(0);
        return created;
    }

    LocalTimestamp nextTime()
    {
        const int index = std::min<int>(clockReads++, int(times.size()) - 1);
        return index < 0 ? LocalTimestamp{QDateTime(QDate(2025, 1, 1), QTime(0, 0)), 0} : times[index];
    }
};

inline LocalTimestamp at(QDate date, QTime time, int microsecond = 0)
{
    return LocalTimestamp{QDateTime(date, time), microsecond};
}
