/*
 * Builds the printed layouts of the history reports, one function for each report, and registers
 * each with what some of its controls hold. Three come from billLayout and six from
 * reservationHistoryLayout; the others start from historyLayout and place their own bands. The
 * page header is made first, then groups, fields and footers are added, and changes through
 * l.control follow once the control they name has been added. Measures are in twips, and a band's
 * height and the places within it have to be changed together.
 */
#include "reports/historylayouts.h"

#include "records/layoutbuilders.h"
#include "reports/historyheader.h"
#include "platform/layoutregistry.h"

namespace reports::layouts {

namespace {

using namespace records::layouts::build;
using platform::ReportLayout;

const QString GH = QStringLiteral("Section6"); // group header
const QString GF = QStringLiteral("Section7"); // group footer

// --- the bill and cash layouts ---------------------------------------------

// What LapTagihanKamHis (and its per-agent sibling) and LaporanKasHis differ in.
struct BillPlaces {
    // The struct is filled by position in billPlaces and LaporanKasHis, so a field added or moved
    // here shifts the values in both lists. Several neighbours are plain ints, and a swap among
    // them would still compile.
    const char *name, *preview, *title;
    int width, headerHeight, pageFooterHeight;
    HistoryHeader header;
    const char *cashierCaption;
    int cashierLeft, cashierColonLeft, cashierNameLeft;
    // Tops in the page header: the rule over the headings and the one under them. The headings
    // stand 30 below the first and are 225 high, so a first rule at 1440 needs the second at 1695
    // or lower; it is at 1728.
    int headingsRule, headingsBelow;
    int nobillLeft, nobillWidth;
    const char *amount;
    const char *totalCaption;
    int groupSumLeft;
    bool boldSums;
};

constexpr int RuleLength = 9645;

// Makes the shared bill design in the order header, cashier labels, headings, groups, detail,
// totals. groupFields runs from the outermost key to the innermost and must hold at least one,
// since last() is taken from it.
ReportLayout billLayout(const BillPlaces &p, const QStringList &groupFields)
{
    ReportLayout l = historyLayout(QString::fromLatin1(p.name), QString::fromLatin1(p.preview), p.width, p.header,
                                   {p.headerHeight, 240, 384});
    l.setSectionHeight(S4, 285);
    l.setSectionHeight(S3, p.pageFooterHeight);
    // The three cashier labels start hidden, on the title's row. LapTagihanKamHis and
    // LaporanKasHis register Label28 as a user's name, while the per-agent layout registers the
    // three as kept hidden.
    l.add(S2, platform::reportLabel(QStringLiteral("Label26"), {p.cashierLeft, 288, 560, 225},
                                    QString::fromLatin1(p.cashierCaption))
                  .hide());
    l.add(S2, platform::reportLabel(QStringLiteral("Label27"), {p.cashierColonLeft, 288, 135, 225}, QStringLiteral(":"),
                                    Center)
                  .hide());
    // The cashier's name, set smaller where a long one needs it.
    ReportControl &cashierName = l.add(S2, platform::reportLabel(QStringLiteral("Label28"),
                                                                 {p.cashierNameLeft, 288, 2000, 225},
                                                                 QStringLiteral("Nama Kasir")));
    cashierName.canShrink = true;
    cashierName.hide();
    l.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, p.headingsRule, RuleLength, 0}));
    // Up to the amount the columns leave 60 between them: the bill number runs from 1690 to 2990
    // and the folio starts at 3050. The detail fields below repeat these places, so a column has
    // to be moved in both tables.
    addHeadings(l, p.headingsRule + 30,
                {{"Label5", "Tanggal", 0, 870, Center},
                 {"Label6", "Jam", 930, 700, Left},
                 {"Label7", "No Bill", p.nobillLeft, p.nobillWidth, Center},
                 {"Label8", "No Tagihan", 3050, 1300, Center},
                 {"Label9", "Pos", 4410, 1000, Left},
                 {"Label10", "Keterangan", 5470, 2240, Center},
                 {"Label11", "Total", 7770, 1305, Center},
                 {"Label12", "Kasir", 9072, 720, Center}});
    l.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, p.headingsBelow, RuleLength, 0}));

    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    const std::optional<ReportFont> sumFont = p.boldSums ? std::optional(bold) : std::nullopt;
    const QString amount = QString::fromLatin1(p.amount);
    const QString totalCaption = QString::fromLatin1(p.totalCaption);
    // Only the innermost group prints: the outer ones (a group keyed on
    // several fields) take no room.
    for (int g = 0; g + 1 < groupFields.size(); ++g)
        l.addGroup(groupFields.at(g), QStringLiteral("Section%1").arg(8 + 2 * g), 0,
                   QStringLiteral("Section%1").arg(9 + 2 * g), 0);
    // With the keys idTravel and namaTravel the loop gives idTravel Section8 and Section9 at no
    // height, and namaTravel gets the printing pair here. With dept alone the loop does not run.
    l.addGroup(groupFields.last(), GH, 240, GF, 240);

    // The amount's field comes from the places, so the column and both sums below work on the same
    // one. The cashier's code is 435 wide at 9216, which centres it under the heading that spans
    // 9072 to 9792.
    addFields(l, S1, 0,
              // Whole bill and folio numbers and codes (a code of full
              // length set smaller); the remark stops short of the amount.
              {{"Text1", "tanggal", 0, 870, Left, Plain},
               {"Text2", "jam", 930, 700, Left, Plain},
               {"Text3", "nobill", p.nobillLeft, p.nobillWidth, Left, Plain},
               {"Text4", "notagihan", 3050, 1300, Left, Plain},
               {"Text5", "dept", 4410, 1000, Left, Plain},
               {"Text6", "keterangan", 5470, 2240, Left, Plain},
               {"Text7", p.amount, 7770, 1305, Right, Whole},
               {"Text8", "kasir", 9216, 435, Center, Plain}});
    // The code of full length, and the remark narrowed for it, set smaller;
    // a remark at the most its box takes goes onto a second line of the row.
    for (const char *shrinks : {"Text5", "Text6"})
        l.control(QString::fromLatin1(shrinks)).canShrink = true;
    // The remark may use the full 240 of the detail band; the other fields keep 225.
    l.control(QStringLiteral("Text6")).box.height = 240;
    l.add(GF, platform::reportLabel(QStringLiteral("Label13"), {6336, 0, 1400, 225}, totalCaption, Right, bold));
    // The sum has the amount column's left and width, 7770 and 1305, so its right-aligned figures
    // stand under the amounts.
    l.add(GF, platform::reportSum(QStringLiteral("Function1"), {p.groupSumLeft, 0, 1305, 225}, amount, Right, Whole,
                                  sumFont));
    l.add(GF, platform::reportLine(QStringLiteral("Line3"), {0, 230, RuleLength, 0}));
    l.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 30, RuleLength, 0}));
    l.add(S5, platform::reportLabel(QStringLiteral("Label25"), {6336, 90, 1400, 225}, totalCaption, Right, bold));
    l.add(S5, platform::reportSum(QStringLiteral("Function2"), {7770, 90, 1305, 225}, amount, Right, Whole, sumFont));
    return l;
}

