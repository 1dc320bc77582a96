// What the Booking List reads: all rows, filters, search, totals, colours.
#include "frontoffice/bookinglist.h"
#include "bookingreads.h"

#include "bookings.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "support/plans.h"
#include "support/rows.h"

#include <algorithm>
#include <utility>

using namespace frontoffice;
using bookings::booking;
using records::ReservationCol::norsv;

namespace {

// Fills reservasi with small sets of bookings and compares what the list's key, filter, colour and
// print functions give with plain queries that read all the rows at once. The helpers turn rows
// into lists of texts in row order, so one comparison checks both which rows came back and their
// order.
class BookingListTest : public testsupport::HotelTest {
protected:
    void add(records::Reservation r) { records::addReservation(db(), r); }
    static QStringList numbers(const platform::Rows &rows)
    {
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, norsv).toString();
        return out;
    }
    // The printout rows' values of one field, as text.
    static QStringList printed(const platform::ReportRows &rows, const char *field = "t1")
    {
        QStringList out;
        for (const platform::ReportRow &row : rows)
            out << row.value(QString::fromLatin1(field)).toString();
        return out;
    }
    static QStringList texts(const QList<FilterValue> &values)
    {
        QStringList out;
        for (const FilterValue &v : values)
            out << v.text;
        return out;
    }
};

TEST_F(BookingListTest, AllRowsByArrivalThenEntryWithEveryColumnInPlace)
{
    EXPECT_TRUE(bookingsAll(db()).isEmpty());
    EXPECT_EQ(paxTotal(bookingsAll(db())), 0);

    // Entered out of arrival order: C and E share the 15th and keep their order of entry, which
    // gives A, C, E, B, D. The pax add up to 2 + 1 + 0 + 3 + 1 = 7, with C's missing pax as the 0.
    add(booking("A", "Ani", 14, "Confirmed", 2));
    add(booking("B", "Budi", 16, "Confirmed", 1));
    add(booking("C", "Citra", 15, "Cancel", std::nullopt, "Y"));
    add(booking("D", "Dewi", 17, "Cancel", 3));
    add(booking("E", "Eko", 15, "Open", 1));
    const platform::Rows rows = bookingsAll(db());
    EXPECT_EQ(numbers(rows), (QStringList{"A", "C", "E", "B", "D"}));
    // Values are read by column position, so the names must come in the same order as the
    // ReservationCol constants; C's check-in flag in row 1 checks one such position.
    EXPECT_EQ(rows.columns, records::reservationColumns());
    EXPECT_EQ(rows.value(1, records::ReservationCol::Status_CI), QVariant(QStringLiteral("Y")));
    // A reservation without pax counts none.
    EXPECT_EQ(paxTotal(rows), 7);
}

// The whole list is sorted in the program: it must give the order the
// database gives for ORDER BY tanggal_CI, ID, whatever the stored texts.
TEST_F(BookingListTest, AllRowsInTheDatabaseOrderWhateverTheStoredArrival)
{
    // The arrivals are compared as stored texts, not as dates. SQLite puts the two NULLs first
    // (R2, R8), then the empty text (R4), then the one with a leading blank (R7). After R5 come
    // the equal R1 and R6 by ID, then R3, whose time makes it longer, and last R9, as "2024-3"
    // sorts after "2024-0".
    int n = 0;
    for (const QVariant &arrival :
         {QVariant(QStringLiteral("2024-03-15")), QVariant(), QVariant(QStringLiteral("2024-03-15 08:00:00")),
          QVariant(QStringLiteral("")), QVariant(QStringLiteral("2024-03-14")), QVariant(QStringLiteral("2024-03-15")),
          QVariant(QStringLiteral(" 2024-01-01")), QVariant(), QVariant(QStringLiteral("2024-3-1"))}) {
        testsupport::insertReservation(db(), {.norsv = QStringLiteral("R%1").arg(++n), .nama = "x",
                                              .tanggal_CI = arrival});
    }
    QStringList expected;
    // The expected order is asked of the database itself, so the test follows its comparison rules
    // instead of a list written by hand.
    platform::Sql q(db(), QStringLiteral("SELECT norsv FROM reservasi ORDER BY tanggal_CI, ID"));
    q.exec();
    while (q.next())
        expected << q.value(0).toString();
    EXPECT_EQ(numbers(bookingsAll(db())), expected);
}

