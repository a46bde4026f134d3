/*
 * Builds the four palettes and computes the colours between two of them. The seed themes assign
 * every role themselves, whereas navy and charcoal give twelve colours and let fromFixedScheme
 * fill in the rest. blend finds the roles through the meta-object, so it follows the property
 * declarations of ThemeColors and needs no list of its own.
 */
#include "ui/theme_palette.h"

#include <QMetaProperty>

namespace {

// A string that QColor cannot parse gives an invalid colour, not a build error, so a mistyped
// digit shows up only at run time.
QColor rgb(const char* hex)
{
    return QColor(QLatin1String(hex));
}

// The roles a fixed scheme sets; every other role is derived from these.
struct FixedScheme {
    // The schemes below are initialised by position and all fields share one type, so reordering
    // fields swaps colours without any compiler complaint.
    const char* primary;
    const char* onPrimary;
    const char* secondary;
    const char* onSecondary;
    const char* surface;
    const char* onSurface;
    const char* surfaceContainerHighest;
    const char* error;
    const char* onError;
    const char* background;
    const char* onBackground;
    const char* windowBackground;
};

ThemeColors fromFixedScheme(const FixedScheme& s)
{
    ThemeColors c;
    c.primary = rgb(s.primary);
    c.onPrimary = rgb(s.onPrimary);
    c.secondary = rgb(s.secondary);
    c.onSecondary = rgb(s.onSecondary);
    c.surface = rgb(s.surface);
    c.onSurface = rgb(s.onSurface);
    c.surfaceContainerHighest = rgb(s.surfaceContainerHighest);
    c.error = rgb(s.error);
    c.onError = rgb(s.onError);
    c.background = rgb(s.background);
    c.onBackground = rgb(s.onBackground);
    c.windowBackground = rgb(s.windowBackground);
    // Fallbacks of the roles the scheme leaves unset.
    c.primaryContainer = c.primary;
    // Each fallback copies a role assigned directly above, never another fallback, so the order
    // within this block does not matter.
    c.onPrimaryContainer = c.onPrimary;
    c.secondaryContainer = c.secondary;
    c.onSecondaryContainer = c.onSecondary;
    c.onSurfaceVariant = c.onSurface;
    // These three equal the plain surface: navy gets #1A2940 for all of them, and only
    // surfaceContainerHighest differs, with #233754.
    c.surfaceContainerLow = c.surface;
    c.surfaceContainer = c.surface;
    c.surfaceContainerHigh = c.surface;
    // Both outlines take the text colour of the background, which is #FFFFFF in navy and in
    // charcoal.
    c.outline = c.onBackground;
    c.outlineVariant = c.onBackground;
    c.errorContainer = c.error;
    c.onErrorContainer = c.onError;
    // The one fallback that is a constant and not a copy of a scheme colour.
    c.shadow = QColor(Qt::black);
    // The inverse pair swaps surface and text: charcoal gets #F0F2F5 as inverseSurface and #323841
    // as onInverseSurface.
    c.inverseSurface = c.onSurface;
    c.onInverseSurface = c.surface;
    c.inversePrimary = c.onPrimary;
    return c;
}

// Interpolates each channel linearly, alpha included. For red going from 79 (#4F) to 184 (#B8) at
// t = 0.5 the result is 131.5 of 255, about 0.516. With t between 0 and 1 the result stays between
// its inputs, and so within the range fromRgbF accepts.
QColor mix(const QColor& a, const QColor& b, double t)
{
    const auto channel = [t](float x, float y) { return x + (y - x) * t; };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()), channel(a.alphaF(), b.alphaF()));
}

} // namespace

ThemeColors ThemeColors::blend(const ThemeColors& from, const ThemeColors& to, double t)
{
    // The ends return the input palettes untouched, so a finished transition compares equal to its
    // target with no rounding left over. Values of t outside 0..1 are clamped by the same tests.
    if (t <= 0.0)
        return from;
    if (t >= 1.0)
        return to;
    ThemeColors c;
    const QMetaObject& meta = staticMetaObject;
    // Visits the declared properties only: a colour member added without a Q_PROPERTY would stay
    // invalid in every blended palette, yet look right at both ends.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QColor a = property.readOnGadget(&from).value<QColor>();
        const QColor b = property.readOnGadget(&to).value<QColor>();
        property.writeOnGadget(&c, mix(a, b, t));
    }
    return c;
}

