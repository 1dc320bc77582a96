#pragma once

#include "platform/form.h"
#include "platform/texts.h"

#include <QStringList>
#include <QWidget>

#include <tuple>

class QAbstractButton;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace platform {

// The buttons an entry window hands its base; the names and captions are
// the window's own ("Command1" "Add", "Command3" "Update", "Command2" "Exit").
struct EntryButtons {
    QAbstractButton *add = nullptr;
    QAbstractButton *update = nullptr;
    QAbstractButton *exit = nullptr;
};

// Base of the entry window that goes with a list window (room type, location,
// segment ...). The subclass builds its controls with their given names,
// hands the key field and the buttons over, names the list windows to reload,
// gives and takes its record as a value, and implements the two saves:
//
//     const QString isitipe::Name = QStringLiteral("isitipe");
//     isitipe::isitipe() {
//         ... controls ...
//         setKeyField(Text1);
//         std::tie(Command1, Command3, Command2) = addStandardButtons();
//         setListWindows({tipekamar::Name});
//         setSavedMessage(platform::texts::Saved);
//         ... layout->addLayout(buttonRow());
//     }
//     RoomType isitipe::record() const;           // the controls as the logic's record
//     void isitipe::setRecord(const RoomType &);  // the list's Edit hands the found record
//     bool isitipe::saveNew() override;      // addRoomType(db, record()): true when saved
//     bool isitipe::saveChanges() override;  // updateRoomType(db, loaded, record())
//     void isitipe::resetForNext() override; // back to "-" for the next record
//
// No other window writes an entry window's controls: they hand it a record.
//
// Modes: add mode as built (Add shown, Update hidden, key field editable);
// setUpdateMode() (the list's Edit) shows Update in Add's place and locks
// the key field (read-only, still focusable).
//
// Add (runAdd, the Add button): saveNew(); when it saved, the saved message
// (when set), resetForNext(), the focus to the key field, and the list
// windows reload (isi_data of those that are open). The window stays open
// in add mode for the next record.
// Update (runUpdate, the Update button): saveChanges(); when it saved, the
// window closes (unloads) and the lists reload.
// Exit closes the window without saving.
//
// The saves' contract: return false when the window refused (it has said
// why with its own message, e.g. a code already in use); throw on a failed
// write (DbError, or any std::exception such as a row that is gone). The
// base then says "Masih ada data yang belum diisi!" (Add; a window may name
// its own text with setAddFailedMessage) or "Proses update data tidak
// berhasil!" (Update), title "Pesan", and the window stays open with the
// user's entries. A save that failed because the database was busy says the
// standard platform::DatabaseFailedText instead, so the clerk knows to try
// again (platform::reportSaveFailure). A save writes inside a Transaction, so a failure
// leaves nothing behind.
class EntryWindow : public QWidget, public Form {
    Q_OBJECT
public:
    explicit EntryWindow(QWidget *parent = nullptr);

    void setKeyField(QLineEdit *key);
    void setButtons(const EntryButtons &buttons);
    // The buttons as a right-aligned row, for the window's layout.
    QHBoxLayout *buttonRow() const;
    // The usual buttons, made and handed to setButtons(): Command1 "Add",
    // Command3 "Update", Command2 "Exit", in that order:
    //     std::tie(Command1, Command3, Command2) = addStandardButtons();
    std::tuple<QPushButton *, QPushButton *, QPushButton *> addStandardButtons();
    void setListWindows(const QStringList &names);
    void setSavedMessage(const QString &text);
    void setAddFailedMessage(const QString &text);

    void setAddMode();
    void setUpdateMode();
    bool inUpdateMode() const { return m_updateMode; }
    QLineEdit *keyField() const { return m_key; }

    // Return true when the record was saved.
    bool runAdd();
    bool runUpdate();

protected:
    virtual bool saveNew() = 0;
    virtual bool saveChanges() = 0;
    virtual void resetForNext() {}

private:
    void reloadLists();

    QLineEdit *m_key = nullptr;
    EntryButtons m_buttons;
    QStringList m_lists;
    QString m_savedText;
    QString m_addFailedText = texts::AddFailed;
    bool m_updateMode = false;
};

} // namespace platform
