/*
 * Counts rooms, stays and types for the status board, turns the counts into display texts and
 * builds the printed board. Counts come from kamar and from the stays in tamu; statusFigures makes
 * optional texts of them, which merge lays over older ones, and boardPrintFields pairs texts with
 * the captions that statusBoardPrint sets. The two fill functions also pass their rows through the
 * connection's one report work table: each clears it, writes it in a transaction and reads it back
 * as the grid, so a later fill replaces the rows of the earlier one.
 */
#include "statistics/board.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/queries.h"
#include "platform/wholenumber.h"
#include "records/cetakkamar.h"
#include "records/nightaudit.h"
#include "statistics/boardfigures.h"
#include "statistics/ctkavail.h"

#include <QHash>
#include <QTime>

#include <cmath>

namespace statistics {

namespace {

// A status of stays in tamu; the two-letter codes compared in countStatus are statuses of rooms in
// kamar.
const QString InHouse = QStringLiteral("CI");
const QString HouseUseSegment = QStringLiteral("HU");

bool isOneOf(const QString &status, const char *a, const char *b)
{
    return status == QLatin1String(a) || status == QLatin1String(b);
}

// Counts a room of the status as occupied, vacant or other; true when it is
// occupied.
bool countStatus(StatusCounts &counts, const QString &status)
{
    if (isOneOf(status, "OC", "OD")) {
        ++counts.occupied;
        return true;
    }
    // What is neither occupied nor vacant goes to other: "OOO", but also an unknown, empty or null
    // status, or one in lower case. The three counts therefore add up to the rooms counted.
    if (isOneOf(status, "VC", "VD"))
        ++counts.vacant;
    else
        ++counts.other;
    return false;
}

// The stays in house of the house-use segment.
int houseUseCount(const QSqlDatabase &db)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM tamu WHERE status = ? AND segmen = ?"),
                               {InHouse, HouseUseSegment})
        .toInt();
}

} // namespace

BoardClose readBoardClose(const QSqlDatabase &db, const QDate &today)
{
    BoardClose out;
    // Stands when there is no close record or its date is invalid; the three texts then stay
    // empty.
    out.dueOut = today;
    const std::optional<records::CloseRecord> close = records::readCloseRecord(db);
    if (!close || !close->tanggal.isValid())
        return out;
    // The close time is stored as "HH:MM:SS": its hour says which half of
    // the day the close was made in.
    out.dueOut = records::DueOutDate(*close);
    out.closeDate = platform::shortDateText(close->tanggal);
    // Follows from the two dates: with a close dated the 14th, a due-out date of the 15th gives PM
    // and one of the 14th gives AM.
    out.designator = out.dueOut > close->tanggal ? QStringLiteral("PM") : QStringLiteral("AM");
    out.nextDay = platform::shortDateText(close->tanggal.addDays(1));
    return out;
}

RoomCounts readRoomCounts(const QSqlDatabase &db)
{
    RoomCounts out;
    // The columns are read by position through RoomListCol, so their order here has to match it.
    out.rooms = platform::queryRows(
        db, QStringLiteral("SELECT id, nomor, tipe, lokasi, Status, Harga, block FROM kamar ORDER BY nomor"));
    out.houseUse = houseUseCount(db);
    out.total = out.rooms.count();
    for (int r = 0; r < out.rooms.count(); ++r) {
        const QString status = out.rooms.value(r, RoomListCol::Status).toString();
        countStatus(out, status);
        // Out of order as the room list stores it, in any case.
        if (status.compare(QLatin1String("OOO"), Qt::CaseInsensitive) != 0)
            ++out.inService;
    }
    return out;
}

BoardRooms boardRooms(const RoomCounts &c)
{
    // With 50 rooms, 3 other, 2 house use and 30 occupied: 45 saleable, 30 in house and 28 sold.
    // House use counts stays, not rooms, and nothing here stops a result from going below 0.
    return {.saleable = c.total - c.other - c.houseUse, .inHouse = c.occupied, .sold = c.occupied - c.houseUse};
}

