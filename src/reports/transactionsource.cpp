#include "reports/historyparts.h"
#include "reports/historyscratch.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/rowreader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

using namespace detail;

namespace {

using platform::Money;

// The lines a step of b11 reads: each is a row of its own, wherever the
// line lies in the file (lines in bill order are not stored together), so
// a step read from a cold disk still ends well within a second.
constexpr int AccountLinesAStep = 500;
// The days of an account a statement of b11's bill bounds seeks (three
// seeks a day, so a statement is a few milliseconds even from a cold disk).
constexpr int DaysAStatement = 64;

// An account as the lines store it (the index's exact value) and its
// exact text, by which the report groups: a null reads as an empty text.
struct AccountValue {
    QVariant dept;
    QString text;
};

// The accounts of the period's lines that are no package component, each
// with the payment flag its lines carry (one of each set of flags the flag
// column holds equal), found by the index of the lines by flag, account
// and date: a seek per distinct flag and account, never a read of the
// period's lines. `progress` hears the flags. Throws DbError.
std::vector<std::pair<QVariant, AccountValue>> periodAccounts(const QSqlDatabase &db, const Period &period,
                                                              const platform::Progress &progress)
{
    const QVariant from = platform::sqlDate(period.from), to = platform::sqlDate(period.to);
    std::vector<QVariant> flags;
    if (platform::scalarSql(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM tagihanhis WHERE kas IS NULL)")).toBool())
        flags.push_back(QVariant());
    for (QVariant flag = platform::scalarSql(db, QStringLiteral("SELECT MIN(kas) FROM tagihanhis"));
         flag.isValid() && !flag.isNull();
         flag = platform::scalarSql(db, QStringLiteral("SELECT MIN(kas) FROM tagihanhis WHERE kas > ?"), {flag}))
        flags.push_back(flag);
    if (progress.started)
        progress.started(int(flags.size()));
    const QString inPeriod = QStringLiteral("SELECT EXISTS (SELECT 1 FROM tagihanhis WHERE kas IS ? AND dept %1 "
                                            "AND tanggal BETWEEN ? AND ?") +
                             NoPackage + QStringLiteral(")");
    const QString firstAccount = QStringLiteral("SELECT dept, COALESCE(CAST(dept AS TEXT), '') FROM tagihanhis "
                                                "WHERE kas IS ? AND dept IS NOT NULL ORDER BY dept COLLATE BINARY LIMIT 1");
    const QString nextAccount = QStringLiteral("SELECT dept, COALESCE(CAST(dept AS TEXT), '') FROM tagihanhis "
                                               "WHERE kas IS ? AND dept COLLATE BINARY > ? ORDER BY dept COLLATE BINARY "
                                               "LIMIT 1");
    std::vector<std::pair<QVariant, AccountValue>> out;
    for (std::size_t f = 0; f < flags.size(); ++f) {
        const QVariant &flag = flags[f];
        if (platform::scalarSql(db, inPeriod.arg(QStringLiteral("IS NULL")), {flag, from, to}).toBool())
            out.push_back({flag, {QVariant(), QString()}});
        std::optional<QVariant> last;
        for (;;) {
            AccountValue account;
            {
                platform::RowReader q(db, last ? nextAccount : firstAccount,
                                      last ? QVariantList{flag, *last} : QVariantList{flag});
                if (!q.next())
                    break;
                account = {q.value(0), q.value(1).toString()};
            }
            last = account.dept;
            if (platform::scalarSql(db, inPeriod.arg(QStringLiteral("= ? COLLATE BINARY")),
                                    {flag, account.dept, from, to})
                    .toBool())
                out.push_back({flag, account});
        }
        if (progress.advanced)
            progress.advanced(int(f + 1));
    }
    return out;
}

// Whether two accounts are the same stored value (a null only the same as
// a null).
bool sameAccount(const AccountValue &a, const AccountValue &b)
{
    return compareAsSql(a.dept, b.dept, false) == 0;
}

// The accounts in order without regard to case, in runs: accounts equal
// that way, and any that share an exact text with one in the run (a null
// and an empty one), are one run, so no group spans two runs and the runs
// come in the order of their lines.
std::vector<std::vector<AccountValue>> accountRuns(const std::vector<std::pair<QVariant, AccountValue>> &found)
{
    std::vector<AccountValue> accounts;
    for (const auto &[flag, account] : found)
        if (std::none_of(accounts.begin(), accounts.end(), [&](const AccountValue &a) { return sameAccount(a, account); }))
            accounts.push_back(account);
    std::stable_sort(accounts.begin(), accounts.end(), [](const AccountValue &a, const AccountValue &b) {
        return compareAsSql(a.dept, b.dept, true) < 0;
    });
    std::vector<std::vector<AccountValue>> runs;
    const std::size_t n = accounts.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        for (;;) {
            while (end < n && compareAsSql(accounts[end].dept, accounts[end - 1].dept, true) == 0)
                ++end;
            std::size_t far = end;
            for (std::size_t j = end; j < n; ++j)
                if (std::any_of(accounts.begin() + long(i), accounts.begin() + long(end),
                                [&](const AccountValue &a) { return a.text == accounts[j].text; }))
                    far = j + 1;
            if (far == end)
                break;
            end = far;
        }
        runs.emplace_back(accounts.begin() + long(i), accounts.begin() + long(end));
        i = end;
    }
    return runs;
}

// The lines of one account (one stored value) with one payment flag: the
// condition and its values.
std::pair<QString, QVariantList> accountLines(const QVariant &flag, const AccountValue &account)
{
    if (account.dept.isNull())
        return {QStringLiteral("kas IS ? AND dept IS NULL"), {flag}};
    return {QStringLiteral("kas IS ? AND dept = ? COLLATE BINARY"), {flag, account.dept}};
}

// The lowest and the highest bill number (without regard to case) of the
// period's lines of one stored account that are no package component, or
// none when it has none. `dates` are the period's first and last day. Bill
// order is not date order, so either may be on any of the period's days;
// the index by flag, account and date keeps each day's lines in bill
// order, so a day's lowest and highest are a seek each, and the days are
// found a seek each too: a few seeks a day, however many lines a day has,
// never the lines themselves. Throws DbError.
std::optional<std::pair<QVariant, QVariant>> billBounds(const QSqlDatabase &db,
                                                        const std::vector<std::pair<QVariant, AccountValue>> &found,
                                                        const AccountValue &of, const QVariantList &dates)
{
    QVariant low, high;
    for (const auto &[flag, account] : found) {
        if (!sameAccount(account, of))
            continue;
        const auto [match, values] = accountLines(flag, account);
        const QString bounds =
            QStringLiteral("WITH RECURSIVE days (day, n) AS ("
                           "SELECT MIN(tanggal), 1 FROM tagihanhis WHERE %1 AND tanggal %3 ? AND tanggal <= ? "
                           "UNION ALL SELECT (SELECT MIN(tanggal) FROM tagihanhis WHERE %1 AND tanggal > days.day "
                           "AND tanggal <= ?), n + 1 FROM days WHERE days.day IS NOT NULL AND n < ?) "
                           "SELECT day, (SELECT nobill FROM tagihanhis WHERE %1 AND tanggal = days.day "
                           "AND nobill IS NOT NULL%2 ORDER BY nobill LIMIT 1), (SELECT nobill FROM tagihanhis "
                           "WHERE %1 AND tanggal = days.day%2 ORDER BY nobill DESC LIMIT 1) "
                           "FROM days WHERE day IS NOT NULL");
        // A statement a few weeks of days, each going on after the last day
        // the one before found.
        QVariant after;
        for (;;) {
            const QVariantList from = after.isNull() ? QVariantList{dates.front()} : QVariantList{after};
            platform::RowReader q(
                db, bounds.arg(match, NoPackage, after.isNull() ? QStringLiteral(">=") : QStringLiteral(">")),
                values + from + QVariantList{dates.back()} + values + QVariantList{dates.back(), DaysAStatement} +
                    values + values);
            int days = 0;
            while (q.next()) {
                ++days;
                after = q.value(0);
                const QVariant first = q.value(1), last = q.value(2);
                if (!first.isNull() && (low.isNull() || compareAsSql(first, low, true) < 0))
                    low = first;
                if (!last.isNull() && (high.isNull() || compareAsSql(last, high, true) > 0))
                    high = last;
            }
            if (days < DaysAStatement)
                break;
        }
    }
    if (low.isNull())
        return std::nullopt;
    return std::pair{low, high};
}

// The columns of a b11 line as its source reads them, after how far ahead
// of its place the line numbers.
const QString TransactionColumns = QStringLiteral("t.tanggal, t.nobill, t.notagihan, t.dept, t.keterangan, t.jumlah, "
                                                  "t.tax, t.service, t.TOTAL, t.kas");

// The part of b11 that reads one stored account's lines of the period in
// place, in print order through the index of the lines by account and bill
// number, from the first bill number of `bills` on (the reading's start,
// the one lower bound of its steps' index range) up to the last. Without
// bills (not found yet, or the lines gone since) a part of no line.
platform::SteppedQuery accountPart(const AccountValue &account, const std::optional<std::pair<QVariant, QVariant>> &bills,
                                   const QVariantList &dates)
{
    platform::SteppedQuery part{QStringLiteral("0 AS ahead, ") + TransactionColumns,
                                QStringLiteral("tagihanhis AS t"),
                                QStringLiteral("0 = 1"),
                                {},
                                {QStringLiteral("t.nobill"), QStringLiteral("t.tanggal"), QStringLiteral("t.ID")},
                                {},
                                true};
    if (!bills)
        return part;
    if (!account.dept.isNull())
        part.values << account.dept;
    part.values << bills->second << dates;
    part.where = (account.dept.isNull() ? QStringLiteral("t.dept IS NULL") : QStringLiteral("t.dept = ? COLLATE BINARY")) +
                 QStringLiteral(" AND t.nobill <= ? AND t.tanggal BETWEEN ? AND ? "
                                "AND (t.paket <> 'PACK' OR t.paket IS NULL)");
    part.start = {bills->first, QVariant(), QVariant()};
    return part;
}

// The runs of b11 that are sorted in the scratch file, and how far their
// copy has come.
struct RunCopy {
    std::shared_ptr<ScratchFile> scratch;
    std::vector<std::vector<AccountValue>> runs;
    std::vector<std::pair<QVariant, AccountValue>> found;
    Period period;
    std::vector<std::size_t> sorted; // the runs copied into the scratch file, in order
    std::vector<bool> in;            // per run: its rows are where its part reads them
    std::size_t next = 0;            // of `sorted`, the next to copy
};

// A run read in place: one stored account with more than `sortedUpTo`
// lines in the period (counted by index up to one more), all with a
// bill number. None for a run sorted in the scratch file.
bool readInPlace(const QSqlDatabase &db, const std::vector<std::pair<QVariant, AccountValue>> &found,
                 const std::vector<AccountValue> &run, const QVariantList &dates, int sortedUpTo)
{
    if (run.size() != 1)
        return false;
    qint64 lines = 0;
    for (const auto &[flag, account] : found) {
        if (!sameAccount(account, run.front()) || lines > sortedUpTo)
            continue;
        const auto [match, values] = accountLines(flag, account);
        platform::RowReader q(db,
                              QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM tagihanhis WHERE %1 AND "
                                             "tanggal BETWEEN ? AND ?%2 LIMIT ?)")
                                  .arg(match, NoPackage),
                              values + dates + QVariantList{qint64(sortedUpTo) + 1 - lines});
        if (q.next())
            lines += q.value(0).toLongLong();
    }
    if (lines <= sortedUpTo)
        return false;
    // A line without a bill number sorts first in the reading's index,
    // wherever its date: one seek tells whether the period has one.
    const AccountValue &only = run.front();
    QVariantList values;
    if (!only.dept.isNull())
        values << only.dept;
    platform::RowReader q(db,
                          QStringLiteral("SELECT EXISTS (SELECT 1 FROM tagihanhis WHERE %1 AND nobill IS NULL "
                                         "AND tanggal BETWEEN ? AND ?%2)")
                              .arg(only.dept.isNull() ? QStringLiteral("dept IS NULL")
                                                      : QStringLiteral("dept = ? COLLATE BINARY"),
                                   NoPackage),
                          values + dates);
    return q.next() && !q.value(0).toBool();
}

