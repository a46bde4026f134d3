#pragma once

#include "models/transient_message.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The window's transient message bar. Screens and presentation models post messages here; the
// root scaffold shows the current one. Messages form a queue: each is shown for its time (or
// until dismissed), then the next, so a batch summary is not wiped by what follows it and an
// action message is not replaced by its own follow-up ("View", then "Warnings copied").
class TransientMessages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ visible NOTIFY messageChanged)
    Q_PROPERTY(QString text READ text NOTIFY messageChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY messageChanged)
    // Counts the messages posted, so a view can restart its entry animation for each one.
    Q_PROPERTY(int serial READ serial NOTIFY messageChanged)

public:
    // No default argument: QML must get its instance through create(), not construct one.
    explicit TransientMessages(QObject* parent);

    static TransientMessages* create(QQmlEngine*, QJSEngine*);
    static void install(TransientMessages* messages);
    // The installed instance (or the fallback one create() gives).
    static TransientMessages& instance();

    // Shows the message now when none is shown, or queues it. A message equal to the one shown
    // restarts its time; one equal to the last waiting one is not queued twice.
    void show(TransientMessage message);
    Q_INVOKABLE void showText(const QString& text, int durationMs = 4000);
    // Ends the current message (running its action) and shows the next.
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();

    bool visible() const { return visible_; }
    QString text() const { return current_.text; }
    QString actionLabel() const { return current_.actionLabel; }
    int serial() const { return serial_; }

    // Messages waiting behind the current one.
    int waitingCount() const { return int(waiting_.size()); }

signals:
    void messageChanged();

private:
    void present(TransientMessage message);
    // The current message has ended: the next one, or none.
    void advance();
    void timeUp();
    static bool sameMessage(const TransientMessage& a, const TransientMessage& b);

    TransientMessage current_;
    std::deque<TransientMessage> waiting_;
    bool visible_ = false;
    // The current message has been shown for its time (an action message may stay on).
    bool timeServed_ = false;
    int serial_ = 0;
    QTimer timer_;
};