void StatusFigures::merge(const StatusFigures &newer)
{
    // A figure missing from newer keeps its older text. A field added to StatusFigures has to be
    // added to this list too, or merge passes it over.
    for (auto field : {&StatusFigures::rooms, &StatusFigures::vacant, &StatusFigures::inHouse, &StatusFigures::sold,
                       &StatusFigures::other, &StatusFigures::saleable, &StatusFigures::availableNow,
                       &StatusFigures::occupancy, &StatusFigures::persons, &StatusFigures::houseUse}) {
        if (newer.*field)
            this->*field = newer.*field;
    }
}

// Leaves persons and houseUse unset, because these counts carry no guests and the house use is not
// given out as a text; merging the result keeps what the board already has for both.
StatusFigures statusFigures(const RoomCounts &c)
{
    const BoardRooms rooms = boardRooms(c);
    StatusFigures out;
    out.rooms = QString::number(c.total);
    out.vacant = QString::number(c.vacant);
    out.inHouse = QString::number(rooms.inHouse);
    out.sold = QString::number(rooms.sold);
    out.other = QString::number(c.other);
    // 28 sold with 48 in service and 2 house use is 28 / 46, shown as "60.87". When the divisor is
    // 0 the figure stays unset, unlike in the overload below.
    out.occupancy = percentOf(rooms.sold, c.inService - c.houseUse);
    out.saleable = QString::number(rooms.saleable);
    out.availableNow = QString::number(rooms.saleable - rooms.inHouse);
    return out;
}

StatusFigures statusFigures(RoomSelection selection, const RoomGuestRows &rows)
{
    const auto n = [](int v) { return QString::number(v); };
    const bool all = selection == RoomSelection::All;
    StatusFigures out;
    // Given just for the whole hotel; for a type or a location it stays unset, so a merge keeps
    // the earlier text.
    if (all)
        out.houseUse = n(rows.houseUse);
    out.vacant = n(rows.vacant);
    // rows.houseUse counts the whole hotel's stays, so it is taken off the occupied rooms just
    // when the whole hotel is listed.
    out.sold = n(all ? rows.occupied - rows.houseUse : rows.occupied);
    out.inHouse = n(rows.occupied);
    out.other = n(rows.other);
    // Against the whole hotel's rooms for sale and house use, whichever
    // rooms are listed; without any the percentage is 0.
    out.occupancy = percentOf(rows.occupied - rows.houseUse, rows.inService - rows.houseUse)
                        .value_or(QStringLiteral("0"));
    out.persons = n(rows.persons);
    out.rooms = n(rows.rooms);
    out.saleable = n(boardRooms(selection, rows).saleable);
    // The type view has no such figure, and the field is then left unset.
    if (const std::optional<int> available = availableNow(selection, rows))
        out.availableNow = n(*available);
    return out;
}

BoardTonight boardTonight(const TodayCounts &counts, const BoardRooms &rooms, const RevenueFigures &revenue)
{
    BoardTonight out;
    out.available = counts.availableTonight(rooms);
    out.occupied = counts.occupiedTonight(rooms);
    out.occupancy = counts.occupancyTonightText(rooms);
    out.roomRevenue = counts.projectedRoomRevenue();
    out.averageRate = counts.averageRateText(rooms);
    out.revPar = counts.revParText(rooms);
    out.revenue = revenue;
    return out;
}

