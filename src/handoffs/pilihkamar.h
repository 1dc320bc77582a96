#pragma once

#include <QString>

namespace handoffs {

// Opens the room picker pilihkamar in block mode: its Select (Command5)
// blocks the chosen room for the reservation, with "Room Maping" and the
// range frame shown. The Booking List shows "Room Layout" too; the density
// chart does not. Only the block Select shows, whoever opened the picker
// before. Both open it for a reservation that holds no room: one blocked
// into a room by the time of the Select is refused.
struct pilihkamarSetup {
    QString reservation; // reservasi.norsv; blanks around it are ignored
    bool showRoomLayout = true;
};

// What the room picker hands the caller that opened it as a picker
// (platform::PickFor{"isireservasi"} or {"pindahkamar"}): the chosen room's
// number and key number. The picker has already refused occupied and
// out-of-order rooms (OOO, OD, OC). `record` is the record the caller named
// in its PickFor (the reservation or stay number): a caller that now shows
// another record drops the answer.
struct pilihkamarChosen {
    QString nomor;
    QString nokey;
    QString record = {};
};

} // namespace handoffs
