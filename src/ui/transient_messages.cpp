/*
 * Shows one message at a time and queues others in order of arrival. show presents, prolongs,
 * drops or queues a message, while the timer, dismiss and triggerAction go through advance, which
 * presents the next one or hides the display. A message with an action label can outlast its time
 * as long as nothing waits.
 */
#include "ui/transient_messages.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
QPointer<TransientMessages> installedMessages;
}

TransientMessages::TransientMessages(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TransientMessages::timeUp);
}

TransientMessages* TransientMessages::create(QQmlEngine*, QJSEngine*)
{
    TransientMessages* messages = &instance();
    QQmlEngine::setObjectOwnership(messages, QQmlEngine::CppOwnership);
    return messages;
}

void TransientMessages::install(TransientMessages* messages)
{
    installedMessages = messages;
}

TransientMessages& TransientMessages::instance()
{
    // Also true once an installed object has been destroyed, because the QPointer then reads null.
    if (!installedMessages) {
        static TransientMessages fallback(nullptr);
        installedMessages = &fallback;
    }
    return *installedMessages;
}

void TransientMessages::show(TransientMessage message)
{
    if (!visible_) {
        present(std::move(message));
        return;
    }
    if (sameMessage(message, current_)) {
        // Pressing the same thing twice says the same thing once, for longer.
        current_.action = std::move(message.action);
        // Clearing the flag gives the message a full new period, measured by its original duration
        // and not by the repeated one's.
        timeServed_ = false;
        timer_.start(current_.durationMs);
        return;
    }
    // Only the newest waiting message is compared: with B and C waiting, another C is dropped but
    // another B is queued again.
    if (!waiting_.empty() && sameMessage(message, waiting_.back()))
        return;
    waiting_.push_back(std::move(message));
    // An action message that has had its time stays only while nothing else is waiting.
    if (timeServed_)
        advance();
}

void TransientMessages::showText(const QString& text, int durationMs)
{
    TransientMessage message;
    message.text = text;
    message.durationMs = durationMs;
    show(std::move(message));
}

void TransientMessages::triggerAction()
{
    if (!visible_)
        return;
    // The copy is needed because advance may overwrite current_. Running the action last lets a
    // message it shows meet the updated state.
    auto action = current_.action;
    advance();
    if (action)
        action();
}

void TransientMessages::dismiss()
{
    if (visible_)
        advance();
}

void TransientMessages::present(TransientMessage message)
{
    current_ = std::move(message);
    visible_ = true;
    timeServed_ = false;
    // Grows with each presentation, even when the text equals the previous one.
    ++serial_;
    timer_.start(current_.durationMs);
    emit messageChanged();
}

void TransientMessages::advance()
{
    timer_.stop();
    if (!waiting_.empty()) {
        // Moved out first, since pop_front destroys the element.
        TransientMessage next = std::move(waiting_.front());
        waiting_.pop_front();
        present(std::move(next));
        return;
    }
    visible_ = false;
    timeServed_ = false;
    emit messageChanged();
}

void TransientMessages::timeUp()
{
    // The label decides this, not whether an action is set.
    if (!current_.actionLabel.isEmpty() && waiting_.empty()) {
        timeServed_ = true;  // stays until the user acts, or until another message comes
        return;
    }
    advance();
}

bool TransientMessages::sameMessage(const TransientMessage& a, const TransientMessage& b)
{
    return a.text == b.text && a.actionLabel == b.actionLabel;
}