// Pairs each caption of the printed board with its text. Status, tonight and count figures that
// are absent print as a dash, while the revenue lines at the end always print an amount.
QList<QPair<QString, QString>> boardPrintFields(const BoardShown &shown)
{
    const QString dash = QStringLiteral("-");
    const auto n = [](int v) { return QString::number(v); };
    const StatusFigures &s = shown.status;
    QList<QPair<QString, QString>> fields;
    const auto add = [&](const char *control, const QString &text) {
        fields.append({QString::fromLatin1(control), text});
    };
    if (shown.tonight) {
        add("Label29", shown.tonight->occupancy);
        add("Label32", n(shown.tonight->occupied));
        add("Label34", n(shown.tonight->available));
    } else {
        add("Label29", dash);
        add("Label32", dash);
        add("Label34", dash);
    }
    add("Label31", s.occupancy.value_or(dash));
    add("Label33", s.sold.value_or(dash));
    add("Label35", s.vacant.value_or(dash));
    add("Label42", s.rooms.value_or(dash));
    add("Label37", s.other.value_or(dash));
    add("Label84", s.houseUse.value_or(dash));
    add("Label44", s.saleable.value_or(dash));
    add("Label46", s.inHouse.value_or(dash));
    add("Label52", s.persons.value_or(dash));
    const std::optional<TodayCounts> &c = shown.counts;
    // Takes the field as a member pointer, so the test for missing counts stands in one place;
    // arrivals does the same one level deeper, first the group and then its field.
    const auto count = [&](int TodayCounts::*field) { return c ? n((*c).*field) : dash; };
    const auto arrivals = [&](ArrivalCounts TodayCounts::*group, int ArrivalCounts::*field) {
        return c ? n(((*c).*group).*field) : dash;
    };
    add("Label59", arrivals(&TodayCounts::tentative, &ArrivalCounts::rooms));
    add("Label60", arrivals(&TodayCounts::tentative, &ArrivalCounts::total));
    add("Label61", arrivals(&TodayCounts::tentative, &ArrivalCounts::pax));
    add("Label62", arrivals(&TodayCounts::confirmed, &ArrivalCounts::rooms));
    add("Label63", arrivals(&TodayCounts::confirmed, &ArrivalCounts::total));
    add("Label64", arrivals(&TodayCounts::confirmed, &ArrivalCounts::pax));
    add("Label65", arrivals(&TodayCounts::deposit, &ArrivalCounts::rooms));
    add("Label66", arrivals(&TodayCounts::deposit, &ArrivalCounts::total));
    add("Label67", arrivals(&TodayCounts::deposit, &ArrivalCounts::pax));
    add("Label68", s.availableNow.value_or(dash));
    add("Label69", count(&TodayCounts::dueOut));
    add("Label70", count(&TodayCounts::dueOutPax));
    // Same number as Label34; the print shows it in two places.
    add("Label71", shown.tonight ? n(shown.tonight->available) : dash);
    // Lets the revenue lines be read without a test for each. The average rate and the RevPAR are
    // ready-made texts and not amounts, so they get their "0.00" separately.
    const BoardTonight tonight = shown.tonight.value_or(BoardTonight{});
    const RevenueFigures &r = tonight.revenue;
    add("lblRR", tonight.roomRevenue.standard());
    add("lblARR", shown.tonight ? tonight.averageRate : QStringLiteral("0.00"));
    add("lblRevpar", shown.tonight ? tonight.revPar : QStringLiteral("0.00"));
    add("lblBfst", r.breakfast.standard());
    add("lblFB", r.foodAndBeverage.standard());
    add("lblTS", r.taxAndService.standard());
    add("lblOther", r.other.standard());
    // Adds the five revenue amounts; the average rate and the RevPAR are ratios and stay out of
    // the sum.
    add("lblTotal",
        (tonight.roomRevenue + r.breakfast + r.foodAndBeverage + r.taxAndService + r.other).standard());
    return fields;
}

BoardRooms boardRooms(RoomSelection selection, const RoomGuestRows &rows)
{
    // With 20 rooms listed, 1 other and 2 house use, the type view has 19 saleable, the location
    // view and the whole hotel 17.
    const int houseUse = selection == RoomSelection::Type ? 0 : rows.houseUse;
    return {.saleable = rows.rooms - rows.other - houseUse,
            .inHouse = rows.occupied,
            .sold = selection == RoomSelection::All ? rows.occupied - rows.houseUse : rows.occupied};
}

