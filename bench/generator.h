#pragma once

#include <QString>

#include <cstdint>

namespace bench {

// The size of the generated hotel. The defaults are a hotel of 500 rooms
// after five years of use.
struct HotelSize {
    int rooms = 500;                     // over 6 types and 5 floors
    int partners = 60;
    int segments = 8;
    int reservations = 100000;           // live reservations (the Booking List's rows)
    int reservationHistory = 200000;     // archived reservations
    int inHouse = 400;                   // stays in house
    int checkedOut = 100;                // checked out today, not yet archived
    int stayHistory = 250000;            // archived stays
    int linesPerStay = 10;               // folio lines of a stay in house
    int bigFolioLines = 200;             // folio lines of the first stay in house
    int folioLineHistory = 2500000;      // archived charge lines (each archived stay adds its cash line)
    int dailyChargeHistory = 750000;     // archived daily charges
    int depositHistory = 50000;          // advance deposits, applied long ago
    int activityLog = 500000;            // the permanent activity log
    // The rooms' states beside vacant clean (VC) and occupied (OC): of the
    // rooms in house, occupiedDirty are OD; of the others, vacantDirty are
    // VD and outOfOrder are OOO.
    int occupiedDirty = 0;
    int vacantDirty = 0;
    int outOfOrder = 0;
    std::uint32_t seed = 20241;
};

// Writes a hotel of the given size into `target`, a copy of the sample hotel
// `sample` (its revenue accounts, package, partners and settings) whose
// rooms, reservations, stays and folios are replaced. One transaction, every
// value bound. Returns an empty string, or what failed.
QString generateHotel(const QString &sample, const QString &target, const HotelSize &size);

// The folio of the first stay in house, which carries bigFolioLines lines,
// and its stay and room.
struct BigFolio {
    QString notamu, notagihan, room;
};
BigFolio bigFolio();

// Reads "--name value" arguments into a size; unknown names are an error.
bool parseSize(const QStringList &arguments, HotelSize &size, QString &error);

} // namespace bench
