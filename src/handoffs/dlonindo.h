#pragma once

#include <QString>

#include <optional>

namespace handoffs {

// What callers set on the Onity key-card window DlOnindo before it shows.
// Each field a caller sets replaces the window's own; an unset field leaves
// it as it is, and an unset button keeps its state.
// - The guest list and the check-in form: Text3 (the stay's room for the
//   lock), Text4 (ID number), Text6 and Text7 (check-in and check-out as
//   yyyymmddhhmm), Text8 (guest name); Command4 and Command2 enabled.
// - The check-out form: Command4 and Command2 enabled; Command8 when the
//   guest's balance is zero.
struct DlOnindoSetup {
    std::optional<QString> Text3; // room number as the lock system knows it
    std::optional<QString> Text4; // ID number
    std::optional<QString> Text6; // check-in, yyyymmddhhmm
    std::optional<QString> Text7; // check-out, yyyymmddhhmm
    std::optional<QString> Text8; // guest name
    bool enableWrite = false;     // Command4 "Tulis Ke Kartu"
    bool enableErase = false;     // Command2 "Hapus"
    bool enableCheckOut = false;  // Command8 "Check Out"
};

// The check-out window's value: "Tulis Ke Kartu" and "Hapus" always, the
// window's own "Check Out" at zero balance.
inline DlOnindoSetup checkOutOnindo(bool zeroBalance)
{
    DlOnindoSetup s;
    s.enableWrite = true;
    s.enableErase = true;
    s.enableCheckOut = zeroBalance;
    return s;
}

} // namespace handoffs
