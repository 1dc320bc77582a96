#pragma once

// The dummy folio's posting: its working lines (tagihanns) become folio
// lines (tagihan) of its TN number with their counters and, for receivable
// lines, receivables in the accounting file; then the folio is closed or
// parked (tagihanns_pd), and parked folios are listed and resumed.

#include "core/accountingoutbox.h"
#include "core/actor.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/texts.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace cashier {

inline const QString DummyPostedText = QStringLiteral(" Data Sudah berhasil di posting ");
inline const QString &NoParkedFolioText = platform::texts::NoListLines;
inline const QString FolioInProgressText = QStringLiteral(
    " Untuk mengambil transaksi pending , batalkan transaksi sebelumnya terlebih dahulu....");
inline const QString PendingListFailedText =
    QStringLiteral(" Proses Gagal, kemungkinan tabel data belum lengkap ... ");
// A receivable's detail line names the guest after this mark, in a text
// column of the accounting file: the name box takes no more than it leaves.
inline const QString ReceivableNameMark = QStringLiteral(" PTNS a/n : ");
inline qsizetype dummyNameLength() { return core::AccountingTextLength - ReceivableNameMark.size(); }
inline const QString ParkedLinesMissingText = QStringLiteral(" Data tidak di temukan... ");

// A parked folio as it was resumed: its parked row (tagihanns_pd) and the
// newest of its stored lines, read in one transaction. A posting of the
// resumed folio goes ahead only while both are still so.
struct ParkedDummyFolio {
    QString nomor;
    QDate tanggal;
    QString kode_travel, nama_travel, nama, keterangan;
    platform::Money balance;
    qint64 newestLine = 0; // the highest tagihan ID of the folio, 0 for none
};

enum class DummyPostMode {
    Close, // "C": every line of the folio ends closed, its parked row goes
    Park,  // "P": the new lines stay open, the parked row is written
};

// The folio as the window holds it.
struct DummyFolioPosting {
    DummyPostMode mode = DummyPostMode::Close;
    QString folio;   // Text1: the number of a resumed folio; a preview for a new one
    std::optional<ParkedDummyFolio> resumed; // Text13 "P": the parked folio as resumed; empty for a new one
    QString name;        // Text3
    QString remark;      // Text2
    QString partnerCode; // Text7
    QString partnerName; // Text8
    QString accountingFile;  // tdata
};

enum class DummyPostOutcome {
    Posted,
    Refused,           // a line's code has no pos row: nothing written
    AccountingMissing, // a receivable line, and the accounting file is not there: nothing written
    PartnerNotLinked,  // a receivable line, and the partner finds no customer: nothing written
};

struct DummyPosted {
    DummyPostOutcome outcome = DummyPostOutcome::Refused;
    QString kode;                // with Refused: the line's code that is gone
    QString skippedPartner;      // a partner whose figures were left out: its row is gone
    QString folio;               // the folio's number, taken now for a new folio
    QStringList receivables;     // the EX numbers written, in line order
    core::OutboxRun outbox;      // pending documents finished, or waiting (core::outboxText)
};

// Posts the folio and closes or parks it, in one hotel transaction:
// every check first (a resumed folio's parked row and newest line still as
// it was resumed, else platform::ChangedElsewhere is thrown: another desk
// closed or parked it meanwhile; each unposted line's code in pos; for a
// receivable line the partner's customer in the accounting file); then a
// new folio's TN number (numbers are the actor's); in Close mode co 'Y' on
// the folio's rows already in tagihan;
// each working line not yet posted, by ID, as a tagihan row of the folio's
// number (co 'Y' in Close mode) with its code's counters and, for a kas 'N'
// code, the partner's (a package line with component lines raises nothing:
// its components raise theirs; a partner without travel row raises none
// and is named in skippedPartner);
// a receivable line takes an EX number and its receivable. The folio lines,
// the receivables and a new parked row are dated by records::openPostingDate
// read in the transaction. Close deletes a
// resumed folio's parked row, Park writes it (SavePendingDummyFolio); both
// empty tagihanns. When a line is a receivable line the accounting file is
// opened and checked first (one found damaged, by the session's check or
// by the look-ups of a number, is refused with a StatedDbError, nothing
// written) and documents an earlier posting left pending are
// finished; the receivables are committed with the folio lines as pending
// documents (core/accountingoutbox.h), then written into the accounting
// file once and marked done (when that fails they wait, `outbox` says why,
// and are finished before the next such posting or at start). Must be
// called outside any transaction of the connection. Throws DbError with
// nothing kept in either file.
DummyPosted PostDummyFolio(const QSqlDatabase &db, const core::Actor &actor, const DummyFolioPosting &posting);

// The parked row: a new folio's header and balance, or a resumed folio's
// balance, dated `tanggal`. The balance is the folio's as stored
// (dummyFolioBalance), read by the posting before it empties the working
// lines. A resumed folio whose row is gone throws
// platform::ChangedElsewhere. Throws DbError.
void SavePendingDummyFolio(const QSqlDatabase &db, const DummyFolioPosting &posting, const QString &folio,
                           const QDate &tanggal, platform::Money balance);

enum class PendingListCheck {
    NoParkedFolio, // " Tidak ada data... "
    InProgress,    // a balance other than 0 or a working line
    Open,
};
// What "Pending List" may do. Throws DbError.
PendingListCheck checkPendingList(const QSqlDatabase &db, platform::Money balance);

// Grid positions of the parked list.
namespace ParkedCol {
inline constexpr int nomor = 0;
inline constexpr int tanggal = 1;
inline constexpr int kode_travel = 2;
inline constexpr int nama_travel = 3;
inline constexpr int nama = 4;
inline constexpr int keterangan = 5;
inline constexpr int balance = 6;
} // namespace ParkedCol

// Every parked folio by tanggal. Throws DbError.
platform::Rows parkedDummyFolios(const QSqlDatabase &db);

// The parked folio `nomor` as it now stands (its row and its newest line),
// or nullopt when it is not parked. Throws DbError.
std::optional<ParkedDummyFolio> findParkedDummyFolio(const QSqlDatabase &db, const QString &nomor);

enum class ResumeOutcome {
    Resumed,
    NoLines,    // the folio has no tagihan rows: nothing copied
    InProgress, // working lines are there: nothing copied
    NotParked,  // the folio is not parked (any more): another desk closed it; nothing copied
};
struct ResumedDummyFolio {
    ResumeOutcome outcome = ResumeOutcome::NotParked;
    ParkedDummyFolio parked; // with Resumed and NoLines: the folio as resumed
};
// Copies the parked folio's tagihan rows, components included, by ID into
// tagihanns with posting 'Y', in one transaction that reads the parked
// folio (findParkedDummyFolio) as it copies. Throws DbError.
ResumedDummyFolio LoadPendingDummyFolioLines(const QSqlDatabase &db, const QString &folio);

} // namespace cashier
