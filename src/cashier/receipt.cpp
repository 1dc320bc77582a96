#include "cashier/receipt.h"

#include "records/layoutbuilders.h"
#include "records/cetakkamar.h"
#include "setup/hotelidentity.h"
#include "platform/layoutregistry.h"

namespace cashier {

namespace layouts {

using namespace records::layouts::build;

platform::ReportLayout ctktrankas()
{
    auto l = layout("ctktrankas", "Cetak Transaksi Kas", 10509, {700, 700, 700, 700}, arial(9));
    setHeights(l, {0, 4200, 0, 0, 0});
    l.add(S2, image("Image1", {0, 0, 2000, 1000}));
    // The hotel's name and address and the clerk's name are set smaller
    // where long ones need it.
    l.add(S2, filled("Label1", {2200, 0, 6000, 300}, Left, arial(12, Bold))).canShrink = true;
    l.add(S2, filled("Label2", {2200, 300, 6000, 240})).canShrink = true;
    l.add(S2, filled("Label3", {2200, 540, 6000, 240}));
    l.add(S2, label("Label12", {0, 1200, 1800, 240}, "No. Bukti"));
    l.add(S2, filled("Label4", {1900, 1200, 2400, 240}));
    l.add(S2, filled("Label6", {4500, 1200, 1500, 240}));
    // A folio number on the cash receipt; on the petty-cash voucher who the
    // cash came from or went to, set smaller and on two lines where a long
    // name needs it.
    l.add(S2, filled("Label7", {6100, 1200, 2400, 290})).canShrink = true;
    l.add(S2, label("Label13", {0, 1500, 1800, 240}, "Keterangan"));
    // The line's remark on its row's two lines, set smaller, marked where it
    // goes on past them.
    l.add(S2, filled("Label5", {1900, 1500, 8000, 290})).canShrink = true;
    l.add(S2, label("Label14", {0, 1800, 1800, 240}, "Jumlah"));
    l.add(S2, filled("Label8", {1900, 1800, 2400, 240}, Left, arial(10, Bold)));
    // The amount in words wraps, never cut: two lines hold the longest.
    l.add(S2, filled("Label9", {0, 2160, 10000, 480}, Left, arial(9, Italic))).canGrow = true;
    // The remark wraps, never cut: the petty-cash box takes 150 characters.
    l.add(S2, filled("Label10", {0, 2760, 10000, 240})).canGrow = true;
    // The clerk, or on a voucher for cash paid out who took it.
    l.add(S2, filled("Label11", {6500, 3600, 3000, 290}, Center)).canShrink = true;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(ctktrankas, {"Label1", platform::Holds::HotelName}, {"Label2", platform::Holds::HotelAddress},
                         {"Label3", platform::Holds::HotelPhone}, {"Label4", platform::Holds::DocumentNumber},
                         {"Label5", platform::Holds::LineRemark}, {"Label6", platform::Holds::Date},
                         {"Label7", platform::Holds::PersonName}, {"Label8", platform::Holds::Amount},
                         {"Label9", platform::Holds::AmountInWords}, {"Label10", platform::Holds::Note},
                         {"Label11", platform::Holds::PersonName})

} // namespace layouts

std::optional<CashSlip> cashSlip(const QSqlDatabase &db, const QString &nobill)
{
    platform::ReportRows rows =
        platform::snapshotRows(db, QStringLiteral("SELECT * FROM tagihan WHERE nobill = ? ORDER BY ID"), {nobill});
    if (rows.empty())
        return std::nullopt;
    platform::Report report(layouts::ctktrankas());
    if (const std::optional<setup::HotelIdentity> hotel = setup::readHotelIdentity(db)) {
        report.setCaption(QStringLiteral("Label1"), hotel->nama);
        report.setCaption(QStringLiteral("Label2"), hotel->alamat);
        report.setCaption(QStringLiteral("Label3"), hotel->telp);
    }
    return CashSlip{std::move(rows), std::move(report)};
}

std::optional<platform::Report> cashReceipt(const QSqlDatabase &db, const QString &nobill,
                                            const ReceiptCaptions &captions)
{
    std::optional<CashSlip> slip = cashSlip(db, nobill);
    if (!slip)
        return std::nullopt;
    const platform::ReportRow &line = slip->rows.front();
    platform::Report &report = slip->report;
    report.setCaption(QStringLiteral("Label4"), line.value(QStringLiteral("nobill")).toString());
    report.setCaption(QStringLiteral("Label5"), line.value(QStringLiteral("keterangan")).toString());
    report.setCaption(QStringLiteral("Label6"), captions.checkIn);
    report.setCaption(QStringLiteral("Label7"), line.value(QStringLiteral("notagihan")).toString());
    report.setCaption(QStringLiteral("Label8"), captions.amountText);
    report.setCaption(QStringLiteral("Label9"), QStringLiteral("# ") + captions.amountWords + QStringLiteral(" #"));
    report.setCaption(QStringLiteral("Label10"),
                      QStringLiteral("Pembayaran : ") + captions.room + QStringLiteral(" - ") + captions.guest);
    report.setCaption(QStringLiteral("Label11"), captions.userName);
    // A logo file that no longer reads leaves the box empty; the receipt prints.
    const records::PrintHeader header = records::printHeader(db);
    if (!header.logoFile.isEmpty() && setup::hasLogo(header.logoFile))
        report.loadPicture(QStringLiteral("Image1"), header.logoFile);
    report.setRows(std::move(slip->rows));
    return std::move(report);
}

} // namespace cashier
