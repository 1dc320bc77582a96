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
    QStringList carried; // the line's columns the report prints, v0, v1, ... in the scratch file
    QVariant from, to;
    QVariant day, id; // the last line taken whole; null before the first
    bool done = false; // every line of the period taken
    QVariant k1, k2;   // the first agent: unset until a line is in the lines

    // A line is in the lines.
    bool moved() const { return k1.isValid(); }
};

// The columns of the lines b14 prints (those of `only`; every column when
// it names none), in the table's order, as the table spells them.
QStringList printedLineColumns(const QSqlDatabase &db, const QStringList &only)
{
    QStringList out;
    for (const QString &name : platform::tableColumns(db, QStringLiteral("tagihanhis")))
        if (only.isEmpty() || only.contains(name, Qt::CaseInsensitive))
            out << name;
    return out;
}

// The carried columns' names in the scratch file, each after a comma:
// ", v0, v1, ...", or nothing when none is carried.
QString carriedNames(const QStringList &carried, const QString &prefix = QString())
{
    QString out;
    for (qsizetype i = 0; i < carried.size(); ++i)
        out += QStringLiteral(", %1v%2").arg(prefix).arg(i);
    return out;
}

// The scratch file of b14's lines, with its work tables. A line carries
// the columns the report prints (and its stay's agent as stored), so the
// read back touches the scratch file alone: reading each line and its stay
// from the hotel file again, in the agents' order, is a seek a row into
// both tables. The values keep the types they are stored with: the
// columns that hold them declare none.
std::shared_ptr<ScratchFile> agentScratchFile(const QSqlDatabase &db, const QStringList &carried)
{
    auto scratch = std::make_shared<ScratchFile>(db);
    const ScratchFile &w = *scratch;
    const QString values = carriedNames(carried);
    w.run([&] {
        // The lines kept by their agent, as the grouping compares it, then
        // in the report's order: date, bill number, line and stay. A line
        // moved in finds its place by its key, with no sort of its own, and
        // needs no agent number: the agents are numbered once every line is
        // in.
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (k1 TEXT, k2 TEXT, tanggal, nobill COLLATE NOCASE, "
                                             "lid INTEGER, sid INTEGER, idtravel, namatravel%2, "
                                             "PRIMARY KEY (k1, k2, tanggal, nobill, lid, sid)) WITHOUT ROWID")
                                  .arg(w("lines"), values));
        // The agents numbered in the order of their first lines, and those
        // first lines.
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (n INTEGER PRIMARY KEY, k1 TEXT, k2 TEXT)").arg(w("agents")));
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (k1 TEXT, k2 TEXT, tanggal, nobill COLLATE NOCASE, "
                                             "lid INTEGER, sid INTEGER)")
                                  .arg(w("firsts")));
        // The lines taken and not yet moved, each with the stays of its
        // guest (its stay null without one, or when the report leaves the
        // line out), with what the report orders them by kept as read
        // (compared as the lines' columns compare).
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, tanggal, nobill COLLATE NOCASE, "
                                             "lid INTEGER, sid INTEGER, k1 TEXT, k2 TEXT, idtravel, namatravel%2)")
                                  .arg(w("staged"), values));
    });
    return scratch;
}

// Numbers the agents of the lines in the order of their first lines
// (date, bill number, line, stay), the first agent's being 1: a seek to each
// agent's first line, not a read of every line. The next agent is sought
// by its first text and then past it: a seek on the pair of texts as one
// value would walk every line of the agent sought past.
void numberAgents(const QSqlDatabase &db, const ScratchFile &w)
{
    const QString firstLine =
        QStringLiteral("SELECT k1, k2, tanggal, nobill, lid, sid FROM %1%2 ORDER BY k1, k2, tanggal, nobill, lid, sid LIMIT 1");
    const QString insertFirst =
        QStringLiteral("INSERT INTO %1 (k1, k2, tanggal, nobill, lid, sid) VALUES (?, ?, ?, ?, ?, ?)").arg(w("firsts"));
    // The first line of the first agent the condition leaves, or none.
    const auto first = [&](const QString &where, const QVariantList &values) {
        platform::RowReader q(db, firstLine.arg(w("lines"), where), values);
        return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)}
                        : QVariantList();
    };
    for (QVariantList line = first(QString(), {}); !line.isEmpty();) {
        execWith(db, insertFirst, line);
        const QVariantList agent = line.mid(0, 2);
        line = first(QStringLiteral(" WHERE k1 = ? AND k2 > ?"), agent);
        if (line.isEmpty())
            line = first(QStringLiteral(" WHERE k1 > ?"), {agent.front()});
    }
    execWith(db,
             QStringLiteral("INSERT INTO %1 (k1, k2) SELECT k1, k2 FROM %2 ORDER BY tanggal, nobill, lid, sid")
                 .arg(w("agents"), w("firsts")),
             {});
}

