#pragma once

#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <utility>

namespace records {

// The most characters of the kind of a guest's identity, what the clerk
// picks or types in the guest window's list: as long as its longest entry
// ("PASSPORT"). Every print that shows it prints one this long whole.
constexpr int IdentityKindLength = 8;

// Stay status (tamu.status).
inline const QString InHouse = QStringLiteral("CI");
inline const QString CheckedOut = QStringLiteral("CO");

// The columns of tamu in the table's own order. The in-house lists select
// exactly these (never "*") and read cells by the positions below.
const QStringList &stayColumns();
// The same as a select list: "id, nokamar, notamu, ...".
QString stayColumnList();

// Positions that lists read cells by; each is the place of its column in
// stayColumns().
namespace StayCol {
inline constexpr int nokamar = 1;
inline constexpr int notamu = 2;
inline constexpr int nama = 3;
inline constexpr int status = 4;
inline constexpr int tanggal_CI = 5;
inline constexpr int Tanggal_CO = 6;
inline constexpr int notagihan = 7;
inline constexpr int harian = 8;
inline constexpr int totaltagihan = 9;
inline constexpr int waktuCO = 10;
inline constexpr int pax = 11;
inline constexpr int noid = 16;
inline constexpr int idtravel = 17;
inline constexpr int namatravel = 18;
inline constexpr int catatan = 19;
inline constexpr int lama = 20;
inline constexpr int WaktuCI = 23;
inline constexpr int tgllahir = 28;
inline constexpr int nokey = 36;
inline constexpr int tagihke = 38;
inline constexpr int tagihkekam = 39;
inline constexpr int tagihtamu = 40;
inline constexpr int citime = 41;
inline constexpr int cotime = 42;
} // namespace StayCol

// The lists that show stays in a grid over stayColumns().
enum class StayGrid {
    InHouse, // the guests in house at the front desk
    Cashier, // the cashier's guest list
    Audit,   // the night audit's list
};
// The grid's column widths in twips, every column it lays out; 0 hides a
// column.
QList<int> stayGridWidths(StayGrid grid);
// The headings the grid gives its columns, by column; other columns keep
// their own.
QList<std::pair<int, QString>> stayGridHeadings(StayGrid grid);

// One row of tamu: a stay, in house ("CI") or checked out ("CO") until the
// night audit archives it.
struct Stay {
    qint64 id = 0; // given by the database
    QString nokamar;
    QString notamu;    // stay number, the key
    QString nama;
    QString status = InHouse;
    QDate tanggal_CI;
    QDate Tanggal_CO;
    QString notagihan; // folio number
    platform::Money harian;
    std::optional<platform::Money> totaltagihan; // no value until the first folio line
    QTime waktuCO;                               // null while in house
    std::optional<int> pax;
    QDate tanggal_rs;
    QString grup;
    QString NoMember;
    QString alamat;
    QString noid;
    QString idtravel;
    QString namatravel;
    QString catatan;
    std::optional<int> lama;
    QString kota;
    QString identitas;
    QTime WaktuCI;
    QString telp;
    QString email;
    QString tmplahir;
    QString kelamin;
    QDate tgllahir;
    QString agama;
    QString kerja;
    QString kawin;
    QString warga;
    QString nationality;
    QString segmen;
    QString feedback;
    QString nokey;
    QString peta;
    QString tagihke;    // charge-to folio
    QString tagihkekam; // charge-to room
    QString tagihtamu;  // charge-to stay
    QString citime;
    QString cotime;
};

// The stay with the stay number, or the stay whose folio has the number
// (numbers match without regard to case); nullopt when none. Throw DbError.
std::optional<Stay> findStay(const QSqlDatabase &db, const QString &notamu);
std::optional<Stay> findStayByFolio(const QSqlDatabase &db, const QString &notagihan);

// The stay a write onto a folio relies on (a line, its balance, its daily
// charges), read inside the writer's transaction: the stay that holds the
// folio (blanks around the number ignored), which must still be in house.
// nullopt when no stay holds the folio, for the writer to refuse in its own
// words. A stay checked out meanwhile (on another workstation, since the
// window read it) throws platform::ChangedElsewhere, so the writer's
// transaction rolls back with nothing written and the window says
// platform::ChangedElsewhereText: a line written there would leave a
// balance that no check-out settles. Throws DbError.
std::optional<Stay> inHouseStayByFolio(const QSqlDatabase &db, const QString &notagihan);

// Writes the stay as a new row (every column but id) and returns its id.
// Throws DbError (also for a stay number already in use).
qint64 addStay(const QSqlDatabase &db, const Stay &stay);

} // namespace records