// The places the two room-bill layouts share; they differ in name and printed title, and the
// preview caption is the same for both.
BillPlaces billPlaces(const char *name, const char *title)
{
    BillPlaces p{name, "Laporan Tagihan Kamar Histori", title, 10239, 1830, 60, {}, "KASIR", 7200, 7776, 8064,
                 1440, 1728, 1690, 1300, "total", "Total :", 7770, true};
    // billLayout takes the printed title from the header, not from BillPlaces::title, so it has to
    // be copied here.
    p.header.title = QString::fromLatin1(title);
    p.header.captionLeft = 3168;
    p.header.colonLeft = 4608;
    p.header.valueLeft = 4752;
    p.header.periodLeft = 4896;
    p.header.pageLeft = 7848;
    // The title ends at 4752 + 2400 = 7152, short of the cashier caption at 7200.
    p.header.titleWidth = 2400;
    return p;
}

} // namespace

ReportLayout LapTagihanKamHis()
{
    ReportLayout l = billLayout(billPlaces("LapTagihanKamHis", "Laporan Tagihan Kamar Histori"), {QStringLiteral("dept")});
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    l.add(GH, platform::reportLabel(QStringLiteral("Label21"), {0, 0, 560, 225}, QStringLiteral("DEPT :"), Left, bold));
    l.add(GH, platform::reportField(QStringLiteral("Text9"), {576, 0, 1440, 225}, QStringLiteral("dept"), Left, Plain, bold))
        .canShrink = true; // a code of full length
    return l;
}
// The names listed are those of controls in the layout above; renaming one there means renaming it
// here.
CORVANTIS_PRINTED_LAYOUT(LapTagihanKamHis, {"Label2", platform::Holds::HotelName},
                         {"Label28", platform::Holds::UserName}, {"Text6", platform::Holds::LineRemark})

ReportLayout LapTagihanKamHisPerTA()
{
    // Grouping by the agent's code outside the name keeps two agents of the same name apart.
    ReportLayout l = billLayout(billPlaces("LapTagihanKamHisPerTA", "Laporan Tagihan Kamar Histori Per Travel Agent"),
                                {QStringLiteral("idTravel"), QStringLiteral("namaTravel")});
    // The 2400 set by billPlaces stops short of the cashier labels; 4800 runs to 9552, across
    // their places, which is why they have to stay hidden in this layout.
    l.control(QStringLiteral("Label4")).box.width = 4800; // the long title; no cashier beside it here
    l.control(QStringLiteral("Line3")).visible = false; // its group footer carries no rule
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    l.add(GH, platform::reportLabel(QStringLiteral("Label21"), {0, 0, 1100, 225}, QStringLiteral("Travel Agent :"),
                                    Left, bold));
    l.add(GH, platform::reportField(QStringLiteral("Text9"), {1152, 0, 1000, 225}, QStringLiteral("idTravel"), Left,
                                    Plain, bold))
        .canShrink = true; // a partner's code of full length
    l.add(GH, platform::reportField(QStringLiteral("Text10"), {2232, 0, 3600, 225}, QStringLiteral("namaTravel"), Left,
                                    Plain, bold));
    l.control(QStringLiteral("Text10")).canShrink = true; // a travel agent's name at its length
    return l;
}
CORVANTIS_PRINTED_LAYOUT(LapTagihanKamHisPerTA, {"Label2", platform::Holds::HotelName},
                         {"Label26", platform::Holds::KeptHidden}, {"Label27", platform::Holds::KeptHidden},
                         {"Label28", platform::Holds::KeptHidden}, {"Text6", platform::Holds::LineRemark})