TEST_F(BookingListTest, ColoursByFlagThenStatusThenArrival)
{
    // A fixed day is handed to the colouring, so the result doesn't depend on the day the test
    // runs.
    const QDate today(2024, 3, 15);
    add(booking("A", "Ani", 14));                        // arrived yesterday
    add(booking("B", "Budi", 16));                       // arrives tomorrow
    add(booking("C", "Citra", 15, "Cancel", 1, " Y "));  // checked in wins over the status
    add(booking("D", "Dewi", 17, "Cancel"));
    add(booking("E", "Eko", 13, "Deleted"));             // deleted wins over the arrival
    add(booking("F", "Fajar", 15, "cancel"));            // exact in case: only arrived
    add(booking("G", "Gita", 18, "Canceled"));           // not a cancel status
    add(booking("H", "Hadi", 19, "Walk In", 1, "y"));    // the flag is exact too
    const platform::Rows rows = bookingsAll(db());
    // The colours below are matched by position, so this order has to hold first: E arrives on the
    // 13th, A on the 14th, C and F on the 15th, then B, D, G and H.
    ASSERT_EQ(numbers(rows), (QStringList{"E", "A", "C", "F", "B", "D", "G", "H"}));

    using C = std::optional<std::uint32_t>;
    EXPECT_EQ(bookingColours(rows, today, true),
              (QList<C>{CancelledColour, ArrivedColour, CheckedInColour, ArrivedColour, C(), CancelledColour, C(),
                        C()}));
    // The search paints no arrivals.
    EXPECT_EQ(bookingColours(rows, today, false),
              (QList<C>{CancelledColour, C(), CheckedInColour, C(), C(), CancelledColour, C(), C()}));

    // A single row stays unpainted, whatever it is.
    const platform::Rows one = bookingsWhere(db(), BookingFilter::Status, QStringLiteral("Deleted"));
    // E would be painted in a longer list, as its place in the lists above shows, so the missing
    // colour here comes from the row count alone.
    ASSERT_EQ(numbers(one), QStringList{"E"});
    EXPECT_EQ(bookingColours(one, today, true), QList<C>{C()});
}

TEST_F(BookingListTest, FilterValuesAreBoundAndEmptyValuesAreOneEntry)
{
    auto withTravel = [](records::Reservation r, const QVariant &travel, const QVariant &group) {
        r.namatravel = travel.toString();
        r.Grup = group.toString();
        return r;
    };
    add(withTravel(booking("R1", "Ani", 16), QStringLiteral("D'Tours"), QStringLiteral("KANTOR")));
    add(withTravel(booking("R2", "Budi", 14), QStringLiteral("Agoda"), QStringLiteral("-")));
    add(withTravel(booking("R3", "Citra", 15), QStringLiteral("D'Tours"), QStringLiteral("KANTOR")));
    add(withTravel(booking("R4", "Dewi", 14), QString(), QString()));
    // The NULL is written by SQL, and the empty text for R5 below likewise, so that the table
    // holds one row of each kind whatever the record writer makes of an empty field.
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET namatravel = NULL, Grup = NULL WHERE norsv = 'R4'"));
    add(withTravel(booking("R5", "Eko", 17), QStringLiteral(""), QStringLiteral("")));
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET namatravel = '', Grup = '' WHERE norsv = 'R5'"));

    const auto travels = bookingFilterValues(db(), BookingFilter::Travel);
    EXPECT_EQ(texts(travels), (QStringList{"", "Agoda", "D'Tours"}));
    // Entry 2 is the name with an apostrophe, which would end a quoted SQL text early if it were
    // not bound. R3 comes before R1 because it arrives on the 15th and R1 on the 16th.
    EXPECT_EQ(numbers(bookingsWhere(db(), BookingFilter::Travel, travels.at(2).value)), (QStringList{"R3", "R1"}));
    // The empty entry stands for NULL and empty text together, so it finds both R4 and R5.
    EXPECT_EQ(numbers(bookingsWhere(db(), BookingFilter::Travel, travels.at(0).value)), (QStringList{"R4", "R5"}));
    EXPECT_EQ(texts(bookingFilterValues(db(), BookingFilter::Group)), (QStringList{"", "-", "KANTOR"}));
    // Bound as a value, this text equals no group and finds nothing. Pasted into the query, its
    // quotes would close the comparison and make the condition true for the whole table.
    EXPECT_TRUE(bookingsWhere(db(), BookingFilter::Group, QStringLiteral("' OR '1'='1")).isEmpty());

    // The entry shows day/month/year, while its value goes back into the filter. R2 and R4 share
    // the 14th and give one entry, which then lists both.
    const auto dates = bookingFilterValues(db(), BookingFilter::Arrival);
    EXPECT_EQ(texts(dates), (QStringList{"14/03/2024", "15/03/2024", "16/03/2024", "17/03/2024"}));
    EXPECT_EQ(numbers(bookingsWhere(db(), BookingFilter::Arrival, dates.at(0).value)), (QStringList{"R2", "R4"}));

    EXPECT_EQ(texts(bookingFilterValues(db(), BookingFilter::Status)), QStringList{"Confirmed"});
}

