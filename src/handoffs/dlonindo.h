#pragma once

namespace handoffs {

// What callers set on the Onindo key-card window DlOnindo before it shows:
// each button asked for is enabled; the window's boxes stay as they are.
struct DlOnindoSetup {
    bool enableCommand4 = false; // "Tulis Ke Kartu"
    bool enableCommand2 = false; // "Hapus"
    bool enableCommand8 = false; // "Check Out": checks the card out of the lock system
};

// The check-out window's value: "Tulis Ke Kartu" and "Hapus" always, the
// window's own "Check Out" at zero balance.
inline DlOnindoSetup checkOutOnindo(bool zeroBalance)
{
    DlOnindoSetup s;
    s.enableCommand4 = true;
    s.enableCommand2 = true;
    s.enableCommand8 = zeroBalance;
    return s;
}

} // namespace handoffs
