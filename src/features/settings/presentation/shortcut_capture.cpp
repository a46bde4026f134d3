#include "shortcut_capture.h"

#include <QKeyEvent>

ShortcutCapture::ShortcutCapture(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(false);
}

void ShortcutCapture::reset()
{
    if (!binding_)
        return;
    binding_.reset();
    emit labelChanged();
}

bool ShortcutCapture::event(QEvent* event)
{
    // Claims every key before the window's shortcuts (the dialog's Escape, a button's Enter) see it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QQuickItem::event(event);
}

void ShortcutCapture::keyPressEvent(QKeyEvent* event)
{
    // Accepted in every case, so that Tab never moves the focus out of the capture.
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    const KeyboardShortcutBinding binding = KeyboardShortcutBinding::fromKeyEvent(*event);
    if (keyboard_shortcuts_isModifierOnlyKey(binding.key))
        return;
    binding_ = binding;
    emit labelChanged();
    emit captured();
}

void ShortcutCapture::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}
