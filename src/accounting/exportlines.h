#pragma once

#include "core/reportwork.h"
#include "platform/money.h"
#include "platform/reportlayout.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace accounting {

// The folio lines waiting for export: audited by the night audit (eod 'Y'),
// not yet exported (Import 'N'), and not a package line itself (paket
// 'PACK'; its component lines are exported). Their audit date is
// tanggaleod.

struct ExportLine {
    QDate tanggal;
    QString nobill, notagihan, dept, keterangan;
    platform::Money jumlah, tax, service, total;
    QString kas;
};

// Whether audited lines still waiting lack their audit date. Throws DbError.
bool hasUndatedLines(const QSqlDatabase &db);

// Gives each audited line still waiting without an audit date its own
// transaction date as audit date, all or nothing. Throws DbError.
void dateUndatedLines(const QSqlDatabase &db);

// The distinct audit dates of the waiting lines, oldest first.
// Throws DbError.
QList<QDate> waitingDates(const QSqlDatabase &db);

// The waiting lines of one audit date, by dept, then nobill.
// Throws DbError.
QList<ExportLine> waitingLines(const QSqlDatabase &db, const QDate &auditDate);

// The sums the export window shows, exact: payments are the totals of the
// lines whose kas is exactly "Y" (stored negative), revenue the totals of
// every other line.
struct ExportTotals {
    platform::Money amount, tax, service, total, payments, revenue;
};
ExportTotals exportTotals(const QList<ExportLine> &lines);

// The last export: the 'EX' row of posting; nullopt without one.
// Throws DbError.
struct LastExport {
    QDate tanggal;
    QString jam;
};
std::optional<LastExport> lastExport(const QSqlDatabase &db);

// The recap rows of the listed lines, in list order: T1 nobill, T2
// notagihan, T3 dept, T4 keterangan, T5 and T6 the keterangan and deskripsi
// of the dept's posting code (empty without one), T9 kas, T10 the date as a
// short date, n1 the place from 1, n2..n5 jumlah, tax, service, total.
// Throws DbError.
QList<core::ReportWorkRow> recapRows(const QSqlDatabase &db, const QList<ExportLine> &lines);

namespace layouts {

// "Rekap Export By Nomor Perkiraan": the recap rows of the report work
// table grouped by account name (t6). The caller sets the page header's
// Label2 (hotel name) and Label12 (description), may load the logo into
// Image1, and fills the report footer's Label26..Label29 (amount, tax,
// service, total), Label32 (payments) and Label33 (revenue).
platform::ReportLayout RekapExport1();

} // namespace layouts

} // namespace accounting
