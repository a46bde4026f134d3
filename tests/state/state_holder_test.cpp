/*
 * Checks that a StateHolder signals stateChanged only when a new state differs from the current
 * one, or on every set when the state type has no equality to compare with.
 */
#include "state/state_holder.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Counter {
    int value = 0;
    bool operator==(const Counter&) const = default;
};

// A state without a comparison: every replacement is news.
struct Opaque {
    int value = 0;
};

template <typename State> class Holder : public StateHolder<State> {
public:
    Holder() : StateHolder<State>(State{}) {}
    // The base class depends on State, so setState is found only through this->.
    void set(int value) { this->setState(State{value}); }
};

} // namespace

class StateHolderTest : public QObject {
    Q_OBJECT

private slots:
    void listenersHearOnlyOfChanges()
    {
        Holder<Counter> holder;
        QSignalSpy changes(&holder, &StateNotifier::stateChanged);
        // Equal to the initial value 0, so even the first set is silent.
        holder.set(0);
        QCOMPARE(changes.count(), 0);
        holder.set(1);
        holder.set(1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(holder.state().value, 1);
        holder.set(2);
        QCOMPARE(changes.count(), 2);

        Holder<Opaque> opaque;
        QSignalSpy opaqueChanges(&opaque, &StateNotifier::stateChanged);
        opaque.set(0);
        opaque.set(0);
        QCOMPARE(opaqueChanges.count(), 2);
    }
};

QUILLMAR_TEST(StateHolderTest);
#include "state_holder_test.moc"