// The keys of a filter come from whichever index leads with its column (or
// from the table), in two runs for a Null-or-empty value: whatever the
// path, they are the IDs and the pax the plain query gives, in its order.
TEST_F(BookingListTest, FilterKeysAreThoseOfThePlainQueryInItsOrder)
{
    const QList<QVariant> arrivals = {QStringLiteral("2024-03-15"), QVariant(), QStringLiteral("2024-03-14"),
                                      QStringLiteral(""), QStringLiteral("2024-03-15 08:00:00")};
    const QList<QVariant> groups = {QVariant(), QStringLiteral(""), QStringLiteral("KANTOR"), QStringLiteral("kantor")};
    const QList<QVariant> statuses = {QStringLiteral("Confirmed"), QVariant(), QStringLiteral(""), QStringLiteral("Cancel")};
    // Entered out of arrival order, with rows of each value at every arrival.
    for (int n = 0; n < 40; ++n) {
        // The indexes step at different speeds so the columns don't move together. Row 1, for
        // example, gets the empty arrival (3 % 5 = 3), the empty status (7 / 3 = 2), a NULL travel
        // name, an empty group and 2 pax. Every fifth row has no pax, which must count as 0 in the
        // sum.
        testsupport::insertReservation(db(), {.norsv = QStringLiteral("R%1").arg(n), .nama = "x",
                                              .tanggal_CI = arrivals.at((n * 3) % arrivals.size()),
                                              .Status = statuses.at((n * 7 / 3) % statuses.size()),
                                              .pax = n % 5 == 0 ? QVariant() : QVariant(n % 4 + 1),
                                              .namatravel = groups.at((n / 2) % groups.size()),
                                              .Grup = groups.at(n % groups.size())});
    }
    // The column names are written out here, so the expected query doesn't lean on the filter's
    // own mapping from option to column.
    const QList<std::pair<BookingFilter, QString>> filters = {{BookingFilter::Arrival, QStringLiteral("tanggal_CI")},
                                                              {BookingFilter::Travel, QStringLiteral("namatravel")},
                                                              {BookingFilter::Group, QStringLiteral("Grup")},
                                                              {BookingFilter::Status, QStringLiteral("Status")}};
    for (const auto &[filter, column] : filters) {
        for (const FilterValue &value : bookingFilterValues(db(), filter)) {
            SCOPED_TRACE((column + QStringLiteral(" = ") + value.text).toStdString());
            // A null value asks for NULL and empty rows at once. That form of the query has no
            // placeholder, so nothing may be bound to it.
            const bool unset = value.value.isNull();
            platform::Sql q(db(), QStringLiteral("SELECT ID, pax, norsv FROM reservasi WHERE ") +
                                      (unset ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column)
                                             : column + QStringLiteral(" = ?")) +
                                      QStringLiteral(" ORDER BY tanggal_CI, ID"));
            if (!unset)
                q.bind(value.value);
            q.exec();
            QList<qint64> ids;
            qint64 pax = 0;
            QStringList shown;
            while (q.next()) {
                ids << q.value(0).toLongLong();
                pax += q.value(1).toLongLong();
                shown << q.value(2).toString();
            }
            const BookingKeys keys = bookingKeysWhere(db(), filter, value.value);
            EXPECT_FALSE(ids.isEmpty());
            // One more ID is requested than the plain query found, so a surplus key at the end
            // would show up as a difference.
            EXPECT_EQ(keys.idsFrom(db(), 0, int(ids.size()) + 1), ids);
            // Pages read from either end of the index: the front, the back
            // (the last row's, where the view opens) and one across the middle.
            const int n = int(ids.size());
            // With 8 matching rows the pages are 0+2, 7+5, 5+3 and 3+3. The second runs past the
            // end and has to return just the last ID.
            for (const auto &[from, size] : {std::pair{0, 2}, std::pair{n - 1, 5}, std::pair{n - 3, 3},
                                             std::pair{n / 2 - 1, 3}}) {
                // With fewer than three rows n - 3 falls below zero, and with one row n / 2 - 1
                // does too; such a page starts at the front instead.
                const int first = std::max(from, 0);
                EXPECT_EQ(keys.idsFrom(db(), first, size), ids.mid(first, std::min(size, n - first)))
                    << first << "+" << size;
            }
            EXPECT_EQ(keys.count, ids.size());
            EXPECT_EQ(keys.pax, pax);
            // The print's one read of the view: the same rows in the same order.
            EXPECT_EQ(printed(bookingPrintSource(db(), keys)->readAll()), shown);
        }
    }
    // Every option's list, its entries' totals and their pages come from an index.
    const QStringList reads = testsupport::wholeTableReads(db(), {QStringLiteral("reservasi")}, [&] {
        // The filter lists, the keys and a last page are read again while reads of the whole table
        // are collected. A filter that loses its index still gives the right rows, so the
        // comparisons above would not notice; the message below names the reads found.
        for (const auto &[filter, column] : filters)
            for (const FilterValue &value : bookingFilterValues(db(), filter)) {
                const BookingKeys keys = bookingKeysWhere(db(), filter, value.value);
                keys.idsFrom(db(), keys.count - 1, 5);
            }
    });
    EXPECT_TRUE(reads.isEmpty()) << qPrintable(reads.join(QLatin1Char('\n')));
}

