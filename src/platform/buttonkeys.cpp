/*
 * Makes Return and Enter click the focused button, through one event filter on the whole
 * application.
 */
#include "platform/buttonkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace platform {

namespace {

class ButtonEnterKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter on the keypad carries KeypadModifier and still counts; with Ctrl, Shift or Alt the
        // key is left alone.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled() || !button->isVisible() || !button->hasFocus())
            return false;
        button->click();
        // Returning true ends the key press here, so nothing further acts on it.
        return true;
    }
};

} // namespace

void installButtonEnterKey()
{
    static ButtonEnterKey *filter = nullptr;
    if (filter)
        return;
    // qApp becomes the owner, so the QApplication must exist by now.
    filter = new ButtonEnterKey(qApp);
    qApp->installEventFilter(filter);
}

} // namespace platform
