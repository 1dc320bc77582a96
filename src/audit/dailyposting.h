#pragma once

#include "platform/money.h"
#include "records/dailycharges.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace audit {

// The night's posting of the routine daily charges into the folios, with
// the revenue figures of every posted line. Both steps run inside the
// posting run's platform::Transaction on the same connection: they show
// nothing, throw platform::DbError on any database failure, and leave the
// commit or the rollback to the caller, so a failed night leaves nothing.

// The in-house stay whose charge a daily row is.
struct ChargeOwner {
    qint64 id = 0;
    QString notamu;
    QString notagihan;
    QString nokamar;
    QString segmen;
    QString idtravel;
    QString tagihke;   // the folio that receives the stay's charges
    QString tagihtamu; // the stay number of that folio
};

// A daily row deleted because its folio belongs to no stay in house.
struct OrphanDailyCharge {
    QString notagihan;
    QString notamu;
};

// A figure row that a posted line should have reached but that does not
// exist: its block (or that package component) was skipped.
struct MissingFigureRow {
    enum class Kind { Segment, Partner, Account };
    Kind kind;
    QString kode;  // the segment, partner or account code looked for
    QString folio; // the folio of the stay whose charge it was
    bool operator==(const MissingFigureRow &) const = default;
};

// What the figures remember across one posting run: the stays already
// counted for their segment and for their partner (each stay counts once
// per run), and the figure rows found missing, each named once.
struct FigureTally {
    QSet<QString> segmentCounted;
    QSet<QString> partnerCounted;
    QList<MissingFigureRow> missing;
};

enum class DailyPostingOutcome {
    Posted,
    WrongChargeTo, // an in-house stay's charge-to folio is no in-house stay's: nothing written
};

struct DailyPostingResult {
    DailyPostingOutcome outcome = DailyPostingOutcome::Posted;
    QString wrongChargeToRoom;        // with WrongChargeTo: the first such room, in room order
    QList<OrphanDailyCharge> orphans; // deleted daily rows, in the order met
    QList<MissingFigureRow> missing;  // figure rows skipped, for the run's closing note
    int postedLines = 0;              // single and package lines (components not counted)
};

// The first in-house stay, in room order, that has in-house daily rows and
// whose charge-to folio is no in-house stay's: its room; nullopt when every
// such stay is charged to a stay in house. Throws platform::DbError.
std::optional<QString> wrongChargeToRoom(const QSqlDatabase &db);

// Called with the folio and the room of every daily row whose stay is in
// house, before the row is posted.
using DailyPostingProgress = std::function<void(const QString &folio, const QString &room)>;

// Posts every in-house ('CI') daily row into the folio its stay's charges
// go to, by folio then ID:
// - first every in-house stay with daily rows must have a charge-to folio
//   that is an in-house stay's; otherwise nothing is written and the first
//   such room is returned with WrongChargeTo;
// - a row whose folio belongs to no stay in house is deleted and returned;
// - a single charge posts one line, a package line its in-house components
//   (by ID) and then itself, a component nothing on its own pass;
// - each single or package line takes user `userId`'s next BL number,
//   raises the charge-to stay's balance by its TOTAL (the line's saldo is
//   the new balance; components carry 0), and adds its figures: its
//   segment (first row of the code by id; "-" none) and its partner by the
//   posted line's jumlah, counting the stay once per run in each; its
//   account by the row's jumlah, tax and service, or, for a package
//   account, each in-house component of the line on its own account. A
//   missing segment, partner or account row skips that block (or that
//   component) and is noted in the tally.
// The daily rows themselves are left unchanged.
// With ChargeTo::CheckedInThisTransaction the caller has run
// wrongChargeToRoom in the same transaction and found no such stay, so the
// check is not run a second time.
enum class ChargeTo { Check, CheckedInThisTransaction };
DailyPostingResult PostDailyCharges(const QSqlDatabase &db, const QDate &auditDate, const QTime &clock,
                                    const QString &userId, const DailyPostingProgress &progress = {},
                                    ChargeTo chargeTo = ChargeTo::Check);

// The run's messages for the outcomes above.
QString wrongChargeToText(const QString &room);
QString orphanDailyChargeText(const OrphanDailyCharge &orphan);
// The figure rows a run could not reach, one line each (kind, code, folio).
QString missingFiguresText(const QList<MissingFigureRow> &missing);

} // namespace audit
