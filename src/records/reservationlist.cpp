/*
 * Builds the reservation list report: its printed layout and the work rows that fill it. The
 * layout's fields take their values by name, n1 and t1 to t8, and listRow fills those slots, so
 * the two must agree. Both list functions and the report source go through listQuery and listRow,
 * which keeps a reservation's texts the same on each path. They differ in the filter, the sort
 * order, and whether the rows are gathered in a list or read on demand.
 */
#include "records/reservationlist.h"

#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "platform/steppedreader.h"
#include "records/layoutbuilders.h"

namespace records {

namespace layouts {

namespace {

using namespace build;

// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3312, 0, 1575, 285, Left},
    {"Label2", "", 4896, 0, 5400, 300, Left},
    {"Label3", "Nama Laporan       :", 3312, 288, 1575, 285, Left},
    {"Label4", "Daftar Reservasi", 4896, 288, 3600, 300, Left},
    {"Label11", "status", 3312, 576, 1440, 210, Left},
    {"Label19", ":", 4752, 576, 135, 225, Center},
    {"Label12", "", 4896, 576, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal  :", 3312, 864, 1575, 285, Left},
    {"Label17", "%d", 4896, 864, 1440, 240, Left},
    {"Label18", "%t", 6336, 864, 1000, 240, Left},
    {"Label22", "Halaman :", 8700, 864, 795, 240, Left},
    {"Label20", "%p", 9420, 864, 375, 240, Center},
    {"Label23", "dari", 9708, 864, 360, 240, Right},
    {"Label21", "%P", 10140, 864, 375, 240, Center},
    {"Label5", "No", 0, 1440, 420, 285, Right},
    {"Label6", "Nomor", 504, 1440, 1300, 285, Left},
    {"Label7", "Nama", 1860, 1440, 2420, 285, Left},
    {"Label8", "Check In", 4356, 1440, 1100, 285, Left},
    {"Label9", "Check Out", 5532, 1440, 1100, 285, Left},
    {"Label10", "Reservasi", 6708, 1440, 1100, 285, Left},
    {"Label13", "Blocking", 7884, 1440, 900, 285, Center},
    {"Label14", "Status", 8860, 1440, 1000, 285, Left},
    {"Label15", "Pax", 9936, 1440, 500, 285, Center},
};

// Each field starts at the left edge and has the width of its heading in PageHeaderTexts: t1 at
// 504, 1300 wide, stands under "Nomor". Moving a column means changing both tables. The number
// after t is the place of the text in listRow, counted from 1, so t6 is the room.
const FieldRow DetailFields[] = {
    {"Text1", "n1", 0, 420, Right, 225, 30},      {"Text2", "t1", 504, 1300, Left, 225, 30},
    {"Text3", "t2", 1860, 2420, Left, 225, 30},   {"Text4", "t3", 4356, 1100, Left, 225, 30},
    {"Text5", "t4", 5532, 1100, Left, 225, 30},   {"Text6", "t5", 6708, 1100, Left, 225, 30},
    {"Text7", "t6", 7884, 900, Center, 225, 30},  {"Text8", "t7", 8860, 1000, Left, 225, 30},
    {"Text9", "t8", 9936, 500, Center, 225, 30},
};

// The right edge of the widest header line: Label21 starts at 10140 and is 375 wide, which gives
// 10515. The last detail field ends earlier, at 9936 + 500 = 10436.
constexpr int Width = 10515;

} // namespace

platform::ReportLayout LapReservasi()
{
    platform::ReportLayout layout(QStringLiteral("LapReservasi"), QStringLiteral("Laporan Reservasi"), Width,
                                  {600, 600, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    // Tall enough for the column headings, which end at 1440 + 285 = 1725, and for the rule below
    // them at 1760.
    layout.setSectionHeight(S2, 1860);
    layout.setSectionHeight(S1, 285);
    layout.setSectionHeight(S5, 120);

    // The logo's box ends at 3015, short of the header texts that begin at 3312, and at 1200 down
    // it stays above the first rule at 1380.
    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 0, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    shrinkHotelName(layout);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1380, Width, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1760, Width, 0}));
    addFields(layout, S1, DetailFields);
    // Text7 and Text3 are looked up by name, so these adjustments come after addFields has put
    // them into the layout.
    layout.control(QStringLiteral("Text7")).canShrink = true; // a room of full length
    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 60, Width, 0}));
    for (const char *freeText : {"Label12", "Text3"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    // A name of wide letters on the row's two lines, set smaller.
    layout.control(QStringLiteral("Text3")).box.height = 255;
    return layout;
}
// The kinds follow what listRow puts in each slot: Text4 to Text6 are dates because t3 to t5 are
// arrival, departure and the date taken. Reordering the texts there means changing the kinds here
// too.
CORVANTIS_PRINTED_LAYOUT(LapReservasi, {"Label2", platform::Holds::HotelName},
                         {"Label12", platform::Holds::CompanyName}, {"Text1", platform::Holds::Count},
                         {"Text2", platform::Holds::DocumentNumber}, {"Text3", platform::Holds::PersonName},
                         {"Text4", platform::Holds::Date}, {"Text5", platform::Holds::Date},
                         {"Text6", platform::Holds::Date}, {"Text7", platform::Holds::Room},
                         {"Text8", platform::Holds::Status}, {"Text9", platform::Holds::Count})

} // namespace layouts