std::optional<int> availableNow(RoomSelection selection, const RoomGuestRows &rows)
{
    // With 20 rooms, 1 other, 2 house use and 12 occupied: 7 for the whole hotel, 5 for a
    // location, and no figure for a type.
    switch (selection) {
    case RoomSelection::All:
        return rows.rooms - rows.other - rows.occupied;
    case RoomSelection::Type:
        return std::nullopt;
    case RoomSelection::Location:
        return rows.rooms - rows.other - rows.houseUse - rows.occupied;
    }
    // None of the three selections gets here; it gives the function a result on the path after the
    // switch.
    return std::nullopt;
}

std::optional<QString> percentOf(double part, double whole)
{
    // No percentage exists of nothing, so the caller chooses what to show. The parameters are
    // double, which keeps integer counts from being divided as integers.
    if (whole == 0)
        return std::nullopt;
    return hashPercent(100.0 * part / whole);
}

// Writes up to two decimals without trailing zeros and without a leading 0, but keeps the point:
// 60.869 gives "60.87", 50 gives "50.", 0.5 gives ".5" and 0 gives just ".".
QString hashPercent(double value)
{
    // Rounded before the sign is looked at, so -0.001 becomes zero and gets no minus.
    const double rounded = std::round(value * 100.0) / 100.0;
    QString text = QString::number(std::fabs(rounded), 'f', 2);
    // Stops at the decimal point at the latest, so the zeros of 100 are not cut away.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    // The digits were made from the absolute value, so that the leading 0 could be found at the
    // start; the sign is put back last.
    if (rounded < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QList<TypeStatusCount> typeStatusCounts(const QSqlDatabase &db)
{
    const platform::Rows rows =
        platform::queryRows(db, QStringLiteral("SELECT tipe, Status FROM kamar ORDER BY tipe, nomor"));
    QList<TypeStatusCount> out;
    for (int r = 0; r < rows.count(); ++r) {
        const QString tipe = rows.value(r, 0).toString();
        // Compares with the last entry alone, so it depends on the query's order by tipe to bring
        // a type's rooms together. Spellings that differ in case share an entry, which keeps the
        // first spelling met.
        if (out.isEmpty() || out.last().tipe.compare(tipe, Qt::CaseInsensitive) != 0)
            out.append(TypeStatusCount{tipe});
        TypeStatusCount &t = out.last();
        ++t.rooms;
        const QString status = rows.value(r, 1).toString();
        // A room with another status, such as "ENR", is counted in rooms alone, so the five counts
        // may add up to less than rooms.
        if (status == QLatin1String("VC"))
            ++t.vc;
        else if (status == QLatin1String("VD"))
            ++t.vd;
        else if (status == QLatin1String("OC"))
            ++t.oc;
        else if (status == QLatin1String("OD"))
            ++t.od;
        else if (status == QLatin1String("OOO"))
            ++t.ooo;
    }
    return out;
}



// The table of types is counted anew from kamar at printing time, while the captions come from the
// caller's fields and may have been read earlier.
platform::Report statusBoardPrint(const QSqlDatabase &db, const QList<QPair<QString, QString>> &fields)
{
    platform::ReportRows rows;
    for (const TypeStatusCount &t : typeStatusCounts(db))
        rows.push_back(platform::ReportRow{{QStringLiteral("T1"), t.tipe},
                                           {QStringLiteral("n1"), t.vc},
                                           {QStringLiteral("n2"), t.vd},
                                           {QStringLiteral("n3"), t.oc},
                                           {QStringLiteral("n4"), t.od},
                                           {QStringLiteral("n5"), t.ooo}});
    const records::PrintHeader header = records::printHeader(db);

    platform::Report report(layouts::CtkAvail());
    report.setRows(std::move(rows));
    // lblTotal comes added up from the values (boardPrintFields), never
    // from the texts of the others.
    for (const auto &[control, text] : fields)
        report.setCaption(control, text);
    report.setCaption(QStringLiteral("Label2"), header.hotelName);
    // A logo file that no longer reads leaves the box empty; the board prints.
    if (!header.logoFile.isEmpty())
        report.loadPicture(QStringLiteral("Image1"), header.logoFile);
    return report;
}


namespace {

// The room-and-guest rows in memory with their counts, and the whole
// hotel's rooms in service and house use; nothing written.
RoomGuestRows roomGuestRows(const QSqlDatabase &db, RoomSelection selection, const QString &value,
                            QList<core::ReportWorkRow> &rows)
{
    QString sql = QStringLiteral("SELECT nomor, tipe, Status FROM kamar");
    if (selection == RoomSelection::Type)
        sql += QStringLiteral(" WHERE tipe = ?");
    else if (selection == RoomSelection::Location)
        sql += QStringLiteral(" WHERE lokasi = ?");
    sql += QStringLiteral(" ORDER BY nomor");
    // Without a condition the statement has no placeholder, so value is left unbound and ignored
    // for the whole hotel.
    const platform::Rows rooms = selection == RoomSelection::All ? platform::queryRows(db, sql)
                                                                 : platform::queryRows(db, sql, {value});
    // The stays in house, read once; the first by id holds its room.
    const platform::Rows stays = platform::queryRows(
        db, QStringLiteral("SELECT nokamar, pax, nama, catatan, tanggal_CI, WaktuCI, Tanggal_CO, warga"
                           " FROM tamu WHERE status = ? ORDER BY id"),
        {InHouse});
    // Maps a room number to its row in stays. The key is case-folded here and at the lookup, so a
    // stay at "12a" finds room "12A".
    QHash<QString, int> stayOf;
    for (int s = 0; s < stays.count(); ++s) {
        const QString room = stays.value(s, 0).toString().toCaseFolded();
        if (!stayOf.contains(room))
            stayOf.insert(room, s);
    }

    RoomGuestRows out;
    rows.reserve(rooms.count());
    for (int r = 0; r < rooms.count(); ++r) {
        const QString nomor = rooms.value(r, 0).toString();
        const QString status = rooms.value(r, 2).toString();
        QStringList t{nomor, rooms.value(r, 1).toString(), status};
        const auto found = stayOf.constFind(nomor.toCaseFolded());
        if (found == stayOf.constEnd()) {
            // Six texts, as many as a stay adds, so that each row has nine; the "0" stands where
            // the number of guests is read below.
            t << QStringLiteral("0") << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-")
              << QStringLiteral("-") << QStringLiteral("-");
        } else {
            const int s = found.value();
            t << stays.value(s, 1).toString() << stays.value(s, 2).toString() << stays.value(s, 3).toString()
              << platform::storedDateText(stays.value(s, 4)) + QStringLiteral(" / ") + stays.value(s, 5).toString()
              << platform::storedDateText(stays.value(s, 6)) << stays.value(s, 7).toString();
        }
        // The running number from 1 goes with the texts and records the order by room number.
        rows.append({t, {platform::Money::fromWhole(r + 1)}});
        // A room's stored count past a whole number's range counts none,
        // and so does one that would carry the sum past it.
        int persons = 0;
        // countStatus has to come first in the condition: it counts each room, while the guests
        // are added just for an occupied one. The built-in stores a wrapped sum on overflow, so
        // the sum goes to a local and is taken over when it fitted. A count read as 2.7 adds 2.
        if (countStatus(out, status) &&
            !__builtin_add_overflow(out.persons, platform::wholeInt(std::trunc(leadingNumber(t.at(3)))).value_or(0),
                                    &persons))
            out.persons = persons;
    }
    out.rooms = rooms.count();
    // Taken from the whole table, whatever is listed. Null has a test of its own because in SQL a
    // comparison with null is not true, and such rooms would drop out.
    out.inService = platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM kamar WHERE Status IS NULL"
                                                           " OR Status <> 'OOO'"))
                        .toInt();
    out.houseUse = houseUseCount(db);
    return out;
}

} // namespace

