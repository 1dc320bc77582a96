#pragma once

#include "audit/archive.h"
#include "audit/dailyposting.h"
#include "core/activitylog.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace audit {

// Progress captions of the posting run, as the window shows them.
inline const QString PostingChargesCaption = QStringLiteral(" Memasukkan Tagihan Kamar ke dalam tagihan tamu");
inline const QString FinishingCaption = QStringLiteral("Finishing EOD ");
inline const QString DirtyRoomsCaption = QStringLiteral(" Ganti Status kamar menjadi Kotor ");

// What the run tells its window while it works. No callback may run the
// event loop: the whole run is one transaction, and a handler let in would
// write inside it.
struct PostingRunProgress {
    ArchiveCaption caption;               // a step's caption
    DailyPostingProgress charge;          // the folio and room of the charge being posted
    std::function<void()> chargesPosted;  // the daily charges are done
    core::ArchiveProgress log;            // the move of the day's activity log
};

enum class PostingRunOutcome {
    Closed,        // the day is closed and committed
    AlreadyClosed, // the last close is dated on or after the audit date: nothing written
    WrongChargeTo, // a stay's charges go to no in-house folio: nothing written
};

struct PostingRunResult {
    PostingRunOutcome outcome = PostingRunOutcome::Closed;
    QString wrongChargeToRoom;        // with WrongChargeTo
    QList<OrphanDailyCharge> orphans; // daily rows deleted for want of a stay in house
    QList<MissingFigureRow> missing;  // figure rows the posted lines could not reach
    QString closeTime;                // the close's time, "HH:MM:SS"
};

// Closes the business day of `auditDate` in one platform::Transaction on
// the hotel connection (core::hotelDb(), which the activity-log move uses
// too): re-reads the close record and refuses a date already closed (or
// earlier than the last close), refuses a stay whose charges go to no
// in-house folio, then rolls the period figures and writes the room
// statistics against the close just read, clears the posting codes' day
// figures, posts the in-house daily charges as `userId`, moves the finished
// rows into history, stamps every open folio line audited on the audit
// date, marks the rooms of the in-house stays dirty, moves the day's
// activity log, and records the close (audit date, the clock's time).
// A refusal writes nothing. Any failure (a missing close record included)
// rolls everything back and throws platform::DbError.
PostingRunResult RunNightAudit(const QSqlDatabase &db, const QDate &auditDate, const QString &userId,
                               const PostingRunProgress &progress = {});

// The refusal of a date already closed.
QString alreadyClosedText();

} // namespace audit
