#include "cashier/layouts_folio.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"
#include "setup/billprint.h"

namespace cashier::layouts {

using namespace records::layouts::build;
using platform::ReportLayout;

namespace {

// The nine card columns at the places a new database gives them
// (setup::DefaultBillColumnStops), each as wide as the settings window
// reckons it (setup::BillColumnWidths). Each box ends before the next
// column starts and holds the widest value a hotel prints at the card's 8
// points: a three-digit line, a date, a twelve-character bill number, an
// amount of the money ceiling, a user id of full length and a time, so
// that no two columns' ink meets. The remark holds the longest the night
// audit writes, set smaller and on two lines of its card line. At a larger
// bill font the bill number and the code (ten of the widest letters) are
// set smaller where they must, so that neither runs into the next.
void addCardColumns(ReportLayout &l)
{
    const auto &w = setup::BillColumnWidths;
    const auto &at = setup::DefaultBillColumnStops;
    l.add(S1, field("tNo", {at[0], 0, w[0], 240}, "no", Right));
    l.add(S1, field("tTanggal", {at[1], 0, w[1], 240}, "tanggal", Left));
    l.add(S1, field("tNobill", {at[2], 0, w[2], 240}, "nobill", Left)).canShrink = true;
    l.add(S1, field("tDept", {at[3], 0, w[3], 240}, "dept", Center)).canShrink = true;
    l.add(S1, field("tKeterangan", {at[4], 0, w[4], 240}, "keterangan", Left));
    l.add(S1, field("tTotal", {at[5], 0, w[5], 240}, "total", Right, Whole));
    l.add(S1, field("tSaldo", {at[6], 0, w[6], 240}, "saldo", Right, Whole));
    l.add(S1, field("tKasir", {at[7], 0, w[7], 240}, "kasir", Center, Whole));
    l.add(S1, field("tJam", {at[8], 0, w[8], 240}, "jam", Left));
}

} // namespace

// Every column is set to its place by the card print settings; the stored
// lefts are starting values. One card line is 240 twips.
ReportLayout DataReport1()
{
    auto l = layout("DataReport1", "Cetak Tagihan", 10080, {200, 200, 200, 200}, arial(8.25));
    setHeights(l, {0, 0, 240, 135, 360});
    addCardColumns(l);
    l.control(QStringLiteral("tKeterangan")).canShrink = true; // free text: whole at its length
    return l;
}
CORVANTIS_PRINTED_LAYOUT(DataReport1, {"tNo", platform::Holds::Count}, {"tKasir", platform::Holds::UserId},
                         {"tKeterangan", platform::Holds::LineRemark})

// The closing block prints right after the last line: a box from 432 to
// 1872 with cells for the cashier, the closing lines and the guest
// signature, whose divider, caption and name show only with the
// guest-signature switch.
ReportLayout DataReport11()
{
    auto l = layout("DataReport11", "Cetak Tagihan Check Out", 10080, {200, 200, 200, 200}, arial(8.25));
    setHeights(l, {0, 45, 240, 330, 2445});
    addCardColumns(l);

    l.add(S5, label("Label36", {0, 144, 1575, 285}, "Waktu C/O        :", Left, arial(9.75)));
    l.add(S5, filled("Label37", {1728, 144, 1875, 285}, Left, arial(9.75)));
    l.add(S5, line("Line4", {0, 432, 9936, 0}));
    l.add(S5, line("Line1", {0, 432, 0, 1440}, Dotted));
    l.add(S5, line("Line6", {2448, 432, 0, 1440}, Dotted));
    l.add(S5, line("Line3", {7488, 432, 0, 1440}, Dotted).hide());
    l.add(S5, line("Line2", {9936, 432, 0, 1440}, Dotted));
    l.add(S5, label("Label1", {0, 576, 2445, 285}, "Kasir", Center, arial(9.75)));
    l.add(S5, filled("Label31", {2592, 576, 4896, 285}, Left, arial(9.75, Italic)));
    l.add(S5, label("Label2", {7488, 576, 2439, 285}, "disetujui,", Center, arial(9.75)).hide());
    l.add(S5, filled("Label32", {2592, 864, 4896, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label33", {2592, 1152, 4896, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label35", {0, 1440, 2445, 285}, Center, arial(8.25))).canShrink = true; // the clerk
    l.add(S5, filled("Label39", {2592, 1440, 4896, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label3", {7488, 1440, 2445, 285}, Center, arial(9.75)).hide());
    l.add(S5, line("Line5", {0, 1872, 9930, 0}));
    for (const char *freeText : {"Label3", "Label31", "Label32", "Label33", "Label39", "tKeterangan"}) // whole at their length
        l.control(QString::fromLatin1(freeText)).canShrink = true;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(DataReport11, {"tNo", platform::Holds::Count}, {"tKasir", platform::Holds::UserId},
                         {"tKeterangan", platform::Holds::LineRemark},
                         {"Label37", platform::Holds::Time}, {"Label35", platform::Holds::UserName},
                         {"Label31", platform::Holds::Remark}, {"Label32", platform::Holds::Remark},
                         {"Label33", platform::Holds::Remark}, {"Label39", platform::Holds::Remark},
                         {"Label3", platform::Holds::PersonName})

} // namespace cashier::layouts
