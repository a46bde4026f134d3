#pragma once

#include <QString>

#include <functional>

// One message at the foot of the window.
struct TransientMessage {
    QString text;
    int durationMs = 4000;
    // Without an action the message disappears after durationMs. With one it is shown at least
    // that long and then stays until the user acts on it or dismisses it, unless another message
    // is waiting: then it gives way.
    QString actionLabel;
    std::function<void()> action;
};
