/*
 * Decides from environment variables whether a window can open; outside Linux the answer is always
 * yes and the reason stays untouched.
 */
#include "platform/display.h"

#include <QtGlobal>

bool graphicalDisplayAvailable(QString* reason)
{
#if defined(Q_OS_LINUX)
    // An explicit platform plugin (offscreen, xcb, wayland...) is the person's own choice.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    // Either variable is enough, so only both being unset or empty counts as no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (reason)
            *reason = QStringLiteral(
                "Quillmar Metadata needs a graphical display, but none was found (neither DISPLAY "
                "nor WAYLAND_DISPLAY is set). Start it from a desktop session, or under a virtual "
                "display such as xvfb-run.");
        return false;
    }
#else
    Q_UNUSED(reason);
#endif
    return true;
}
