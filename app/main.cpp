#include "app/quillmar_metadata_app.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "state/service_container.h"

#include <QApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuillmarPlugin)

int main(int argc, char* argv[])
{
    QString reason;
    if (!graphicalDisplayAvailable(&reason)) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmar Metadata"));
    QApplication::setOrganizationName(QStringLiteral("Quillmar"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    ServiceContainer container(registerNativePlatform());
    QuillmarMetadataApp quillmar(container);
    if (!quillmar.start())
        return 1;
    return application.exec();
}
