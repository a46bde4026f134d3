/*
 * Holds one current message for the whole window; posting overwrites it and raises the serial,
 * while dismissal, by timer or by call, only hides it and leaves its text readable. QML and C++
 * reach the same object through the installed pointer.
 */
#include "app/transient_messages.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
QPointer<TransientMessages> installedMessages;
}

TransientMessages::TransientMessages(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TransientMessages::dismiss);
}

TransientMessages* TransientMessages::create(QQmlEngine*, QJSEngine*)
{
    TransientMessages* messages = &instance();
    // Keeps the QML engine from deleting an object that C++ owns.
    QQmlEngine::setObjectOwnership(messages, QQmlEngine::CppOwnership);
    return messages;
}

void TransientMessages::install(TransientMessages* messages)
{
    installedMessages = messages;
}

TransientMessages& TransientMessages::instance()
{
    if (!installedMessages) {
        static TransientMessages fallback(nullptr);
        installedMessages = &fallback;
    }
    return *installedMessages;
}

void TransientMessages::show(TransientMessage message)
{
    current_ = std::move(message);
    visible_ = true;
    ++serial_;
    timer_.stop();
    if (current_.actionLabel.isEmpty())
        timer_.start(current_.durationMs);
    emit messageChanged();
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
    // Copied before the dismissal: the action may post a new message, which then overwrites
    // current_ and must stay visible.
    auto action = current_.action;
    dismiss();
    if (action)
        action();
}

void TransientMessages::dismiss()
{
    if (!visible_)
        return;
    timer_.stop();
    visible_ = false;
    emit messageChanged();
}
