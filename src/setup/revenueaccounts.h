#pragma once

#include "platform/money.h"
#include "platform/rows.h"
#include "records/recorduse.h"
#include "platform/stalerow.h"
#include "setup/accountingnames.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>

namespace setup {

// The most characters of a posting code (a revenue or payment account of
// the hotel) its entry window takes: every print that shows a code, on a
// folio line, a recap or a report, is laid out to print one this long whole.
constexpr int PostingCodeLength = 10;

// A text of a pos row as it is stored: an empty box is the empty text,
// never NULL (a publish row's travel is "" after an edit).
QString storedText(const QString &value);

// What the revenue-account entry edits of one pos row. Flags are the
// one-letter texts as stored.
struct RevenueAccount {
    QString kode;
    QString keterangan;
    QString perkiraan;   // account in the accounting chart, "-" while none is chosen
    QString deskripsi;
    QString urut;
    std::optional<platform::Money> nilai; // nullopt: the rate box holds no number
    QString jenis = QStringLiteral("+");
    QString tax = QStringLiteral("N");
    QString service = QStringLiteral("N");
    QString include = QStringLiteral("N");
    QString aktif = QStringLiteral("Y");
    QString kas = QStringLiteral("Y");
    QString pendapatan = QStringLiteral("Y");
    QString piutang = QStringLiteral("Y");
    QString pos = QStringLiteral("N");
    QString lock = QStringLiteral("N");
    QString Type = QStringLiteral("-");
    QString travel;      // the partner code of the list it belongs to; "" for the publish list
    QString paket = QStringLiteral("S"); // read, never written by the entry
};

// What a person edits of a code in the entry window, which a save compares
// with the row as the window loaded it (platform/stalerow.h). travel is the
// list the window was opened from, not a box; paket and the counters the
// night audit keeps are not edited.
inline auto revenueAccountEdited(const RevenueAccount &a)
{
    return std::tie(a.keterangan, a.perkiraan, a.deskripsi, a.urut, a.nilai, a.jenis, a.tax, a.service, a.include,
                    a.aktif, a.kas, a.pendapatan, a.piutang, a.pos, a.lock, a.Type);
}

// The rows of one price list, for the list's grid: an empty first column,
// then every column of pos in the table's order, by code. A partner code
// that marks publish rates ("", "PBLS", "0000") lists the publish rows
// (travel NULL, "", "PBLS" or "0000"); any other lists that partner's rows.
// Throws DbError.
platform::Rows revenueAccountList(const QSqlDatabase &db, const QString &partnerCode);

// The row with the code (blanks around it ignored, case ignored), or
// nullopt. Throws DbError.
std::optional<RevenueAccount> findRevenueAccount(const QSqlDatabase &db, const QString &kode);

// Whether any row, of any list, has the code (blanks around it ignored,
// case ignored). Throws DbError.
bool revenueCodeInUse(const QSqlDatabase &db, const QString &kode);

// Whether the code's list is a partner's (travel neither NULL, "", "PBLS"
// nor "0000") and that partner is no longer on file. A save of a code reads
// it inside its transaction: a code of a partner another desk deleted would
// stand in no list. Throws DbError.
bool listPartnerGone(const QSqlDatabase &db, const QString &travel);

enum class RevenueAddOutcome {
    Added,
    CodeInUse,    // a row of any list has the code
    ReservedCode, // "PACK", "pack", "CASH" or "cash", exactly
    Incomplete,   // no name ("-" or empty), no account ("-"), or a rate that is no number
    PartnerGone,  // the partner of the code's list is no longer on file (listPartnerGone)
    AccountGone,  // the account is no longer in the accounting file's chart of accounts
};

// Adds a single, active account (paket "S", aktif "Y") with the code
// trimmed, after the refusals in the order of the outcomes; a refusal
// writes nothing, and so does a rate beyond the money ceiling
// (platform::AmountAboveCeiling). The partner is read inside the
// transaction; the account last, in the accounting file
// (AccountingNames::accountOnChart), right before the commit. Throws
// DbError, or StatedDbError when the accounting file cannot be read.
RevenueAddOutcome addRevenueAccount(const QSqlDatabase &db, const RevenueAccount &account,
                                    const AccountingNames &accounting);

enum class RevenueUpdateOutcome {
    Updated,
    PartnerGone, // the partner of the code's list is no longer on file (its codes went with it)
    AccountGone, // the account is no longer in the accounting file's chart of accounts
};

// Rewrites the row with the code (trimmed): every column the entry edits,
// travel included; paket and the counters stay. `loaded` is the row as the
// window read it: the write happens only while the stored row still has its
// edited columns (platform/stalerow.h). Refuses, writing nothing, when the
// partner of its list is gone, then when an account newly picked (one
// other than the row's as loaded; "-" names none) is no longer in the chart,
// read last in the accounting file, right before the commit. A code that
// keeps its account is saved without the accounting file.
// Throws DbError, StatedDbError when the accounting file must be read and
// cannot be, ChangedElsewhere when the row was changed since, or
// std::runtime_error when no row has the code or the rate is no number, or
// platform::AmountAboveCeiling for a rate beyond the money ceiling; nothing
// is written then.
RevenueUpdateOutcome updateRevenueAccount(const QSqlDatabase &db, const RevenueAccount &loaded,
                                          const RevenueAccount &account, const AccountingNames &accounting);

// Deletes the row with the code and, for a package, its components in
// paket, together. Nothing when no row has the code. A code a waiting daily
// charge still posts, or a stored package holds as a component, is kept
// (records::postingCodeUse, in the deleting transaction): the answer says
// what uses it (Kind::None when nothing did). Throws DbError.
records::RecordUse deleteRevenueAccount(const QSqlDatabase &db, const QString &kode);

// Whether pos holds no row at all.
bool noRevenueAccounts(const QSqlDatabase &db);

} // namespace setup
