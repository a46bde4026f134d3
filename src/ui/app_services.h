#pragma once

#include "state/service_container.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The one door from QML to the container: presentation models created by QML read their
// holders and services through it. The container is owned by main (or by a test).
class AppServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static void install(ServiceContainer* container);
    static ServiceContainer& container();
    static AppServices* create(QQmlEngine*, QJSEngine*);

private:
    AppServices() = default;
};