RoomGuestRows fillRoomGuestRows(const QSqlDatabase &db, RoomSelection selection, const QString &value,
                                const std::function<void(int, int)> &progress)
{
    QList<core::ReportWorkRow> rows;
    // All reading of rooms and stays is done before the transaction opens, which then covers just
    // the clearing and writing of the work table.
    RoomGuestRows out = roomGuestRows(db, selection, value, rows);
    {
        // Only the connection's temporary table is written: no lock on the file.
        platform::Transaction tx(db, platform::Transaction::Lock::Deferred);
        // The bar runs once over the rows deleted, then over the rows written.
        int held = 0;
        // The total reported is the rows to delete plus the rows to write. With 40 old rows and 50
        // rooms, the first row written is reported as 41 of 90.
        held = core::ClearReportWorkTable(db, [&](int removed, int before) {
            held = before;
            if (progress)
                progress(removed, before + out.rooms);
        });
        core::ReportWorkWriter writer(db);
        int written = 0;
        for (const core::ReportWorkRow &row : rows) {
            writer.append(row);
            if (progress)
                progress(held + ++written, held + out.rooms);
        }
        tx.commit();
    }
    // Read back from the work table after the commit, so the grid shows the rows as stored there.
    out.grid = platform::queryRows(db, core::reportWorkTableQuery());
    return out;
}

