#pragma once

#include "platform/widgetsfwd.h"

namespace reports {

// The reservation list (catalogue code a1): every reservation by arrival,
// read from the reservation table in steps as the preview lays it out and
// shows it (the work table is left as it was, P1 stays hidden: nothing is
// built before page 1), with the hotel's name and logo. It stops at its first failure, an empty list and a
// logo switched on whose file does not load included, with
// " Preview gagal , Kode : Temporary Report " and no preview. True when
// the preview opened.
bool PrintReservationReport(QWidget *window, QProgressBar *P1);

} // namespace reports
