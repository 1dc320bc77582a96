#pragma once

#include "core/reportwork.h"
#include "platform/reportlayout.h"

#include <QSqlDatabase>
#include <QString>

namespace setup {

namespace layouts {

// The member list on paper ("Member"): per member a line of its running
// number (n1), number, name, address, city, telephone and birth date (T1..T6)
// and a second line "CATATAN :" with its remark (T7). The caller sets Label2
// (hotel name), Label11/Label12 (the search) and Image1 (logo).
platform::ReportLayout CtkMember();

} // namespace layouts

// One listed member as the work table takes it (T1..T7 as shown, n1 the
// running number from 1).
core::ReportWorkRow memberPrintRow(int n, const QString &nomor, const QString &nama, const QString &alamat,
                                   const QString &kota, const QString &telp, const QString &tgllahir,
                                   const QString &catatan);

// Writes every member, by number, into a new workbook at `path`: A1
// "Daftar Member", row 2 the sixteen headings, one member per row from row
// 3. No cell is a formula: text columns are strings, and a plain column is
// a number only when the sheet keeps it exactly (no leading zero, at most 15
// digits). False, with the reason, when the file cannot be written; throws
// DbError when the members cannot be read.
bool exportMembers(const QSqlDatabase &db, const QString &path, QString *error = nullptr);

} // namespace setup
