#pragma once

#include "utils/keyboard_shortcuts.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The keyboard side of the shortcut capture dialog: takes the focus and turns the first real key
// press into a binding. Key releases, auto-repeats and lone modifier keys are ignored (so the
// user can hold Ctrl, Shift, Alt or Meta first); Escape cancels. Tab, Enter and the other keys
// that would move the focus or press a button are captured like any key.
class ShortcutCapture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The captured combination's label, or "" while there is none.
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)

public:
    explicit ShortcutCapture(QQuickItem* parent = nullptr);

    QString label() const { return binding_ ? binding_->displayLabel() : QString(); }
    const std::optional<KeyboardShortcutBinding>& binding() const { return binding_; }
    // Forgets the last capture (the dialog opens anew).
    Q_INVOKABLE void reset();

signals:
    void labelChanged();
    // A binding was captured.
    void captured();
    // Escape was pressed.
    void cancelled();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    std::optional<KeyboardShortcutBinding> binding_;
};