// The scratch file of the runs sorted there, with its work tables.
std::shared_ptr<ScratchFile> runsScratchFile(const QSqlDatabase &db)
{
    auto scratch = std::make_shared<ScratchFile>(db);
    const ScratchFile &w = *scratch;
    w.run([&] {
        // The account and line number kept as read (no type of their
        // own), so they compare as the lines' columns do.
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (lid INTEGER, dept COLLATE NOCASE, "
                                             "nobill COLLATE NOCASE, tanggal)")
                                  .arg(w("lines")));
        // Kept in the report's order as they are copied, so numbering
        // them is a walk of this index rather than a sort in memory.
        platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON lines (dept, nobill, tanggal, lid)")
                                  .arg(w("lines_order")));
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (n1 INTEGER PRIMARY KEY, gkey TEXT, lid INTEGER)")
                                  .arg(w("numbered")));
        platform::execSql(db,
                          QStringLiteral("CREATE INDEX %1 ON numbered (gkey, n1)").arg(w("numbered_group")));
        platform::execSql(
            db, QStringLiteral("CREATE TABLE %1 (first INTEGER PRIMARY KEY, gkey TEXT)").arg(w("accounts")));
        // The runs' lines in print order, each with its number in its
        // run less its place there.
        platform::execSql(db, QStringLiteral("CREATE TABLE %1 (pos INTEGER PRIMARY KEY, run INTEGER, "
                                             "ahead INTEGER, lid INTEGER)")
                                  .arg(w("placed")));
        platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON placed (run, pos)").arg(w("placed_run")));
    });
    return scratch;
}

