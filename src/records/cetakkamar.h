#pragma once

#include "platform/report.h"
#include "platform/reportlayout.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace records {

namespace layouts {

// The housekeeping worksheet: one ruled line per room with its running
// number, number, status, type and location, and three empty columns for
// the housekeeper's hand ("Dibersihkan :", "Diperiksa :", "Keterangan").
//
// Contract for every caller: the rows are the report work table with T1
// the room number, T2 its type, T3 its status, T4 its location and n1 the
// running number from 1; the caller sets Label2 (hotel name), Label11
// (filter kind) and Label12 (filter value) and may load the logo into
// Image11.
platform::ReportLayout cetakKamar();

// "Daftar Kamar": the room list, one unruled line per room under "No",
// "Lokasi", "Tipe", "Nomor", "Harga", "Status" and "Keterangan", with the
// worksheet's title block.
//
// Contract for every caller: the rows are the report work table with n1
// the running number, T4 the location, T3 the type, T1 the room number,
// T5 what prints under "Harga", T2 the status and T6 what prints under
// "Keterangan"; the caller sets Label2 (hotel name), Label11 and Label12
// (the status line, stored "status" and "Label12") and may load the logo
// into Image1.
platform::ReportLayout LapDaftarkamar();

} // namespace layouts

// A room of the worksheet, as the list shows it.
struct WorksheetRoom {
    QString nomor;
    QString tipe;
    QString status;
    QString lokasi;
};

// The hotel's name and the logo file a printed header shows: the logo only
// when the header row 'logo' has tampil exactly "y" and the hotel names a
// file; empty otherwise. A missing hotelid or 'logo' row gives empty texts.
// Throws DbError.
struct PrintHeader {
    QString hotelName;
    QString logoFile;
};
PrintHeader printHeader(const QSqlDatabase &db);

// Fills the report work table with the rooms in the given order (T1..T4,
// n1 = 1, 2, ...; all or nothing), telling `progress` the count written
// after each room, and returns cetakKamar on it, headed with the hotel's
// name, the filter kind and value, and the logo when the header asks for
// it and its file reads. An empty list gives the page header alone.
// Throws DbError; the work table then holds what it held before.
platform::Report housekeepingWorksheet(const QSqlDatabase &db, const QList<WorksheetRoom> &rooms,
                                       const QString &filterKind, const QString &filterValue,
                                       const std::function<void(int)> &progress = {});

} // namespace records
