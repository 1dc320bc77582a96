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
    l.add(S2, filled("Label30", {4320, 1872, 2960, 240}));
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
                         {"Label35", platform::Holds::UserName}, {"Label5", platform::Holds::Note},
                         {"Label32", platform::Holds::Note}, {"Label33", platform::Holds::Note},
                         {"Label39", platform::Holds::Note}, {"Label8", platform::Holds::PersonName},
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
                         {"Label29", platform::Holds::DocumentNumber}, {"Label30", platform::Holds::Note},
                         {"Label44", platform::Holds::Date}, {"Label45", platform::Holds::Date})

} // namespace cashier::layouts
