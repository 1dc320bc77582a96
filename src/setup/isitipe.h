#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/roomtypes.h"

#include <optional>

namespace setup {

// "Room Type": adds a room type, or updates the one the list's Edit handed
// it. The rate is the window's own value, never typed here: a new type gets
// 0.00, an update writes back the rate the type had. The hidden box Text3
// only shows it.
class isitipe : public platform::EntryWindow {
public:
    static const QString Name;
    explicit isitipe(QWidget *parent = nullptr);

    QLabel *Label1;        // title band
    QLineEdit *Text1;      // code ("ID")
    QLineEdit *Text2;      // name ("Type")
    QLineEdit *Text3;      // shows the rate, hidden
    QPlainTextEdit *Text4; // facilities
    QLineEdit *Text5;      // picture path
    QLineEdit *txtGroup;   // rate group ("Group Type")
    QLabel *Image1;
    QPushButton *Command4; // Select (picture)
    QPushButton *Command1, *Command3, *Command2; // Add, Update, Exit

    // The type as the window holds it, and the type to show.
    RoomType record() const;
    void setRecord(const RoomType &type);

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;

private:
    std::optional<RoomType> m_loaded; // as the list's Edit handed it
    platform::Money m_rate;            // the loaded type's rate; zero for a new one
};

} // namespace setup