ReportLayout LaporanKasHis()
{
    // Compared with the room bills the headings' rules lie 144 lower, at 1584 and 1872, so the
    // page header is 1920 high instead of 1830. The amount is read from total1, and the sums are
    // not bold.
    BillPlaces p{"LaporanKasHis", "Laporan Kas Histori", "Laporan Kas Harian", 10095, 1920, 240, {}, "Kasir",
                 6480, 7056, 7200, 1584, 1872, 1690, 1300, "total1", "Total  :", 7770, false};
    p.header.title = QString::fromLatin1(p.title);
    p.header.imageLeft = 144;
    p.header.printCaption = QStringLiteral("Cetak Per tanggal");
    // From 4896 the title ends at 6480, exactly where the cashier caption begins; a wider title
    // needs that caption moved.
    p.header.titleWidth = 1584;
    ReportLayout l = billLayout(p, {QStringLiteral("dept")});
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    // The group's band starts with a rule at its top, so its texts sit 10 lower and end at 235 of
    // the band's 240.
    l.add(GH, platform::reportLine(QStringLiteral("Line5"), {0, 0, RuleLength, 0}));
    l.add(GH, platform::reportLabel(QStringLiteral("Label21"), {144, 10, 560, 225}, QStringLiteral("Dept :"), Left, bold));
    l.add(GH, platform::reportField(QStringLiteral("Text9"), {720, 10, 1440, 225}, QStringLiteral("dept")))
        .canShrink = true; // a code of full length
    return l;
}
CORVANTIS_PRINTED_LAYOUT(LaporanKasHis, {"Label2", platform::Holds::HotelName}, {"Label28", platform::Holds::UserName},
                         {"Text6", platform::Holds::LineRemark})

// --- the guest and reservation layouts ---------------------------------------

namespace {

// Fills the text fields and the width and leaves the rest at the struct's defaults: the group's
// value at 1152, no remark column, a rule under the headings and none in the report footer. A
// layout that differs sets those fields on the result.
ReservationHistoryPlaces places(const char *name, const char *preview, const char *title, const char *groupCaption,
                                const char *groupField, int width)
{
    ReservationHistoryPlaces p;
    p.name = QString::fromLatin1(name);
    p.preview = QString::fromLatin1(preview);
    p.title = QString::fromLatin1(title);
    p.groupCaption = QString::fromLatin1(groupCaption);
    p.groupField = QString::fromLatin1(groupField);
    p.width = width;
    return p;
}

// For the layouts that keep those defaults; the finished layout can still be changed by control
// name, as LapReservasiHisNat does.
ReportLayout reservations(const char *name, const char *preview, const char *title, const char *groupCaption,
                          const char *groupField, int width)
{
    return reservationHistoryLayout(places(name, preview, title, groupCaption, groupField, width));
}

} // namespace

