#pragma once

#include <QObject>

#include <concepts>
#include <utility>

// Base of every state holder: the signal screens and presentation models listen to.
class StateNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Emitted after every replacement of the state by a different one.
    void stateChanged();
};

// A state holder owns one immutable state value and is the only code that replaces it.
// Operations of the derived holder compute a new value (usually through the state's copyWith)
// and install it with setState, which notifies every listener.
//
//   class PhotoBrowserController : public StateHolder<PhotoBrowserState> { ... };
//   setState(state().copyWith({.isLoading = true, .clearError = true}));
template <typename State>
class StateHolder : public StateNotifier {
public:
    explicit StateHolder(State initial, QObject* parent = nullptr)
        : StateNotifier(parent), state_(std::move(initial))
    {
    }

    const State& state() const { return state_; }

protected:
    // Listeners hear only of real changes: an equal state (for a state type that can be
    // compared) leaves everything as it is.
    void setState(State next)
    {
        if constexpr (std::equality_comparable<State>) {
            if (next == state_)
                return;
        }
        state_ = std::move(next);
        emit stateChanged();
    }

private:
    State state_;
};
