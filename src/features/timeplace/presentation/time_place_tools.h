#pragma once

#include "features/timeplace/presentation/geotag_dialog_model.h"
#include "features/timeplace/presentation/time_shift_dialog_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The time and place tools of the main screen, handed to it as one object: the models of the
// "Shift times" and "Geotag" dialogs.
class TimePlaceTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holder it reads")
    Q_PROPERTY(TimeShiftDialogModel* shift READ shift CONSTANT)
    Q_PROPERTY(GeotagDialogModel* geotag READ geotag CONSTANT)

public:
    explicit TimePlaceTools(TimePlaceController& controller, QObject* parent = nullptr)
        : QObject(parent), shift_(controller, this), geotag_(controller, this)
    {
        // The dialogs bind to them: they live as long as this object, never as long as QML says.
        QQmlEngine::setObjectOwnership(&shift_, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&geotag_, QQmlEngine::CppOwnership);
    }

    TimeShiftDialogModel* shift() { return &shift_; }
    GeotagDialogModel* geotag() { return &geotag_; }

private:
    TimeShiftDialogModel shift_;
    GeotagDialogModel geotag_;
};
