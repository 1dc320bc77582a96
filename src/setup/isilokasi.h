#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/locations.h"

#include <optional>

namespace setup {

// "Add Room Location": adds a location, or updates the one the list's Edit
// handed it.
class isilokasi : public platform::EntryWindow {
public:
    static const QString Name;
    explicit isilokasi(QWidget *parent = nullptr);

    // The location as the window holds it, and the location to show.
    Location record() const;
    void setRecord(const Location &location);

    QLabel *Label1;         // title band
    QLineEdit *Text1;       // code ("Id")
    QLineEdit *Text2;       // name ("Location")
    QLineEdit *Text3;       // floor-plan picture path ("Image")
    QPushButton *ComSelect; // Select (picture)
    QLabel *Image1;
    QLabel *Label5;         // size hint
    QPushButton *Command1, *Command3, *Command2; // Add, Update, Exit

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;

private:
    std::optional<Location> m_loaded; // as the list's Edit handed it
};

} // namespace setup
