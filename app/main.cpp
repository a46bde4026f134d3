#include "app/interface_translation.h"
#include "app/quillmar_metadata_app.h"
#include "cli/command_line.h"
#include "platform/display.h"
#include "platform/freed_memory.h"
#include "platform/platform.h"
#include "state/service_container.h"

#include <QApplication>
#include <QIcon>
#include <QQuickStyle>

#include <cstdio>


namespace {

// Any argument asks for the command line. It runs on a core application: no display, no window
// system, so scripts work over SSH and in headless jobs.
int runCommandLineProgram(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    installInterfaceTranslation(application);
    ServiceContainer container(registerNativePlatform());
    Console console = Console::standard();
    return runCommandLine(QCoreApplication::arguments(), container, console);
}

int runWindow(int argc, char* argv[])
{
    keepLargeBlocksApart();
    QString reason;
    if (!graphicalDisplayAvailable(&reason)) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 2;
    }
    QApplication application(argc, argv);
    // Ties the window to the installed desktop entry (its name and icon in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLMAR_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillmar-metadata.png")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installInterfaceTranslation(application);

    ServiceContainer container(registerNativePlatform());
    QuillmarMetadataApp quillmar(container);
    if (!quillmar.start())
        return 1;
    return application.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // Both modes share the per-user folders and settings, which are named after these.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmar Metadata"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLMAR_VERSION));

    if (argc > 1)
        return runCommandLineProgram(argc, argv);
    return runWindow(argc, argv);
}
