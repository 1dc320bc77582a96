/*
 * Lays out the in-house guest list and prepares its rows and totals from the stays read by the
 * caller. guestListRows turns each stay into ten texts and a running number, with lengthOfStay
 * supplying the last text, and counts rooms and guests along the way. The order of those texts is
 * the contract between the two halves: the layout's fields pick them up as T1 to T10 and n1.
 * Nothing here reads the database or the clock; the stays and today's date are passed in.
 */
#include "records/cetaktamu.h"

#include "records/layoutbuilders.h"

#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "records/stays.h"

namespace records {

namespace layouts {

namespace {

using namespace records::layouts::build;

// Bounds what the page may hold across: the longest rules reach 10515 and the last column, Text11,
// ends at 10180 + 320 = 10500.
constexpr int Width = 10518;


// The items the callers never address carry names of their own (Colon*,
// Head*, PrintDate, PrintTime, PageNo, PageCount). %d, %t, %p and %P print
// the date and time of printing, the page number and the number of pages.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3240, 0, 1480, 285, Left},
    {"Colon1", ":", 4752, 0, 135, 225, Center},
    {"Label2", "Label2", 4896, 0, 4320, 300, Left},
    {"Label3", "Nama Laporan       :", 3240, 288, 1480, 285, Left},
    {"Colon2", ":", 4752, 288, 135, 225, Center},
    {"Label4", "Daftar Tamu (Guest In House )", 4896, 288, 3600, 300, Left},
    {"Label11", "status", 3312, 576, 1140, 210, Left},
    {"Colon3", ":", 4752, 576, 135, 225, Center},
    {"Label12", "Label12", 4896, 576, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal  ", 3312, 864, 1440, 285, Left},
    {"Colon4", ":", 4752, 864, 135, 225, Center},
    {"PrintDate", "%d", 4896, 864, 1440, 240, Left},
    {"PrintTime", "%t", 6336, 864, 1440, 240, Left},
    {"Label22", "Halaman :", 8568, 864, 795, 240, Left},
    {"PageNo", "%p", 9288, 864, 375, 240, Center},
    {"Label23", "dari", 9576, 864, 360, 240, Right},
    {"PageCount", "%P", 10008, 864, 375, 240, Center},
    {"HeadNo", "No", 0, 1296, 420, 285, Center},
    {"HeadKamar", "Kamar", 432, 1296, 570, 285, Left},
    {"HeadPax", "Pax", 1008, 1296, 420, 285, Center},
    {"HeadNama", "Nama", 2160, 1296, 1200, 285, Left},
    {"HeadNationality", "Nationality", 3456, 1296, 1000, 285, Left},
    {"HeadCheckIn", "Check In", 4896, 1296, 855, 285, Center},
    {"HeadCheckOut", "Estimasi C/O", 6192, 1296, 1100, 285, Center},
    {"HeadCatatan", "Catatan", 7632, 1296, 1440, 285, Left},
    {"HeadSts", "sts", 9504, 1296, 420, 285, Right},
    {"HeadLos", "LOS", 10080, 1296, 420, 285, Right},
};

// Item numbers do not follow the column numbers: Text3 shows T6 (pax), Text9 shows T2 (the note).
// The second entry of a row must match the order of the texts in guestListRows, and the item name
// must match the registration below the layout.
const FieldRow DetailFields[] = {
    {"Text1", "n1", 0, 288, Right},     {"Text2", "T1", 432, 720, Left},    {"Text3", "T6", 1152, 285, Center},
    {"Text4", "T3", 1584, 2010, Left},  {"Text5", "T7", 3744, 570, Left},   {"Text6", "T4", 4464, 855, Left},
    {"Text7", "T8", 5472, 1005, Left},  {"Text8", "T5", 6624, 870, Left},   {"Text9", "T2", 7632, 1848, Left},
    {"Text10", "T9", 9520, 620, Center}, {"Text11", "T10", 10180, 320, Center},
};

// Forms one line such as "Total 12 Kamar 20 Pax". Label29 and Label31 are the places of the two
// figures; their "Total" is only the initial caption, while Label28 is the fixed word. The figures
// are right-aligned so that they stand against the unit that follows.
const LabelRow ReportFooterTexts[] = {
    {"Label28", "Total", 432, 144, 420, 240, Left},    {"Label29", "Total", 804, 144, 432, 240, Right},
    {"Label30", " Kamar", 1296, 144, 570, 240, Left},  {"Label31", "Total", 1812, 144, 585, 240, Right},
    {"Label32", " Pax", 2448, 144, 570, 240, Left},
};

} // namespace

platform::ReportLayout CetakTamu1()
{
    platform::ReportLayout layout(QStringLiteral("CetakTamu1"), QStringLiteral("Cetak Daftar tamu"), Width,
                                  {700, 700, 700, 700}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {135, 1620, 240, 99, 1293});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 0, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    shrinkHotelName(layout);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1296, 10515, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1584, 10515, 0}));

    addFields(layout, S1, DetailFields);
    layout.control(QStringLiteral("Text2")).canShrink = true; // a room of full length
    // Separates the check-in date from the check-in time, which are two fields: T4 ends at 4464 +
    // 855 = 5319 and T8 starts at 5472. The slash is fixed text of the row, so it prints even when
    // either is empty.
    layout.add(S1, platform::reportLabel(QStringLiteral("Slash1"), {5328, 0, 150, 240}, QStringLiteral("/"), Center));

    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 0, 10512, 0}));
    addLabels(layout, S5, ReportFooterTexts);
    for (const char *freeText : {"Label12", "Text4", "Text5", "Text9"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    return layout;
}
CORVANTIS_PRINTED_LAYOUT(CetakTamu1, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::CompanyName},
                         {"Label29", platform::Holds::Count}, {"Label31", platform::Holds::Count},
                         {"Text1", platform::Holds::Count}, {"Text2", platform::Holds::Room},
                         {"Text3", platform::Holds::Count}, {"Text4", platform::Holds::PersonName},
                         {"Text5", platform::Holds::CountryCode}, {"Text6", platform::Holds::Date},
                         {"Text7", platform::Holds::Time}, {"Text8", platform::Holds::Date},
                         {"Text9", platform::Holds::Note}, {"Text10", platform::Holds::StayStatus},
                         {"Text11", platform::Holds::Count})

} // namespace layouts

