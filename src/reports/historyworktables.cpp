#include "reports/historyparts.h"
#include "reports/historyscratch.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/rowreader.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

using namespace detail;

namespace {

// The columns of a checked-out stay and of its bill lines.
#define STAY_LINE_COLUMNS                                                                                                \
    "tamuhis.nokamar, tamuhis.notagihan, tamuhis.nama, tamuhis.grup, tamuhis.tanggal_CI, "                             \
    "tamuhis.Tanggal_CO AS tanggal_CO, tamuhis.waktuCO, tamuhis.lama, tagihanhis.tanggal, tagihanhis.nobill, "         \
    "tagihanhis.dept, tagihanhis.keterangan, tagihanhis.TOTAL AS total, tagihanhis.saldo, tagihanhis.jam, "            \
    "tagihanhis.paket"

// The stays a statement of a stay copy takes (about a few milliseconds).
constexpr int StaysAStatement = 1000;
// The stays the first statement takes: page 1's and a few pages more. Each
// stay is a row of its own read from the hotel file, which for one group's
// stays, lying days apart, is a page of its own; page 1 waits for these
// alone.
constexpr int StaysFirstStatement = 50;
// The lines a step of the room bills reads: each is a seek into the stay's
// lines and a row of its own, wherever the stay lies in the file, so a
// step read from a cold disk still ends well within a second.
constexpr int StayLinesAStep = 500;

} // namespace

namespace detail {

QStringList stayKey()
{
    return {QStringLiteral("tanggal_CO"), QStringLiteral("waktuCO"),    QStringLiteral("nokamar"),
            QStringLiteral("notagihan"),  QStringLiteral("nama"),       QStringLiteral("tanggal_CI"),
            QStringLiteral("lama")};
}

// The bill lines of the stays checked out in the period (of one group when
// `group` is given), a stay's lines together in the order of their dates,
// times and line numbers. The stays come in the order of the columns they
// are grouped by, compared as their exact text (check-out date and time,
// room, folio, name, check-in date, nights; ties by stay), so a group's
// stays follow each other and no group spans two check-out days. They are
// numbered into a scratch work table whole check-out days of about a
// thousand stays a statement (the first, of a few pages' stays) while the
// report is read (ReportSource::setGrowth): page 1 waits for the days it
// shows, not for the period. A stay's lines are read by the index of its lines by date
// and time, in short steps. Throws DbError.
std::shared_ptr<const platform::ReportSource> stayLinesSource(const QSqlDatabase &db, const Period &period,
                                                             const std::optional<QString> &group,
                                                             const QStringList &only)
{
    struct Copy {
        std::shared_ptr<ScratchFile> scratch;
        Days days;
        QString copy;
        std::optional<QString> group;
        bool started = false; // the first statement ran
    };
    auto scratch = std::make_shared<ScratchFile>(db);
    const ScratchFile &w = *scratch;
    w.run([&] {
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (pos INTEGER PRIMARY KEY, sid INTEGER)").arg(w("placed")));
    });
    QStringList order;
    for (const QString &c : stayKey())
        order << QStringLiteral("COALESCE(CAST(tamuhis.%1 AS TEXT), '')").arg(c);
    order << QStringLiteral("tamuhis.id");
    auto copy = std::make_shared<Copy>(Copy{
        scratch,
        // A group's stays by its own check-out days.
        group ? Days(db, QStringLiteral("tamuhis"), QStringLiteral("Tanggal_CO"), period, QStringLiteral("Grup = ?"),
                     {*group})
              : Days(db, QStringLiteral("tamuhis"), QStringLiteral("Tanggal_CO"), period),
        QStringLiteral("INSERT INTO %1 (sid) SELECT tamuhis.id FROM tamuhis WHERE %2tamuhis.Tanggal_CO BETWEEN ? AND ? "
                       "ORDER BY %3")
            .arg(w("placed"), group ? QStringLiteral("tamuhis.Grup = ? AND ") : QString(),
                 order.join(QStringLiteral(", "))),
        group,
        false});
    // The next check-out days; false once every day is in.
    const auto grow = [db, copy] {
        const auto range = copy->days.nextDays(copy->started ? StaysAStatement : StaysFirstStatement);
        copy->started = true;
        if (range.first.isNull())
            return false;
        execWith(db, copy->copy,
                 copy->group ? QVariantList{*copy->group, range.first, range.second}
                             : QVariantList{range.first, range.second});
        return true;
    };
    std::vector<platform::SteppedQuery> parts;
    parts.push_back({QStringLiteral(STAY_LINE_COLUMNS),
                     w("placed") + QStringLiteral(" AS o INNER JOIN tamuhis ON tamuhis.id = o.sid "
                                                  "INNER JOIN tagihanhis ON tamuhis.notagihan = tagihanhis.notagihan"),
                     QStringLiteral("tagihanhis.nobill <> 'PACK'"),
                     {},
                     {QStringLiteral("o.pos"), QStringLiteral("tagihanhis.tanggal"), QStringLiteral("tagihanhis.jam"),
                      QStringLiteral("tagihanhis.ID")},
                     {}});
    const std::function<bool()> growing = [copy, grow] { return copy->scratch->run(grow); };
    return shapedParts(db, std::move(parts), stayKey(), only, scratch, growing, StayLinesAStep);
}

} // namespace detail