// One guest takes a detail band of 900: a line of stay data at 30 and the feedback from 300 down.
// The guests are grouped by check-out date.
ReportLayout lapFeed()
{
    constexpr int Width = 10080;
    HistoryHeader h;
    h.title = QStringLiteral("Laporan Daftar Reservasi Histori By Tanggal CI");
    ReportLayout l =
        historyLayout(QStringLiteral("lapFeed"), QStringLiteral("Laporan Guest Feedback"), Width, h, {1760, 900, 60});
    l.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, Width, 0}));
    addHeadings(l, 1470,
                {{"Label5", "Nama", 144, 2664, Left},
                 {"Label6", "Check In", 2880, 1000, Center},
                 {"Label7", "Check Out", 3960, 1000, Center},
                 {"Label8", "Alamat", 5040, 2016, Center},
                 {"Label9", "Kota", 7128, 1300, Center},
                 {"Label10", "Nationality", 8500, 1500, Left}});
    l.addGroup(QStringLiteral("tanggal_CO"), GH, 285, GF, 60);
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    l.add(GH, platform::reportLabel(QStringLiteral("Label11"), {144, 30, 1000, 225}, QStringLiteral("Check Out :"), Left,
                                    bold));
    l.add(GH, platform::reportField(QStringLiteral("Text1"), {1152, 30, 1440, 225}, QStringLiteral("tanggal_CO"), Left,
                                    Plain, bold));
    addFields(l, S1, 30,
              {{"Text2", "nama", 144, 2664, Left, Plain},
               {"Text3", "tanggal_CI", 2880, 1000, Left, Plain},
               {"Text4", "tanggal_CO", 3960, 1000, Left, Plain},
               {"Text5", "alamat", 5040, 2016, Left, Plain},
               {"Text6", "Kota", 7128, 1300, Left, Plain},
               {"Text7", "Nationality", 8500, 1500, Center, Plain}});
    l.add(S1, platform::reportLabel(QStringLiteral("Label12"), {144, 300, 1000, 225}, QStringLiteral("Feedback :")));
    // The feedback box takes the rest of the page beside its caption, 10080 - 1152 = 8928, and
    // ends at 885 of the band's 900.
    l.add(S1, platform::reportField(QStringLiteral("Text8"), {1152, 300, Width - 1152, 585}, QStringLiteral("Feedback")));
    l.add(GF, platform::reportLine(QStringLiteral("Line2"), {0, 30, Width, 0}));
    l.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 30, Width, 0}));
    // A name, an address, a city and a nationality at the most their boxes
    // take, on a second line above the feedback where they must.
    for (const char *freeText : {"Text2", "Text5", "Text6", "Text7"}) {
        l.control(QString::fromLatin1(freeText)).canShrink = true;
        // From 30 the taller box ends at 295, just above the feedback line at 300; a greater
        // height would run into it.
        l.control(QString::fromLatin1(freeText)).box.height = 265;
    }
    return l;
}
CORVANTIS_PRINTED_LAYOUT(lapFeed, {"Label2", platform::Holds::HotelName})

ReportLayout LapReservasiHisSta()
{
    return reservations("LapReservasiHisSta", "Reservasi Histori By Status", "Laporan Daftar Reservasi Histori By Status",
                        "Status :", "status", 9930);
}
CORVANTIS_PRINTED_LAYOUT(LapReservasiHisSta, {"Label2", platform::Holds::HotelName})

ReportLayout LapTamuHis()
{
    // A card per guest in place of a table: five rows with two sets of caption, colon and value,
    // in a detail band of 1320, grouped by check-out date. The page header has no column headings
    // and is 1500 high; the report footer keeps its default height of 0.
    constexpr int Width = 10080;
    HistoryHeader h;
    h.title = QStringLiteral("Daftar Tamui Histori dengan detail By Tanggal C/O");
    ReportLayout l = historyLayout(QStringLiteral("LapTamuHis"), QStringLiteral("Daftar Tamu Histori dengan Detail"),
                                   Width, h, {1500, 1320});
    l.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, Width, 0}));
    l.addGroup(QStringLiteral("tanggal_CO"), GH, 285, GF, 60);
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    l.add(GH, platform::reportLabel(QStringLiteral("Label5"), {144, 30, 1100, 225}, QStringLiteral("Tanggal C/O :  "),
                                    Left, bold));
    l.add(GH, platform::reportField(QStringLiteral("Text1"), {1296, 30, 1440, 225}, QStringLiteral("tanggal_CO"), Left,
                                    Plain, bold));
    struct Card {
        const char *caption, *field;
    };
    // The loop below reads this table and the next row by row, five rows in all, so both need five
    // entries: a sixth would be left out, and with one fewer the loop would read past the end.
    const Card left[] = {{"Nomor", "notamu"},
                         {"Nama", "nama"},
                         {"Jenis Kelamin", "kelamin"},
                         {"Identitas (ID)", "identitas"},
                         {"Nomor ID", "noID"}};
    const Card right[] = {{"Tempat Lahir", "tmplahir"},
                          {"Tanggal Lahir", "tgllahir"},
                          {"Kewarganegaraan", "warga"},
                          {"Tanggal C/I", "tanggal_CI"},
                          {"Lama Tinggal", "lama"}};
    // Counts the labels, four to a row: the second row makes Card5 to Card8. The fields are
    // numbered by column instead, Text2 to Text6 on the left and Text7 to Text11 on the right.
    int n = 0;
    for (int r = 0; r < 5; ++r) {
        // The tops run 30, 270, 510, 750 and 990, so the last row ends at 1215, above the rule at
        // 1290.
        const int top = 30 + r * 240;
        l.add(S1, platform::reportLabel(QStringLiteral("Card%1").arg(1 + n), {144, top, 1440, 225},
                                        QString::fromLatin1(left[r].caption)));
        l.add(S1, platform::reportLabel(QStringLiteral("Card%1").arg(2 + n), {1584, top, 135, 225},
                                        QStringLiteral(":"), Center));
        l.add(S1, platform::reportField(QStringLiteral("Text%1").arg(2 + r), {1800, top, 3200, 225},
                                        QString::fromLatin1(left[r].field)));
        l.add(S1, platform::reportLabel(QStringLiteral("Card%1").arg(3 + n), {5184, top, 1440, 225},
                                        QString::fromLatin1(right[r].caption), Right));
        l.add(S1, platform::reportLabel(QStringLiteral("Card%1").arg(4 + n), {6696, top, 135, 225},
                                        QStringLiteral(":"), Center));
        // The last row's right value is the length of stay: a narrow field set to the right and
        // ending at 7512, so that "Hari" at 7584 follows it.
        const bool stay = r == 4;
        l.add(S1, platform::reportField(QStringLiteral("Text%1").arg(7 + r), {6912, top, stay ? 600 : 2800, 225},
                                        QString::fromLatin1(right[r].field), stay ? Right : Left));
        n += 4;
    }
    // The top repeats the last row's, 30 + 4 * 240 = 990; a change in the number of rows or their
    // step has to be made here too.
    l.add(S1, platform::reportLabel(QStringLiteral("Label40"), {7584, 30 + 4 * 240, 500, 225}, QStringLiteral("Hari")));
    l.add(S1, platform::reportLine(QStringLiteral("Line2"), {0, 1290, Width, 0}));
    l.add(GF, platform::reportLine(QStringLiteral("Line3"), {0, 30, Width, 0}));
    // By the numbering above these are nama, tmplahir and warga: the second row on the left gives
    // Text3, the first and third on the right give Text7 and Text9.
    for (const char *freeText : {"Text3", "Text7", "Text9"}) // whole at their length
        l.control(QString::fromLatin1(freeText)).canShrink = true;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(LapTamuHis, {"Label2", platform::Holds::HotelName})

