/*
 * Gives entry fields their keyboard habits: Enter moves to the next field, text is selected on
 * focus, and typing is limited to digits. One EntryKeys object hangs under each window that asks
 * through of(), and its chained calls record rules per field in m_rules. The first rule for a
 * field installs the object as its event filter; eventFilter then applies the rules before the
 * field sees the event.
 */
#include "platform/entrykeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

void selectLineEdit(QLineEdit *edit, CursorAt cursor)
{
    // The cursor stays where the selection ends. For three letters, End selects from 0 by 3; the
    // other case selects from 3 by -3 and leaves the cursor at 0.
    const int length = int(edit->text().size());
    if (cursor == CursorAt::End)
        edit->setSelection(0, length);
    else
        edit->setSelection(length, -length);
}

template <class Edit>
void selectDocument(Edit *edit, CursorAt cursor)
{
    QTextCursor c = edit->textCursor();
    c.movePosition(cursor == CursorAt::End ? QTextCursor::Start : QTextCursor::End);
    c.movePosition(cursor == CursorAt::End ? QTextCursor::End : QTextCursor::Start, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}

// The widget that bounds tab moves: the window, or the frame of a child
// window inside the main window's area.
QWidget *focusBoundary(QWidget *w)
{
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow)
        w = w->parentWidget();
    return w;
}

bool takesTabFocus(QWidget *w, QWidget *boundary)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
           && boundary->isAncestorOf(w);
}

} // namespace

void selectWholeText(QWidget *field, CursorAt cursor)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        selectLineEdit(edit, cursor);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
        if (auto *edit = spin->findChild<QLineEdit *>())
            selectLineEdit(edit, cursor);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        if (combo->lineEdit())
            selectLineEdit(combo->lineEdit(), cursor);
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        selectDocument(text, cursor);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        selectDocument(plain, cursor);
    }
}

bool focusNextField(QWidget *from)
{
    QWidget *boundary = focusBoundary(from);
    if (!boundary)
        return false;
    // The focus chain is a ring, so coming back to from means nothing else could take the focus.
    // It can run through other child windows, which the boundary check leaves out.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, boundary)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

EntryKeys::EntryKeys(QWidget *window) : QObject(window)
{
    setObjectName(QStringLiteral("entryKeys"));
}

EntryKeys &EntryKeys::of(QWidget *window)
{
    // Only direct children are searched, so the object of a window nested in this one is not taken
    // for its own.
    if (auto *keys = window->findChild<EntryKeys *>(QStringLiteral("entryKeys"), Qt::FindDirectChildrenOnly))
        return *keys;
    return *new EntryKeys(window);
}

EntryKeys::Rules &EntryKeys::rulesFor(QWidget *field)
{
    if (!m_rules.contains(field)) {
        // Done once per field. The entry must go with the field because its key is the object's
        // address: a later widget given the same address would inherit the rules.
        field->installEventFilter(this);
        connect(field, &QObject::destroyed, this, [this](QObject *gone) { m_rules.remove(gone); });
    }
    return m_rules[field];
}

EntryKeys &EntryKeys::enterMovesOn(std::initializer_list<QWidget *> fields)
{
    for (QWidget *f : fields)
        rulesFor(f).enterMovesOn = true;
    return *this;
}

EntryKeys &EntryKeys::selectOnFocus(std::initializer_list<QWidget *> fields, CursorAt cursor)
{
    for (QWidget *f : fields) {
        Rules &r = rulesFor(f);
        r.selectOnFocus = true;
        r.cursor = cursor;
    }
    return *this;
}

EntryKeys &EntryKeys::acceptDigits(std::initializer_list<QWidget *> fields, const QString &also)
{
    for (QWidget *f : fields) {
        Rules &r = rulesFor(f);
        r.digitsOnly = true;
        r.also = also;
    }
    return *this;
}

bool EntryKeys::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = m_rules.constFind(watched);
    if (it == m_rules.constEnd())
        return QObject::eventFilter(watched, event);
    // A copy, as moving the focus below may run code that changes m_rules.
    const Rules rules = it.value();
    auto *field = static_cast<QWidget *>(watched);

    if (event->type() == QEvent::FocusIn && rules.selectOnFocus) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason) {
            // The click that brought the focus would place the cursor and
            // undo a selection made now.
            QPointer<QWidget> guard(field);
            // The zero timer fires after the click has been handled. The focus may have moved on
            // by then, so it is asked again.
            QTimer::singleShot(0, field, [guard, cursor = rules.cursor] {
                if (guard && guard->hasFocus())
                    selectWholeText(guard, cursor);
            });
        } else {
            selectWholeText(field, rules.cursor);
        }
        return false;
    }

    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);

    if (rules.enterMovesOn && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter is swallowed even when no next field is found, so it does not reach a dialog's
        // default button.
        focusNextField(field);
        return true;
    }
    if (rules.digitsOnly) {
        // Ctrl+V carries no printable text, so the character test below would let it through.
        if (key->matches(QKeySequence::Paste))
            return true;
        const QString text = key->text();
        // Keys without printable text, such as the arrows and Backspace, pass. With also set to
        // ",", 5 and the comma pass and a is swallowed.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            for (const QChar c : text) {
                const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
                if (!digit && !rules.also.contains(c))
                    return true;
            }
        }
    }
    return false;
}

} // namespace platform
