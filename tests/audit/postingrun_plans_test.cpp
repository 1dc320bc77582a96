// Every statement of the posting run, caught as the run prepares it on a
// filled hotel file, and asked for its query plan: none reads a whole
// table of folio lines, daily charges, stays, reservations or history, so
// the run's cost follows the day and not the years behind it.
#include "audit/postingrun.h"

#include "audit/auditdb.h"
#include "core/docnumbers.h"
#include "platform/database.h"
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

class PostingRunPlans : public testsupport::HotelTest {};

TEST_F(PostingRunPlans, NoStatementScansTheLiveOrHistoryTables)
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
    exec(db(), QStringLiteral("INSERT INTO LogActivity_temp (tanggal, keterangan) VALUES ('2024-03-15', 'x')"));
    // Years of history and of audited lines beside the day's rows.
    const QString years = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 2000) ");
    exec(db(), years + QStringLiteral("INSERT INTO tagihan (notagihan, notamu, eod, co, Import, tanggaleod) "
                                      "SELECT 'T' || i, 'N' || i, 'Y', 'N', 'Y', '2023-01-01' FROM n"));
    for (const char *table : {"tagihanhis (notagihan, notamu)", "tagihanharianhis (notagihan, notamu)",
                              "tamuhis (notagihan, notamu)"})
        exec(db(), years + QStringLiteral("INSERT INTO %1 SELECT 'T' || i, 'N' || i FROM n")
                               .arg(QString::fromLatin1(table)));
    exec(db(), years + QStringLiteral("INSERT INTO reservasihis (norsv, nama) SELECT 'R' || i, 'N' || i FROM n"));

    sqlite3 *handle = handleOf(db());
    ASSERT_TRUE(handle);
    QStringList statements;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, caught, &statements);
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
    int explained = 0;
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
            EXPECT_FALSE(forbidden.match(table).hasMatch())
                << detail.toStdString() << " (" << table.toStdString() << ")\n  in " << sql.toStdString();
        }
    }
    EXPECT_GT(explained, 20);
}

} // namespace
