#pragma once

#include "platform/widgetsfwd.h"

namespace reports {

// The reservation list (catalogue code a1): every reservation into the
// work table (P1 counting while they are written), the hotel's name and
// logo, the preview. It stops at its first failure, an empty list and a
// logo switched on whose file does not load included, with
// " Preview gagal , Kode : Temporary Report " and no preview. True when
// the preview opened.
bool PrintReservationReport(QWidget *window, QProgressBar *P1);

} // namespace reports