// No fallbacks apply here, so a role added to ThemeColors needs its own line or it stays an
// invalid colour.
AppThemeData seedLightTheme()
{
    ThemeColors c;
    c.primary = rgb("#4F5B92");
    c.onPrimary = rgb("#FFFFFF");
    c.primaryContainer = rgb("#DDE1FF");
    c.onPrimaryContainer = rgb("#07164B");
    c.secondary = rgb("#5A5D72");
    c.onSecondary = rgb("#FFFFFF");
    c.secondaryContainer = rgb("#DFE1F9");
    c.onSecondaryContainer = rgb("#171B2C");
    c.surface = rgb("#FBF8FF");
    c.onSurface = rgb("#1B1B21");
    c.onSurfaceVariant = rgb("#45464F");
    c.surfaceContainerLow = rgb("#F5F2FA");
    c.surfaceContainer = rgb("#EFEDF4");
    c.surfaceContainerHigh = rgb("#E9E7EF");
    c.surfaceContainerHighest = rgb("#E3E1E9");
    c.outline = rgb("#767680");
    c.outlineVariant = rgb("#C6C5D0");
    c.error = rgb("#BA1A1A");
    c.onError = rgb("#FFFFFF");
    c.errorContainer = rgb("#FFDAD6");
    c.onErrorContainer = rgb("#410002");
    c.background = rgb("#FBF8FF");
    c.onBackground = rgb("#1B1B21");
    c.shadow = rgb("#000000");
    c.inverseSurface = rgb("#303036");
    c.onInverseSurface = rgb("#F2F0F7");
    c.inversePrimary = rgb("#B8C3FF");
    c.windowBackground = rgb("#F8FAFF");
    // The name matters beyond display: AppTheme::retarget compares name and colours to decide
    // whether the theme changed.
    return {QStringLiteral("light"), false, c};
}

// Also the default dark choice of ThemeSelection, and like the light theme it must set every role
// itself.
AppThemeData seedDarkTheme()
{
    ThemeColors c;
    c.primary = rgb("#B8C3FF");
    c.onPrimary = rgb("#202C61");
    c.primaryContainer = rgb("#374379");
    c.onPrimaryContainer = rgb("#DDE1FF");
    c.secondary = rgb("#C3C5DD");
    c.onSecondary = rgb("#2C2F42");
    c.secondaryContainer = rgb("#424659");
    c.onSecondaryContainer = rgb("#DFE1F9");
    c.surface = rgb("#121318");
    c.onSurface = rgb("#E3E1E9");
    c.onSurfaceVariant = rgb("#C6C5D0");
    c.surfaceContainerLow = rgb("#1B1B21");
    c.surfaceContainer = rgb("#1F1F25");
    c.surfaceContainerHigh = rgb("#292A2F");
    c.surfaceContainerHighest = rgb("#34343A");
    c.outline = rgb("#90909A");
    c.outlineVariant = rgb("#45464F");
    c.error = rgb("#FFB4AB");
    c.onError = rgb("#690005");
    c.errorContainer = rgb("#93000A");
    c.onErrorContainer = rgb("#FFDAD6");
    c.background = rgb("#121318");
    c.onBackground = rgb("#E3E1E9");
    c.shadow = rgb("#000000");
    c.inverseSurface = rgb("#E3E1E9");
    c.onInverseSurface = rgb("#303036");
    // The primary of the light theme; that theme in turn uses this one's primary, #B8C3FF, as its
    // inversePrimary.
    c.inversePrimary = rgb("#4F5B92");
    c.windowBackground = rgb("#0B0F17");
    return {QStringLiteral("seed dark"), true, c};
}

AppThemeData navyTheme()
{
    // The strings follow the field order of FixedScheme: the first is primary, the last, #1B2B44,
    // is windowBackground.
    return {QStringLiteral("navy"), true,
            fromFixedScheme({"#93B4FF", "#0F1C33", "#A8C1FF", "#0E1A30", "#1A2940", "#E6EDFF",
                             "#233754", "#CF6679", "#000000", "#121212", "#FFFFFF", "#1B2B44"})};
}

AppThemeData charcoalTheme()
{
    // Shares its error and background pairs with navy, from #CF6679 to #FFFFFF; the other colours
    // are its own.
    return {QStringLiteral("charcoal"), true,
            fromFixedScheme({"#D0D4DB", "#2A2E34", "#BBC0C8", "#2B2F35", "#323841", "#F0F2F5",
                             "#3D444E", "#CF6679", "#000000", "#121212", "#FFFFFF", "#363C46"})};
}
