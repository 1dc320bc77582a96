#include "rooms/densitychart.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/reservations.h"
#include "records/stays.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace rooms {

namespace {

// The chart's rooms: at most this many rows, then the closing row, whose
// number and type are ClosingRow.
constexpr int MaxChartRooms = 1600;
const QString ClosingRow = QStringLiteral("zzz");

// One chart row (a petakamar row). A day cell is null (never written) or
// the text of what takes the room that day (see buildDensityChart). Days
// past `days`, the length of the chart's month, stay null.
struct ChartRow {
    QString nomor;
    QString tipe;
    int days = 31;
    std::array<std::optional<QString>, 31> tgl;
};

// The chart being built: the room rows in room-number order, then the
// closing row.
class DensityChart {
public:
    ChartRow &addRow(const QString &nomor, const QString &tipe, int days);
    // The row of a room number (without regard to case or surrounding
    // blanks, as the room table compares), or null when the chart has none.
    // The closing row is never found.
    ChartRow *row(const QString &nomor);
    const QList<ChartRow> &rows() const { return m_rows; }

private:
    QList<ChartRow> m_rows;
    QHash<QString, int> m_index;
};

const QString OutOfOrder = QStringLiteral("OOO");

QString key(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

bool inRange(const ChartRow &row, int day)
{
    return day >= 1 && day <= std::min(row.days, 31);
}

// The rooms of the selection by number, as many as the chart takes.
platform::Rows selectedRooms(const QSqlDatabase &db, const ChartSelection &selection)
{
    const QString head = QStringLiteral("SELECT nomor, tipe FROM kamar ");
    const QString tail = QStringLiteral(" ORDER BY nomor, id LIMIT %1").arg(MaxChartRooms);
    if (selection.filter != RoomFilter::Type && selection.filter != RoomFilter::Location)
        return platform::queryRows(db, head + tail);
    const QString column = selection.filter == RoomFilter::Type ? QStringLiteral("tipe") : QStringLiteral("lokasi");
    if (selection.value.isEmpty())
        return platform::queryRows(db, head + QStringLiteral("WHERE (%1 IS NULL OR %1 = '')").arg(column) + tail);
    return platform::queryRows(db, head + QStringLiteral("WHERE %1 = ?").arg(column) + tail, {selection.value});
}

// The cell writers. A day out of 1..days changes nothing.
// A reservation: the first two characters of its status, "-" and its
// number on a free cell (null or ""), "XX-" and its number on a taken one
// (any text of length above 0, blanks included).
void WriteReservationCell(ChartRow &row, int day, const QString &status, const QString &norsv)
{
    if (!inRange(row, day))
        return;
    std::optional<QString> &cell = row.tgl[day - 1];
    const bool taken = cell && !cell->isEmpty();
    cell = (taken ? QStringLiteral("XX") : status.left(2)) + QLatin1Char('-') + norsv;
}

// A stay in house: "TM-" and its number, over whatever the cell held.
void WriteGuestCell(ChartRow &row, int day, const QString &notamu)
{
    if (inRange(row, day))
        row.tgl[day - 1] = QStringLiteral("TM-") + notamu;
}

// Every day of the month "OOO".
void FillRowOutOfOrder(ChartRow &row)
{
    for (int day = 1; inRange(row, day); ++day)
        row.tgl[day - 1] = OutOfOrder;
}

// Draws one stay or reservation: the month's days from its arrival to the
// day before its departure, the arrival day always. No arrival, no cell.
template <class Write>
void drawStay(ChartRow &row, const ChartMonth &month, const QDate &arrival, const QDate &departure, Write write)
{
    if (!arrival.isValid())
        return;
    const QDate lastNight = departure.isValid() && departure > arrival ? departure.addDays(-1) : arrival;
    const QDate from = std::max(arrival, month.first());
    const QDate to = std::min(lastNight, month.last());
    for (QDate d = from; d <= to; d = d.addDays(1))
        write(row, d.day());
}

// Stays and reservations that may touch the month: arriving before the
// next month begins and either arriving in it or leaving on or after its
// first day. The exact days are worked out in drawStay.
const QString StaySelect = QStringLiteral(
    "SELECT notamu, nokamar, tanggal_CI, Tanggal_CO FROM tamu "
    "WHERE status = 'CI' AND tanggal_CI < ? AND (tanggal_CI >= ? OR Tanggal_CO >= ?) "
    "ORDER BY nokamar, tanggal_CI, notamu");
const QString ReservationSelect = QStringLiteral(
    "SELECT norsv, nokamar, tanggal_CI, Tanggal_CO, Status FROM reservasi "
    "WHERE nokamar <> '-' AND Status_CI = 'N' AND tanggal_CI < ? AND (tanggal_CI >= ? OR Tanggal_CO >= ?) "
    "ORDER BY nokamar, tanggal_CI, norsv");

QString dayColumns()
{
    QStringList names;
    for (int d = 1; d <= 31; ++d)
        names << QStringLiteral("tgl_%1").arg(d);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::optional<ChartMonth> chartMonth(const QString &month, const QString &year)
{
    static const QRegularExpression monthForm(QStringLiteral("^[0-9]{1,2}$"));
    static const QRegularExpression yearForm(QStringLiteral("^[0-9]{4}$"));
    const QString m = month.trimmed();
    const QString y = year.trimmed();
    if (!monthForm.match(m).hasMatch() || !yearForm.match(y).hasMatch())
        return std::nullopt;
    const ChartMonth out{m.toInt(), y.toInt()};
    if (out.month < 1 || out.month > 12 || !out.first().isValid())
        return std::nullopt;
    return out;
}

namespace {

// Builds the month in memory from the room, stay and reservation tables:
// the rooms of the selection by number (MaxChartRooms at most) and the
// closing row, or no row at all when the selection is empty; then every
// out-of-order room, whatever the selection, "OOO" on all the month's days;
// every stay in house, "TM-" and its number over whatever the cell held;
// every reservation that holds a room (nokamar not "-") and is not checked
// in, by room, arrival and number: the first two characters of its status,
// "-" and its number on a free day, "XX-" and its number on a taken one. A
// stay or reservation takes the month's days from its arrival to the day
// before its departure, its arrival day always. Reads only. Throws DbError.
DensityChart buildDensityChart(const QSqlDatabase &db, const ChartMonth &month, const ChartSelection &selection);

ChartRow &DensityChart::addRow(const QString &nomor, const QString &tipe, int days)
{
    ChartRow row;
    row.nomor = nomor;
    row.tipe = tipe;
    row.days = days;
    const QString k = key(nomor);
    if (!m_index.contains(k))
        m_index.insert(k, int(m_rows.size()));
    m_rows.append(row);
    return m_rows.last();
}

ChartRow *DensityChart::row(const QString &nomor)
{
    const auto it = m_index.constFind(key(nomor));
    return it == m_index.constEnd() ? nullptr : &m_rows[*it];
}

DensityChart buildDensityChart(const QSqlDatabase &db, const ChartMonth &month, const ChartSelection &selection)
{
    DensityChart chart;
    const platform::Rows rooms = selectedRooms(db, selection);
    if (rooms.isEmpty())
        return chart;
    for (int i = 0; i < rooms.count(); ++i)
        chart.addRow(rooms.value(i, 0).toString(), rooms.value(i, 1).toString(), month.days());

    const platform::Rows outOfOrder = platform::queryRows(
        db, QStringLiteral("SELECT nomor FROM kamar WHERE Status = ? ORDER BY nomor, id"), {OutOfOrder});
    for (int i = 0; i < outOfOrder.count(); ++i) {
        if (ChartRow *row = chart.row(outOfOrder.value(i, 0).toString()))
            FillRowOutOfOrder(*row);
    }

    const QVariant next = platform::sqlDate(month.last().addDays(1));
    const QVariant first = platform::sqlDate(month.first());
    const platform::Rows stays = platform::queryRows(db, StaySelect, {next, first, first});
    for (int i = 0; i < stays.count(); ++i) {
        ChartRow *row = chart.row(stays.value(i, 1).toString());
        if (!row)
            continue;
        const QString notamu = stays.value(i, 0).toString();
        drawStay(*row, month, platform::dateFromSql(stays.value(i, 2)), platform::dateFromSql(stays.value(i, 3)),
                 [&](ChartRow &r, int day) { WriteGuestCell(r, day, notamu); });
    }

    const platform::Rows reservations = platform::queryRows(db, ReservationSelect, {next, first, first});
    for (int i = 0; i < reservations.count(); ++i) {
        ChartRow *row = chart.row(reservations.value(i, 1).toString());
        if (!row)
            continue;
        const QString norsv = reservations.value(i, 0).toString();
        const QString status = reservations.value(i, 4).toString();
        drawStay(*row, month, platform::dateFromSql(reservations.value(i, 2)),
                 platform::dateFromSql(reservations.value(i, 3)),
                 [&](ChartRow &r, int day) { WriteReservationCell(r, day, status, norsv); });
    }

    // Added after the passes, so none of them draws on it.
    chart.addRow(ClosingRow, ClosingRow, month.days());
    return chart;
}

} // namespace

void rebuildDensityChart(const QSqlDatabase &db, const ChartMonth &month, const ChartSelection &selection,
                         const ChartProgress &progress)
{
    platform::Transaction transaction(db);
    const DensityChart chart = buildDensityChart(db, month, selection);

    platform::execSql(db, QStringLiteral("DELETE FROM petakamar"));
    QStringList marks;
    for (int d = 0; d < 33; ++d)
        marks << QStringLiteral("?");
    platform::Sql insert(db, QStringLiteral("INSERT INTO petakamar (nomor, tipe, %1) VALUES (%2)")
                                 .arg(dayColumns(), marks.join(QStringLiteral(", "))));
    const QVariant nullText(QMetaType(QMetaType::QString));
    const int total = int(chart.rows().size());
    int done = 0;
    for (const ChartRow &row : chart.rows()) {
        insert.bind(row.nomor).bind(row.tipe);
        for (const std::optional<QString> &cell : row.tgl)
            insert.bind(cell ? QVariant(*cell) : nullText);
        insert.exec();
        if (progress)
            progress(++done, total);
    }

    platform::execSql(db, QStringLiteral("UPDATE tamu SET peta = CASE WHEN status = 'CI' THEN 'Y' ELSE 'N' END"));
    platform::execSql(db, QStringLiteral("UPDATE reservasi SET peta = CASE WHEN nokamar <> '-' AND Status_CI = 'N' "
                                         "THEN 'Y' ELSE 'N' END"));
    transaction.commit();
}

void resetStayChartFlags(const QSqlDatabase &db)
{
    platform::execSql(db, QStringLiteral("UPDATE tamu SET peta = 'N'"));
}

platform::Rows densityChartRows(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT id, nomor, tipe, %1 FROM petakamar ORDER BY nomor, id")
                                       .arg(dayColumns()));
}

std::optional<std::uint32_t> chartCellColour(const QString &text)
{
    const QString head = text.left(2);
    if (head == QLatin1String("De") || head == QLatin1String("Co"))
        return 0xFFC0DD;
    if (head == QLatin1String("TM"))
        return 0x80FF80;
    if (head == QLatin1String("XX"))
        return 0xC0C0FF;
    if (head == QLatin1String("Op") || head == QLatin1String("Wa") || head == QLatin1String("Ca"))
        return 0xC0FFFF;
    return std::nullopt;
}

QStringList weekdayNames(const ChartMonth &month)
{
    static const QStringList names = {QStringLiteral("MIG"), QStringLiteral("SEN"), QStringLiteral("SEL"),
                                      QStringLiteral("RAB"), QStringLiteral("KAM"), QStringLiteral("JUM"),
                                      QStringLiteral("SAB")};
    // dayOfWeek: Monday 1 ... Sunday 7, so Sunday lands on index 0.
    int index = month.first().dayOfWeek() % 7;
    QStringList out;
    for (int d = 0; d < 31; ++d)
        out << names.at((index + d) % 7);
    return out;
}

QString chartCellNumber(const QString &cell)
{
    const qsizetype dash = cell.indexOf(QLatin1Char('-'));
    return dash < 0 ? cell : cell.mid(dash + 1);
}

namespace {

QString shown(const QString &value)
{
    return value.isNull() ? QStringLiteral("-") : value;
}

QString shownDate(const QDate &date)
{
    return date.isValid() ? platform::shortDateText(date) : QStringLiteral("-");
}

} // namespace

ChartCellDetail chartCellDetail(const QSqlDatabase &db, const QString &number, const QString &room)
{
    ChartCellDetail detail;
    if (number.startsWith(QLatin1String("RV"))) {
        if (const auto r = records::findReservation(db, number)) {
            detail = {shown(r->nama), shown(r->namatravel), shownDate(r->tanggal_CI), shownDate(r->Tanggal_CO),
                      shown(r->nokamar), shown(r->catatan), QStringLiteral("RESERVASI")};
        }
    } else if (number.startsWith(QLatin1String("CI"))) {
        if (const auto s = records::findStay(db, number)) {
            detail = {shown(s->nama), shown(s->namatravel), shownDate(s->tanggal_CI), shownDate(s->Tanggal_CO),
                      shown(s->nokamar), shown(s->catatan), QStringLiteral("GUEST IN HOUSE")};
        }
    } else if (number.startsWith(OutOfOrder)) {
        const platform::Rows found = platform::queryRows(
            db, QStringLiteral("SELECT keterangan FROM kamar WHERE nomor = ? ORDER BY id LIMIT 1"), {room});
        if (found.count() > 0)
            detail.kind = found.value(0, 0).toString();
    }
    return detail;
}

platform::ReportRows densityChartPrintRows(const QSqlDatabase &db)
{
    return platform::snapshotRows(db, QStringLiteral("SELECT nomor, tipe, %1 FROM petakamar ORDER BY id").arg(dayColumns()));
}

} // namespace rooms