namespace {

// Read in short steps, so a long list holds the file no longer than a step.
platform::SteppedQuery listQuery(const QString &condition, const QVariantList &values, const QStringList &order)
{
    // listRow reads these columns by position, 0 for norsv to 7 for pax, so a column added or
    // moved here shifts what it reads.
    return {QStringLiteral("norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax"),
            QStringLiteral("reservasi"), condition, values, order, {}};
}

// The work row of the reader's current reservation, the `n`th listed.
core::ReportWorkRow listRow(const platform::SteppedReader &q, int n)
{
    // Trimmed first, so that a room of blanks only also prints as "-"; a stored "-" passes through
    // unchanged.
    const QString room = q.text(5).trimmed();
    core::ReportWorkRow row;
    row.texts = {q.text(0),
                 q.text(1),
                 platform::storedDateText(q.value(2)),
                 platform::storedDateText(q.value(3)),
                 platform::storedDateText(q.value(4)),
                 room.isEmpty() ? QStringLiteral("-") : room,
                 q.text(6),
                 q.text(7)};
    // The number comes from the caller, because nothing in the reservation itself tells its place
    // in the list.
    row.numbers = {platform::Money::fromWhole(n)};
    return row;
}

// Arrival date, then entry: the order the arrival-date index gives (its
// entries end with the row's ID), so each step reads only its own rows.
const QStringList ListOrder = {QStringLiteral("tanggal_CI"), QStringLiteral("ID")};

QList<core::ReportWorkRow> listRows(platform::SteppedReader &q)
{
    QList<core::ReportWorkRow> rows;
    // The size before the append gives the number: the first row is made while the list is empty
    // and gets 1.
    while (q.next())
        rows << listRow(q, int(rows.size()) + 1);
    return rows;
}

} // namespace

QList<core::ReportWorkRow> reservationListRows(const QSqlDatabase &db)
{
    // With an empty condition and no values the query leaves no reservation out.
    platform::SteppedReader q(db, listQuery(QString(), {}, ListOrder));
    return listRows(q);
}

std::shared_ptr<const platform::ReportSource> reservationListSource(const QSqlDatabase &db)
{
    platform::SteppedQuery query = listQuery(QString(), {}, ListOrder);
    query.keyedByRowId = true;
    // The row index counts from 0, so row 0 gets both id 1 and running number 1. Taking the number
    // from the index instead of a counter lets a page read again show the same numbers. The lambda
    // captures nothing, so it holds no reference to this function's locals.
    return std::make_shared<const platform::ReportSource>(
        db, std::move(query), platform::SteppedReader::DefaultStep,
        [](platform::SteppedReader &q, int row) { return core::reportWorkRow(row + 1, listRow(q, row + 1)); });
}

QList<core::ReportWorkRow> reservationListRows(const QSqlDatabase &db, const QString &condition,
                                               const QVariantList &values)
{
    // Sorted by ID alone, unlike the full list, and numbered from 1 within the matching
    // reservations.
    platform::SteppedReader q(db, listQuery(condition, values, {QStringLiteral("ID")}));
    return listRows(q);
}

} // namespace records