namespace {

// The transactions per revenue code: the page's width, and a row as high as
// two lines of the layout's font (the longest remark the night audit writes
// on a line sits whole on up to three smaller lines).
constexpr int PerPosWidth = 10800;
constexpr int PerPosRowHeight = 400;

namespace perpos {

// A column's place, held once for headings, fields and sums, so that a change moves them together.
// The last column ends at 10512 + 288 = 10800, the full page width, so what one column gains
// another has to give up.
struct PosColumn {
    int left, width;
};
// Whole bill and folio numbers and codes (of full length set smaller),
// and totals; the remark takes what the numbers spare and wraps within
// its row.
constexpr PosColumn no{0, 400}, date{432, 864}, bill{1340, 960}, folio{2340, 960}, dept{3340, 1000}, remark{4380, 1430},
    amount{5870, 1100}, tax{7030, 1100}, service{8190, 1100}, total{9350, 1100}, kas{10512, 288};

} // namespace perpos

// The column headings between their rules.
void addPerPosHeadings(ReportLayout &l)
{
    using namespace perpos;
    l.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, PerPosWidth, 0}));
    addHeadings(l, 1470,
                {{"Head1", "No", no.left, no.width, Center},
                 {"Head2", "Tanggal", date.left, date.width, Left},
                 {"Head3", "No Bill", bill.left, bill.width, Left},
                 {"Head4", "No Tagihan", folio.left, folio.width, Left},
                 {"Head5", "Dept", dept.left, dept.width, Left},
                 {"Head6", "Keterangan", remark.left, remark.width, Left},
                 {"Head7", "Jumlah", amount.left, amount.width, Center},
                 {"Head8", "Tax", tax.left, tax.width, Center},
                 {"Head9", "Service", service.left, service.width, Left},
                 {"Head10", "Total", total.left, total.width, Right},
                 {"Head11", "Kas", kas.left, kas.width, Center}});
    l.control(QStringLiteral("Head6")).canShrink = true; // over the narrowed remark
    l.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1740, PerPosWidth, 0}));
}

// A group per revenue code, and a line's row.
void addPerPosRows(ReportLayout &l)
{
    using namespace perpos;
    // The code t3 is both the group's key, printed in its header, and a column of the lines; both
    // fields may shrink.
    l.addGroup(QStringLiteral("t3"), GH, 240, GF, 300);
    l.add(GH, platform::reportField(QStringLiteral("Text12"), {0, 0, 1500, 225}, QStringLiteral("t3"))).canShrink = true;
    // The four amounts n2 to n5 print as whole numbers here and in the group footer, while the
    // report footer gives its sums two decimals.
    addFields(l, S1, 0,
              {{"Text1", "n1", no.left, no.width, Right, Plain},
               {"Text2", "t10", date.left, date.width, Left, Plain},
               {"Text3", "t1", bill.left, bill.width, Left, Plain},
               {"Text4", "t2", folio.left, folio.width, Left, Plain},
               {"Text5", "t3", dept.left, dept.width, Left, Plain},
               {"Text6", "t4", remark.left, remark.width, Left, Plain},
               {"Text7", "n2", amount.left, amount.width, Right, Whole},
               {"Text8", "n3", tax.left, tax.width, Right, Whole},
               {"Text9", "n4", service.left, service.width, Right, Whole},
               {"Text10", "n5", total.left, total.width, Right, Whole},
               {"Text11", "t9", kas.left, kas.width, Right, Plain}});
    // Bill and folio numbers and the code of full length set smaller; the
    // remark set smaller and onto the lines below within the row.
    for (const char *shrinks : {"Text3", "Text4", "Text5", "Text6"})
        l.control(QString::fromLatin1(shrinks)).canShrink = true;
    // The box ends at 385, 15 short of the row, so a wrapped remark stays clear of the next one.
    l.control(QStringLiteral("Text6")).box.height = PerPosRowHeight - 15;
}