namespace {

// How far the copy of b14's lines into the scratch file has come.
struct AgentCopy {
    std::shared_ptr<ScratchFile> scratch;
    QVariant from, to;
    QVariant day, id; // the last line taken; null before the first
    bool done = false; // every line of the period taken
    qint64 last = 0;   // the last line moved into the lines
};

// The scratch file of b14's lines, with its work tables.
std::shared_ptr<ScratchFile> agentScratchFile(const QSqlDatabase &db)
{
    auto scratch = std::make_shared<ScratchFile>(db);
    const ScratchFile &w = *scratch;
    w.run([&] {
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, k1 TEXT, k2 TEXT, lid INTEGER, "
                                             "sid INTEGER)")
                                  .arg(w("lines")));
        // An agent's lines in order, with the line and stay they join: the
        // read back walks this index alone, never the table beside it.
        platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON lines (k1, k2, seq, lid, sid)").arg(w("lines_agent")));
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (first INTEGER PRIMARY KEY, k1 TEXT, k2 TEXT, "
                                             "UNIQUE (k1, k2))")
                                  .arg(w("agents")));
        // The lines taken and not yet moved, with what the report filters and
        // orders them by kept as read (compared as the lines' columns compare).
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, tanggal, nobill COLLATE NOCASE, "
                                             "kas COLLATE NOCASE, paket COLLATE NOCASE, lid INTEGER, sid INTEGER, "
                                             "k1 TEXT, k2 TEXT)")
                                  .arg(w("staged")));
    });
    return scratch;
}

// Lines more; false once every line is copied.
bool copyAgentLines(const QSqlDatabase &db, AgentCopy &copy)
{
    if (copy.done)
        return false;
    const ScratchFile &w = *copy.scratch;
    // A line without a stay is taken too (its stay null), so the next
    // statement goes on from the last line taken whatever it joins.
    const QString lineColumns = QStringLiteral("SELECT tanggal, nobill, kas, paket, ID, notamu FROM tagihanhis WHERE ");
    const QString stage = QStringLiteral("INSERT INTO %1 (tanggal, nobill, kas, paket, lid, sid, k1, k2) "
                                         "SELECT l.tanggal, l.nobill, l.kas, l.paket, l.ID, tamuhis.id, "
                                         "COALESCE(CAST(tamuhis.idtravel AS TEXT), ''), "
                                         "COALESCE(CAST(tamuhis.namatravel AS TEXT), '') FROM (%2) AS l "
                                         "LEFT JOIN tamuhis ON tamuhis.notamu = l.notamu")
                              .arg(w("staged"));
    const QString stageFirst =
        stage.arg(lineColumns + QStringLiteral("tanggal >= ? AND tanggal <= ? ORDER BY tanggal, ID LIMIT ?"));
    // The rest of the last line's day, and the days after it: a seek each.
    const QString stageNext =
        stage.arg(lineColumns + QStringLiteral("tanggal = ? AND ID > ? UNION ALL ") + lineColumns +
                  QStringLiteral("tanggal > ? AND tanggal <= ? ORDER BY tanggal, ID LIMIT ?"));
    const QString kept = QStringLiteral("sid IS NOT NULL AND kas = 'N' AND (paket <> 'PACK' OR paket IS NULL)");
    const qint64 before =
        platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM %1").arg(w("staged"))).toLongLong();
    if (copy.day.isNull())
        execWith(db, stageFirst, {copy.from, copy.to, LinesAStatement});
    else
        execWith(db, stageNext, {copy.day, copy.id, copy.day, copy.to, LinesAStatement});
    // The rows just staged, numbered on from the last: a line goes in once
    // for each stay of its guest (once, its stay null, without one), so
    // fewer rows than the statement's lines mean every line is taken. As
    // many rows may still hold fewer lines; the next statement then takes
    // none, and ends the copy.
    const qint64 taken =
        platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM %1").arg(w("staged"))).toLongLong() -
        before;
    if (taken > 0) {
        platform::RowReader q(db,
                              QStringLiteral("SELECT tanggal, lid FROM %1 WHERE seq > ? ORDER BY tanggal DESC, "
                                             "lid DESC LIMIT 1")
                                  .arg(w("staged")),
                              {before});
        if (q.next()) {
            copy.day = q.value(0);
            copy.id = q.value(1);
        }
    }
    copy.done = taken < LinesAStatement;
    // The days taken whole: all of them once every line is taken, else
    // those before the last line's.
    const QString whole = copy.done ? QString() : QStringLiteral("tanggal < ? AND ");
    const QVariantList wholeValues = copy.done ? QVariantList() : QVariantList{copy.day};
    execWith(db,
             QStringLiteral("INSERT INTO %1 (k1, k2, lid, sid) SELECT k1, k2, lid, sid FROM %2 WHERE %3%4 "
                            "ORDER BY tanggal, nobill, lid, sid")
                 .arg(w("lines"), w("staged"), whole, kept),
             wholeValues);
    execWith(db,
             QStringLiteral("DELETE FROM %1%2")
                 .arg(w("staged"), copy.done ? QString() : QStringLiteral(" WHERE tanggal < ?")),
             wholeValues);
    // Lines are moved in order, so an agent's first line is the one it
    // came with first. Only the lines just moved are walked, by their
    // numbers: the agents' index would walk every line moved so far.
    execWith(db,
             QStringLiteral("INSERT OR IGNORE INTO %1 (first, k1, k2) SELECT MIN(seq), k1, k2 FROM %2 NOT INDEXED "
                            "WHERE seq > ? GROUP BY k1, k2")
                 .arg(w("agents"), w("lines")),
             {copy.last});
    copy.last = platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM %1").arg(w("lines")))
                     .toLongLong();
    return !copy.done;
}

