/*
 * Checks the colours of the built-in themes, the choice between them, and the change from one to
 * another. The colour and choice tests compare plain values from the theme functions and
 * activeTheme. The last two drive an AppTheme object, where the name and dark flag switch at once
 * while the colours follow over time, so those tests need a running event loop and wait for the
 * final colours.
 */
#include "ui/app_theme.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

// Lets the enum be stored as a column of the test table and fetched from it again.
Q_DECLARE_METATYPE(ThemeModeChoice)

namespace {

// Sets the mode and the dark theme and leaves the other members of the selection at their
// defaults.
ThemeSelection selection(ThemeModeChoice mode, const AppThemeData& dark)
{
    return ThemeSelection{.mode = mode, .dark = dark};
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void themesHoldTheirColours_data()
    {
        // Index into the array in themesHoldTheirColours; the two orders must stay the same.
        QTest::addColumn<int>("themeIndex");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("onPrimary");
        QTest::addColumn<QString>("primaryContainer");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("onSurface");
        QTest::addColumn<QString>("onSurfaceVariant");
        QTest::addColumn<QString>("surfaceContainerHighest");
        QTest::addColumn<QString>("outlineVariant");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("errorContainer");
        QTest::addColumn<QString>("onErrorContainer");
        QTest::addColumn<QString>("shadow");
        QTest::addColumn<QString>("windowBackground");
        QTest::newRow("light") << 0 << false << "#4f5b92" << "#ffffff" << "#dde1ff" << "#fbf8ff"
                               << "#1b1b21" << "#45464f" << "#e3e1e9" << "#c6c5d0" << "#ba1a1a"
                               << "#ffdad6" << "#410002" << "#000000" << "#f8faff";
        QTest::newRow("seed dark") << 1 << true << "#b8c3ff" << "#202c61" << "#374379" << "#121318"
                                   << "#e3e1e9" << "#c6c5d0" << "#34343a" << "#45464f"
                                   << "#ffb4ab" << "#93000a" << "#ffdad6" << "#000000"
                                   << "#0b0f17";
        // Fixed schemes: unset roles fall back (container to primary, outline variant to on
        // background, on-surface variant to on surface, error container to error, ...).
        QTest::newRow("navy") << 2 << true << "#93b4ff" << "#0f1c33" << "#93b4ff" << "#1a2940"
                              << "#e6edff" << "#e6edff" << "#233754" << "#ffffff" << "#cf6679"
                              << "#cf6679" << "#000000" << "#000000" << "#1b2b44";
        // The same fallbacks with this scheme's own colours: #d0d4db and #f0f2f5 each appear twice
        // in a role pair, while the error colours match navy's.
        QTest::newRow("charcoal") << 3 << true << "#d0d4db" << "#2a2e34" << "#d0d4db" << "#323841"
                                  << "#f0f2f5" << "#f0f2f5" << "#3d444e" << "#ffffff"
                                  << "#cf6679" << "#cf6679" << "#000000" << "#000000"
                                  << "#363c46";
    }

    void themesHoldTheirColours()
    {
        QFETCH(int, themeIndex);
        const AppThemeData themes[] = {seedLightTheme(), seedDarkTheme(), navyTheme(),
                                       charcoalTheme()};
        const AppThemeData& theme = themes[themeIndex];
        const ThemeColors& c = theme.colors;
        // QTEST compares with the named column of the current row, so these strings must match the
        // names given to addColumn.
        QTEST(theme.dark, "dark");
        QTEST(c.primary.name(), "primary");
        QTEST(c.onPrimary.name(), "onPrimary");
        QTEST(c.primaryContainer.name(), "primaryContainer");
        QTEST(c.surface.name(), "surface");
        QTEST(c.onSurface.name(), "onSurface");
        QTEST(c.onSurfaceVariant.name(), "onSurfaceVariant");
        QTEST(c.surfaceContainerHighest.name(), "surfaceContainerHighest");
        QTEST(c.outlineVariant.name(), "outlineVariant");
        QTEST(c.error.name(), "error");
        QTEST(c.errorContainer.name(), "errorContainer");
        QTEST(c.onErrorContainer.name(), "onErrorContainer");
        QTEST(c.shadow.name(), "shadow");
        QTEST(c.windowBackground.name(), "windowBackground");
        // name() leaves out the alpha channel, so opacity needs a check of its own.
        QCOMPARE(c.primary.alpha(), 255);
    }

    void fixedSchemesSetTheirOwnRoles_data()
    {
        // Counts differently from the table above: here 0 is navy and 1 is charcoal.
        QTest::addColumn<int>("themeIndex");
        QTest::addColumn<QStringList>("colours");  // secondary, onSecondary, background, onBackground, onError
        QTest::newRow("navy") << 0 << QStringList{"#a8c1ff", "#0e1a30", "#121212", "#ffffff", "#000000"};
        QTest::newRow("charcoal") << 1 << QStringList{"#bbc0c8", "#2b2f35", "#121212", "#ffffff", "#000000"};
    }

    void fixedSchemesSetTheirOwnRoles()
    {
        QFETCH(int, themeIndex);
        QFETCH(QStringList, colours);
        const ThemeColors c = themeIndex == 0 ? navyTheme().colors : charcoalTheme().colors;
        // The order must follow the column's list of roles. The extra parentheses keep the commas
        // inside the braces from splitting the macro's arguments.
        QCOMPARE((QStringList{c.secondary.name(), c.onSecondary.name(), c.background.name(),
                              c.onBackground.name(), c.onError.name()}),
                 colours);
    }

    void selectionPicksTheShownTheme_data()
    {
        QTest::addColumn<ThemeModeChoice>("mode");
        QTest::addColumn<int>("darkTheme");  // 1 seed dark, 2 navy, 3 charcoal
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("shown");
        QTest::newRow("follow, system light") << ThemeModeChoice::followSystem << 1 << false << "light";
        QTest::newRow("follow, system dark") << ThemeModeChoice::followSystem << 1 << true << "seed dark";
        // A fixed mode wins over the system's setting, here and in the rows below.
        QTest::newRow("light, system dark") << ThemeModeChoice::alwaysLight << 1 << true << "light";
        QTest::newRow("dark, system light") << ThemeModeChoice::alwaysDark << 1 << false << "seed dark";
        // The dark theme in the selection decides which one is shown, not merely that it is dark.
        QTest::newRow("navy, system light") << ThemeModeChoice::alwaysDark << 2 << false << "navy";
        QTest::newRow("charcoal, system light") << ThemeModeChoice::alwaysDark << 3 << false << "charcoal";
    }

    void selectionPicksTheShownTheme()
    {
        QFETCH(ThemeModeChoice, mode);
        QFETCH(int, darkTheme);
        QFETCH(bool, systemDark);
        // Any number other than 2 or 3 gives the seed dark theme, which serves the rows with 1.
        const AppThemeData dark = darkTheme == 2   ? navyTheme()
                                  : darkTheme == 3 ? charcoalTheme()
                                                   : seedDarkTheme();
        QTEST(activeTheme(selection(mode, dark), systemDark).name, "shown");
    }

    void themeChangeMovesColoursOver200ms()
    {
        AppTheme theme(nullptr);
        // The test needs this starting point: from a dark theme, the selection below might change
        // nothing.
        QCOMPARE(theme.colors(), seedLightTheme().colors);
        // The spies must be connected before the selection, or they would miss the signals it
        // sends.
        QSignalSpy themeChanges(&theme, &AppTheme::themeChanged);
        QSignalSpy colourChanges(&theme, &AppTheme::colorsChanged);
        QElapsedTimer clock;
        // Started before the change, so the elapsed time covers the whole transition.
        clock.start();
        theme.setSelection(selection(ThemeModeChoice::alwaysDark, navyTheme()));
        // Checked without waiting: the theme counts as changed at once, with a single signal,
        // while the colours are still on their way.
        QCOMPARE(themeChanges.size(), 1);
        QVERIFY(theme.dark());
        QCOMPARE(theme.themeName(), QStringLiteral("navy"));
        // Half way through, the window background lies between the two themes.
        QTest::qWait(100);
        // Only a difference from both ends is asked for, not the exact middle, since the moment of
        // reading depends on the timer.
        const QColor between = theme.colors().windowBackground;
        QVERIFY2(between != seedLightTheme().colors.windowBackground &&
                     between != navyTheme().colors.windowBackground,
                 qPrintable(between.name()));
        // Polls while events are handled and passes as soon as the colours match; the second
        // allowed leaves room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(theme.colors(), navyTheme().colors, 1000);
        // The lower bound: colours that jumped straight to the end would arrive too early.
        QVERIFY(clock.elapsed() >= AppTheme::transitionMs);
        // Several signals show that the colours moved in steps and that listeners were told about
        // them.
        QVERIFY(colourChanges.size() >= 3);

        // The same theme again changes nothing.
        themeChanges.clear();
        theme.setSelection(selection(ThemeModeChoice::alwaysDark, navyTheme()));
        QCOMPARE(themeChanges.size(), 0);
    }

    void followingTheSystemReactsToItsChange()
    {
        AppTheme theme(nullptr);
        theme.setSelection(selection(ThemeModeChoice::followSystem, seedDarkTheme()));
        // Until setSystemDark is called, following the system shows the light theme here.
        QCOMPARE(theme.themeName(), QStringLiteral("light"));
        // The system's change alone must switch the theme, with no new selection.
        theme.setSystemDark(true);
        QCOMPARE(theme.themeName(), QStringLiteral("seed dark"));
        // The name is right at once, but the colours need the transition, hence the wait.
        QTRY_COMPARE(theme.colors(), seedDarkTheme().colors);
        // The system is still dark at this point, so the light result shows that the fixed mode
        // overrides it.
        theme.setSelection(selection(ThemeModeChoice::alwaysLight, seedDarkTheme()));
        QCOMPARE(theme.themeName(), QStringLiteral("light"));
    }
};

QUILLMAR_TEST(ThemeTest);
#include "theme_test.moc"
