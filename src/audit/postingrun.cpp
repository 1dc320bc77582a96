#include "audit/postingrun.h"

#include "audit/periodroll.h"
#include "audit/roomstatistics.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/stays.h"

namespace audit {

namespace {

const QString SelectClose = QStringLiteral("SELECT tanggal FROM posting WHERE kode = ?");

// The posting codes' day figures restart whatever the period.
const QString ClearDayFigures = QStringLiteral("UPDATE Pos SET today = 0, taxtoday = 0, sertoday = 0");

// Every open folio line, posted tonight or earlier, of stays in house and
// checked out alike.
const QString StampOpenLines = QStringLiteral("UPDATE tagihan SET eod = ?, tanggaleod = ? WHERE eod = ?");

// The rooms of the in-house stays, whatever their status was; a room
// already marked is left unwritten.
const QString DirtyRooms = QStringLiteral(
    "UPDATE kamar SET Status = ? WHERE nomor IN (SELECT nokamar FROM tamu WHERE status = ?) "
    "AND (Status IS NULL OR Status <> ?)");

const QString WriteClose = QStringLiteral("UPDATE posting SET tanggal = ?, jam = ? WHERE kode = ?");

const QString OccupiedDirty = QStringLiteral("OD");
const QString Audited = QStringLiteral("Y");

void say(const ArchiveCaption &caption, const QString &text)
{
    if (caption)
        caption(text);
}

// The page cache of the hotel connection, larger for the night's one
// transaction. Once a transaction's changed pages outgrow the cache,
// SQLite writes them into the file before the commit, syncing the journal
// to disk first each time; at 2,000 rooms the night changes about 60 MB of
// pages (a booking moved to history leaves a dozen indexes), twice the
// connection's own cache. For the run the cache may hold up to 256 MB (it
// takes only the pages the run reads and changes); the connection's own
// size comes back afterwards, on failure too, and the pages over it are
// given back.
class NightPageCache {
public:
    explicit NightPageCache(const QSqlDatabase &db)
        : m_db(db), m_size(platform::scalarSql(db, QStringLiteral("PRAGMA cache_size")).toLongLong())
    {
        if (m_size >= 0 || m_size > NightCacheKiB)
            platform::execSql(db, QStringLiteral("PRAGMA cache_size = %1").arg(NightCacheKiB));
    }
    ~NightPageCache()
    {
        try {
            platform::execSql(m_db, QStringLiteral("PRAGMA cache_size = %1").arg(m_size));
        } catch (const platform::DbError &) {
            // The larger cache stays with the connection: a cost in memory,
            // never in what the file holds.
        }
    }
    NightPageCache(const NightPageCache &) = delete;
    NightPageCache &operator=(const NightPageCache &) = delete;

private:
    static constexpr qint64 NightCacheKiB = -262144; // negative: KiB, not pages
    QSqlDatabase m_db;
    qint64 m_size;
};

} // namespace

PostingRunResult RunNightAudit(const QSqlDatabase &db, const QDate &auditDate, const QString &userId,
                               const PostingRunProgress &progress)
{
    const QString function = QStringLiteral("RunNightAudit");
    PostingRunResult result;
    const NightPageCache cache(db); // outlives the transaction
    platform::Transaction tx(db);

    // The close is read inside the transaction, so a second workstation's
    // run of the same date, committed meanwhile, is seen and refused.
    QDate lastClose;
    {
        platform::Sql q(db, SelectClose);
        q.bind(records::NightAuditClose).exec();
        if (!q.next())
            throw platform::DbError(SelectClose, function, QStringLiteral("the close record is missing"));
        lastClose = platform::dateFromSql(q.value(0));
    }
    if (lastClose.isValid() && lastClose >= auditDate) {
        result.outcome = PostingRunOutcome::AlreadyClosed;
        return result;
    }
    if (const std::optional<QString> room = wrongChargeToRoom(db)) {
        result.outcome = PostingRunOutcome::WrongChargeTo;
        result.wrongChargeToRoom = *room;
        return result;
    }

    PeriodRoll(db, lastClose, auditDate);
    ComputeRoomStatistics(db, lastClose, auditDate);
    platform::execSql(db, ClearDayFigures);

    DailyPostingProgress charge;
    if (progress.caption || progress.charge) {
        charge = [&progress](const QString &folio, const QString &room) {
            say(progress.caption, PostingChargesCaption);
            if (progress.charge)
                progress.charge(folio, room);
        };
    }
    // The charge-to check ran above, in the same transaction.
    const DailyPostingResult posted = PostDailyCharges(db, auditDate, platform::Clock::time(), userId, charge,
                                                       ChargeTo::CheckedInThisTransaction);
    // The figures and balances were added to in the database: none may
    // have passed the range, or the whole night rolls back.
    const QStringList periods = {QStringLiteral("today"), QStringLiteral("mtd"), QStringLiteral("ytd"),
                                 QStringLiteral("ntoday"), QStringLiteral("nmtd"), QStringLiteral("nytd")};
    platform::requireExactSums(db, QStringLiteral("segmen"), periods);
    platform::requireExactSums(db, QStringLiteral("travel"), periods);
    // Only in-house stays receive the night's charges.
    platform::requireExactSums(db, QStringLiteral("tamu"), {QStringLiteral("totaltagihan")},
                               QStringLiteral("status = ?"), {records::InHouse});
    result.orphans = posted.orphans;
    result.missing = posted.missing;
    if (progress.chargesPosted)
        progress.chargesPosted();

    ArchiveToHistory(db, progress.caption);

    say(progress.caption, FinishingCaption);
    platform::execSql(db, StampOpenLines,
                      {Audited, platform::sqlDate(auditDate), records::FlagNo});

    say(progress.caption, DirtyRoomsCaption);
    platform::execSql(db, DirtyRooms, {OccupiedDirty, records::InHouse, OccupiedDirty});

    core::ArchiveActivityLog(db, progress.log);

    result.closeTime = platform::longTimeText(platform::Clock::time());
    {
        platform::Sql q(db, WriteClose);
        q.bind(platform::sqlDate(auditDate)).bind(result.closeTime).bind(records::NightAuditClose).exec();
        if (q.rowsAffected() != 1)
            throw platform::DbError(WriteClose, function,
                                    QStringLiteral("%1 close records written, not one").arg(q.rowsAffected()));
    }

    tx.commit();
    return result;
}

QString alreadyClosedText()
{
    return QStringLiteral(
        " Tanggal Posting sekarang sama dengan tanggal posting sebelumnya, silahkan ganti tanggal terlebih dahulu...");
}

} // namespace audit
