#include "cashier/layouts_folio.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"
#include "setup/billprint.h"

namespace cashier::layouts {

using namespace records::layouts::build;
using platform::ReportLayout;

// The page header items carry the same names on the three bill layouts, so
// the header settings address them alike.
ReportLayout CetakTagFull()
{
    auto l = layout("CetakTagFull", "Invoice", 10509, {700, 200, 700, 700}, arial(8.25));
    setHeights(l, {75, 2505, 240, 0, 2280});
    addHotelHeader(l, 144, {3312, 144, 7050, 300}, Center);
    shrinkHotelName(l);
    l.add(S2, line("Line2", {0, 1296, 10365, 0}));
    // The bill font sets the header's own texts too: at the largest size the
    // numbers and the date's caption are set smaller rather than cut.
    l.add(S2, label("Label11", {144, 1296, 1440, 210}, "Invoice Number"));
    l.add(S2, filled("Label12", {1728, 1296, 1440, 225})).canShrink = true;
    l.add(S2, label("Label40", {3168, 1296, 1005, 240}, "Check In"));
    l.add(S2, filled("Label44", {4320, 1296, 1440, 240}));
    l.add(S2, label("Label4", {6768, 1296, 3435, 570}, "Tagihan (Invoice)", Right, arial(20.25)));
    l.add(S2, label("Label1", {144, 1584, 1440, 210}, "Room Number"));
    l.add(S2, filled("Label10", {1728, 1584, 1440, 240}, Left, arial(9.75, Bold)));
    l.add(S2, label("Label41", {3168, 1584, 1005, 240}, "Check Out"));
    l.add(S2, filled("Label45", {4320, 1584, 1440, 240}));
    l.add(S2, label("Label25", {144, 1872, 1440, 210}, "Guest Number"));
    l.add(S2, filled("Label29", {1728, 1872, 1440, 240})).canShrink = true;
    l.add(S2, label("Label3", {3168, 1872, 1005, 210}, "Name "));
    // The guest's name on the row's two lines down to the rule, set smaller.
    l.add(S2, filled("Label30", {4320, 1872, 2960, 285}));
    l.add(S2, label("Label16", {7344, 1872, 1296, 285}, "Date Of Issue  :")).canShrink = true;
    l.add(S2, label("Label17", {8640, 1872, 726, 240}, "%d", Right));
    l.add(S2, label("Label38", {9432, 1872, 870, 240}, "%T", Center));
    l.add(S2, line("Line1", {0, 2160, 10230, 0}));
    // The heading is set smaller rather than cut when the bill font is large.
    l.add(S2, label("Label31", {144, 2160, 9930, 285}, "No        Date       Bill Number          Code         Remark                                                     Amount                     Balance         User      Time")).canShrink = true;
    l.add(S2, line("Line3", {0, 2448, 10215, 0}));

    // The card columns' places (s1..s9) as a new database has them, each
    // as wide as the card's, so that the amounts keep off each other's
    // columns wherever the settings put them; the amounts with their cents,
    // set smaller where one near the money ceiling needs it. The bill number
    // and the code are set smaller at a large bill font, as on the card.
    const auto &w = setup::BillColumnWidths;
    const auto &at = setup::DefaultBillColumnStops;
    l.add(S1, field("tNo", {at[0], 0, w[0], 240}, "no", Center));
    l.add(S1, field("tTanggal", {at[1], 0, w[1], 240}, "tanggal", Center));
    l.add(S1, field("tNobill", {at[2], 0, w[2], 240}, "nobill", Left)).canShrink = true;
    l.add(S1, field("tDept", {at[3], 0, w[3], 240}, "dept", Center)).canShrink = true;
    l.add(S1, field("tKeterangan", {at[4], 0, w[4], 240}, "keterangan", Left));
    l.add(S1, field("tTotal", {at[5], 0, w[5], 240}, "total", Right, TwoDecimals));
    l.add(S1, field("tSaldo", {at[6], 0, w[6], 240}, "saldo", Right, TwoDecimals));
    l.add(S1, field("tKasir", {at[7], 0, w[7], 240}, "kasir", Center, Whole));
    l.add(S1, field("tJam", {at[8], 0, w[8], 240}, "jam", Right));

    l.add(S5, line("Line11", {0, 0, 10224, 0}, Dotted));
    l.add(S5, label("Label9", {4440, 0, 1725, 285}, "Payment Received :", Right, arial(8.25, Italic)));
    l.add(S5, filled("totpay", {6240, 0, 2256, 285}, Right, arial(8.25, Bold)));
    l.add(S5, line("Line4", {0, 288, 10230, 0}));
    l.add(S5, line("Line7", {0, 288, 0, 1440}, Dotted));
    l.add(S5, line("Line6", {2448, 288, 0, 1440}, Dotted));
    l.add(S5, line("Line8", {7488, 288, 0, 1440}, Dotted).hide());
    l.add(S5, line("Line9", {10224, 288, 0, 1440}, Dotted));
    l.add(S5, label("Label6", {0, 432, 2445, 285}, "Cashier", Center, arial(9.75)));
    l.add(S5, filled("Label5", {2592, 432, 4905, 285}, Left, arial(9.75, Italic)));
    l.add(S5, label("Label7", {7488, 432, 2745, 285}, "Guest", Center, arial(9.75)).hide());
    l.add(S5, filled("Label32", {2592, 720, 4905, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label33", {2592, 1008, 4905, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label35", {0, 1296, 2445, 285}, Center, arial(8.25))).canShrink = true; // the clerk
    l.add(S5, filled("Label39", {2592, 1296, 4905, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label8", {7488, 1296, 2745, 285}, Center, arial(9.75)).hide());
    l.add(S5, line("Line5", {0, 1728, 10230, 0}));
    for (const char *freeText : {"Label30", "Label32", "Label33", "Label39", "Label5", "Label8", "tKeterangan"}) // whole at their length
        l.control(QString::fromLatin1(freeText)).canShrink = true;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(CetakTagFull, {"Label2", platform::Holds::HotelName}, {"Label18", platform::Holds::HotelAddress},
                         {"Label34", platform::Holds::HotelPhone}, {"Label12", platform::Holds::DocumentNumber},
                         {"Label10", platform::Holds::Room}, {"Label29", platform::Holds::DocumentNumber},
                         {"Label30", platform::Holds::PersonName}, {"Label44", platform::Holds::Date},
                         {"Label45", platform::Holds::Date}, {"tNo", platform::Holds::Count},
                         {"tKasir", platform::Holds::UserId}, {"totpay", platform::Holds::Total},
                         {"Label35", platform::Holds::UserName}, {"Label5", platform::Holds::Remark},
                         {"Label32", platform::Holds::Remark}, {"Label33", platform::Holds::Remark},
                         {"Label39", platform::Holds::Remark}, {"Label8", platform::Holds::PersonName},
                         {"tKeterangan", platform::Holds::LineRemark})

// The page header alone, the stay number, its caption and the print-date
// caption shown with the rest; the detail band holds no control, so each
// bound row prints an empty band.
ReportLayout CetakDetailTagihan1()
{
    auto l = layout("CetakDetailTagihan1", "Header Tagihan Tamu", 10509, {700, 700, 700, 700}, arial(8.25));
    setHeights(l, {180, 2520, 240, 360, 360});
    // The name's column is the detailed invoice's: at the header's places a
    // name that fills it stays clear of the title beside it.
    addHotelHeader(l, 0, {3168, 0, 7050, 300}, Left);
    shrinkHotelName(l);
    l.add(S2, label("Label4", {6912, 800, 3450, 570}, "Tagihan (Invoice)", Right, arial(20.25)));
    l.add(S2, line("Line2", {0, 1296, 10365, 0}));
    l.add(S2, label("Label11", {144, 1296, 1440, 210}, "No Tagihan"));
    l.add(S2, filled("Label12", {1728, 1296, 1440, 225}));
    l.add(S2, label("Label40", {3168, 1296, 1005, 240}, "Check In"));
    l.add(S2, filled("Label44", {4320, 1296, 1440, 240}));
    l.add(S2, label("Label1", {144, 1584, 1440, 210}, "No Kamar"));
    l.add(S2, filled("Label10", {1728, 1584, 1440, 240}, Left, arial(9.75, Bold)));
    l.add(S2, label("Label41", {3168, 1584, 1005, 240}, "Check Out"));
    l.add(S2, filled("Label45", {4320, 1584, 1440, 240}));
    l.add(S2, label("Label16", {8640, 1584, 1575, 285}, "Cetak Per tanggal  :", Right));
    l.add(S2, label("Label25", {144, 1872, 1440, 210}, "NoTamu "));
    l.add(S2, filled("Label29", {1728, 1872, 1440, 240}));
    l.add(S2, label("Label3", {3168, 1872, 855, 210}, "Nama "));
    // The guest's name, or the dummy folio's remark, whole at its length.
    l.add(S2, filled("Label30", {4320, 1872, 3885, 240})).canShrink = true;
    l.add(S2, label("Label17", {8352, 1872, 855, 240}, "%d", Right));
    l.add(S2, label("Label38", {9360, 1872, 1005, 240}, "%T"));
    l.add(S2, line("Line1", {0, 2160, 10230, 0}));
    // The heading is set smaller rather than cut when the bill font is large.
    l.add(S2, label("Label31", {144, 2160, 9930, 285}, "No        Tanggal       No Bill          Kode         Keterangan                                                     Jumlah                     Saldo         User      Jam")).canShrink = true;
    l.add(S2, line("Line3", {0, 2448, 10215, 0}));
    return l;
}
CORVANTIS_PRINTED_LAYOUT(CetakDetailTagihan1, {"Label2", platform::Holds::HotelName},
                         {"Label18", platform::Holds::HotelAddress}, {"Label34", platform::Holds::HotelPhone},
                         {"Label12", platform::Holds::DocumentNumber}, {"Label10", platform::Holds::Room},
                         {"Label29", platform::Holds::DocumentNumber}, {"Label30", platform::Holds::PersonName},
                         {"Label44", platform::Holds::Date}, {"Label45", platform::Holds::Date})

ReportLayout DummyInvoice()
{
    ReportLayout l = CetakTagFullSimple();
    for (const auto &[name, caption] : {std::pair{"Label1", "Travel/Comp"}, std::pair{"Label40", "Name"},
                                        std::pair{"Label23", "Remark"}})
        l.control(QString::fromLatin1(name)).caption = QString::fromLatin1(caption);
    for (const char *stayOnly : {"Label3", "Label30", "Label41", "Label45"})
        l.control(QString::fromLatin1(stayOnly)).hide();
    // The partner's name in the room's box, up to the rule's end (the
    // check-out date beside it is hidden), set smaller where a long one
    // needs it.
    platform::ReportControl &partner = l.control(QStringLiteral("Label10"));
    partner.box.width = 10365 - partner.box.left;
    partner.canShrink = true;
    // The payer's name stands in the check-in date's place: it takes the
    // row up to the print date and the check-out row below, hidden here, so
    // that a long one is set smaller and on two lines.
    platform::ReportControl &name = l.control(QStringLiteral("Label44"));
    name.box.width = 2304;
    name.box.height = 288;
    name.canShrink = true;
    // The remark, a clerk's note, in the room rate's row: to the rule's end
    // (the name beside it is hidden) and down to the rule below, set smaller
    // where it must, marked where it goes on past its lines.
    platform::ReportControl &remark = l.control(QStringLiteral("Label26"));
    remark.box.width = 10365 - remark.box.left;
    remark.box.height = 420;
    remark.canShrink = true;
    for (platform::ReportControl *bold : {&name, &remark}) {
        platform::ReportFont font = bold->font.value_or(l.font());
        font.bold = true;
        bold->font = font;
    }
    return l;
}
CORVANTIS_PRINTED_LAYOUT(DummyInvoice, {"Label16", platform::Holds::KeptHidden},
                         {"Label2", platform::Holds::HotelName}, {"Label18", platform::Holds::HotelAddress},
                         {"Label34", platform::Holds::HotelPhone}, {"Label12", platform::Holds::DocumentNumber},
                         {"Label10", platform::Holds::CompanyName}, {"Label29", platform::Holds::KeptHidden},
                         {"Label30", platform::Holds::KeptHidden}, {"Label44", platform::Holds::PersonName},
                         {"Label45", platform::Holds::KeptHidden}, {"Label26", platform::Holds::Note},
                         {"Label3", platform::Holds::KeptHidden}, {"Label41", platform::Holds::KeptHidden},
                         {"tNo", platform::Holds::Count}, {"tNobill", platform::Holds::Count},
                         {"tDept", platform::Holds::PostingCode}, {"tKeterangan", platform::Holds::Description},
                         {"totpay", platform::Holds::Total}, {"Label35", platform::Holds::UserName},
                         {"Label5", platform::Holds::Remark}, {"Label32", platform::Holds::Remark},
                         {"Label33", platform::Holds::Remark}, {"Label39", platform::Holds::Remark},
                         {"Label8", platform::Holds::PersonName})

void placeDummyHeader(ReportLayout &l)
{
    l.control(QStringLiteral("Label25")).caption = QStringLiteral("Nama");
    l.control(QStringLiteral("Label3")).caption = QStringLiteral("Keterangan");
    // The payer's name stands in the stay number's place, which holds a
    // number, not a name: it takes room from the remark beside it and the
    // row down to the rule below, so that a name of full length is set
    // smaller and on two lines. The remark, a clerk's note, is set smaller
    // in turn on the row's two lines, marked where it goes on past them.
    constexpr int Taken = 1000;
    platform::ReportControl &name = l.control(QStringLiteral("Label29"));
    name.box.width += Taken;
    name.box.height = 288;
    name.canShrink = true;
    for (const char *moved : {"Label3", "Label30"})
        l.control(QString::fromLatin1(moved)).box.left += Taken;
    platform::ReportControl &remark = l.control(QStringLiteral("Label30"));
    remark.box.width -= Taken;
    remark.box.height = 288;
    remark.canShrink = true;
}

ReportLayout DummyHeader()
{
    ReportLayout l = CetakDetailTagihan1();
    placeDummyHeader(l);
    return l;
}
CORVANTIS_PRINTED_LAYOUT(DummyHeader, {"Label2", platform::Holds::HotelName},
                         {"Label18", platform::Holds::HotelAddress}, {"Label34", platform::Holds::HotelPhone},
                         {"Label12", platform::Holds::DocumentNumber}, {"Label10", platform::Holds::Flag},
                         {"Label29", platform::Holds::PersonName}, {"Label30", platform::Holds::Note},
                         {"Label44", platform::Holds::Flag}, {"Label45", platform::Holds::Flag})

} // namespace cashier::layouts
