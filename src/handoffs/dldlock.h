#pragma once

#include <QString>

#include <optional>

namespace handoffs {

// What callers set on the D-Lock key-card window DLDLock before it shows.
// Each field a caller sets replaces the window's own; an unset field leaves
// it as it is.
// - The guest list: txtroom (the stay's key number), citim and cotim (the
//   stay's stored card times, empty when none), txtOutTime (the check-out
//   date and the check-out time).
// - The check-in form: txtroom, citim, cotim and txtOutTime.
// - The check-out form: txtroom (the room) and Check1 false (erase mode).
struct DLDLockSetup {
    std::optional<QString> txtroom;    // lock number: the stay's key number
    std::optional<QString> citim;      // stored card in time, "" when none
    std::optional<QString> cotim;      // stored card out time
    std::optional<QString> txtOutTime; // out time of a first card
    std::optional<bool> Check1;        // true: write cards (check-in); false: erase (check-out)
};

// The check-out window's value: erase mode for the room's lock, whatever
// the balance.
inline DLDLockSetup checkOutDLock(const QString &room)
{
    DLDLockSetup s;
    s.txtroom = room;
    s.Check1 = false;
    return s;
}

} // namespace handoffs
