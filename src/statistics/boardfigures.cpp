#include "statistics/boardfigures.h"

#include "statistics/board.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace statistics {

namespace {

using platform::Money;

// Routine daily charges that count as room revenue of a stay: a package
// line itself is left out (its components count), and so are breakfast,
// extra bed and iftar.
const QString RoomChargeOfStay =
    QStringLiteral("(paket <> 'PACK' OR paket IS NULL) AND dept NOT IN ('IFTAR', 'BFST', 'XBED')");

// Today's arrivals not yet checked in, of the three statuses the board counts.
const QString TodaysArrivals =
    QStringLiteral("Status IN ('Confirmed', 'Open', 'Deposit') AND Status_CI = 'N' AND tanggal_CI = ?");

Money moneyOf(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {})
{
    return Money::fromSql(platform::scalarSql(db, sql, values));
}

bool hasRoom(const QString &nokamar)
{
    const QString room = nokamar.trimmed();
    return !room.isEmpty() && room != QLatin1String("-");
}

// The warning of an arrival with a room and no routine daily charge.
QString noDailyChargeWarning(const QString &norsv, const QString &nama)
{
    return QStringLiteral(" Reservasi Nomor : ") + norsv + QStringLiteral(" Nama :") + nama +
           QStringLiteral(" belum ada tagihan rutin harian nya, silhakan di isi untuk hitungan ARR yang akurat ...");
}

// The bookings made today, cancelled and checked in, and the walk-ins among
// those checked in.
void countBookings(const QSqlDatabase &db, const QVariant &day, TodayCounts &c)
{
    // One count per figure, each found through an index rather than by
    // reading every booking.
    const auto count = [&](const QString &where, std::initializer_list<QVariant> values = {}) {
        return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE ") + where, values).toInt();
    };
    c.reservationsMade = count(QStringLiteral("tanggal_rs = ?"), {day});
    c.cancelled = count(QStringLiteral("Status = 'Cancel'"));
    // The walk-ins among the checked-in bookings, counted over those few:
    // looked up by status, the walk-ins of every date would be read.
    const platform::Rows checkedIn = platform::queryRows(
        db, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN Status = 'Walk In' THEN 1 ELSE 0 END), 0)"
                           " FROM reservasi WHERE Status_CI = 'Y'"));
    c.checkedIn = checkedIn.value(0, 0).toInt();
    c.walkIns = checkedIn.value(0, 1).toInt();
}

// The stays checked out, used for a day, due out and in house use.
void countStays(const QSqlDatabase &db, const QVariant &due, TodayCounts &c)
{
    const platform::Rows r = platform::queryRows(
        db, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN status = 'CO' THEN 1 ELSE 0 END), 0),"
                           " COALESCE(SUM(CASE WHEN status = 'CO' AND tanggal_CI = Tanggal_CO THEN 1 ELSE 0 END), 0),"
                           " COALESCE(SUM(CASE WHEN status = 'CI' AND Tanggal_CO <= ? THEN 1 ELSE 0 END), 0),"
                           " COALESCE(SUM(CASE WHEN status = 'CI' AND Tanggal_CO <= ? THEN COALESCE(pax, 0)"
                           "   ELSE 0 END), 0),"
                           " COALESCE(SUM(CASE WHEN status = 'CI' AND segmen = 'HU' THEN 1 ELSE 0 END), 0)"
                           " FROM tamu"),
        {due, due});
    c.checkedOut = r.value(0, 0).toInt();
    c.dayUse = r.value(0, 1).toInt();
    c.dueOut = r.value(0, 2).toInt();
    c.dueOutPax = r.value(0, 3).toInt();
    c.houseUse = r.value(0, 4).toInt();
}

