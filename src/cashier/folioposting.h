#pragma once

#include "cashier/cashiertexts.h"
#include "core/accountingoutbox.h"
#include "platform/money.h"
#include "platform/texts.h"
#include "records/postingcodes.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace cashier {

// "Add" of the Guest Folio window without clicking: one prepared charge or
// payment becomes a folio line of the open stay, with its package
// breakdown, the folio balance and every accumulator it moves, all in one
// transaction.

inline const QString AdvanceDepositRefusedText = QStringLiteral(" Gunakan Fasilitas Advance Deposit.... ");
inline const QString &PostingFailedText = platform::texts::ProcessFailed;
inline const QString &PostingFailedTitle = platform::texts::Pesan;
inline const QString &PostingSavedText = platform::texts::Saved;
inline const QString PrintReceiptText = QStringLiteral("Cetak Nota ?");
inline const QString &PrintReceiptTitle = platform::texts::Konfirmasi;
inline const QString &ReceiptMissingText = platform::texts::CannotPrint;

// One line to post on a stay's folio: the confirmed split of the clerk's
// entry and the stay the window holds, as values.
struct FolioEntry {
    QString kode;       // the posting code chosen
    QString dept;       // the code's list entry as picked, stored as dept
    QString keterangan; // the clerk's remark
    platform::Money jumlah, tax, service; // the split of the amount typed, unsigned
    // The stay's room as the window shows it, which the window's remark
    // begins with. The line, a package's component lines and a receivable
    // name the room of the stay as read in the posting's transaction: the
    // remark's leading room is replaced by it when another desk moved the
    // stay meanwhile.
    QString room;
    QString notamu;    // the stay's number
    QString notagihan; // its folio, the line's key
    QDate tanggal;     // the day the cashier saves; a day already closed gives way to the next open one
    QTime jam;         // the time the line carries
    QString kasir;     // the user's id: the line's kasir, and whose numbers are taken
    QString accountingFile; // the accounting file a receivable is written to (Lokasi2.txt at the window's load)
    // The code's flags as Enter read them when it split the amount; the
    // posting refuses (CodeChanged) when the stored code no longer has them.
    std::optional<records::PostingCodeFlags> flags;
};

enum class PostingOutcome {
    Posted,
    AdvanceDeposit, // "ADPS": the advance-deposit window applies deposits; nothing written
    Refused,        // the partner's customer code is empty (receivable code): nothing written
    StayGone,       // no stay has the folio any more: nothing written (checked out: ChangedElsewhere is thrown)
    CodeGone,       // the code is gone from pos: nothing written
    ComponentGone,  // a package component's code is gone from pos (`kode` names it): nothing written
    CodeChanged,    // the code's flags are no longer those of the split: nothing written
    PackageUnbalanced, // the components cannot add up to the amount with its sign: nothing written
    AccountingMissing, // a receivable code, and the accounting file is not there: nothing written
    PartnerNotLinked,  // a receivable code, and the stay's partner finds no customer: nothing written
};

// A figure a posted line could not raise because its row is gone.
struct SkippedFigure {
    enum class Kind { Segment, Partner };
    Kind kind;
    QString kode;
    bool operator==(const SkippedFigure &) const = default;
};

struct PostingResult {
    PostingOutcome outcome = PostingOutcome::Refused;
    QString kode;             // with CodeGone, ComponentGone and CodeChanged: the code concerned
    QString nobill;           // the BL number taken for the line
    platform::Money balance;  // the folio's new balance (the line's saldo)
    platform::Money lastSaldo; // saldo of the last line written (a package's last component: 0)
    bool rebuilt = false;      // the folio's balance was rebuilt after the line (needsBalanceRebuild)
    QDate tanggal;             // the date the line was stored with
    QString lastKas;           // kas of that last line
    QString receivableNumber;  // a receivable's EX number
    QString customerCode;      // and the customer it is charged to
    QList<SkippedFigure> skipped; // figures left out because their row is gone
    core::OutboxRun outbox;       // receivable postings: pending documents finished, or waiting (core::outboxText)
};

// The refusal's text for the clerk, naming what changed (an outcome other
// than Posted, AdvanceDeposit, AccountingMissing and PartnerNotLinked).
QString postingRefusalText(const PostingResult &result);

// The note after a posting that skipped figures, as the night audit words
// it: each skipped segment or partner with the folio.
QString skippedFiguresText(const QList<SkippedFigure> &skipped, const QString &folio);

// Posts the entry. Everything is checked first (the code, with the flags
// the entry was split with; the stay, which must still be in house:
// records::inHouseStayByFolio, so a stay checked out meanwhile throws
// platform::ChangedElsewhere with nothing written; a package's breakdown);
// then, in one
// transaction, the BL number is taken, the line written with the stay's
// balance read in the transaction, the stay's totaltagihan set, the
// accumulators raised as increments (the code's own row, or per component
// line for a package; for a revenue code also the stay's segment and
// partner, each skipped and named in `skipped` when its row is gone, never
// blocking the charge) and a package's component lines written.
//
// A package is broken down by records::breakDownPackage from the amount
// as typed (entry.jumlah, the package's gross): the package line carries
// that gross with the components' tax and service, and the component lines
// (fixed ones, then the one flexible one) add up to it exactly, each with
// its sign. A package whose components cannot do so is refused
// (PackageUnbalanced).
// Component lines carry the package code's kas and piutang; the flexible
// one those of the first fixed component's code. The line's date is entry.tanggal, or the day
// after the night audit's last close when that close has reached it (read
// in the transaction, so a posting that waited for the audit never lands in
// the closed day). When the last line's saldo asks for it
// (needsBalanceRebuild), the folio's balance is rebuilt in the same
// transaction and `balance` is the rebuilt one. An amount, tax or service
// beyond the money ceiling throws platform::AmountAboveCeiling before
// anything is written. Throws DbError (nothing written, no number used).
//
// A receivable code (piutang 'Y'; the caller has asked the cashier) also
// writes the receivable into entry.accountingFile (the path taken whole).
// That file is opened and checked before anything is written (one found
// damaged, by the session's check or by the look-ups of the receivable's
// number, is refused with a StatedDbError naming it and the cause; see
// core::checkAccountingFile), and the
// documents an earlier posting left pending are finished first. The
// receivable's EX number (one neither the hotel's documents nor the
// accounting file hold) and the receivable, as a pending document
// (core/accountingoutbox.h), are committed with the folio line; then the
// receivable is written into the accounting file once and the document
// marked done. When that write fails the folio line stands, the document
// waits (`outbox` says why) and is finished before the next such posting
// or at start: the receivable reaches the accounting file exactly once.
// Must be called outside any transaction of the connection.
PostingResult PostFolioEntry(const QSqlDatabase &db, const FolioEntry &entry);

// A posting whose last line has 0 < saldo < 2 has its folio balance rebuilt.
bool needsBalanceRebuild(platform::Money lastSaldo);

} // namespace cashier