// Gives the same counts as fillRoomGuestRows but leaves the work table alone; the rows are dropped
// and grid is not filled.
RoomGuestRows countRoomGuests(const QSqlDatabase &db, RoomSelection selection, const QString &value)
{
    QList<core::ReportWorkRow> rows;
    return roomGuestRows(db, selection, value, rows);
}

TypeMatrixRows fillTypeMatrixRows(const QSqlDatabase &db, const std::function<void(int, int)> &progress)
{
    const QList<TypeStatusCount> types = typeStatusCounts(db);
    TypeMatrixRows out;
    {
        platform::Transaction tx(db, platform::Transaction::Lock::Deferred);
        // The bar runs over the rows deleted, then over the rooms: each
        // type's row moves it past that type's rooms.
        int rooms = 0;
        for (const TypeStatusCount &t : types)
            rooms += t.rooms;
        int held = 0;
        held = core::ClearReportWorkTable(db, [&](int removed, int before) {
            held = before;
            if (progress)
                progress(removed, before + rooms);
        });
        core::ReportWorkWriter writer(db);
        int counted = 0;
        for (const TypeStatusCount &t : types) {
            // This order sets both the number columns of the row and the places in out.totals, so
            // the two stay in step.
            const int counts[5] = {t.vc, t.vd, t.oc, t.od, t.ooo};
            core::ReportWorkRow row{{t.tipe}, {}};
            for (int k = 0; k < 5; ++k) {
                row.numbers.append(platform::Money::fromWhole(counts[k]));
                out.totals[k] += counts[k];
            }
            writer.append(row);
            // A type with 12 rooms moves the bar by 12, rooms of uncounted statuses included, so
            // the last type brings it to the full total.
            counted += t.rooms;
            if (progress)
                progress(held + counted, held + rooms);
        }
        tx.commit();
    }
    out.grid = platform::queryRows(db, core::reportWorkTableQuery());
    return out;
}

QStringList roomFilterChoices(const QSqlDatabase &db, bool byType)
{
    // DISTINCT gives each value once. A null type or location comes out as an empty entry in the
    // list.
    const platform::Rows rows =
        platform::queryRows(db, byType ? QStringLiteral("SELECT DISTINCT tipe FROM kamar ORDER BY tipe")
                                       : QStringLiteral("SELECT DISTINCT lokasi FROM kamar ORDER BY lokasi"));
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << rows.value(r, 0).toString();
    return out;
}

} // namespace statistics
