#pragma once

// The printed layouts of the history reports over a period (the date-range
// and date-and-cashier dialogs). Every one carries the history page header
// in Section2: the logo Image1, Label2 the hotel's name, Label4 the title,
// Label33 and Label34 the period's first and last day (design text
// "Tanggal"), the print date and time and "Halaman : p dari P". Bound
// fields read the rows of one history query; a group band pair is keyed on
// the report's grouping fields (the rows must arrive grouped).

#include "platform/reportlayout.h"

#include <QString>

namespace reports::layouts {

// Guest feedback of stays checked out in the period, per check-out date.
platform::ReportLayout lapFeed();
// Room-bill history per travel agent (idTravel, namaTravel); Label26..Label28
// hidden.
platform::ReportLayout LapTagihanKamHisPerTA();
// Room-bill history per revenue account (dept); Label26 "KASIR", Label27
// ":" and Label28 "Nama Kasir" hidden until a one-cashier report shows them.
platform::ReportLayout LapTagihanKamHis();
// Cash history per payment account (dept), amount total1; Label26 "Kasir",
// Label27, Label28 hidden as above.
platform::ReportLayout LaporanKasHis();
// Archived reservations per status.
platform::ReportLayout LapReservasiHisSta();
// Guests checked out in the period with their details, per check-out date.
platform::ReportLayout LapTamuHis();
// Transactions per revenue account, over the work table (t1..t10, n1..n5)
// grouped on t3; report footer Label26, Label27, Label28, Label11 (sums of
// amount, tax, service, total), Label35 (cash) and Label36 (room bills).
platform::ReportLayout LapTransPerPos();

// Archived reservations arriving in the period, grouped by arrival date,
// segment, city, citizenship or travel agent (the travel layout with a
// ninth column "Keterangan").
platform::ReportLayout LapReservasiHis();
platform::ReportLayout LapReservasihisSg();
platform::ReportLayout LapReservasiHisKota();
platform::ReportLayout LapReservasiHisNat();
platform::ReportLayout LapReservasiHisTrav();
// The bill lines of checked-out stays, one group per stay (tanggal_CO,
// waktuCO, nokamar, notagihan, nama, tanggal_CI, lama); Label26 "Group"
// and Label27 "Group :" hidden until a group's print shows them.
platform::ReportLayout HisTagKamar();

} // namespace reports::layouts