void countArrivals(const QSqlDatabase &db, const QVariant &day, TodayCounts &c)
{
    // Today's arrivals and, read once, the routine charges of those with a room.
    const platform::Rows arrivals = platform::queryRows(
        db, QStringLiteral("SELECT norsv, nama, nokamar, Status, pax FROM reservasi WHERE ") + TodaysArrivals +
                QStringLiteral(" ORDER BY norsv"),
        {day});
    const platform::Rows charges = platform::queryRows(
        db, QStringLiteral("SELECT notagihan, dept, NoBill, jumlah FROM tagihanharian WHERE notagihan IN"
                           " (SELECT norsv FROM reservasi WHERE ") +
                TodaysArrivals + QStringLiteral(") ORDER BY ID"),
        {day});
    QHash<QString, QList<int>> chargesOf;
    for (int r = 0; r < charges.count(); ++r)
        chargesOf[charges.value(r, 0).toString().toCaseFolded()].append(r);

    const std::pair<const char *, ArrivalCounts *> blocks[] = {
        {"Confirmed", &c.confirmed}, {"Open", &c.tentative}, {"Deposit", &c.deposit}};
    for (const auto &[status, counts] : blocks) {
        for (int r = 0; r < arrivals.count(); ++r) {
            const QString rowStatus = arrivals.value(r, 3).toString();
            if (rowStatus.compare(QLatin1String(status), Qt::CaseInsensitive) != 0)
                continue;
            ++counts->total;
            counts->pax += arrivals.value(r, 4).toInt();
            const QString nokamar = arrivals.value(r, 2).toString();
            if (!hasRoom(nokamar))
                continue;
            ++counts->rooms;
            const QString norsv = arrivals.value(r, 0).toString();
            const QString nama = arrivals.value(r, 1).toString();
            const QList<int> own = chargesOf.value(norsv.toCaseFolded());
            if (own.isEmpty()) {
                c.warnings << noDailyChargeWarning(norsv, nama);
                continue;
            }
            for (int k : own) {
                const QVariant dept = charges.value(k, 1);
                const QVariant nobill = charges.value(k, 2);
                // A package counts with its own line; its components, breakfast
                // and extra beds do not.
                if (dept.isNull() || nobill.isNull())
                    continue;
                const QString code = dept.toString();
                if (code.compare(QLatin1String("XBED"), Qt::CaseInsensitive) == 0 ||
                    code.compare(QLatin1String("BFST"), Qt::CaseInsensitive) == 0 ||
                    nobill.toString().compare(QLatin1String("PACK"), Qt::CaseInsensitive) == 0)
                    continue;
                const Money amount = Money::fromSql(charges.value(k, 3));
                c.expectedArrivalRevenue += amount;
                c.expectedRevenue.append({norsv, nama, nokamar, rowStatus, code, amount});
            }
        }
    }
}

// The room charges in house, on the folios, of the stays due out and of
// the day-use stays.
void sumRoomCharges(const QSqlDatabase &db, const QVariant &due, TodayCounts &c)
{
    c.inHouseRoomCharges = moneyOf(
        db, QStringLiteral("SELECT SUM(jumlah) FROM tagihanharian WHERE Status = 'CI' AND ") + RoomChargeOfStay);
    c.folioRoomRevenue =
        moneyOf(db, QStringLiteral("SELECT SUM(jumlah) FROM tagihan WHERE eod = 'N' AND dept IN"
                                   " (SELECT kode FROM pos WHERE pendapatan = 'Y' AND paket = 'S')"));
    c.dueOutRoomCharges =
        moneyOf(db,
                QStringLiteral("SELECT SUM(jumlah) FROM tagihanharian WHERE Status = 'CI' AND ") + RoomChargeOfStay +
                    QStringLiteral(" AND notamu IN (SELECT notamu FROM tamu WHERE status = 'CI' AND Tanggal_CO <= ?)"),
                {due});
    c.dayUseRoomCharges = moneyOf(
        db, QStringLiteral("SELECT SUM(jumlah) FROM tagihanharian WHERE Status = 'CO' AND ") + RoomChargeOfStay +
                QStringLiteral(" AND notamu IN (SELECT notamu FROM tamu WHERE status = 'CO'"
                               " AND tanggal_CI = Tanggal_CO)"));
}

} // namespace

TodayCounts countToday(const QSqlDatabase &db, const QDate &today, const QDate &dueOut)
{
    TodayCounts c;
    const QVariant day = platform::sqlDate(today);
    const QVariant due = platform::sqlDate(dueOut);

    countBookings(db, day, c);
    countStays(db, due, c);
    countArrivals(db, day, c);
    sumRoomCharges(db, due, c);
    return c;
}

