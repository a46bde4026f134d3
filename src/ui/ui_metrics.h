#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Measures every screen shares, in one place for C++ and QML (QML: Metrics.spacing).
class UiMetrics : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Metrics)
    QML_SINGLETON
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(double hoverStateOpacity READ hoverStateOpacity CONSTANT)
    Q_PROPERTY(double pressedStateOpacity READ pressedStateOpacity CONSTANT)

public:
    explicit UiMetrics(QObject* parent = nullptr) : QObject(parent) {}

    // The gap between neighbouring controls in a row or column.
    static constexpr double standardSpacing = 8;
    // The Material state layer over a hovered or pressed control.
    static constexpr double hoverOpacity = 0.08;
    static constexpr double pressedOpacity = 0.12;

    double spacing() const { return standardSpacing; }
    double hoverStateOpacity() const { return hoverOpacity; }
    double pressedStateOpacity() const { return pressedOpacity; }
};
