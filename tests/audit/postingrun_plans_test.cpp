// Every statement of the posting run and of the window's counts of the
// guests due before it, caught as they are prepared on a filled hotel
// file, and asked for its query plan: none reads a whole table of folio
// lines, daily charges, stays, reservations or history, so the run's cost
// follows the day and not the years behind it.
#include "audit/postingrun.h"

#include "audit/auditdb.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "records/nightaudit.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>

#include <sqlite3.h>

using audittest::exec;

namespace {

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.constData())
                                                                 : nullptr;
}

int caught(unsigned, void *context, void *statement, void *)
{
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql)
        static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
    return 0;
}

QStringList planOf(sqlite3 *handle, const QString &sql)
{
    QStringList details;
    sqlite3_stmt *plan = nullptr;
    const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), -1, &plan, nullptr) != SQLITE_OK)
        return {QStringLiteral("cannot explain: ") + QString::fromUtf8(sqlite3_errmsg(handle))};
    while (sqlite3_step(plan) == SQLITE_ROW)
        details << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return details;
}

// The statistics ANALYZE keeps for a 2,000-room hotel with years of
// archives: with them the planner weighs each index by what it holds, and
// a condition that an index serves only in part (an OR across two columns)
// turns into a read of the whole table.
struct Statistic {
    const char *table, *index, *stat;
};
const Statistic LargeHotel[] = {
    {"reservasi", "sqlite_autoindex_reservasi_1", "400000 1"},
    {"reservasi", "reservasi_tanggal_CI", "400000 1013"},
    {"reservasi", "reservasi_nokamar", "400000 200"},
    {"reservasi", "reservasi_checked_in", "840 840"},
    {"reservasi", "reservasi_cancelled", "984 984"},
    {"reservasi", "reservasi_tanggal_rs", "400000 882"},
    {"reservasi", "reservasi_arrival", "400000 200000 1011 203"},
    {"reservasi", "reservasi_departure", "400000 200000 991 203"},
    {"reservasi", "reservasi_pax", "400000 133334"},
    {"reservasi", "reservasi_Grup_list", "400000 7844 23 1 1"},
    {"reservasi", "reservasi_Status_list", "400000 80000 207 1 1"},
    {"reservasi", "reservasi_travel_list", "400000 6667 17 1 1"},
    {"tagihan", "tagihan_notagihan", "20990 11"},
    {"tagihan", "tagihan_notamu", "20990 11"},
    {"tagihan", "tagihan_nobill", "20990 1"},
    {"tagihan", "tagihan_paket", "20990 20990"},
    {"tagihan", "tagihan_eod", "20990 20990 20990"},
    {"tagihan", "tagihan_co", "20990 10495 10495 10495"},
    {"tagihanharian", "tagihanharian_notagihan", "401160 1"},
    {"tagihanharian", "tagihanharian_notamu", "401160 1"},
    {"tagihanharian", "tagihanharian_NoBill", "401160 1"},
    {"tagihanharian", "tagihanharian_paket", "401160 401160"},
    {"tagihanharian", "tagihanharian_Status", "401160 133720 1"},
    {"tamu", "tamu_status", "2000 1000 1"},
    {"tamu", "tamu_nokamar", "2000 2"},
    {"tamu", "tamu_notagihan", "2000 1"},
    {"kamar", "kamar_nomor", "2000 1"},
    {"kamar", "kamar_nokey", "2000 1"},
    {"reservasihis", "reservasihis_tanggal_CI", "800000 439"},
    {"reservasihis", "reservasihis_Tanggal_CO", "800000 438"},
    {"tamuhis", "tamuhis_notagihan", "1000000 1"},
    {"tamuhis", "tamuhis_notamu", "1000000 1"},
    {"tamuhis", "tamuhis_Tanggal_CO", "1000000 548"},
    {"tagihanhis", "tagihanhis_notagihan", "11000000 11"},
    {"tagihanhis", "tagihanhis_notamu", "11000000 11"},
    {"tagihanhis", "tagihanhis_tanggal", "11000000 6015"},
    {"tagihanharianhis", "tagihanharianhis_notagihan", "3000000 3"},
    {"tagihanharianhis", "tagihanharianhis_notamu", "3000000 3"},
};

class PostingRunPlans : public testsupport::HotelTest {
protected:
    // A day's rows of every kind the run touches, beside years of history
    // and of audited lines.
    void fill();
    // Replaces the file's statistics with a large hotel's and has the
    // planner read them.
    void useLargeHotelStatistics();
    // Runs the night audit (rolled back) and returns each plan step that
    // reads a whole live or history table, with its statement; the number
    // of statements explained goes to `explained`.
    QStringList wholeTableReads(int &explained);
};