// Lines more; false once every line is copied.
bool copyAgentLines(const QSqlDatabase &db, AgentCopy &copy)
{
    if (copy.done)
        return false;
    const ScratchFile &w = *copy.scratch;
    // Every line is staged as read, with its guest's stays: each statement
    // writes the rows its walk of the lines by date yields straight into
    // the scratch file (a subquery or a compound of two seeks would carry
    // every value through a copy of its own), a bounded count of rows, and
    // goes on from the last line it took whole. A line without a bill
    // number is staged with the number 0 in its place: the lines' key holds
    // no null, and a number sorts before every text as a null does, so
    // those lines keep their place ahead of the day's bill numbers.
    const QString values = carriedNames(copy.carried);
    QString read;
    for (const QString &c : copy.carried)
        read += QStringLiteral(", l.") + platform::sqlName(c);
    const QString stage =
        QStringLiteral("INSERT INTO %1 (tanggal, nobill, lid, sid, k1, k2, idtravel, namatravel%2) "
                       "SELECT l.tanggal, IFNULL(l.nobill, 0), l.ID, tamuhis.id, COALESCE(CAST(tamuhis.idtravel AS TEXT), ''), "
                       "COALESCE(CAST(tamuhis.namatravel AS TEXT), ''), tamuhis.idtravel, tamuhis.namatravel%3 "
                       "FROM tagihanhis AS l LEFT JOIN tamuhis ON tamuhis.notamu = l.notamu AND l.kas = 'N' "
                       "AND (l.paket <> 'PACK' OR l.paket IS NULL) WHERE ")
            .arg(w("staged"), values, read);
    const qint64 before =
        platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM %1").arg(w("staged"))).toLongLong();
    qint64 taken = 0;
    const auto stageRows = [&](const QString &where, QVariantList values) {
        values << LinesAStatement - taken;
        taken += execWith(db, stage + where, values);
    };
    if (copy.day.isNull()) {
        stageRows(QStringLiteral("l.tanggal >= ? AND l.tanggal <= ? ORDER BY l.tanggal, l.ID LIMIT ?"),
                  {copy.from, copy.to});
    } else {
        // The rest of the last line's day, then the days after it.
        stageRows(QStringLiteral("l.tanggal = ? AND l.ID > ? ORDER BY l.tanggal, l.ID LIMIT ?"), {copy.day, copy.id});
        if (taken < LinesAStatement)
            stageRows(QStringLiteral("l.tanggal > ? AND l.tanggal <= ? ORDER BY l.tanggal, l.ID LIMIT ?"),
                      {copy.day, copy.to});
    }
    copy.done = taken < LinesAStatement;
    if (!copy.done) {
        // The rows end at the count, maybe inside the last line's stays:
        // that line is taken again by the next statement. A line of more
        // stays than a statement takes is taken whole on its own.
        platform::RowReader last(db, QStringLiteral("SELECT lid FROM %1 ORDER BY seq DESC LIMIT 1").arg(w("staged")));
        last.next();
        const QVariant id = last.value(0);
        const bool alone =
            platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE seq > ? AND lid <> ?").arg(w("staged")),
                                {before, id})
                .toLongLong() == 0;
        execWith(db, QStringLiteral("DELETE FROM %1 WHERE seq > ? AND lid = ?").arg(w("staged")), {before, id});
        if (alone)
            execWith(db, stage + QStringLiteral("l.ID = ?"), {id});
    }
    // Staged in the order read: the last row is the last line taken.
    {
        platform::RowReader q(db, QStringLiteral("SELECT tanggal, lid FROM %1 ORDER BY seq DESC LIMIT 1").arg(w("staged")));
        if (q.next()) {
            copy.day = q.value(0);
            copy.id = q.value(1);
        }
    }
    // The days taken whole: all of them once every line is taken, else
    // those before the last line's. Their lines kept are moved.
    const QString whole = copy.done ? QString() : QStringLiteral(" AND tanggal < ?");
    const QVariantList wholeValues = copy.done ? QVariantList() : QVariantList{copy.day};
    const QString kept = QStringLiteral("k1, k2, tanggal, nobill, lid, sid, idtravel, namatravel") + values;
    const int movedNow =
        execWith(db,
                 QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE sid IS NOT NULL%4")
                     .arg(w("lines"), kept, w("staged"), whole),
                 wholeValues);
    execWith(db, QStringLiteral("DELETE FROM %1%2").arg(w("staged"), copy.done ? QString() : QStringLiteral(" WHERE tanggal < ?")),
             wholeValues);
    // The first agent is the first line's: the lines hold whole days, the
    // first days that have a line kept.
    if (!copy.moved() && movedNow > 0) {
        platform::RowReader q(
            db, QStringLiteral("SELECT k1, k2 FROM %1 ORDER BY tanggal, nobill, lid, sid LIMIT 1").arg(w("lines")));
        q.next();
        copy.k1 = q.value(0);
        copy.k2 = q.value(1);
    }
    if (copy.done)
        numberAgents(db, w);
    return !copy.done;
}

