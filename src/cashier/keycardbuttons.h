#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace cashier {

// The lock families, each with its "Key Card" button on the check-out window.
enum class KeyCardFamily { Xeeder, Onindo, Dlock, EGuard, EGuardY8 };

// Which "Key Card" button the check-out window shows: only that one, the
// other four hidden.
struct KeyCardButtonState {
    KeyCardFamily shown = KeyCardFamily::EGuard;
    bool enabled = false;
};

// With key cards in use and the key setting naming a family, that family's
// button, enabled while its key-card window is registered (and, for E-Guard
// Y8, while the hotel code is five digits). Otherwise the E-Guard button,
// shown and disabled.
KeyCardButtonState keyCardButtonState(bool keyCardsInUse, const QString &family, const QString &guardY8HotelCode,
                                      const std::function<bool(const QString &)> &isRegistered);

// The balance text read as a number from its leading numeric characters
// equals 0 ("0.00", "0", "" and "-0" do; "1.00" and "0.01" do not).
bool zeroBalance(const QString &text);

} // namespace cashier
