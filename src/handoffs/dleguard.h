#pragma once

#include <QString>

#include <optional>

namespace handoffs {

// What callers set on the E-Guard key-card window DlEguard before it shows.
// Each field a caller sets replaces the window's own; an unset field leaves
// it as it is.
struct DlEguardSetup {
    std::optional<QString> Text6;      // check-in
    std::optional<QString> txtETime;   // check-out, "YYYY/MM/DD hh:mm"
    std::optional<QString> Text8;      // guest name
    std::optional<QString> txtLockNo;  // lock number of the room
    std::optional<QString> txtmdbpath; // the lock system's database
};

} // namespace handoffs
