#pragma once

#include "state/service_container.h"

#include <QObject>
#include <QQmlApplicationEngine>

// The application object: creates the holders that must load from the start and shows the
// root window.
class QuillmarMetadataApp : public QObject {
    Q_OBJECT

public:
    explicit QuillmarMetadataApp(ServiceContainer& container, QObject* parent = nullptr);
    // Loads the root window; false when it could not be created.
    bool start();
    QQmlApplicationEngine& engine() { return engine_; }

private:
    ServiceContainer& container_;
    QQmlApplicationEngine engine_;
};
