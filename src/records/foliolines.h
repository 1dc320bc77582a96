#pragma once

#include "platform/database.h"
#include "platform/money.h"
#include "platform/rows.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace records {

// "ID, tanggal, nobill, ...": the folio grid's select list.
QString folioGridColumnList();

// Positions of the folio grid (ID at 0, then the stored columns).
namespace FolioCol {
inline constexpr int ID = 0;
inline constexpr int tanggal = 1;
inline constexpr int nobill = 2;
inline constexpr int notagihan = 3;
inline constexpr int notamu = 4;
inline constexpr int dept = 5;
inline constexpr int keterangan = 6;
inline constexpr int jumlah = 7;
inline constexpr int tax = 8;
inline constexpr int service = 9;
inline constexpr int TOTAL = 10;
inline constexpr int saldo = 11;
inline constexpr int cetak = 12;
inline constexpr int kasir = 13;
inline constexpr int jam = 14;
inline constexpr int Import = 15;
inline constexpr int paket = 20;
inline constexpr int qty = 21;
} // namespace FolioCol

inline const QString FlagNo = QStringLiteral("N");

// One row of tagihan: a line of a stay's folio. A new line starts with
// cetak, eod, co and Import "N". Amounts are signed as stored (SignLine).
struct FolioLine {
    qint64 ID = 0; // given by the database
    QDate tanggal;
    QString nobill;    // the line's BL number; "PACK" on a component line
    QString notagihan; // folio number
    QString notamu;    // stay number
    QString dept;      // posting code
    QString keterangan;
    platform::Money jumlah;
    platform::Money tax;
    platform::Money service;
    platform::Money TOTAL;
    platform::Money saldo; // folio balance after the line; 0 on component lines
    QString cetak = FlagNo;
    QString kasir;
    QTime jam;
    QString Import = FlagNo;
    QString eod = FlagNo;
    QDate tanggaleod;
    QString co = FlagNo;
    QString paket; // "PACK" on a package line; on a component line its package line's nobill
    std::optional<int> qty;
    QString kas;
    QString piutang;
};

// Writes the line as a new row (every column but ID) and returns its ID.
// Throws DbError.
qint64 addFolioLine(const QSqlDatabase &db, const FolioLine &line);

// The same for many lines, through one prepared statement.
class FolioLineWriter {
public:
    explicit FolioLineWriter(const QSqlDatabase &db);
    qint64 add(const FolioLine &line);

private:
    platform::Sql m_insert;
};

// The folio's lines as the folio grid shows them: component lines left out
// (nobill "PACK"), newest first, ID and then every stored column. Throws
// DbError.
platform::Rows folioGridRows(const QSqlDatabase &db, const QString &notagihan);

// The folio's counted lines (component lines left out) in rising ID, the
// order of entry that the balance follows. Throws DbError.
QList<FolioLine> folioLinesInOrder(const QSqlDatabase &db, const QString &notagihan);

// The folio's line whose nobill is `nobill` (the first by ID), or nullopt.
// Throws DbError.
std::optional<FolioLine> findFolioLine(const QSqlDatabase &db, const QString &notagihan, const QString &nobill);

// The component lines of a package line: the lines whose paket is exactly
// the package line's nobill, in rising ID. Throws DbError.
QList<FolioLine> folioComponentsOf(const QSqlDatabase &db, const QString &packageBill);

} // namespace records
