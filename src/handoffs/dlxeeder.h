#pragma once

#include <QString>

#include <optional>

namespace handoffs {

// What callers set on the Xeeder key-card window DLXeeder before it shows.
// The window applies it on top of what it holds: each box given replaces
// its text, each button asked for is enabled; everything else (the other
// boxes, the buttons, the connection to the encoder service) stays.
struct DLXeederSetup {
    std::optional<QString> Text3; // room field: the room's lock number
    std::optional<QString> Text6; // check-in, YYYYMMDDhhmm
    std::optional<QString> Text7; // check-out, YYYYMMDDhhmm
    std::optional<QString> Text8; // guest name
    bool enableCommand4 = false;  // "Tulis Ke Kartu"
    bool enableCommand2 = false;  // "Hapus"
};

// The check-out window's value: "Tulis Ke Kartu" always, "Hapus" at zero
// balance; no box is filled.
inline DLXeederSetup checkOutXeeder(bool zeroBalance)
{
    DLXeederSetup s;
    s.enableCommand4 = true;
    s.enableCommand2 = zeroBalance;
    return s;
}

} // namespace handoffs
