/*
 * Lists, adds and deletes the market segments kept in segmen. Adding and deleting check and write
 * within one transaction and commit only at the end, so a refused request changes nothing. The
 * list shows only rows whose tampil is 'Y', while the code check and the empty-table test count
 * every row.
 */
#include "setup/segments.h"

#include "platform/database.h"

namespace setup {

using platform::Sql;

platform::Rows segmentList(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT * FROM segmen WHERE tampil = 'Y' ORDER BY kode"));
    q.exec();
    return platform::readRows(q);
}

platform::AddOutcome addSegment(const QSqlDatabase &db, const Segment &typed)
{
    // A code is a key as typed, without its blanks.
    Segment segment = typed;
    segment.kode = typed.kode.trimmed();
    const QString dash = QStringLiteral("-");
    // Tested after trimming, so a code typed as " - " is refused like "-".
    if (segment.kode.isEmpty() || segment.kode == dash || segment.nama == dash)
        return platform::AddOutcome::Incomplete;
    platform::Transaction t(db);
    // A code held by a row the list leaves out is still in use.
    if (platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM segmen WHERE kode = ?"), {segment.kode}).toInt() > 0)
        return platform::AddOutcome::CodeInUse;
    platform::execSql(db,
                      QStringLiteral("INSERT INTO segmen (kode, nama, today, mtd, bmtd, varmtd, ytd,"
                                     " ntoday, nmtd, bnmtd, varnmtd, nytd, tampil)"
                                     " VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Y')"),
                      {segment.kode, segment.nama});
    t.commit();
    return platform::AddOutcome::Added;
}

records::RecordUse deleteSegment(const QSqlDatabase &db, const QString &kode)
{
    platform::Transaction t(db);
    // If the code matches no row, MIN(id) below is NULL and nothing is deleted. With ids 4 and 9
    // under one code, row 4 goes and row 9 stays.
    const records::RecordUse use = records::segmentUse(db, kode);
    if (use.inUse())
        return use;
    // Older tables may hold a code twice: only the first row goes.
    platform::execSql(db,
                      QStringLiteral("DELETE FROM segmen WHERE id = (SELECT MIN(id) FROM segmen WHERE kode = ?)"),
                      {kode});
    t.commit();
    return use;
}

bool noSegments(const QSqlDatabase &db)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM segmen")).toInt() == 0;
}

} // namespace setup