// The part of b11 that reads run `r` as the scratch file placed it.
platform::SteppedQuery sortedPart(const ScratchFile &w, std::size_t r)
{
    return {QStringLiteral("p.ahead AS ahead, ") + TransactionColumns,
            w("placed") + QStringLiteral(" AS p INNER JOIN tagihanhis AS t ON t.ID = p.lid"),
            QStringLiteral("p.run = ?"),
            {qint64(r)},
            {QStringLiteral("p.pos")},
            {}};
}

// Copies, numbers and places the next run of the scratch file; false
// once every such run is.
bool copyNextRun(const QSqlDatabase &db, RunCopy &copy)
{
    if (copy.next >= copy.sorted.size())
        return false;
    const ScratchFile &w = *copy.scratch;
    const std::size_t r = copy.sorted[copy.next++];
    const std::vector<AccountValue> &run = copy.runs[r];
    for (const auto &[flag, account] : copy.found) {
        if (std::none_of(run.begin(), run.end(), [&](const AccountValue &a) { return sameAccount(a, account); }))
            continue;
        // From the index alone, whole days of about a statement's lines.
        const auto [match, narrowValues] = accountLines(flag, account);
        Days days(db, QStringLiteral("tagihanhis"), QStringLiteral("tanggal"), copy.period, match, narrowValues);
        const QString sql = QStringLiteral("INSERT INTO %1 (lid, dept, nobill, tanggal) SELECT ID, dept, nobill, "
                                           "tanggal FROM tagihanhis WHERE %2 AND tanggal BETWEEN ? AND ?")
                                .arg(w("lines"), match) +
                            NoPackage;
        for (auto range = days.nextDays(LinesAStatement); !range.first.isNull();
             range = days.nextDays(LinesAStatement))
            execWith(db, sql, narrowValues + QVariantList{range.first, range.second});
    }
    // Numbered from 1 as inserted, in order.
    platform::execSql(db, QStringLiteral("INSERT INTO %1 (gkey, lid) SELECT COALESCE(CAST(dept AS TEXT), ''), lid "
                                         "FROM %2 ORDER BY dept, nobill, tanggal, lid")
                              .arg(w("numbered"), w("lines")));
    // The run's groups, each by its first line: a seek per exact text.
    QStringList texts;
    for (const AccountValue &a : run)
        if (!texts.contains(a.text))
            texts << (a.text.isNull() ? QStringLiteral("") : a.text); // a null account's text is empty
    const QString first = QStringLiteral("INSERT INTO %1 (first, gkey) SELECT MIN(n1), ? FROM %2 "
                                         "WHERE gkey = ? HAVING MIN(n1) IS NOT NULL")
                              .arg(w("accounts"), w("numbered"));
    for (const QString &text : texts)
        execWith(db, first, {text, text});
    // Placed group after group; a line's place in the run is its
    // position less the last one before the run.
    const qint64 before =
        platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(pos), 0) FROM %1").arg(w("placed"))).toLongLong();
    execWith(db,
             QStringLiteral("INSERT INTO %1 (run, ahead, lid) SELECT ?, n.n1, n.lid FROM %2 AS g INNER JOIN %3 AS n "
                            "ON n.gkey = g.gkey ORDER BY g.first, n.n1")
                 .arg(w("placed"), w("accounts"), w("numbered")),
             {qint64(r)});
    execWith(db, QStringLiteral("UPDATE %1 SET ahead = ahead - (pos - ?) WHERE run = ?").arg(w("placed")),
             {before, qint64(r)});
    for (const char *table : {"lines", "numbered", "accounts"})
        platform::execSql(db, QStringLiteral("DELETE FROM %1").arg(w(table)));
    copy.in[r] = true;
    return copy.next < copy.sorted.size();
}