// A code's totals under its lines.
void addPerPosGroupFooter(ReportLayout &l)
{
    using namespace perpos;
    l.add(GF, platform::reportLabel(QStringLiteral("Label47"), {remark.left, 0, remark.width, 225},
                                    QStringLiteral("Total : "), Right));
    // The sums are named Function1 to Function4 in column order. The first pair is spelled out so
    // that the list's type can be deduced; the others take it.
    int f = 1;
    for (const auto &[column, field] : {std::pair{amount, "n2"}, {tax, "n3"}, {service, "n4"}, {total, "n5"}})
        l.add(GF, platform::reportSum(QStringLiteral("Function%1").arg(f++), {column.left, 0, column.width, 225},
                                      QString::fromLatin1(field), Right, Whole));
    l.add(GF, platform::reportLine(QStringLiteral("Line3"), {0, 270, PerPosWidth, 0}));
}

// Fills the report footer, 2040 high: column totals at 90, the cash and room-bill totals at 400
// and 700, and the signature places down to the closing rule at 1980. The sums have names that
// begin with Label, and the registration lists them under those names as totals.
void addPerPosTotals(ReportLayout &l)
{
    using namespace perpos;
    // The period's totals: sums of every line the pass reads, two decimals;
    // n6 and n7 are each line's total as cash and as room bill.
    const auto periodSum = [&l](const char *name, PosColumn column, int top, const char *field) {
        // The sum takes the left and width of its column, so the cash and bill figures further
        // down still line up under Total.
        l.add(S5, platform::reportSum(QString::fromLatin1(name), {column.left, top, column.width, 225},
                                      QString::fromLatin1(field), Right, platform::NumberFormat::TwoDecimals));
    };
    l.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 30, PerPosWidth, 0}));
    periodSum("Label26", amount, 90, "n2");
    periodSum("Label27", tax, 90, "n3");
    periodSum("Label28", service, 90, "n4");
    periodSum("Label11", total, 90, "n5");
    // Two small boxes before the cash and room-bill figures.
    const auto box = [&l](const char *name, int left, int top) {
        // A box is four lines, top, bottom, left and right, with the suffixes a to d; a zero
        // height makes a line flat, a zero width upright.
        const QString n = QString::fromLatin1(name);
        l.add(S5, platform::reportLine(n + QStringLiteral("a"), {left, top, 150, 0}));
        l.add(S5, platform::reportLine(n + QStringLiteral("b"), {left, top + 150, 150, 0}));
        l.add(S5, platform::reportLine(n + QStringLiteral("c"), {left, top, 0, 150}));
        l.add(S5, platform::reportLine(n + QStringLiteral("d"), {left + 150, top, 0, 150}));
    };
    box("Shape1", 6900, 440);
    l.add(S5, platform::reportLabel(QStringLiteral("Label41"), {7200, 400, 2100, 225}, QStringLiteral("Transaksi Kas :"),
                                    Right));
    periodSum("Label35", total, 400, "n6");
    box("Shape2", 6900, 740);
    l.add(S5, platform::reportLabel(QStringLiteral("Label42"), {7200, 700, 2100, 225}, QStringLiteral("Tagihan Kamar :"),
                                    Right));
    periodSum("Label36", total, 700, "n7");
    const QString signature = QLatin1Char('(') + QString(42, QLatin1Char(' ')) + QLatin1Char(')');
    l.add(S5, platform::reportLabel(QStringLiteral("Label43"), {144, 400, 2880, 225},
                                    QStringLiteral("Disiapkan  Oleh :"), Center));
    l.add(S5, platform::reportLabel(QStringLiteral("Label44"), {3168, 400, 2880, 225},
                                    QStringLiteral("Diperiksa Oleh :"), Center));
    // The captions above end at 625 and the parentheses come at 1500, which leaves 875 for a
    // signature.
    l.add(S5, platform::reportLabel(QStringLiteral("Label45"), {144, 1500, 2880, 225}, signature, Center));
    l.add(S5, platform::reportLabel(QStringLiteral("Label46"), {3168, 1500, 2880, 225}, signature, Center));
    l.add(S5, platform::reportLine(QStringLiteral("Line5"), {0, 1980, PerPosWidth, 0}));
}

} // namespace

