#pragma once

#include "platform/money.h"
#include "records/reservations.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace records {

// The reservation number of a deposit taken without a reservation.
inline const QString NoReservation = QStringLiteral("NoRsv");

// One row of deposito: an advance deposit, keyed by its AV number. Texts
// left alone hold "-".
struct Deposit {
    qint64 ID = 0; // given by the database; insertion order
    QDate tanggal;
    QString nomor;
    QString nama = QStringLiteral("-");
    QString alamat = QStringLiteral("-");
    QString kodetrav = QStringLiteral("-");
    QString namatrav = QStringLiteral("-");
    QDate ci;
    QDate co;
    QString pesan = QStringLiteral("-");
    int jumlah = 1; // rooms booked
    QString catatan = QStringLiteral("-");
    platform::Money dp;
    QString noreservasi;
    QString Applied = QStringLiteral("N");

    // Only "Y" marks a deposit applied: "N", empty and null are all unapplied,
    // for the deposit list and the check-in alike.
    bool applied() const { return Applied.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }
};

// The same rule as a condition on deposito, for a list that selects the
// deposits still open.
inline const QString UnappliedDeposit = QStringLiteral("(Applied IS NULL OR UPPER(TRIM(Applied)) <> 'Y')");

// The deposit with the number (blanks around it ignored), or nullopt.
// Throws DbError.
std::optional<Deposit> findDeposit(const QSqlDatabase &db, const QString &nomor);

// A reservation's deposits, first taken first (by ID). Throws DbError.
std::vector<Deposit> reservationDeposits(const QSqlDatabase &db, const QString &norsv);

// The reservation's newest deposit not yet applied (the highest ID), the
// one a check-in credits; nullopt for none. Throws DbError.
std::optional<Deposit> newestUnappliedDeposit(const QSqlDatabase &db, const QString &norsv);

// Writes the deposit as a new row (every column but ID) and returns its ID.
// Throws DbError (also for a number already in use).
qint64 addDeposit(const QSqlDatabase &db, const Deposit &deposit);

// Whether a reservation takes a deposit, or a change of one, as it stands.
enum class DepositReservation {
    Open,
    Gone,      // no reservation has the number
    CheckedIn, // its guest is in house
    Closed,    // cancelled or deleted
};

struct ReservationForDeposit {
    DepositReservation state = DepositReservation::Gone;
    std::optional<Reservation> reservation; // the row read, when there is one
};

// The reservation `norsv` as it now stands and whether a deposit may mark
// it "Deposit": a new deposit is taken only on an Open one, and a changed
// deposit marks only an Open one again. Read inside the writing
// transaction, so that the answer holds at its commit: a deposit never sets
// a cancelled, deleted or checked-in reservation to "Deposit". Gone also
// for one the night audit moved to history. Throws DbError.
ReservationForDeposit reservationForDeposit(const QSqlDatabase &db, const QString &norsv);

} // namespace records
