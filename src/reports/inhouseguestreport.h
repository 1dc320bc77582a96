#pragma once

#include "platform/widgetsfwd.h"

namespace reports {

// The guest list of every stay in tamu by room number as text (catalogue
// code d1), on the Guest In House list's layout: the stays into the work
// table (P1 counting while they are written), "Semua" : "Data", the stays
// in house (status exactly "CI") and their persons in the footer, the
// hotel's name and logo, the preview. It stops at its first failure, an
// empty tamu and a logo switched on whose file does not load included,
// with " Preview gagal, Kode : Temporary Report " and no preview. True when
// the preview opened.
bool PrintInHouseGuestReport(QWidget *window, QProgressBar *P1);

} // namespace reports