ReportLayout LapTransPerPos()
{
    HistoryHeader h;
    h.title = QStringLiteral("Transaksi Per Pos Pendapatan");
    // The captions for name and title hold a colon themselves, and without the colon labels they
    // get 150 more width, to end nearer the values. The print caption is treated the same way, so
    // its text here ends in a colon of its own.
    h.nameColons = false;
    h.printCaption = QStringLiteral("Cetak Per tanggal  :");
    h.printColon = false;
    h.pageLeft = 8700;
    // Label35 and Label36 are the footer's cash and bill totals here.
    h.pageNumber = QStringLiteral("Label39");
    h.pageCount = QStringLiteral("Label40");
    ReportLayout l = historyLayout(QStringLiteral("LapTransPerPos"),
                                   QStringLiteral("Laporan Transaksi Per Pos Pendapatan"), PerPosWidth, h,
                                   {1780, PerPosRowHeight, 2040}, {540, 360, 720, 720});
    addPerPosHeadings(l);
    addPerPosRows(l);
    addPerPosGroupFooter(l);
    addPerPosTotals(l);
    return l;
}
// Label35 and Label36 are totals here, while the other layouts leave those names to the page
// number and page count in the header.
CORVANTIS_PRINTED_LAYOUT(LapTransPerPos, {"Label2", platform::Holds::HotelName}, {"Text1", platform::Holds::Count},
                         {"Text2", platform::Holds::Date}, {"Text3", platform::Holds::DocumentNumber},
                         {"Text4", platform::Holds::DocumentNumber}, {"Text5", platform::Holds::PostingCode},
                         {"Text12", platform::Holds::PostingCode}, {"Text6", platform::Holds::LineRemark},
                         {"Text11", platform::Holds::Flag}, {"Label26", platform::Holds::Total},
                         {"Label27", platform::Holds::Total}, {"Label28", platform::Holds::Total},
                         {"Label11", platform::Holds::Total}, {"Label35", platform::Holds::Total},
                         {"Label36", platform::Holds::Total})

ReportLayout LapReservasiHis()
{
    // The width is read from the struct's default, 9807, so it follows a change there.
    ReservationHistoryPlaces p = places("LapReservasiHis", "Reservasi Histori By Check In Date",
                                        "Laporan Daftar Reservasi Histori By Tanggal CI", "Check In :", "tanggal_CI",
                                        ReservationHistoryPlaces().width);
    // This also gives the report footer its height: 60 with the rule, 0 without.
    p.footerRule = true;
    p.headingsRule = false;
    return reservationHistoryLayout(p);
}
CORVANTIS_PRINTED_LAYOUT(LapReservasiHis, {"Label2", platform::Holds::HotelName})

ReportLayout LapReservasihisSg()
{
    return reservations("LapReservasihisSg", "Reservasi Histori By Segmen", "Laporan Daftar Reservasi Histori By Segmen",
                        "Segmen :", "segmen", 9930);
}
CORVANTIS_PRINTED_LAYOUT(LapReservasihisSg, {"Label2", platform::Holds::HotelName})

ReportLayout LapReservasiHisKota()
{
    return reservations("LapReservasiHisKota", "Reservasi History By Kota", "Laporan Daftar Reservasi Histori By Kota",
                        "Kota :", "kota", 10068);
}
CORVANTIS_PRINTED_LAYOUT(LapReservasiHisKota, {"Label2", platform::Holds::HotelName})

