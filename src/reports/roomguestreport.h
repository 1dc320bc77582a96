#pragma once

#include "core/reportwork.h"
#include "platform/reportlayout.h"
#include "platform/widgetsfwd.h"

#include <QList>
#include <QSqlDatabase>

namespace reports {

namespace layouts {

// "Guest In House": one line per room with its in-house stay. The rows are
// the report work table with n1 the running number, t1 room, t2 type, t3
// status, t4 persons, t5 guest, t6 nationality, t7 arrival, t8 expected
// check-out and t9 note. The caller stamps Label2 and Image1.
platform::ReportLayout gih1();

} // namespace layouts

// One work row per room of kamar, by room number as text: T1 nomor, T2 tipe,
// T3 Status, and from the room's stay in house (status 'CI'; of two in one
// room the first by id) T4 pax, T5 nama, T6 warga, T7 tanggal_CI " / "
// WaktuCI, T8 Tanggal_CO (dates in the short date form, the time as
// stored), T9 catatan; a room without one takes "0" and "-". n1 1, 2, 3 ...
// Checked-out stays and stays in a room not in kamar are left out. The
// stays are read once and matched in memory. Throws DbError.
QList<core::ReportWorkRow> roomGuestRows(const QSqlDatabase &db);

// The rooms with their guests (catalogue code a9): the rows into the work
// table (P1 counting while they are written), the hotel's name and logo,
// the preview; an empty kamar previews the page header alone. It stops at
// its first failure, a logo switched on whose file does not load included,
// with " Preview gagal, Kode : Temporary Report " and no preview. True when
// the preview opened.
bool PrintRoomGuestReport(QWidget *window, QProgressBar *P1);

} // namespace reports
