#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace records {

// The text a field holds while nobody typed into it: stored as is.
inline const QString Untouched = QStringLiteral("-");

// Reservation status (reservasi.Status).
namespace ReservationStatus {
inline const QString WalkIn = QStringLiteral("Walk In");
inline const QString Open = QStringLiteral("Open");
inline const QString Confirmed = QStringLiteral("Confirmed"); // preset for a new reservation
inline const QString Deposit = QStringLiteral("Deposit");     // set only by the deposit entry
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString Deleted = QStringLiteral("Deleted");
} // namespace ReservationStatus

// Check-in flag (reservasi.Status_CI).
inline const QString NotCheckedIn = QStringLiteral("N");
inline const QString CheckedIn = QStringLiteral("Y");

// The columns of reservasi in the table's own order. Lists that show whole
// rows select exactly these (never "*"), so a grid's column k is the
// table's column k and the positions below hold.
const QStringList &reservationColumns();

// Positions that lists read cells by; each is the place of its column in
// reservationColumns().
namespace ReservationCol {
inline constexpr int norsv = 1;
inline constexpr int nama = 2;
inline constexpr int tanggal_CI = 3;
inline constexpr int Tanggal_CO = 4;
inline constexpr int tanggal_rs = 5;
inline constexpr int nokamar = 6;
inline constexpr int Status = 7;
inline constexpr int pax = 8;
inline constexpr int namatravel = 14;
inline constexpr int Status_CI = 19;
} // namespace ReservationCol

// One row of reservasi: one reserved room. Texts left alone hold "-".
struct Reservation {
    qint64 ID = 0; // given by the database
    QString norsv;
    QString nama = Untouched;
    QDate tanggal_CI;
    QDate Tanggal_CO;
    QDate tanggal_rs;
    QString nokamar = Untouched; // "-" while no room is assigned
    QString Status = ReservationStatus::Confirmed;
    std::optional<int> pax;
    QString nokey = Untouched;
    QString alamat = Untouched;
    QString kota = Untouched;
    QString identitas = Untouched;
    QString noid = Untouched;
    QString namatravel = Untouched;
    QString catatan = Untouched;
    QString idtravel = Untouched;
    std::optional<int> lama;
    QString Grup = Untouched;
    QString Status_CI = NotCheckedIn;
    QString NoMember = Untouched;
    QString telp = Untouched;
    QString email = Untouched;
    QString tmplahir = Untouched;
    QDate tgllahir;
    QString kelamin = Untouched;
    QString agama = Untouched;
    QString kerja = Untouched;
    QString kawin = Untouched;
    QString warga = Untouched;
    QString segmen = Untouched;
    QString nationality = Untouched;
    QString peta = NotCheckedIn;

    bool checkedIn() const { return Status_CI.trimmed() == CheckedIn; }
    // Cancelled or deleted: no guest of it arrives.
    bool cancelledOrDeleted() const
    {
        const QString status = Status.trimmed();
        return status.compare(ReservationStatus::Cancel, Qt::CaseInsensitive) == 0 ||
               status.compare(ReservationStatus::Deleted, Qt::CaseInsensitive) == 0;
    }
    // Whether its planned daily charges may still change under its own
    // number: before its check-in (which hands them to the stay, whose
    // folio the night audit posts), while it is neither cancelled nor
    // deleted. A line added afterwards would never be posted, and would
    // keep its code from ever being deleted.
    bool takesDailyCharges() const { return !checkedIn() && !cancelledOrDeleted(); }
    bool operator==(const Reservation &) const = default;
};

// The reservation with the number (matched without regard to case, as the
// table compares), or nullopt. Throws DbError.
std::optional<Reservation> findReservation(const QSqlDatabase &db, const QString &norsv);

// Writes the reservation as a new row (every column but ID) and returns its
// ID. Throws DbError (also for a number already in use).
qint64 addReservation(const QSqlDatabase &db, const Reservation &reservation);

} // namespace records
