#pragma once

#include "platform/widgetsfwd.h"

namespace reports {

// The room lists of the catalogue: the rooms into the work table by room
// number as text (P1 counting while they are written), the hotel's name,
// the status line "Semua" : "Kamar" and the logo, the preview. An empty
// list previews the page header alone. They stop at their first failure,
// a logo switched on whose file does not load included, with
// " Preview gagal, Kode : Temporary Report " and no preview. True when the
// preview opened.

// Catalogue c2: every room on LapDaftarkamar (T1 number, T2 status, T3
// type, T4 location; "Harga" and "Keterangan" left empty).
bool PrintRoomListReport(QWidget *window, QProgressBar *P1);

// Catalogue c1: the rooms with status OD or VD on the housekeeping
// worksheet cetakKamar (T1 number, T2 type, T3 status, T4 location).
bool PrintDirtyRoomReport(QWidget *window, QProgressBar *P1);

} // namespace reports
