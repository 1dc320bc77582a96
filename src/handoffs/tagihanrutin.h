#pragma once

#include <QString>

#include <optional>

namespace handoffs {

// The reservation as the Add Reservation window's boxes hold it: it may not
// be stored yet, or not as shown, so that window hands these values in
// place of the stored row.
struct DailyRateReservationEntry {
    QString room;   // "-" while no room is assigned
    QString guest;
    QString travel; // partner code
    QString group;
};

// What the openers of the Daily Rate window (TagihanRutin) hand it: whose
// routine daily charges to show. The window reads the stay or the
// reservation itself, keeps it as a value and shows that; its boxes are
// never read back. Every opening (of an open window too) first returns the
// window to its load state.
struct TagihanRutinSetup {
    enum class Of {
        Stay,        // a stay in house: its folio's lines, the charge-to frame shown
        Reservation, // a reservation before arrival: lines keyed by its number ("RV")
    };
    Of of = Of::Stay;
    QString number; // tamu.notamu, or reservasi.norsv
    // From the Add Reservation window only: what its boxes show. New
    // totals then go back to that window.
    std::optional<DailyRateReservationEntry> entry;
};

// The one way to open the Daily Rate window on a stay. The opener has made
// the stay's own folio its charge-to target first when it had none.
inline TagihanRutinSetup dailyRateOfStay(const QString &notamu)
{
    return {TagihanRutinSetup::Of::Stay, notamu.trimmed(), std::nullopt};
}

// On a stored reservation (the Booking List).
inline TagihanRutinSetup dailyRateOfReservation(const QString &norsv)
{
    return {TagihanRutinSetup::Of::Reservation, norsv.trimmed(), std::nullopt};
}

// On the reservation the Add Reservation window shows.
inline TagihanRutinSetup dailyRateOfReservationEntry(const QString &norsv, DailyRateReservationEntry entry)
{
    return {TagihanRutinSetup::Of::Reservation, norsv.trimmed(), std::move(entry)};
}

// The Bill List's answer to "Charge To": the folio that now receives the
// stay's routine charges, shown in the charge-to frame. It names the stay
// whose charges were routed; a Daily Rate window showing another record
// drops it.
struct TagihanRutinChargeTo {
    QString room;
    QString folio;
    QString stay;
    QString forStay;
};

} // namespace handoffs