// The date cell of the line read last: lines in bill order come a day's
// many at a time, and a date is formatted once for them.
struct LastDate {
    QVariant stored;
    QVariant text;
};

// A text cell of a work row: a text read stays as it was read, another
// value is the text it reads as, and no text (a null) is a null text.
QVariant textCell(QVariant &&read)
{
    if (read.metaType() == QMetaType::fromType<QString>() && !static_cast<const QString *>(read.constData())->isNull())
        return std::move(read);
    QString text = read.toString();
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(std::move(text));
}

// A line of b11 as its source reads it, `at` its place among the lines
// read: the work row (id, T1..T10, n1..n5) with the line's total as cash
// and as room bill beside it (n6, n7), which the footer sums. Built cell by
// cell straight from the reader, each cell taken once and never copied:
// this runs for every line of a year.
platform::ReportRow transactionLine(platform::SteppedReader &q, int at, LastDate &last)
{
    static const platform::ReportRow::Columns names = [] {
        std::vector<QString> n = *core::reportWorkRow(0, {}).columnNames();
        n.push_back(QStringLiteral("n6"));
        n.push_back(QStringLiteral("n7"));
        return platform::ReportRow::columns(std::move(n));
    }();
    const QVariant noText(QMetaType::fromType<QString>());
    QVariant stored = q.take(1);
    if (stored.metaType() != last.stored.metaType() || stored.isNull() || stored != last.stored) {
        const QString text = platform::storedDateText(stored);
        last.text = text.isNull() ? noText : QVariant(text);
        last.stored = std::move(stored);
    }
    const qint64 n = qint64(at) + 1 + q.take(0).toLongLong();
    QVariant kas = textCell(q.take(10));
    const Money total = Money::fromSql(q.take(9));
    const Money cash = kas.toString() == QLatin1String("Y") ? total : Money();
    std::vector<QVariant> cells;
    cells.reserve(names->size());
    cells.emplace_back(n);
    for (int c : {2, 3, 4, 5}) // T1 nobill, T2 notagihan, T3 dept, T4 keterangan
        cells.push_back(textCell(q.take(c)));
    cells.insert(cells.end(), 4, noText); // T5..T8
    cells.push_back(std::move(kas));      // T9
    cells.push_back(last.text);           // T10
    for (const Money &m : {Money::fromWhole(n), Money::fromSql(q.take(6)), Money::fromSql(q.take(7)),
                           Money::fromSql(q.take(8)), total, cash, total - cash})
        cells.emplace_back(QMetaType::fromType<Money>(), &m);
    return platform::ReportRow(names, std::move(cells));
}

} // namespace