// Gives days since check-in, a slash, then the booked nights: in on 1 March with 5 nights, seen on
// 4 March, gives "3/5". A check-in that is no valid date counts as 0 days, one after today gives a
// negative number, and null nights leave nothing behind the slash ("3/").
QString lengthOfStay(const QVariant &checkIn, const QVariant &nights, const QDate &today)
{
    const QDate from = platform::dateFromSql(checkIn);
    const qint64 days = from.isValid() ? from.daysTo(today) : 0;
    return QString::number(days) + QLatin1Char('/') + (nights.isNull() ? QString() : nights.toString());
}

// Keeps the order of stays and drops none, so out.rows has as many entries as the input; no stays
// give no rows. The totals cover in-house stays only and can be lower than the last running
// number. Three stays, two of them "CI" with pax 2 and 1, are numbered 1 to 3 and give rooms 2 and
// pax 3.
GuestListRows guestListRows(const platform::Rows &stays, const QDate &today)
{
    GuestListRows out;
    for (int r = 0; r < stays.count(); ++r) {
        const auto value = [&](const char *column) { return stays.value(r, QString::fromLatin1(column)); };
        const QString status = value("Status").toString();
        core::ReportWorkRow row;
        // Position is meaning here: the first text becomes T1 and the tenth T10, so inserting or
        // reordering one shifts what CetakTamu1 prints under its headings. The length of stay runs
        // to today for a checked-out stay too, not to its check-out date.
        row.texts = {value("nokamar").toString(),
                     value("catatan").toString(),
                     value("nama").toString(),
                     platform::storedDateText(value("tanggal_CI")),
                     platform::storedDateText(value("Tanggal_CO")),
                     value("pax").toString(),
                     value("warga").toString(),
                     value("WaktuCI").toString(),
                     status,
                     lengthOfStay(value("tanggal_CI"), value("lama"), today)};
        row.numbers = {platform::Money::fromWhole(r + 1)};
        out.rows << row;
        // Exactly "CI": a checked-out stay is listed but not counted.
        if (status == InHouse) {
            // Counts stays, not distinct room numbers: two in-house rows for the same room add
            // two.
            ++out.rooms;
            // A pax text that is not a number also adds 0, though the row still prints it as
            // stored.
            out.pax += value("pax").toLongLong(); // a missing pax reads 0
        }
    }
    return out;
}

} // namespace records