void writeExpectedRevenue(const QSqlDatabase &db, const QList<ExpectedRevenueRow> &rows)
{
    // revexptd is the connection's temporary table: no lock on the file.
    platform::Transaction tx(db, platform::Transaction::Lock::Deferred);
    platform::execSql(db, QStringLiteral("DELETE FROM revexptd"));
    platform::Sql insert(db, QStringLiteral("INSERT INTO revexptd (norsv, nama, kamar, Status, dept, jumlah)"
                                            " VALUES (?, ?, ?, ?, ?, ?)"));
    for (const ExpectedRevenueRow &r : rows)
        insert.bind(r.norsv).bind(r.nama).bind(r.kamar).bind(r.Status).bind(r.dept).bind(r.jumlah.toSql()).exec();
    tx.commit();
}

RevenueFigures readRevenueFigures(const QSqlDatabase &db)
{
    // Breakfast has its own figure, whatever its code's flags say.
    const QString otherCodes =
        QStringLiteral("dept IN (SELECT kode FROM pos WHERE pendapatan = 'N' AND kas = 'N' AND kode <> 'BFST')");
    // Each table read once, every figure summed in the same pass.
    const platform::Rows open = platform::queryRows(
        db, QStringLiteral("SELECT SUM(CASE WHEN dept = 'BFST' THEN jumlah END),"
                           " SUM(CASE WHEN dept IN (SELECT kode FROM pos WHERE pendapatan = 'F' AND kode <> 'BFST')"
                           "   THEN jumlah END),"
                           " SUM(CASE WHEN nobill <> 'PACK' THEN tax + service END),"
                           " SUM(CASE WHEN ") + otherCodes + QStringLiteral(" THEN jumlah END)"
                           " FROM tagihan WHERE eod = 'N'"));
    const platform::Rows daily = platform::queryRows(
        db, QStringLiteral("SELECT SUM(CASE WHEN dept = 'BFST' THEN jumlah END),"
                           " SUM(CASE WHEN NoBill <> 'PACK' THEN tax + service END),"
                           " SUM(CASE WHEN ") + otherCodes + QStringLiteral(" THEN jumlah END)"
                           " FROM tagihanharian WHERE Status = 'CI'"));
    const auto money = [](const platform::Rows &rows, int column) { return Money::fromSql(rows.value(0, column)); };
    RevenueFigures f;
    f.breakfast = money(daily, 0) + money(open, 0);
    f.foodAndBeverage = money(open, 1);
    f.taxAndService = money(daily, 1) + money(open, 2);
    f.other = money(open, 3) + money(daily, 2);
    return f;
}

QString averageRoomRateText(Money revenue, double roomsSold)
{
    if (roomsSold <= 0)
        return Money().standard();
    return Money::fromDouble(revenue.toDouble() / roomsSold).standard();
}

QString TodayCounts::occupancyTonightText(const BoardRooms &rooms) const
{
    if (rooms.saleable == 0)
        return QStringLiteral("0");
    return hashPercent(double(occupiedTonight(rooms)) / rooms.saleable * 100.0);
}

QString TodayCounts::averageRateText(const BoardRooms &rooms) const
{
    if (rooms.sold <= 0)
        return QStringLiteral("0");
    // The folio lines not yet audited are left out of the revenue.
    const Money soldRevenue = expectedArrivalRevenue + inHouseRoomCharges + dayUseRoomCharges - dueOutRoomCharges;
    const int soldTonight = rooms.sold + dayUse + tentative.rooms + confirmed.rooms + deposit.rooms - dueOut;
    return averageRoomRateText(soldRevenue, soldTonight);
}

QString TodayCounts::revParText(const BoardRooms &rooms) const
{
    if (rooms.sold <= 0)
        return QStringLiteral("0");
    return averageRoomRateText(projectedRoomRevenue(), rooms.saleable);
}

QString plainNumber(Money amount)
{
    QString text = amount.plain(); // two decimals, no separators
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace statistics
