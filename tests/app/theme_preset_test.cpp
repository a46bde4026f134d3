/*
 * Checks the way from a settings preset to the theme on screen: themeSelectionFor turns the preset
 * into a selection, and activeTheme resolves that against the system's dark flag. The system
 * preset is tried with both flags. The fixed presets get the flag opposite to their own darkness,
 * so one that followed the system would fail.
 */
#include "app/quillmar_metadata_app.h"
#include "support/test_registry.h"

#include <QTest>

// Every preset of the settings, under a light and a dark operating system, gives the theme
// the window must show.
class ThemePresetTest : public QObject {
    Q_OBJECT

private slots:
    void presetShowsTheme_data()
    {
        QTest::addColumn<AppThemePreset>("preset");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("primary");
        QTest::newRow("system, os light") << AppThemePreset::system << false << "light" << "";
        QTest::newRow("system, os dark") << AppThemePreset::system << true << "seed dark" << "";
        QTest::newRow("light, os dark") << AppThemePreset::light << true << "light" << "";
        QTest::newRow("dark, os light") << AppThemePreset::dark << false << "seed dark" << "";
        QTest::newRow("navy, os light") << AppThemePreset::navyBlue << false << "navy" << "#93b4ff";
        QTest::newRow("charcoal, os light")
            << AppThemePreset::charcoalGray << false << "charcoal" << "#d0d4db";
    }

    void presetShowsTheme()
    {
        QFETCH(AppThemePreset, preset);
        QFETCH(bool, systemDark);
        QFETCH(QString, primary);
        const AppThemeData shown = activeTheme(themeSelectionFor(preset), systemDark);
        QTEST(shown.name, "shown");
        // Just the theme named "light" may report itself as not dark; navy and charcoal count as
        // dark.
        QCOMPARE(shown.dark, shown.name != QLatin1String("light"));
        // An empty primary means the row makes no claim about the colour.
        if (!primary.isEmpty())
            QCOMPARE(shown.colors.primary.name(), primary);
    }
};

QUILLMAR_TEST(ThemePresetTest);
#include "theme_preset_test.moc"
