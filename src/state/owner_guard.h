#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>

#include <type_traits>
#include <utility>

// Thrown out of a coroutine whose owner was destroyed while it waited. startDetached ends such a
// coroutine quietly. It is not a std::exception, so a flow's own `catch (const std::exception&)`
// lets it pass on its way out.
struct OwnerGone {};

// Keeps a coroutine of an object from touching the object once it is gone. Every wait of the
// coroutine goes through the guard, which hands back the awaited result while the owner lives
// and unwinds the coroutine (OwnerGone) when it does not:
//
//   OwnerGuard guard(this);
//   const bool accepted = co_await guard(dialogs_->confirmUndo(request));
//   setState(...); // the owner is alive here
class OwnerGuard {
public:
    explicit OwnerGuard(QObject* owner) : owner_(owner) {}

    bool alive() const { return !owner_.isNull(); }

    template <typename T>
    QCoro::Task<T> operator()(QCoro::Task<T> task) const
    {
        const QPointer<QObject> owner = owner_; // the guard may go before the wait ends
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (!owner)
                throw OwnerGone{};
        } else {
            T result = co_await std::move(task);
            if (!owner)
                throw OwnerGone{};
            co_return result;
        }
    }

    template <typename T>
    QCoro::Task<T> operator()(QFuture<T> future) const
    {
        const QPointer<QObject> owner = owner_;
        T result = co_await future;
        if (!owner)
            throw OwnerGone{};
        co_return result;
    }

private:
    QPointer<QObject> owner_;
};