ReportLayout LapReservasiHisNat()
{
    ReportLayout l = reservations("LapReservasiHisNat", "Reservasi History By Kewarganegaraan",
                                  "Laporan Daftar Reservasi Histori By Nationality", "Kewarganegaraan :", "warga", 10068);
    // The long caption pushes the group's value to the right.
    l.control(QStringLiteral("Label8")).box.width = 1560;
    // The caption now ends at 288 + 1560 = 1848, so the value moves from 1152 to 1872. Its width
    // stays 3600, which puts its end at 5472.
    l.control(QStringLiteral("Text10")).box.left = 1872;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(LapReservasiHisNat, {"Label2", platform::Holds::HotelName})

ReportLayout LapReservasiHisTrav()
{
    // Titled as stored, although the report groups by travel agent.
    ReservationHistoryPlaces p = places("LapReservasiHisTrav", "Reservasi Histori By Travel Agent",
                                        "Laporan Daftar Reservasi Histori By Segmen", "Travel :", "namatravel", 10368);
    // Switches to the nine-column table, which ends at 10368; the width passed above must not be
    // less.
    p.travel = true;
    return reservationHistoryLayout(p);
}
CORVANTIS_PRINTED_LAYOUT(LapReservasiHisTrav, {"Label2", platform::Holds::HotelName})

ReportLayout HisTagKamar()
{
    // A table of bill lines under a block for each stay: the stay's captions and values are in the
    // innermost group header, its lines in the detail band, and the group footer has no height.
    constexpr int Width = 10080;
    HistoryHeader h;
    h.title = QStringLiteral("Histori Tagihan Per Kamar Check Out");
    h.pageLeft = 7992;
    ReportLayout l = historyLayout(QStringLiteral("HisTagKamar"), QStringLiteral("Histori Tagihan per Kamar Check Out"),
                                   Width, h, {1790, 240, 60});
    const ReportFont large{QStringLiteral("Arial"), 15.75, true};
    l.add(S2, platform::reportLabel(QStringLiteral("Label26"), {8640, 144, 1305, 420}, QStringLiteral("Group"), Right,
                                    large)
                  .hide());
    l.add(S2, platform::reportLabel(QStringLiteral("Label27"), {5616, 576, 4317, 420}, QStringLiteral("Group :"), Right,
                                    large)
                  .hide());
    l.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, Width, 0}));
    // Some headings differ from their fields in place and width, but Total and Saldo are set right
    // and end where their amounts do, at 6912 and 8496.
    addHeadings(l, 1470,
                {{"Head1", "Tanggal", 144, 864, Left},
                 {"Head2", "No Bill", 1440, 1000, Left},
                 {"Head3", "Dept", 2400, 1000, Left},
                 {"Head4", "Keterangan", 3600, 1800, Left},
                 {"Head5", "Total", 5616, 1296, Right},
                 {"Head6", "Saldo", 7344, 1152, Right},
                 {"Head7", "Jam", 8928, 1000, Left}});
    l.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1728, Width, 0}));

    // One group per stay: the outer keys take no room, the innermost band
    // prints the stay.
    const char *keys[] = {"tanggal_CO", "waktuCO", "nokamar", "notagihan", "nama", "tanggal_CI"};
    // The six outer keys take Section8 to Section19, two each, which leaves Section6 and Section7
    // to the innermost group.
    int section = 8;
    for (const char *key : keys) {
        l.addGroup(QString::fromLatin1(key), QStringLiteral("Section%1").arg(section), 0,
                   QStringLiteral("Section%1").arg(section + 1), 0);
        section += 2;
    }
    // lama is the innermost key, and lines share a block just when all seven keys are equal. At
    // 582 the band holds a rule at 0, the captions at 30, the values at 288 and a second rule at
    // 576.
    l.addGroup(QStringLiteral("lama"), GH, 582, GF, 0);
    l.add(GH, platform::reportLine(QStringLiteral("Line5"), {0, 0, Width, 0}));
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    struct StayValue {
        const char *caption;
        int captionLeft;
        TextAlign captionAlign;
        const char *field;
        int left, width;
        TextAlign align;
    };
    const StayValue values[] = {
        {"No Tagihan", 288, Left, "notagihan", 144, 1440, Left},
        {"No Kamar", 1584, Center, "nokamar", 1584, 720, Left},
        {"Nama", 2880, Center, "nama", 2448, 2592, Left},
        {"Check Out", 5328, Center, "tanggal_CO", 5184, 1005, Left},
        {"Jam CO", 6480, Center, "waktuCO", 6336, 1005, Left},
        {"Check In", 7632, Left, "tanggal_CI", 7488, 1140, Left},
        {"Lama", 8928, Left, "lama", 8640, 570, Right},
    };
    int n = 0;
    for (const StayValue &v : values) {
        // The names run Cap1 to Cap7 and Text1 to Text7, so the detail fields start at Text8. An
        // eighth value in the table would take that name too.
        ++n;
        l.add(GH, platform::reportLabel(QStringLiteral("Cap%1").arg(n), {v.captionLeft, 30, 1000, 225},
                                        QString::fromLatin1(v.caption), v.captionAlign));
        // The comparison sets canShrink for the room and clears it for the others; the guest's
        // name, Text3, gets its own setting further down.
        l.add(GH, platform::reportField(QStringLiteral("Text%1").arg(n), {v.left, 288, v.width, 225},
                                        QString::fromLatin1(v.field), v.align, Plain, bold))
            .canShrink = qstrcmp(v.field, "nokamar") == 0; // a room of full length
    }
    l.add(GH, platform::reportLabel(QStringLiteral("Label40"), {9360, 288, 500, 225}, QStringLiteral("hari"), Left, bold));
    l.add(GH, platform::reportLine(QStringLiteral("Line3"), {0, 576, Width, 0}));
    addFields(l, S1, 0,
              {{"Text8", "tanggal", 144, 864, Left, Plain},
               {"Text9", "nobill", 1040, 1300, Left, Plain},
               {"Text10", "dept", 2400, 1000, Left, Plain},
               {"Text11", "keterangan", 3440, 2032, Left, Plain},
               {"Text12", "total", 5472, 1440, Right, Whole},
               {"Text13", "saldo", 7056, 1440, Right, Whole},
               {"Text14", "jam", 8784, 1290, Left, Plain}});
    // The code of full length, and the remark narrowed for it, set smaller.
    for (const char *shrinks : {"Text10", "Text11"})
        l.control(QString::fromLatin1(shrinks)).canShrink = true;
    // The longest remark the night audit writes on a line goes onto a
    // second line of the row, in the report's own font, whose two smaller
    // lines sit in it.
    l.control(QStringLiteral("Text11")).box.height = 240;
    l.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 30, Width, 0}));
    // A name at the most its box takes, set smaller on the two lines down
    // to the rule below.
    l.control(QStringLiteral("Text3")).canShrink = true;
    // From 288 the box ends at 573, just above the rule at 576.
    l.control(QStringLiteral("Text3")).box.height = 285;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(HisTagKamar, {"Label2", platform::Holds::HotelName}, {"Text11", platform::Holds::LineRemark})

} // namespace reports::layouts