namespace detail {

// b11's lines: every line of the period that is no package component, by
// account and line number without regard to case (ties in the order of
// date and line), regrouped by the account's exact text (groups in the
// order of their first line), each a work row: T1 nobill, T2 notagihan,
// T3 dept, T4 keterangan, T9 kas, T10 the date, n1 the running number in
// the order by account and line number, n2..n5 amount, tax, service and
// total (an empty amount counting 0), n6 and n7 the total as cash (a kas
// of exactly "Y") and as room bill, for the footer's sums. The accounts
// are found by index (periodAccounts; `progress` hears them), then put in
// order without regard to case, in runs (accountRuns), a part of the
// source each. A run of one stored account with more than `sortedUpTo`
// lines in the period (counted by index, no further) is read in print
// order through the index of the lines by account and bill number
// (tagihanhis_account_bill), a step at a time, between the first and the
// last bill number of its lines in the period (billBounds, found by a few
// seeks a day when the reading first comes to the run, so page 1 waits for
// its own run's alone): nothing is copied, and page 1 reads about its own
// rows. The other runs (few lines,
// a line without a bill number, or accounts equal
// without regard to case, or sharing an exact text, whose lines
// interleave) are copied into a scratch work table from the index alone,
// whole days of many lines a statement, numbered and put in print order
// there, one run a growth step as the reading comes to it
// (ReportSource::setGrowth). A line's running number is its place among
// the lines read, plus how far an interleaved run's line numbers ahead of
// its place. Null when the period has no line. Throws DbError.
std::shared_ptr<const platform::ReportSource> transactionSource(const QSqlDatabase &db, const Period &period,
                                                                const platform::Progress &progress, int sortedUpTo)
{
    struct Finished {
        const platform::Progress &progress;
        ~Finished()
        {
            if (progress.finished)
                progress.finished();
        }
    } finished{progress};
    const std::vector<std::pair<QVariant, AccountValue>> found = periodAccounts(db, period, progress);
    if (found.empty())
        return nullptr;
    const QVariantList dates = {platform::sqlDate(period.from), platform::sqlDate(period.to)};

    auto copy = std::make_shared<RunCopy>(RunCopy{nullptr, accountRuns(found), found, period, {}, {}, 0});

    std::vector<platform::SteppedQuery> parts;
    // Per part, the account of a run read in place (its reading's bounds
    // are found when a reading first comes to it).
    std::vector<std::optional<AccountValue>> inPlace;
    for (std::size_t r = 0; r < copy->runs.size(); ++r) {
        const std::vector<AccountValue> &run = copy->runs[r];
        if (readInPlace(db, found, run, dates, sortedUpTo)) {
            parts.push_back(accountPart(run.front(), std::nullopt, dates));
            inPlace.push_back(run.front());
            copy->in.push_back(true);
            continue;
        }
        inPlace.push_back(std::nullopt);
        if (!copy->scratch)
            copy->scratch = runsScratchFile(db);
        parts.push_back(sortedPart(*copy->scratch, r));
        copy->sorted.push_back(r);
        copy->in.push_back(false);
    }

    auto source = std::make_shared<platform::ReportSource>(
        db, std::move(parts), AccountLinesAStep,
        [copy, last = std::make_shared<LastDate>()](platform::SteppedReader &q, int at) {
            return transactionLine(q, at, *last); // the scratch file (copy) lives as long as the source
        });
    // The sorted runs' work file says a failure of its own as its own, in
    // every reading of the source as in its growth.
    if (copy->scratch)
        source->setRunner([copy](const std::function<void()> &work) { copy->scratch->run(work); });
    if (!copy->sorted.empty())
        source->setGrowth([db, copy] { return copy->scratch->run([&] { return copyNextRun(db, *copy); }); },
                          [copy](std::size_t part) { return part >= copy->in.size() || copy->in[part]; });
    if (std::any_of(inPlace.begin(), inPlace.end(), [](const auto &a) { return a.has_value(); }))
        source->setPartFinish([db, found, dates, inPlace](std::size_t part, platform::SteppedQuery &query) {
            if (part < inPlace.size() && inPlace[part])
                query = accountPart(*inPlace[part], billBounds(db, found, *inPlace[part], dates), dates);
        });
    return source;
}

} // namespace detail

} // namespace reports
