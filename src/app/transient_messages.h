#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// One message at the foot of the window.
struct TransientMessage {
    QString text;
    int durationMs = 4000;
    // With an action the message stays until the user acts on it (or dismisses it, or a newer
    // message takes its place); without one it disappears after durationMs.
    QString actionLabel;
    std::function<void()> action;
};

// The window's transient message bar. Screens and presentation models post messages here; the
// root scaffold shows the current one. A new message replaces the one on screen.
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

    void show(TransientMessage message);
    Q_INVOKABLE void showText(const QString& text, int durationMs = 4000);
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();

    bool visible() const { return visible_; }
    QString text() const { return current_.text; }
    QString actionLabel() const { return current_.actionLabel; }
    int serial() const { return serial_; }

signals:
    void messageChanged();

private:
    TransientMessage current_;
    bool visible_ = false;
    int serial_ = 0;
    QTimer timer_;
};