void PostingRunPlans::fill()
{
    core::CreateUserCounters(db(), QStringLiteral("07"));
    testsupport::insertRoom(db(), {.nomor = "101", .Status = "OC"});
    testsupport::insertRoom(db(), {.nomor = "102", .Status = "VC"});
    testsupport::insertPostingCode(db(), {.kode = "RM", .keterangan = "Room", .paket = "S"});
    testsupport::insertPostingCode(db(), {.kode = "PK", .keterangan = "Package", .paket = "P"});
    exec(db(), QStringLiteral("INSERT INTO segmen (kode, tampil) VALUES ('S', 'Y')"));
    testsupport::insertPartner(db(), {.kode = "P", .tampil = "Y"});
    testsupport::insertStay(db(), {.nokamar = "101", .notamu = "A", .status = "CI", .notagihan = "TA", .pax = 1,
                                   .idtravel = "P", .segmen = "S", .tagihke = "TA", .tagihtamu = "A"});
    testsupport::insertStay(db(), {.nokamar = "102", .notamu = "D", .status = "CO", .notagihan = "TD", .pax = 1,
                                   .idtravel = "P", .segmen = "S", .tagihke = "TD", .tagihtamu = "D"});
    testsupport::insertDailyCharge(db(), {.notagihan = "TA", .NoBill = "RT1", .notamu = "A", .dept = "PK",
                                          .Status = "CI", .paket = "PACK", .KodePak = "-"});
    testsupport::insertDailyCharge(db(), {.notagihan = "TA", .NoBill = "PACK", .notamu = "A", .dept = "RM",
                                          .Status = "CI", .paket = "RT1", .KodePak = "PK"});
    testsupport::insertDailyCharge(db(), {.notagihan = "TD", .NoBill = "RT2", .notamu = "D", .dept = "RM",
                                          .Status = "CO", .paket = "", .KodePak = "-"});
    testsupport::insertReservation(db(), {.norsv = "R1", .Status = "Confirm", .Status_CI = "Y"});
    testsupport::insertReservation(db(), {.norsv = "R2", .Status = "Confirm", .Status_CI = "N"});
    testsupport::insertReservation(db(), {.norsv = "R3", .Status = "Cancel", .Status_CI = "N"});
    exec(db(), QStringLiteral("INSERT INTO LogActivity_temp (tanggal, keterangan) VALUES ('2024-03-15', 'x')"));
    const QString years = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 2000) ");
    exec(db(), years + QStringLiteral("INSERT INTO tagihan (notagihan, notamu, eod, co, Import, tanggaleod) "
                                      "SELECT 'T' || i, 'N' || i, 'Y', 'N', 'Y', '2023-01-01' FROM n"));
    for (const char *table : {"tagihanhis (notagihan, notamu)", "tagihanharianhis (notagihan, notamu)",
                              "tamuhis (notagihan, notamu)"})
        exec(db(), years + QStringLiteral("INSERT INTO %1 SELECT 'T' || i, 'N' || i FROM n")
                               .arg(QString::fromLatin1(table)));
    exec(db(), years + QStringLiteral("INSERT INTO reservasihis (norsv, nama) SELECT 'R' || i, 'N' || i FROM n"));
}

void PostingRunPlans::useLargeHotelStatistics()
{
    exec(db(), QStringLiteral("ANALYZE")); // makes sqlite_stat1
    exec(db(), QStringLiteral("DELETE FROM sqlite_stat1"));
    for (const Statistic &s : LargeHotel)
        exec(db(), QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"),
             {QString::fromLatin1(s.table), QString::fromLatin1(s.index), QString::fromLatin1(s.stat)});
    exec(db(), QStringLiteral("ANALYZE sqlite_master")); // the planner reads the table again
}

QStringList PostingRunPlans::wholeTableReads(int &explained)
{
    sqlite3 *handle = handleOf(db());
    if (!handle)
        return {QStringLiteral("no SQLite handle")};
    QStringList statements;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, caught, &statements);
    // The window's counts of the guests due out and due in, taken again as
    // Posting is pressed.
    records::dueDepartures(db(), QDate(2024, 3, 15));
    records::dueArrivals(db(), QDate(2024, 3, 15));
    {
        platform::Transaction tx(db());
        const audit::PostingRunResult r =
            audit::RunNightAudit(db(), QDate(2024, 3, 15), QStringLiteral("07"));
        EXPECT_EQ(r.outcome, audit::PostingRunOutcome::Closed);
    }
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);

    const QRegularExpression scanned(QStringLiteral("^SCAN (\\w+)"));
    const QRegularExpression forbidden(QStringLiteral("^(tagihan|tagihanharian|tamu|reservasi|\\w+his)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression aliases(QStringLiteral("\\b(?:FROM|JOIN)\\s+(\\w+)\\s+(?!WHERE\\b|ORDER\\b|JOIN\\b|ON\\b)(\\w+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen;
    QStringList found;
    explained = 0;
    for (const QString &sql : statements) {
        const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (!QStringList{"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}.contains(verb) || seen.contains(sql))
            continue;
        seen.insert(sql);
        ++explained;
        // A plan names a table by its alias where the statement gives one.
        QHash<QString, QString> tableOf;
        for (const QRegularExpressionMatch &m : aliases.globalMatch(sql))
            tableOf.insert(m.captured(2).toLower(), m.captured(1));
        for (const QString &detail : planOf(handle, sql)) {
            const QRegularExpressionMatch scan = scanned.match(detail);
            if (!scan.hasMatch())
                continue;
            const QString table = tableOf.value(scan.captured(1).toLower(), scan.captured(1));
            // A table's bare row count is taken from its b-tree's page
            // counts, never its rows, though the plan calls it a scan.
            if (sql.contains(QStringLiteral("(SELECT COUNT(*) FROM ") + table + QLatin1Char(')'), Qt::CaseInsensitive))
                continue;
            if (forbidden.match(table).hasMatch())
                found << detail + QStringLiteral(" (") + table + QStringLiteral(")\n  in ") + sql;
        }
    }
    return found;
}

TEST_F(PostingRunPlans, NoStatementScansTheLiveOrHistoryTables)
{
    fill();
    int explained = 0;
    EXPECT_EQ(wholeTableReads(explained), QStringList{});
    EXPECT_GT(explained, 20);
}

// The night's moves and stamps, planned as on a large hotel's file: each
// finds its rows through an index.
TEST_F(PostingRunPlans, WithALargeHotelsStatisticsNoStatementScansTheLiveOrHistoryTables)
{
    fill();
    useLargeHotelStatistics();
    int explained = 0;
    EXPECT_EQ(wholeTableReads(explained), QStringList{});
    EXPECT_GT(explained, 20);
}

} // namespace
