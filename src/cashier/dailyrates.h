#pragma once

#include "cashier/cashiertexts.h"
#include "platform/money.h"
#include "platform/texts.h"
#include "records/postingcodes.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace cashier {

// The Daily Rate window's writes without clicking: adding a routine daily
// charge and copying a reservation's charges to the rest of its group.

inline const QString DailyAdvanceDepositText = QStringLiteral(" Harus Menggunakan Fasilitas Advance Deposit.... ");
inline const QString DailyNoCodeText = QStringLiteral(" Kode Pos Pendapatan Kosong ");
inline const QString &DailyFailedText = platform::texts::ProcessFailed;
inline const QString &DailyFailedTitle = platform::texts::Pesan;
inline const QString &DailyPackageUnbalancedText = cashier::texts::PackageUnbalanced;

// The entry as the window's boxes hold it after the split of Enter.
struct DailyChargeEntry {
    QString kode;       // the chosen code (tkode)
    QString dept;       // the code as shown in the list (Combo1)
    QString keterangan; // tketerangan
    platform::Money net, tax, service; // Text4, txttax, txtservice, unsigned
    platform::Money gross;             // Text14: the amount as typed
    QString room;      // Text1
    QString notamu;    // Text3: the stay, or the reservation number
    QString notagihan; // Text6: the folio, or the reservation number
    bool reservation = false; // Check1: "RV" lines, no stay touched
    // Reservation mode from the Add Reservation window: the reservation may
    // not be stored yet (records::DailyRateLines::mayBeUnsaved).
    bool mayBeUnsaved = false;
    QString kasir;     // the user's id: the line's kasir, and whose number is taken
    // The code's flags as Enter read them; the Add refuses (CodeChanged)
    // when the stored code no longer has them.
    std::optional<records::PostingCodeFlags> flags;
};

enum class AddChargeOutcome {
    Added,
    AdvanceDeposit, // "ADPS": nothing written
    NoCode,         // no code in the list: nothing written
    Refused,        // the stay or the reservation is missing: nothing written
    CodeGone,       // the code is gone from pos: nothing written
    ComponentGone,  // a package component's code is gone (`kode` names it): nothing written
    CodeChanged,    // the code's flags are no longer those of the split: nothing written
    PackageUnbalanced, // the components cannot add up to the gross, or one would go against its sign: nothing written
};

struct AddChargeResult {
    AddChargeOutcome outcome = AddChargeOutcome::Refused;
    QString kode;          // with CodeGone, ComponentGone and CodeChanged: the code concerned
    QString nobill;        // the RT number of the line
    platform::Money total; // the folio's daily total after the line
};

// Adds the entry as one routine daily charge. Checks first; then, in one
// transaction, takes the RT number and writes the line. A single code's
// line is the boxes signed by the code's jenis ("+" as they are, any other
// jenis all four negated, TOTAL their sum). A package is broken down from
// the gross alone (records::breakDownPackage): the package line and its
// fixed and flexible component lines, whose net + tax + service always add
// up to the package line's TOTAL and have its sign; a package whose
// components cannot do so for the gross is refused (PackageUnbalanced). In stay mode the stay's
// harian becomes the folio's daily total. The reservation (reservation
// mode) or the stay is read in the transaction (records::dailyLinesOpen): a
// reservation checked in, cancelled or deleted meanwhile, or a stay checked
// out, throws platform::ChangedElsewhere. A net, tax, service or gross
// beyond the money ceiling throws platform::AmountAboveCeiling before
// anything is written. Throws DbError (nothing written, no number used).
AddChargeResult AddDailyCharge(const QSqlDatabase &db, const DailyChargeEntry &entry);

// The number of other reservations of a group (Grup = group, another norsv)
// that still take daily charges (records::Reservation::takesDailyCharges):
// those a copy to the group writes to. Throws DbError.
int otherGroupReservations(const QSqlDatabase &db, const QString &group, const QString &norsv);

// Copies every line of `folio` (components included, in ID order) to each
// other reservation of the group that still takes daily charges (in ID
// order, read in the transaction; a reservation checked in, cancelled or
// deleted is passed over) as "RV" lines under the target's number, in one
// transaction. Every row takes its own RT number
// (user `kasir`'s);
// a component row keeps "PACK" as its bill number and is linked to its own
// target's copy of its package line, keeping its KodePak; other rows get
// KodePak "-". Returns the number of rows written. Throws DbError (nothing
// written, no number used).
int CopyDailyChargesToGroup(const QSqlDatabase &db, const QString &folio, const QString &norsv,
                            const QString &group, const QString &kasir);

} // namespace cashier
