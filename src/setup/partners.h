#pragma once

#include "platform/rows.h"

#include <QDate>
#include "records/recorduse.h"
#include "setup/accountingnames.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace setup {

// The most characters of a partner's code its entry window takes: every
// print that shows a stay's or a reservation's partner prints one this long
// whole.
constexpr int PartnerCodeLength = 10;

// A partner as the entry window gives and takes it: the columns of travel a
// user edits. allotment is the text of its box (a whole number to be
// stored); allotuse is shown only.
struct Partner {
    QString jenis = QStringLiteral("Tr"); // 'Tr' travel agent, 'Pr' company, 'Um' general
    QString kode, nama, alamat, kota, telp, email, kontak, web, catatan;
    QString allotment = QStringLiteral("0");
    QString allotuse = QStringLiteral("0");
    QDate berlaku;
    QString kodepel, namapel, noperkiraan, namaperkiraan;
};

enum class PartnerSave {
    Saved,
    Incomplete,   // no code, or no customer picked; nothing written
    Refused,      // code taken, allotment no whole number; nothing written
    Gone,         // the partner updated was deleted on another workstation; nothing written
    CustomerGone, // the accounting file no longer holds the customer (kodepel); nothing written
    AccountGone,  // the accounting file's chart no longer holds the account (noperkiraan); nothing written
};

enum class PartnerDelete {
    Deleted,
    InUse, // Status other than 'Op' (an empty Status does not refuse)
    Gone,  // no such partner any more; nothing deleted
    Used,  // an in-house stay or a reservation still to arrive names it; nothing deleted
};

// The listed partners (tampil 'Y'), every column in table order, by code. Throws DbError.
platform::Rows partnerList(const QSqlDatabase &db);

// Every partner, listed or not, whose name holds the text (trimmed, taken
// literally), by name. Throws DbError.
platform::Rows partnersNamed(const QSqlDatabase &db, const QString &text);

std::optional<Partner> findPartner(const QSqlDatabase &db, const QString &kode);

// The customer and the account a partner names live in the accounting
// file, which no hotel transaction spans: a save that names one anew (a new
// partner, or one other than the partner's as loaded) reads it last, in
// `accounting`, right before its hotel commit, after everything it reads
// and writes in the hotel file. A customer or an account kept, "-" or empty
// is not looked up, so a save that keeps them never opens the accounting
// file. Throws DbError from the hotel file, StatedDbError when the
// accounting file must be read and cannot be; nothing is written then.

// A new partner: Status 'Op', tampil 'Y', allotuse and the counters 0.
// Incomplete when the code is "-" or empty or the customer code is "-";
// Refused when the code is taken or the allotment is no whole number;
// CustomerGone or AccountGone when another desk removed the customer or the
// account from the accounting file since it was picked. A refusal writes
// nothing.
PartnerSave addPartner(const QSqlDatabase &db, const Partner &partner, const AccountingNames &accounting);

// Rewrites the partner's own columns (kode stays the key); allotuse,
// Status, tampil and the counters keep their values. Values are written as
// they stand, "-" and empty ones too. Gone when another desk deleted the
// partner; Refused when the allotment is no whole number; CustomerGone or AccountGone, as for a
// new partner, when a customer or account newly picked is no longer in the
// accounting file. `loaded` is the partner as
// the window read it: throws platform::ChangedElsewhere, writing nothing,
// when another workstation has changed an edited column since
// (platform/stalerow.h).
PartnerSave updatePartner(const QSqlDatabase &db, const Partner &loaded, const Partner &partner,
                          const AccountingNames &accounting);

// Deletes an 'Op' partner with its contract rates (pos and paket rows
// carrying its code), in one transaction. The publish markers' rates are
// every partner's publish rates: deleting such a partner deletes it alone.
// A partner that is Used keeps everything; `use`, when given, says what
// uses it.
PartnerDelete deletePartner(const QSqlDatabase &db, const QString &kode, records::RecordUse *use = nullptr);

bool noPartners(const QSqlDatabase &db);

// Every partner's allotment used back to 0, listed or not.
void resetAllotmentUsed(const QSqlDatabase &db);

// A reservation saved for the partner: Status 'Cl' and its room-nights
// added to allotuse. Nothing when there is no such partner.
void partnerReserved(const QSqlDatabase &db, const QString &kode, int nights);

} // namespace setup
