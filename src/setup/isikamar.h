#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/rooms.h"

#include <optional>

namespace setup {

// "Add Room": adds a room with its lock row, or edits the room the room
// list's Edit handed it. Opens the room-type list (Command4) and the
// location list (Command5) as pickers; they answer with
// handoffs::tipekamarChosen and lokasiChosen. The key-number box shows only
// when key cards are in use (core::LoginState::keyCardsInUse()); otherwise the key
// number is always the room number.
class isikamar : public platform::EntryWindow {
public:
    static const QString Name;
    explicit isikamar(QWidget *parent = nullptr);

    void load() override;

    // The room as the window holds it (a rate that is no number reads as
    // none), and the room to show.
    Room record() const;
    void setRecord(const Room &room);

    QLabel *Label1;              // title band
    QLineEdit *Text1;            // room number; every change is copied into Text5
    QLineEdit *Text2;            // type code, from the picker only
    QPushButton *Command4;       // Select (type)
    QLineEdit *Text3;            // rate
    QLineEdit *Text4;            // location code, from the picker only
    QPushButton *Command5;       // Select (location)
    QRadioButton *OptNo, *OptYes; // smoking room
    QFrame *Frame1;              // the key-number box with its label
    QLineEdit *Text5;            // key number
    QPushButton *Command1, *Command3, *Command2; // Add, Update, Exit

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;

private:
    void keyInUse();
    // Says which of the room type and the location the save found gone.
    void nameGone(const QString &tipe, const QString &lokasi, bool type);

    std::optional<Room> m_loaded; // as the list's Edit handed it
    // The type and location as loaded or picked; Text2 and Text4 show them.
    QString m_tipe;
    QString m_lokasi;
    // The rate the window put in its box (a loaded room's, a chosen type's),
    // kept until the clerk types over it; only typed text is parsed.
    std::optional<platform::Money> m_rate;
    bool m_showingRate = false;
    void showRate(std::optional<platform::Money> rate);
};

} // namespace setup
