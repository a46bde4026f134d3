/*
 * Hands QML-created objects one process-wide container through a plain pointer, so install must
 * run before container() and the container must outlive every use.
 */
#include "ui/app_services.h"

#include <QQmlEngine>

namespace {
ServiceContainer* installedContainer = nullptr;
}

void AppServices::install(ServiceContainer* container)
{
    installedContainer = container;
}

ServiceContainer& AppServices::container()
{
    Q_ASSERT_X(installedContainer, "AppServices", "no container installed");
    return *installedContainer;
}

AppServices* AppServices::create(QQmlEngine*, QJSEngine*)
{
    static AppServices instance;
    // The object is a function static, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}
