#include "app/quillmar_metadata_app.h"

#include "app/app_services.h"
#include "state/providers.h"

QuillmarMetadataApp::QuillmarMetadataApp(ServiceContainer& container, QObject* parent)
    : QObject(parent), container_(container)
{
    AppServices::install(&container_);
}

bool QuillmarMetadataApp::start()
{
    engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmar/Main.qml")));
    return !engine_.rootObjects().isEmpty();
}