// The parts of b14's source: the first agent's lines, as they come in, and
// then every other agent's, each in the order copied.
std::vector<platform::SteppedQuery> agentParts(const QSqlDatabase &db, const ScratchFile &w)
{
    const QString lines = QStringLiteral(" AS b INNER JOIN tagihanhis ON tagihanhis.ID = b.lid "
                                         "INNER JOIN tamuhis ON tamuhis.id = b.sid");
    const QString columns = QStringLiteral("tamuhis.idtravel AS idTravel, tamuhis.namatravel AS namaTravel, tagihanhis.*");
    std::vector<platform::SteppedQuery> parts;
    QVariantList first;
    {
        platform::RowReader q(db, QStringLiteral("SELECT first, k1, k2 FROM %1 ORDER BY first LIMIT 1").arg(w("agents")));
        if (q.next())
            first = {q.value(0), q.value(1), q.value(2)};
    }
    if (!first.isEmpty()) {
        parts.push_back({columns, w("lines") + lines, QStringLiteral("b.k1 = ? AND b.k2 = ?"),
                         {first.value(1), first.value(2)}, {QStringLiteral("b.seq")}, {}});
        parts.push_back({columns,
                         w("agents") + QStringLiteral(" AS a INNER JOIN ") + w("lines") +
                             QStringLiteral(" AS b ON b.k1 = a.k1 AND b.k2 = a.k2 INNER JOIN tagihanhis ON "
                                            "tagihanhis.ID = b.lid INNER JOIN tamuhis ON tamuhis.id = b.sid"),
                         QStringLiteral("a.first > ?"),
                         {first.value(0)},
                         {QStringLiteral("a.first"), QStringLiteral("b.seq")},
                         {}});
    }
    return parts;
}

} // namespace

namespace detail {

// b14's lines with their stays' travel agents, as definition() reads them,
// from a scratch work table rather than in memory. The period's lines are
// taken from the hotel file in the order of their dates and line ids, a
// bounded count of lines a statement (each going on from the last line
// taken, by the index of the lines by date), every line with the stays of
// its guest and their agents as the grouping compares them, into a staging
// table of the scratch file; the days taken whole are moved from there into
// the lines in the order read (date, bill number, line, stay), keeping only
// the bill lines with a stay, and each agent new there is numbered by its
// first line. The copy goes on while the report is read: the first agent's
// lines are read as they come in, so page 1 waits for the days it shows,
// not for the year; the other agents follow once every day is copied, each
// agent's lines in the order copied, in short steps. Throws DbError.
std::shared_ptr<const platform::ReportSource> agentLinesSource(const QSqlDatabase &db, const Period &period,
                                                              const QStringList &only)
{
    auto scratch = agentScratchFile(db);
    const ScratchFile &w = *scratch;
    auto copy = std::make_shared<AgentCopy>(
        AgentCopy{scratch, platform::sqlDate(period.from), platform::sqlDate(period.to), {}, {}, false, 0});
    const std::function<bool()> growing = [db, copy] {
        return copy->scratch->run([&] { return copyAgentLines(db, *copy); });
    };
    // The first agent is the first line's: the lines up to the first one kept.
    while (copy->last == 0 && growing()) {
    }
    std::vector<platform::SteppedQuery> parts = agentParts(db, w);
    return shapedParts(db, std::move(parts), {QStringLiteral("idTravel"), QStringLiteral("namaTravel")}, only,
                       scratch, copy->done ? std::function<bool()>() : growing);
}

} // namespace detail

#undef STAY_LINE_COLUMNS

} // namespace reports
