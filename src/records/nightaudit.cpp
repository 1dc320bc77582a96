/*
 * Reads the date and time of the stored night audit close and works out the dates that depend on
 * it, then serves the queries around it: arrivals and departures due, in-house stays, billing
 * defaults, room types and one occupancy row. readCloseRecord feeds openPostingDate, and
 * DueOutDate works on the same record. Noon is the dividing hour both for DueOutDate, from the
 * close's time, and for DueInDate, from the clock. No state is kept between calls; everything else
 * comes from the database passed in.
 */
#include "records/nightaudit.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/stays.h"

#include <QTime>

namespace records {

std::optional<CloseRecord> readCloseRecord(const QSqlDatabase &db)
{
    const platform::Rows rows =
        platform::queryRows(db, QStringLiteral("SELECT tanggal, jam FROM posting WHERE kode = ?"), {NightAuditClose});
    if (rows.isEmpty())
        return std::nullopt;
    return CloseRecord{platform::dateFromSql(rows.value(0, 0)), rows.value(0, 1).toString().trimmed()};
}

QDate openPostingDate(const QSqlDatabase &db, const QDate &today)
{
    const std::optional<CloseRecord> close = readCloseRecord(db);
    // A close dated today, 10 May, moves posting to 11 May, while one dated 9 May leaves it at 10
    // May. A missing or invalid close date also gives today.
    if (close && close->tanggal.isValid() && close->tanggal >= today)
        return close->tanggal.addDays(1);
    return today;
}

QDate DueOutDate(const CloseRecord &close)
{
    QTime at = QTime::fromString(close.jam, QStringLiteral("HH:mm:ss"));
    if (!at.isValid())
        at = QTime::fromString(close.jam, QStringLiteral("H:mm"));
    // A close at 23:30 on 10 May and one at 02:00 on 11 May both give 11 May. A time that neither
    // format reads counts as before noon.
    return at.isValid() && at.hour() >= 12 ? close.tanggal.addDays(1) : close.tanggal;
}

QDate DueInDate(const QDateTime &now)
{
    return now.time().hour() >= 12 ? now.date() : now.date().addDays(-1);
}

// There is no lower date bound, so overdue bookings count too. COALESCE keeps rows whose status is
// NULL, which a plain comparison would drop.
int dueArrivals(const QSqlDatabase &db, const QDate &dueIn)
{
    // The arrivals before the next day by the index of the arrival dates
    // (a date, or a date and time, sorts before the next day's text), each
    // then held to its date: the count reads the bookings due, not every
    // booking of the year ahead.
    const platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE tanggal_CI < ?"
                       " AND COALESCE(Status_CI, '') <> 'Y'"
                       " AND COALESCE(Status, '') NOT IN ('Cancel', 'Deleted')"
                       " AND date(tanggal_CI) <= ?"),
        {platform::sqlDate(dueIn.addDays(1)), platform::sqlDate(dueIn)});
    return rows.value(0, 0).toInt();
}

int dueDepartures(const QSqlDatabase &db, const QDate &dueOut)
{
    const platform::Rows rows =
        platform::queryRows(db, QStringLiteral("SELECT Tanggal_CO FROM tamu WHERE status = ?"), {InHouse});
    int due = 0;
    for (int r = 0; r < rows.count(); ++r) {
        const QDate leaves = platform::dateFromSql(rows.value(r, 0));
        if (dueOut.isValid() && leaves.isValid() && leaves <= dueOut)
            ++due;
    }
    return due;
}

InHouseList inHouseStaysWithCharges(const QSqlDatabase &db)
{
    platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT ") + stayColumnList() +
            QStringLiteral(", EXISTS (SELECT 1 FROM tagihanharian h WHERE h.notagihan = tamu.notagihan)"
                           " AS hasdailycharge FROM tamu WHERE status = ? ORDER BY nokamar, id"),
        {InHouse});
    InHouseList out;
    // The flag is the last column selected; taking it off each row keeps hasDailyCharge in step
    // with the stays by index.
    for (QVariantList &row : rows.data) {
        out.hasDailyCharge.append(row.takeLast().toInt() != 0);
    }
    if (!rows.columns.isEmpty())
        rows.columns.removeLast();
    out.stays = std::move(rows);
    return out;
}

// A stay whose tagihke is already filled keeps both of its values.
void defaultChargeTo(const QSqlDatabase &db, const QString &notamu)
{
    platform::execSql(db,
                      QStringLiteral("UPDATE tamu SET tagihke = notagihan, tagihkekam = nokamar"
                                     " WHERE notamu = ? AND COALESCE(tagihke, '') = ''"),
                      {notamu.trimmed()});
}

RoomTypeOfRoom roomTypeOfRoom(const QSqlDatabase &db, const QString &nokamar)
{
    const platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT t.tipe, t.\"Group\" FROM kamar k JOIN tipekamar t ON t.kode = k.tipe"
                       " WHERE k.nomor = ?"),
        {nokamar.trimmed()});
    if (rows.isEmpty())
        return {};
    return {rows.value(0, 0).toString(), rows.value(0, 1).toString()};
}

bool rewritePeriodOccupancy(const QSqlDatabase &db)
{
    // With 45 in row 07 and 60 in row 06, row 11 gets 75. A zero or missing divisor yields no
    // subquery row, hence 0.
    platform::Sql q(db, QStringLiteral(
                            "UPDATE statusbulanan SET"
                            " mtdact = COALESCE((SELECT 100.0 * o.mtdact / s.mtdact FROM statusbulanan o, statusbulanan s"
                            "   WHERE o.kode = ? AND s.kode = ? AND s.mtdact <> 0), 0),"
                            " ytdact = COALESCE((SELECT 100.0 * o.ytdact / s.ytdact FROM statusbulanan o, statusbulanan s"
                            "   WHERE o.kode = ? AND s.kode = ? AND s.ytdact <> 0), 0)"
                            " WHERE kode = ?"));
    q.bind(QStringLiteral("07")).bind(QStringLiteral("06"));
    q.bind(QStringLiteral("07")).bind(QStringLiteral("06"));
    q.bind(QStringLiteral("11"));
    q.exec();
    // False means that there is no row 11 to update.
    return q.rowsAffected() > 0;
}

} // namespace records
