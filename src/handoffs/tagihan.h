#pragma once

#include "platform/money.h"

#include <QString>

#include <optional>

namespace handoffs {

// What the openers of the Guest Folio window (tagihan) hand it: the folio
// to show and how its entry opens. The window reads the stay that holds the
// folio itself, keeps it, and shows that; its boxes are never read back.
// An open window handed another folio reads that one; its frames stay.
struct tagihanSetup {
    enum class Entry {
        AsItIs,      // the entry keeps the mode it is in (Payment on a fresh window)
        Payment,     // payment codes
        OtherCharge, // revenue codes
    };

    QString folio;               // tamu.notagihan
    Entry entry = Entry::AsItIs;
    // The daily rate the opener quotes for the stay when it is not the
    // stored one (the reservation window's daily total, which the clerk may
    // have changed since the check-in); none: the stay's own rate.
    std::optional<platform::Money> dailyRate;
};

// The one way to open the Guest Folio on a folio.
inline tagihanSetup guestFolio(const QString &folio, tagihanSetup::Entry entry = tagihanSetup::Entry::AsItIs,
                               std::optional<platform::Money> dailyRate = std::nullopt)
{
    tagihanSetup s;
    s.folio = folio.trimmed();
    s.entry = entry;
    s.dailyRate = dailyRate;
    return s;
}

} // namespace handoffs
