/*
 * Builds a hotel database by copying a sample SQLite file and filling it with invented rows inside
 * one transaction. The row writers share one seeded random engine, so an added, dropped or moved
 * draw changes the random values that come after it. Rows refer to each other through numbers
 * formatted the same way in several places (guests, folios, bookings, partners, segments), so a
 * prefix or a starting count must change everywhere at once. SQL errors travel as exceptions up to
 * the entry point, which turns them into a returned message and deletes the target. The argument
 * parser enforces the limits that the row writers rely on when dividing and when assigning rooms.
 */
#include "bench/generator.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

namespace {

// The generated hotel's today: its history ends here and its bookings run a
// year on from it.
const QDate Today(2024, 3, 15);
// The 64-bit type matters: the cheapest room, 350000, is stored as 3500000000, which no longer
// fits a 32-bit int.
constexpr qint64 Rupiah = 10000; // money is stored in ten-thousandths

// Carries an SQLite error, or a wrong count of values for a row, out of the nested writers to
// generateHotel, which catches it and returns its text.
struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Serves prepare, exec and step alike. It must follow the call it judges directly, because
// sqlite3_errmsg describes the latest call on the connection.
void check(sqlite3 *db, int rc, const char *what)
{
    // A step reports success as DONE or ROW rather than OK, so all three pass.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw Failed(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3 *db, const char *sql)
{
    // The statement text doubles as the label, so a failure message names the SQL that caused it.
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

// One prepared INSERT over the named columns; values are bound by position
// in the order the columns were named, then the row is written.
class Insert {
public:
    // Columns the table lacks (the history tables keep fewer) are skipped,
    // and so are the values given for them.
    Insert(sqlite3 *db, const std::string &table, const std::vector<std::string> &columns)
        : m_db(db)
    {
        // The table's real columns are read first. A table that does not exist yields no rows
        // here, which leaves an empty column list, and the prepare below then throws.
        std::vector<std::string> present;
        sqlite3_stmt *info = nullptr;
        check(db, sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr), "table_info");
        // Column 1 of table_info is the column's name.
        while (sqlite3_step(info) == SQLITE_ROW)
            present.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
        sqlite3_finalize(info);
        // SQLite treats column names as case-insensitive, so they are compared that way here too.
        // The casts are needed because tolower is undefined for negative char values.
        const auto same = [](const std::string &a, const std::string &b) {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
                   });
        };
        std::string sql = "INSERT INTO " + table + " (";
        std::string marks;
        int bound = 0;
        for (const std::string &column : columns) {
            const bool has = std::any_of(present.begin(), present.end(),
                                         [&](const std::string &p) { return same(p, column); });
            // A slot is the parameter number in the SQL, counted from 1 over the present columns
            // only. For columns a, b, c where the table lacks b, the slots are 1, 0, 2 and the SQL
            // names a and c with two marks.
            m_slot.push_back(has ? ++bound : 0);
            if (!has)
                continue;
            // The quotes are required: names such as Group are SQL keywords.
            sql += (bound > 1 ? ", \"" : "\"") + column + "\"";
            marks += bound > 1 ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr), sql.c_str());
    }
    // Finalizing must come before the connection closes, since sqlite3_close refuses while
    // statements are open. The writers are locals of the Generator methods, so this also holds
    // when an exception unwinds them.
    ~Insert() { sqlite3_finalize(m_st); }
    // A copy would finalize the same statement a second time.
    Insert(const Insert &) = delete;
    Insert &operator=(const Insert &) = delete;

    Insert &operator<<(const std::string &text)
    {
        // The position advances even when the column is skipped, which keeps later values aligned
        // with their columns. SQLITE_TRANSIENT makes SQLite take its own copy, as the text is
        // often a temporary that is gone before write() runs. A value beyond the last column makes
        // at() throw.
        if (const int slot = m_slot.at(std::size_t(m_at++)))
            sqlite3_bind_text(m_st, slot, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert &operator<<(const char *text) { return *this << std::string(text); }
    Insert &operator<<(qint64 number)
    {
        if (const int slot = m_slot.at(std::size_t(m_at++)))
            sqlite3_bind_int64(m_st, slot, number);
        return *this;
    }
    Insert &operator<<(int number) { return *this << qint64(number); }
    void write()
    {
        // Catches a row given too few values: two values for the three columns of segmen give
        // "insert: 2 values for 3 columns". Skipped columns count too, so the check compares with
        // the columns named, not those the table has.
        if (std::size_t(m_at) != m_slot.size())
            throw Failed("insert: " + std::to_string(m_at) + " values for " + std::to_string(m_slot.size()) + " columns");
        check(m_db, sqlite3_step(m_st), "insert");
        // A statement must be reset before it can be bound again. Clearing the bindings keeps a
        // value of this row from reaching the next one.
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        m_at = 0;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
    std::vector<int> m_slot; // bind position of each named column, 0 when the table lacks it
    // Values given so far for the current row, which is also the index in m_slot of the next one.
    int m_at = 0;
};

// Year-first text with padded parts sorts as text in date order.
std::string date(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Pads with zeros up to the width but never cuts: width 3 turns 7 into TRG007 and 1000 into
// TRG1000.
std::string numbered(const char *prefix, qint64 n, int width = 9)
{
    std::string digits = std::to_string(n);
    if (int(digits.size()) < width)
        digits.insert(0, std::size_t(width) - digits.size(), '0');
    return prefix + digits;
}

// The lengths of these lists are written out as plain numbers in the pick() calls (10 for both
// name lists, 8 for cities and statuses, 5 for charges), so a longer or shorter list needs its
// calls changed as well.
const char *const FirstNames[] = {"BUDI", "SITI", "AGUS", "DEWI", "JOHN", "MARIA", "WEI", "AHMAD", "RINA", "PETER"};
const char *const LastNames[] = {"SANTOSO", "RAHAYU", "WIJAYA", "SMITH", "TAN", "HALIM", "KUSUMA", "LIM", "PRATAMA", "MULLER"};
const char *const Cities[] = {"BANDUNG", "JAKARTA", "SURABAYA", "MEDAN", "SINGAPORE", "LONDON", "SEMARANG", "BALI"};
// Types, TypeRates and RoomCodes are parallel: typeOf() gives one index for all three. The rates
// are whole rupiah and are multiplied by Rupiah when written.
const char *const Types[] = {"STD", "SUP", "DLX", "SUI", "FAM", "PRE"};
const qint64 TypeRates[] = {350000, 450000, 600000, 1200000, 800000, 2500000};
const char *const RoomCodes[] = {"RSTD", "RSUP", "RDLX", "RSUI", "RSTD", "RSUI"};
// Repeated entries weight the draw: Confirmed comes up three times in eight, Open twice, and the
// others once each.
const char *const Statuses[] = {"Confirmed", "Confirmed", "Open", "Deposit", "Walk In", "Cancel", "Confirmed", "Open"};
const char *const Charges[] = {"FOOD", "BEV", "LNDR", "MISC", "XBED"};

// Holds the connection, the sizes and the random engine that its writers share. The sizes are held
// by reference, so they must outlive the generator.
struct Generator {
    sqlite3 *db;
    const HotelSize &size;
    std::mt19937 random;

    // Gives 0 to n - 1. n must be above 0 because it is the divisor; parseSize guarantees that for
    // rooms, partners and segments.
    int pick(int n) { return int(random() % std::uint32_t(n)); }
    std::string name()
    {
        return std::string(FirstNames[pick(10)]) + " " + LastNames[pick(10)];
    }
    std::string room(int i) const // i from 0
    {
        // Rounds up, so the rooms fit on five floors at most. With 100 rooms a floor holds 20:
        // index 0 is 1001, index 19 is 1020 and index 20 is 2001. Numbers stay unique while a
        // floor holds no more than 1000 rooms.
        const int perFloor = (size.rooms + 4) / 5;
        return std::to_string((i / perFloor + 1) * 1000 + i % perFloor + 1);
    }
    // Types repeat every six rooms, so a room's type and rate follow from its index without a
    // lookup.
    int typeOf(int roomIndex) const { return roomIndex % 6; }
    std::string partner(int i) const { return numbered("TRG", i, 3); }

    void rooms()
    {
        exec(db, "DELETE FROM kamar");
        exec(db, "DELETE FROM RoomInfo");
        exec(db, "DELETE FROM lokasi");
        // Removed first so that the two inserts below do not meet rows the sample may already
        // have. The other four types that the rooms use are left as they are in the sample.
        exec(db, "DELETE FROM tipekamar WHERE kode IN ('FAM', 'PRE')");
        Insert types(db, "tipekamar", {"kode", "tipe", "Harga", "fasilitas", "gambar", "Group"});
        types << "FAM" << "FAMILY" << TypeRates[4] * Rupiah << "Two bedrooms" << "-" << "DELUXE";
        types.write();
        types << "PRE" << "PRESIDENTIAL" << TypeRates[5] * Rupiah << "Suite with a view" << "-" << "SUITE";
        types.write();
        Insert floors(db, "lokasi", {"kode", "lokasi", "file"});
        for (int f = 1; f <= 5; ++f) {
            floors << "LT" + std::to_string(f) << "LANTAI " + std::to_string(f) << "-";
            floors.write();
        }
        Insert kamar(db, "kamar", {"nomor", "tipe", "lokasi", "Harga", "Status", "keterangan", "nokey", "smoking", "block"});
        // The same division as in room(), so the floor code agrees with the leading digits of the
        // number: index 20 of 100 rooms is room 2001 on LT2.
        const int perFloor = (size.rooms + 4) / 5;
        for (int i = 0; i < size.rooms; ++i) {
            kamar << room(i) << Types[typeOf(i)] << "LT" + std::to_string(i / perFloor + 1)
                  << TypeRates[typeOf(i)] * Rupiah << roomState(i) << "-" << room(i)
                  << (i % 7 == 0 ? "Y" : "N") << "-";
            kamar.write();
        }
    }

    // In-house rooms come first: the first occupiedDirty of them are OD;
    // after them the vacant rooms, the first vacantDirty VD, the next
    // outOfOrder OOO.
    const char *roomState(int i) const
    {
        // Relies on stay() giving in-house stay i the room with index i. With 100 rooms, 80 in
        // house, 20 occupied dirty, 10 vacant dirty and 2 out of order, indexes 0-19 are OD, 20-79
        // OC, 80-89 VD, 90-91 OOO and 92-99 VC.
        if (i < size.inHouse)
            return i < size.occupiedDirty ? "OD" : "OC";
        const int vacant = i - size.inHouse;
        if (vacant < size.vacantDirty)
            return "VD";
        return vacant < size.vacantDirty + size.outOfOrder ? "OOO" : "VC";
    }

    // Adds to the sample's own rows instead of replacing them. Numbering starts at 1, and later
    // rows must draw their partner and segment numbers from that same range.
    void partnersAndSegments()
    {
        Insert travel(db, "travel", {"jenis", "kode", "nama", "alamat", "kota", "telp", "berlaku", "allotment", "Status",
                                     "tampil", "kodepel", "namapel", "noperkiraan", "namaperkiraan"});
        for (int i = 1; i <= size.partners; ++i) {
            travel << (i % 2 ? "Tr" : "Pr") << partner(i) << "PARTNER " + std::to_string(i) << "Jl. Raya " + std::to_string(i)
                   << Cities[pick(8)] << "022-" + std::to_string(4200000 + i) << "2030-12-31" << 5 << "Op" << "Y" << "-"
                   << "-" << "-" << "-";
            travel.write();
        }
        Insert segmen(db, "segmen", {"kode", "nama", "tampil"});
        for (int i = 1; i <= size.segments; ++i) {
            segmen << numbered("SG", i, 2) << "SEGMENT " + std::to_string(i) << "Y";
            segmen.write();
        }
    }

    // The added 1 moves the draw from 0-based to the codes written by partnersAndSegments, which
    // begin at SG01.
    std::string segment() { return numbered("SG", pick(size.segments) + 1, 2); }

    // Writes live bookings or archived ones with the same columns. Live bookings whose guest has
    // not arrived also get a row of the room's daily charge.
    void reservations(const char *table, int count, bool history)
    {
        Insert r(db, table, {"norsv", "nama", "tanggal_CI", "Tanggal_CO", "tanggal_rs", "nokamar", "Status", "pax", "nokey",
                             "alamat", "kota", "identitas", "noid", "namatravel", "catatan", "idtravel", "lama", "Grup",
                             "Status_CI", "NoMember", "telp", "email", "segmen", "nationality", "kelamin"});
        Insert daily(db, "tagihanharian", {"notagihan", "NoBill", "notamu", "dept", "jumlah", "tax", "service", "TOTAL",
                                           "keterangan", "kasir", "Status", "paket", "qty", "KodePak"});
        const int span = 5 * 365;
        // Archived arrivals are spaced evenly by index: with 3650 rows there are two a day, the
        // first 1825 days before Today and the last on the day before it. The product is taken in
        // 64 bits because a large count times the span would overflow an int. Live arrivals are
        // drawn from 30 days before Today to 364 days after.
        for (int i = 0; i < count; ++i) {
            // History spreads over five years up to today; live bookings
            // run from a month ago to a year ahead.
            const QDate arrival = history ? Today.addDays(-span + (qint64(i) * span) / std::max(count, 1))
                                          : Today.addDays(-30 + pick(395));
            const int nights = 1 + pick(5);
            const int roomIndex = pick(size.rooms);
            const int p = pick(size.partners) + 1;
            // Every night's audit moves the stays that arrived and the
            // bookings cancelled into history: the live table holds only
            // the day's check-ins and cancellations beside the bookings
            // still to come (and the no-shows).
            const bool arrived = history || (arrival == Today && pick(5) != 0);
            // The RVH numbers run from 1 to the count of archived bookings, and growingTables()
            // draws from that range when it links a deposit to a booking.
            const std::string number = numbered(history ? "RVH" : "RVG", i + 1);
            std::string status = Statuses[pick(8)];
            // One live booking in eight draws Cancel and one in fifty of those keeps it, so about
            // one in 400 stays cancelled. Archived bookings keep the status they drew. The second
            // draw happens only for a live Cancel.
            if (!history && status == "Cancel" && pick(50) != 0)
                status = "Confirmed";
            // One booking in four has "-" as its room in nokamar, while nokey still receives the
            // drawn room.
            r << number << name() << date(arrival) << date(arrival.addDays(nights)) << date(arrival.addDays(-pick(60)))
              << (pick(4) ? room(roomIndex) : std::string("-")) << status << 1 + pick(3) << room(roomIndex)
              << "Jl. Merdeka " + std::to_string(pick(200)) << Cities[pick(8)] << "KTP" << std::to_string(3273000000 + i)
              << "PARTNER " + std::to_string(p) << "-" << partner(p) << nights
              << (pick(10) ? std::string("-") : "GROUP " + std::to_string(pick(50))) << (arrived ? "Y" : "N") << "-"
              << "0812-" + std::to_string(1000000 + pick(8999999)) << "-" << segment() << "INDONESIA"
              << (pick(2) ? "LAKI-LAKI" : "PEREMPUAN");
            r.write();
            // No folio exists before check-in, so the booking number fills notagihan, NoBill and
            // notamu alike.
            if (!history && !arrived) {
                const int t = typeOf(roomIndex);
                // TOTAL includes tax and service and is split as 100 + 11 + 10 parts of 121. The
                // STD rate, stored as 3500000000, gives 2892561983 net, 318181818 tax and
                // 289256198 service. Multiplying before dividing keeps the precision.
                daily << number << number << number << RoomCodes[t] << TypeRates[t] * Rupiah * 100 / 121
                      << TypeRates[t] * Rupiah * 11 / 121 << TypeRates[t] * Rupiah * 10 / 121 << TypeRates[t] * Rupiah
                      << "ROOM CHARGE" << "07" << "RV" << "S" << 1 << "-";
                daily.write();
            }
        }
    }

    // One stay: its row, its daily charge and its folio lines.
    void stay(Insert &tamu, Insert &daily, Insert &lines, int i, bool inHouse, int lineCount, qint64 &billNumber)
    {
        // In-house stay i takes room i, so no room holds two guests at once and roomState() marks
        // exactly these rooms occupied. This needs no more stays in house than rooms, which
        // parseSize checks. Checked-out stays may share a room.
        const int roomIndex = inHouse ? i : pick(size.rooms);
        const int t = typeOf(roomIndex);
        // Arrivals fall one to seven days before Today. In-house guests leave one to five days
        // after it, the others on Today itself.
        const QDate arrival = Today.addDays(-(1 + i % 7));
        const QDate departure = inHouse ? Today.addDays(1 + i % 5) : Today;
        // Stay 0 becomes CIG000000001 with folio TGG000000001, the values that bigFolio() returns.
        const std::string notamu = numbered("CIG", i + 1);
        const std::string folio = numbered("TGG", i + 1);
        const int p = pick(size.partners) + 1;
        qint64 saldo = 0;
        const std::string guest = name();
        for (int l = 0; l < lineCount; ++l) {
            const bool payment = l % 5 == 4;
            const bool room = l % 3 == 0;
            const char *code = payment ? "TUNAI" : room ? RoomCodes[t] : Charges[pick(5)];
            // Payments are negative, from 200000 to 650000, and are drawn without regard to the
            // balance, so a folio can end with money owed either way. Other charges run from 25000
            // to 220000.
            const qint64 total = payment ? -(200000 + pick(10) * 50000) * Rupiah
                                         : (room ? TypeRates[t] : 25000 + pick(40) * 5000) * Rupiah;
            // Only net and tax are computed; service is written as what remains, so the three add
            // up to the total exactly. A charge of 25000, stored as 250000000, gives 206611570,
            // 22727272 and 20661158. A payment is all net.
            const qint64 net = payment ? total : total * 100 / 121;
            const qint64 tax = payment ? 0 : total * 11 / 121;
            saldo += total;
            lines << date(arrival.addDays(std::min<qint64>(l / 3, arrival.daysTo(Today)))) << numbered("BLG", ++billNumber)
                  << folio << notamu << code << (payment ? "CASH PAYMENT" : room ? "ROOM CHARGE" : "RESTAURANT")
                  << net << tax << total - net - tax << total << saldo << "N" << "07" << "10:00:00" << "N" << "N"
                  << (inHouse ? "N" : "Y") << "S" << 1 << (payment ? "Y" : "N") << "N";
            lines.write();
        }
        // Written after the lines because totaltagihan takes the final balance of the folio.
        tamu << room(roomIndex) << notamu << guest << (inHouse ? "CI" : "CO") << date(arrival) << date(departure) << folio
             << TypeRates[t] * Rupiah << saldo << 1 + pick(3) << date(arrival.addDays(-pick(30))) << "-" << "-"
             << "Jl. Asia Afrika " + std::to_string(pick(300)) << std::to_string(3273000000 + i) << partner(p)
             << "PARTNER " + std::to_string(p) << "-" << arrival.daysTo(departure) << Cities[pick(8)] << "KTP"
             << "12:00:00" << segment() << "INDONESIA" << folio << room(roomIndex) << "N" << "-";
        tamu.write();
        daily << folio << numbered("BLR", i + 1) << notamu << RoomCodes[t] << TypeRates[t] * Rupiah * 100 / 121
              << TypeRates[t] * Rupiah * 11 / 121 << TypeRates[t] * Rupiah * 10 / 121 << TypeRates[t] * Rupiah
              << "ROOM CHARGE" << "07" << (inHouse ? "CI" : "CO") << "S" << 1 << "-";
        daily.write();
    }

    // Writes the current stays, then the folios without a room, then the archive. The bill counter
    // continues from the first part into the second.
    void stays()
    {
        const std::vector<std::string> stayColumns = {"nokamar", "notamu", "nama", "status", "tanggal_CI", "Tanggal_CO",
                                                      "notagihan", "harian", "totaltagihan", "pax", "tanggal_rs", "grup",
                                                      "NoMember", "alamat", "noid", "idtravel", "namatravel", "catatan",
                                                      "lama", "kota", "identitas", "WaktuCI", "segmen", "nationality",
                                                      "tagihke", "tagihkekam", "tagihtamu", "feedback"};
        const std::vector<std::string> lineColumns = {"tanggal", "nobill", "notagihan", "notamu", "dept", "keterangan",
                                                      "jumlah", "tax", "service", "TOTAL", "saldo", "cetak", "kasir",
                                                      "jam", "Import", "eod", "co", "paket", "qty", "kas", "piutang"};
        Insert tamu(db, "tamu", stayColumns);
        Insert daily(db, "tagihanharian", {"notagihan", "NoBill", "notamu", "dept", "jumlah", "tax", "service", "TOTAL",
                                           "keterangan", "kasir", "Status", "paket", "qty", "KodePak"});
        Insert lines(db, "tagihan", lineColumns);
        qint64 bill = 0;
        // In-house stays take the lowest indexes, as stay() and roomState() expect. Stay 0 alone
        // gets bigFolioLines, which makes it the large folio.
        for (int i = 0; i < size.inHouse + size.checkedOut; ++i)
            stay(tamu, daily, lines, i, i < size.inHouse, i == 0 ? size.bigFolioLines : size.linesPerStay, bill);
        // The non-stay folios (numbers beginning "TN": a guest of the
        // restaurant charged without a room), one for every twenty stays in
        // house, each with a stay's count of lines and one payment among
        // them. Their values are fixed, so the random rows after them are
        // those of a hotel written without them.
        for (int f = 0; f < std::max(1, size.inHouse / 20); ++f) {
            const std::string folio = numbered("TN", f + 1, 8);
            const std::string notamu = numbered("NSG", f + 1);
            qint64 saldo = 0;
            for (int l = 0; l < std::max(1, size.linesPerStay); ++l) {
                const bool payment = l % 5 == 4;
                const qint64 total = payment ? -saldo : (25000 + (f + l) % 40 * 5000) * Rupiah;
                const qint64 net = payment ? total : total * 100 / 121;
                const qint64 tax = payment ? 0 : total * 11 / 121;
                saldo += total;
                lines << date(Today.addDays(-(l % 3))) << numbered("BLN", ++bill) << folio << notamu
                      << (payment ? "TUNAI" : Charges[l % 5]) << (payment ? "CASH PAYMENT" : "RESTAURANT") << net << tax
                      << total - net - tax << total << saldo << "N" << "07" << "10:00:00" << "N" << "N" << "N" << "S" << 1
                      << (payment ? "Y" : "N") << "N";
                lines.write();
            }
        }

        // Archived stays, each with its share of the archived folio lines.
        Insert tamuhis(db, "tamuhis", stayColumns);
        Insert linehis(db, "tagihanhis", lineColumns);
        const int span = 5 * 365;
        // At least 1, because it is used as a divisor.
        const qint64 stays = std::max(size.stayHistory, 1);
        qint64 written = 0;
        for (qint64 s = 0; s < size.stayHistory; ++s) {
            const QDate arrival = Today.addDays(-span + s * span / stays);
            const int nights = 1 + pick(4);
            const std::string notamu = numbered("CIH", s + 1);
            const std::string folio = numbered("TGH", s + 1);
            const int roomIndex = pick(size.rooms);
            const int t = typeOf(roomIndex);
            // A running target shares the lines out without rounding drift: 10 lines over 4 stays
            // give targets 2, 5, 7 and 10, so the stays get 2, 3, 2 and 3 lines and the sum is
            // exact.
            const qint64 target = (s + 1) * size.folioLineHistory / stays;
            qint64 saldo = 0;
            for (; written < target; ++written) {
                // Each fourth line, counted across the whole archive and not per stay, brings the
                // balance back to zero. If it is the first line of a stay, its amount is 0.
                const qint64 total = (written % 4 == 3) ? -saldo : TypeRates[t] * Rupiah;
                saldo += total;
                linehis << date(arrival) << numbered("BLH", written + 1) << folio << notamu << RoomCodes[t]
                        << "ROOM CHARGE" << total * 100 / 121 << total * 11 / 121 << total - total * 100 / 121 - total * 11 / 121
                        << total << saldo << "s" << "07" << "10:00:00" << "N" << "Y" << "Y" << "S" << 1 << "N" << "N";
                linehis.write();
            }
            // The stay settled in cash at its check-out (kas 'Y'), as the cash
            // history reports read it; the charge lines above stay
            // folioLineHistory in number, so each stay adds this one line.
            const qint64 settled = saldo > 0 ? saldo : TypeRates[t] * Rupiah;
            // A stay whose balance is already zero still gets a cash line, for one night's rate,
            // so each archived stay has a payment that is not zero. The table ends up with
            // folioLineHistory plus stayHistory generated rows.
            linehis << date(arrival.addDays(nights)) << numbered("BCH", s + 1) << folio << notamu << "TUNAI"
                    << "CASH PAYMENT" << -settled << qint64(0) << qint64(0) << -settled << qint64(0) << "s" << "07"
                    << "12:00:00" << "N" << "Y" << "Y" << "S" << 1 << "Y" << "N";
            linehis.write();
            const int p = pick(size.partners) + 1;
            tamuhis << room(roomIndex) << notamu << name() << "CO" << date(arrival) << date(arrival.addDays(nights)) << folio
                    << TypeRates[t] * Rupiah << qint64(0) << 1 + pick(3) << date(arrival.addDays(-pick(30)))
                    // One stay in ten came with a group, as one booking in ten does.
                    << (s % 10 ? std::string("-") : "GROUP " + std::to_string(s / 10 % 50)) << "-"
                    << "Jl. Sudirman " + std::to_string(pick(300)) << std::to_string(3174000000 + s) << partner(p)
                    << "PARTNER " + std::to_string(p) << "-" << nights << Cities[pick(8)] << "KTP" << "12:00:00"
                    << segment() << "INDONESIA" << "-" << "-" << "N"
                    // One guest in twenty-five left a feedback ("-" is none).
                    << (s % 25 == 7 ? "ROOM CLEAN, STAFF FRIENDLY" : "-");
            tamuhis.write();
        }
    }

    // The tables that grow with every night beside the archives above: the
    // daily charges moved to history, the deposits applied at check-in and
    // the permanent activity log.
    void growingTables()
    {
        const int span = 5 * 365;
        Insert dailyhis(db, "tagihanharianhis", {"notagihan", "nobill", "notamu", "dept", "jumlah", "tax", "service",
                                                 "TOTAL", "keterangan", "kasir", "Status", "paket"});
        const qint64 stays = std::max(size.stayHistory, 1);
        for (qint64 i = 0; i < size.dailyChargeHistory; ++i) {
            // Spreads the charges evenly and in order over the archived stays, whose guest and
            // folio numbers are rebuilt here from s + 1. Six charges over three stays give s as 0,
            // 0, 1, 1, 2, 2. The rate follows s % 6, not the room drawn for that stay in stays().
            const qint64 s = i * stays / std::max(size.dailyChargeHistory, 1);
            const int t = int(s % 6);
            dailyhis << numbered("TGH", s + 1) << numbered("BDH", i + 1) << numbered("CIH", s + 1) << RoomCodes[t]
                     << TypeRates[t] * Rupiah * 100 / 121 << TypeRates[t] * Rupiah * 11 / 121
                     << TypeRates[t] * Rupiah * 10 / 121 << TypeRates[t] * Rupiah << "ROOM CHARGE" << "07" << "CO"
                     << "S";
            dailyhis.write();
        }
        Insert deposits(db, "deposito", {"tanggal", "nomor", "nama", "ci", "co", "jumlah", "dp", "noreservasi",
                                         "Applied"});
        for (int i = 0; i < size.depositHistory; ++i) {
            const QDate day = Today.addDays(-span + qint64(i) * span / std::max(size.depositHistory, 1));
            // The deposit is dated ten days before the arrival. Its booking number is drawn at
            // random from the archived ones, so name and dates are not those of that booking.
            deposits << date(day.addDays(-10)) << numbered("AVH", i + 1) << name() << date(day) << date(day.addDays(2))
                     << 1 << (500000 + pick(20) * 100000) * Rupiah << numbered("RVH", pick(std::max(size.reservationHistory, 1)) + 1)
                     << "Y";
            deposits.write();
        }
        const char *const modules[] = {"Kasir", "Reservasi", "Check In", "Check Out", "Night Audit"};
        Insert log(db, "LogActivity", {"tanggal", "jam", "user", "modul", "submodul", "keterangan"});
        // Entries run in date order over the five years, evenly spaced by index like the other
        // archives.
        for (int i = 0; i < size.activityLog; ++i) {
            const QDate day = Today.addDays(-span + qint64(i) * span / std::max(size.activityLog, 1));
            const char *module = modules[pick(5)];
            log << date(day) << "10:00:00" << "07" << module << module << "BENCH ACTIVITY " + std::to_string(i);
            log.write();
        }
    }
};

} // namespace

// Returns an empty string on success and otherwise the reason. The sample is only read; the work
// is done on the copy.
QString generateHotel(const QString &sample, const QString &target, const HotelSize &size)
{
    // QFile::copy does not overwrite, so an earlier target has to go first.
    QFile::remove(target);
    if (!QFile::copy(sample, target))
        return QStringLiteral("cannot copy %1 to %2").arg(sample, target);
    // The copy takes over the sample's permissions, and a read-only sample would give a file that
    // cannot be written.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3 *db = nullptr;
    if (sqlite3_open(target.toUtf8().constData(), &db) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return QStringLiteral("cannot open %1").arg(target);
    }
    QString error;
    try {
        // A generated file is thrown away on failure, so it is written
        // without a journal.
        exec(db, "PRAGMA journal_mode = OFF");
        exec(db, "PRAGMA synchronous = OFF");
        // One transaction for all rows; otherwise each INSERT would be committed on its own, which
        // is far slower.
        exec(db, "BEGIN");
        Generator g{db, size, std::mt19937(size.seed)};
        // The order of these calls is part of the result: they draw from one engine, so swapping
        // two of them gives a different hotel for the same seed.
        g.rooms();
        g.partnersAndSegments();
        g.reservations("reservasi", size.reservations, false);
        g.reservations("reservasihis", size.reservationHistory, true);
        g.stays();
        g.growingTables();
        exec(db, "COMMIT");
        // Run once the rows are in, so the query planner's statistics describe this hotel and not
        // the sample.
        exec(db, "ANALYZE");
    } catch (const Failed &e) {
        error = QString::fromStdString(e.what());
    }
    // Closed before the removal below, as some platforms do not delete a file that is open. The
    // statements are already finalized, since leaving the try block destroyed them.
    sqlite3_close(db);
    if (!error.isEmpty())
        QFile::remove(target);
    return error;
}

// Identifies stay 0 by fixed values that must match the prefixes in stay() and the numbering in
// room(). The room is right when at least one stay is in house, since index 0 is 1001 for any
// number of rooms.
BigFolio bigFolio()
{
    return {QStringLiteral("CIG000000001"), QStringLiteral("TGG000000001"), QStringLiteral("1001")};
}

// Reads pairs of name and value over the sizes already in the argument. On false, error holds the
// reason and size may have been partly changed. A name given twice keeps its last value.
bool parseSize(const QStringList &arguments, HotelSize &size, QString &error)
{
    struct Field {
        const char *name;
        int HotelSize::*field;
    };
    const Field fields[] = {{"rooms", &HotelSize::rooms},
                            {"partners", &HotelSize::partners},
                            {"segments", &HotelSize::segments},
                            {"reservations", &HotelSize::reservations},
                            {"reservation-history", &HotelSize::reservationHistory},
                            {"in-house", &HotelSize::inHouse},
                            {"checked-out", &HotelSize::checkedOut},
                            {"stay-history", &HotelSize::stayHistory},
                            {"lines-per-stay", &HotelSize::linesPerStay},
                            {"big-folio-lines", &HotelSize::bigFolioLines},
                            {"folio-line-history", &HotelSize::folioLineHistory},
                            {"daily-charge-history", &HotelSize::dailyChargeHistory},
                            {"deposit-history", &HotelSize::depositHistory},
                            {"activity-log", &HotelSize::activityLog},
                            {"occupied-dirty", &HotelSize::occupiedDirty},
                            {"vacant-dirty", &HotelSize::vacantDirty},
                            {"out-of-order", &HotelSize::outOfOrder}};
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString key = arguments.at(i);
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(key);
            return false;
        }
        bool ok = false;
        const qlonglong value = arguments.at(i + 1).toLongLong(&ok);
        if (!ok || value < 0) {
            error = QStringLiteral("%1: not a count: %2").arg(key, arguments.at(i + 1));
            return false;
        }
        if (key == QLatin1String("--seed")) {
            // The seed is kept to 32 bits, so 4294967297 gives the same hotel as 1.
            size.seed = std::uint32_t(value);
            continue;
        }
        bool known = false;
        for (const Field &f : fields) {
            if (key == QLatin1String("--") + QLatin1String(f.name)) {
                size.*(f.field) = int(value);
                known = true;
            }
        }
        if (!known) {
            error = QStringLiteral("unknown argument %1").arg(key);
            return false;
        }
    }
    // Checked after all pairs are read, so their order does not matter and sizes not given count
    // as well: lowering only the rooms below the stays in house is refused. With 50 rooms and 40
    // in house, the vacant dirty and out-of-order rooms may total 10 at most.
    if (size.rooms < 5 || size.inHouse > size.rooms || size.partners < 1 || size.segments < 1 ||
        size.occupiedDirty > size.inHouse || size.vacantDirty + size.outOfOrder > size.rooms - size.inHouse) {
        error = QStringLiteral("rooms must be 5 or more and hold the stays in house; partners and segments 1 or more; "
                               "the dirty and out-of-order rooms must fit the rooms in house and the vacant ones");
        return false;
    }
    return true;
}

} // namespace bench