// The parts of b14's source: the first agent's lines, as they come in, and
// then every other agent's, each in the report's order.
std::vector<platform::SteppedQuery> agentParts(const ScratchFile &w, const AgentCopy &copy)
{
    const QStringList &carried = copy.carried;
    QStringList columns = {QStringLiteral("b.idtravel AS idTravel"), QStringLiteral("b.namatravel AS namaTravel")};
    for (qsizetype i = 0; i < carried.size(); ++i)
        columns << QStringLiteral("b.v%1 AS %2").arg(i).arg(platform::sqlName(carried.at(i)));
    const QString printed = columns.join(QStringLiteral(", "));
    const QStringList order = {QStringLiteral("b.tanggal"), QStringLiteral("b.nobill"), QStringLiteral("b.lid"),
                               QStringLiteral("b.sid")};
    std::vector<platform::SteppedQuery> parts;
    parts.push_back({printed, w("lines") + QStringLiteral(" AS b"), QStringLiteral("b.k1 = ? AND b.k2 = ?"),
                     {copy.k1, copy.k2}, order, {}});
    // The agents in their order, each agent's lines by its key: no sort.
    parts.push_back({printed,
                     QStringLiteral("%1 AS a CROSS JOIN %2 AS b ON b.k1 = a.k1 AND b.k2 = a.k2").arg(w("agents"), w("lines")),
                     QStringLiteral("a.n > 1"), {}, QStringList{QStringLiteral("a.n")} + order, {}});
    return parts;
}

} // namespace

namespace detail {

// b14's lines with their stays' travel agents, as definition() reads them,
// from a scratch work table rather than in memory. The period's lines are
// taken from the hotel file in the order of their dates and line ids, a
// bounded count of rows a statement (each going on from the last line
// taken whole, by the index of the lines by date), every line with the
// stays of its guest and their agents as the grouping compares them, with
// the columns the report prints, into a staging table of the scratch file.
// The days taken whole are moved from there into the lines, kept by their
// agent, keeping only the bill lines with a stay; once every line is in,
// the agents are numbered by their first lines (date, bill number, line,
// stay). The copy goes on while the report
// is read: the first agent's lines are read as they come in, so page 1
// waits for the days it shows, not for the year; the other agents follow
// once every day is copied, each agent's lines in that order, in short
// steps, from the scratch file alone. Throws DbError.
std::shared_ptr<const platform::ReportSource> agentLinesSource(const QSqlDatabase &db, const Period &period,
                                                              const QStringList &only)
{
    const QStringList carried = printedLineColumns(db, only);
    auto scratch = agentScratchFile(db, carried);
    auto copy = std::make_shared<AgentCopy>(
        AgentCopy{scratch, carried, platform::sqlDate(period.from), platform::sqlDate(period.to), {}, {}, false, {}, {}});
    const std::function<bool()> growing = [db, copy] {
        return copy->scratch->run([&] { return copyAgentLines(db, *copy); });
    };
    // The first agent is the first line's: the lines up to the first one kept.
    while (!copy->moved() && growing()) {
    }
    std::vector<platform::SteppedQuery> parts;
    if (copy->moved())
        parts = agentParts(*scratch, *copy);
    return shapedParts(db, std::move(parts), {QStringLiteral("idTravel"), QStringLiteral("namaTravel")}, only,
                       scratch, copy->done ? std::function<bool()>() : growing);
}

} // namespace detail

#undef STAY_LINE_COLUMNS

} // namespace reports