TEST_F(BookingListTest, ThePrintReadsTheWholeListAndASearchInOnePassEachColumnInItsField)
{
    // The digit in each number sets the pax, so R4 has 4; R2 gets the name that sorts apart and R3
    // the check-in flag. By arrival the rows run R2, R4, R1, R3, and the pax field therefore reads
    // 2, 4, 1, 3.
    for (const auto &[n, day] : std::initializer_list<std::pair<const char *, int>>{{"R1", 16}, {"R2", 14}, {"R3", 16}, {"R4", 15}})
        add(booking(n, n[1] == '2' ? "Ani" : "Budi", day, "Confirmed", n[1] - '0', n[1] == '3' ? "Y" : "N"));
    const platform::ReportRows all = bookingPrintSource(db(), bookingKeysAll(db()))->readAll();
    EXPECT_EQ(printed(all), numbers(bookingsAll(db())));
    // The row number counts printed rows from 1 and has nothing to do with the reservation's own
    // number.
    EXPECT_EQ(printed(all, "n1"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(printed(all, "t2"), (QStringList{"Ani", "Budi", "Budi", "Budi"}));
    EXPECT_EQ(printed(all, "t3"), (QStringList{"2024-03-14", "2024-03-15", "2024-03-16", "2024-03-16"})) << "as stored";
    EXPECT_EQ(printed(all, "t8"), (QStringList{"2", "4", "1", "3"}));
    EXPECT_EQ(printed(all, "t9"), (QStringList{"N", "N", "N", "Y"}));
    EXPECT_EQ(printed(bookingPrintSource(db(), bookingKeysMatching(db(), QStringLiteral("bud")))->readAll()),
              numbers(bookingsMatching(db(), QStringLiteral("bud"))));
    // Keys that were not built by a query have nothing to print, and the caller gets a null source
    // it must check for.
    EXPECT_EQ(bookingPrintSource(db(), BookingKeys{}), nullptr);
}

TEST_F(BookingListTest, SearchFindsNameOrNumberAndTakesWildcardsLiterally)
{
    add(booking("RV0324070001", "Abdul", 16));
    add(booking("RV03AB070002", "Citra", 14));
    add(booking("RV0324070003", "Dewi 100%", 15));
    add(booking("RV0324070004", "Eko_Putra", 15));
    add(booking("RV0324070005", "O'Brien", 15));
    // The blanks are trimmed and case is ignored: "ab" is found in one guest's name and in the
    // other row's number. The result keeps the order of entry, although the second row arrives two
    // days earlier.
    EXPECT_EQ(numbers(bookingsMatching(db(), QStringLiteral(" ab "))),
              (QStringList{"RV0324070001", "RV03AB070002"}));
    // Taken as a wildcard, the percent sign would list all five rows; the underscore below would
    // do the same.
    EXPECT_EQ(numbers(bookingsMatching(db(), QStringLiteral("%"))), QStringList{"RV0324070003"});
    EXPECT_EQ(numbers(bookingsMatching(db(), QStringLiteral("_"))), QStringList{"RV0324070004"});
    EXPECT_EQ(numbers(bookingsMatching(db(), QStringLiteral("O'B"))), QStringList{"RV0324070005"});
    EXPECT_TRUE(bookingsMatching(db(), QStringLiteral("zz")).isEmpty());
}

} // namespace
