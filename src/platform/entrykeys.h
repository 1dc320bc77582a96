#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <initializer_list>

class QWidget;

namespace platform {

// Where the cursor stands after the whole text of a field is selected:
// End is "{HOME}+{END}" (select from the start, cursor at the end), Start is
// "{END}+{HOME}" (select from the end back, cursor at the start).
enum class CursorAt { End, Start };

// Selects the whole text of a line edit, spin box, editable combo box or
// text edit, leaving the cursor where asked. Other widgets are left alone.
void selectWholeText(QWidget *field, CursorAt cursor = CursorAt::End);

// Moves the focus from a control to the next one in its window's tab order
// (what Tab does): the next visible, enabled control that takes focus by
// Tab, which may be a button. Wraps round at the end of the order; a child
// window inside the main window's area keeps the focus to its own controls.
// False when there is no other control to go to.
bool focusNextField(QWidget *from);

// The entry-field rules of a window, as one event filter the window
// switches on for the fields it names:
//
//     auto &keys = platform::EntryKeys::of(this);
//     keys.enterMovesOn({Text1, Text2, Text3});
//     keys.selectOnFocus({Text1, Text2});
//     keys.acceptDigits({Text3}, QStringLiteral("-."));
//
// - enterMovesOn: Enter (either key) moves the focus to the next field in
//   tab order; the Enter itself goes no further (no returnPressed, no
//   default button).
// - selectOnFocus: the field selects its whole text whenever it gets the
//   focus, however it gets it (Tab, a click, setFocus). After a click the
//   selection is made once the click has been handled.
// - acceptDigits: the field takes only the digits 0 to 9, Backspace and the
//   characters in `also` ("-", ".", "-."); every other character typed is
//   dropped, and so is a keyboard paste. Keys that type nothing (arrows,
//   Delete, Home, End, Enter) pass as before.
// A field may have any mix of the three.
class EntryKeys : public QObject {
    Q_OBJECT
public:
    // The window's filter, made on first use and owned by the window.
    static EntryKeys &of(QWidget *window);

    EntryKeys &enterMovesOn(std::initializer_list<QWidget *> fields);
    EntryKeys &selectOnFocus(std::initializer_list<QWidget *> fields, CursorAt cursor = CursorAt::End);
    EntryKeys &acceptDigits(std::initializer_list<QWidget *> fields, const QString &also = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EntryKeys(QWidget *window);

    struct Rules {
        bool enterMovesOn = false;
        bool selectOnFocus = false;
        CursorAt cursor = CursorAt::End;
        bool digitsOnly = false;
        QString also;
    };
    Rules &rulesFor(QWidget *field);

    QHash<QObject *, Rules> m_rules;
};

} // namespace platform
