#pragma once

#include "support/shell_under_test.h"

#include <QQuickItem>
#include <QString>

#include <functional>

// A walk through everything the window shows: each screen in turn (with its views and kinds),
// the two editors opened as a person opens them, then every other dialog and menu opened on its
// own. At each stop `visit` gets the stop's name and the item that holds what is shown there
// (the window's content for a screen, the popup's own item for a dialog or a menu).
struct ScreenTour {
    using Visit = std::function<void(const QString& stop, QQuickItem* shown)>;
    // Photos in the list, so that photo rows, tiles and the apply bar are on screen.
    static void addPhotos(testing_support::ShellUnderTest& shell, int count);
    static void screens(testing_support::ShellUnderTest& shell, const Visit& visit);
    static void editors(testing_support::ShellUnderTest& shell, const Visit& visit);
    static void popups(testing_support::ShellUnderTest& shell, const Visit& visit);
};
