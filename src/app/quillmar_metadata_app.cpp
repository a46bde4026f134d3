#include "app/quillmar_metadata_app.h"

#include "app/app_services.h"
#include "state/providers.h"

QuillmarMetadataApp::QuillmarMetadataApp(ServiceContainer& container, QObject* parent)
    : QObject(parent), container_(container)
{
    AppServices::install(&container_);
    AppTheme::install(&theme_);
    TransientMessages::install(&messages_);

    theme_.setSystemDark(systemColorScheme_.isDark());
    connect(&systemColorScheme_, &SystemColorScheme::changed, &theme_, &AppTheme::setSystemDark);
    applyThemePreset();
}

void QuillmarMetadataApp::applyThemePreset()
{
    theme_.setSelection(ThemeSelection{});
}

bool QuillmarMetadataApp::start()
{
    engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmar/Main.qml")));
    return !engine_.rootObjects().isEmpty();
}
