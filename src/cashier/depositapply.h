#pragma once

#include "core/actor.h"
#include "platform/money.h"
#include "platform/rows.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace cashier {

// The advance-deposit list (aDeposit) and the application of a deposit
// without reservation to a guest folio or to the dummy folio, as credit
// lines of the ADPS account.

// Grid positions of the deposit list: deposito's columns in stored order.
namespace DepositCol {
inline constexpr int ID = 0;
inline constexpr int tanggal = 1;
inline constexpr int nomor = 2;
inline constexpr int nama = 3;
inline constexpr int alamat = 4;
inline constexpr int kodetrav = 5;
inline constexpr int namatrav = 6;
inline constexpr int ci = 7;
inline constexpr int co = 8;
inline constexpr int pesan = 9;
inline constexpr int jumlah = 10;
inline constexpr int catatan = 11;
inline constexpr int dp = 12;
inline constexpr int noreservasi = 13;
inline constexpr int Applied = 14;
} // namespace DepositCol

// The deposits not yet applied, by ID, every column of deposito in its
// stored order. Throws DbError.
platform::Rows unappliedDepositRows(const QSqlDatabase &db);

// Whether a deposit may be applied from the list: its reservation number
// is exactly "NoRsv" (case and blanks count).
bool applicableDeposit(const QString &noreservasi);

// The folio that opened the list from the Guest Folio.
struct GuestFolioTarget {
    QString folio; // notagihan
    QString stay;  // notamu
    QTime jam;     // its clock when it opened the list
};

// The dummy folio that opened the list.
struct DummyFolioTarget {
    QString folio; // its TN number
    QTime jam;
};

enum class ApplyOutcome {
    Applied,
    DepositGone, // no such deposit, applied meanwhile, or tied to a reservation: nothing written
    FolioGone,   // no stay holds the folio: nothing written
};

struct DepositApplied {
    ApplyOutcome outcome = ApplyOutcome::DepositGone;
    QString nobill;          // the number the credit line received
    platform::Money balance; // the bill's balance after it
};

// "Pilih": in one transaction, re-reads the deposit (unapplied, "NoRsv"),
// takes the actor's next BL number, writes the ADPS line (dated by
// records::openPostingDate read in the transaction; minus the amount
// rounded to two decimals, no tax or service) with the stay's
// totaltagihan less the amount as its balance, lowers totaltagihan by it,
// adds the line to the ADPS accumulators, marks the deposit applied and
// logs it, line and log row in the actor's name. The folio's stay is read
// in the transaction and must still be in house
// (records::inHouseStayByFolio): one checked out meanwhile throws
// platform::ChangedElsewhere. Throws DbError or UnknownPostingCode (nothing
// written).
DepositApplied applyDepositToGuestFolio(const QSqlDatabase &db, const core::Actor &actor, const QString &nomor,
                                        const GuestFolioTarget &target);

// "Submit": the same for the dummy folio in work, on its stored balance
// (dummyFolioBalance) read in the transaction: an NS number, a tagihanns
// line "PTNS ADVANCE DEPOSIT" (dated as above) left unposted (the accumulators follow at the
// folio's posting), the deposit marked applied and logged, in the actor's
// name. Throws DbError, or std::runtime_error without an ADPS account
// (nothing written).
DepositApplied applyDepositToDummyFolio(const QSqlDatabase &db, const core::Actor &actor, const QString &nomor,
                                        const DummyFolioTarget &target);

// Sets a deposit applied to the dummy folio back to unapplied and logs it,
// in one transaction. False (nothing written) when no row has the number.
// Throws DbError.
bool unapplyDummyFolioDeposit(const QSqlDatabase &db, const core::Actor &actor, const QString &nomor);

} // namespace cashier
