/*
 * Ties each report code to the action that prints it or opens its dialog, and lists the reports of
 * a tab from the database. The actions sit in one table, built on first use and searched by
 * findCatalogueEntry; dateRange and cashierDialog make those that differ just in a button, prompt
 * or mode. Each entry fills build and leaves the dialog strings empty, so what a lookup finds is
 * run through build.
 */
#include "reports/catalogue.h"

#include "handoffs/flaporan3.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "reports/cashierreports.h"
#include "reports/flaporan.h"
#include "reports/flaporan1.h"
#include "reports/flaporan2.h"
#include "reports/flaporan3.h"
#include "reports/inhouseguestreport.h"
#include "reports/reservationreport.h"
#include "reports/revenuepostreport.h"
#include "reports/roomguestreport.h"
#include "reports/roomlists.h"

#include <QWidget>

#include <vector>

namespace reports {

namespace {

// Returns the action without opening anything; the dialog appears when the entry is run. The
// pointers are captured, not the characters, so both arguments must live as long as the table, as
// string literals do.
std::function<void(QWidget *, QProgressBar *)> dateRange(const char *button, const char *prompt = "")
{
    return [button, prompt](QWidget *, QProgressBar *) {
        showDateRangeDialog(QString::fromLatin1(button), QString::fromLatin1(prompt));
    };
}

// The mode is copied into the action, so b8, b9 and b12 share this code. b4 and b5 call the other
// showCashierDialog, which takes the window and the kind of lines.
std::function<void(QWidget *, QProgressBar *)> cashierDialog(Flaporan2::Mode mode)
{
    return [mode](QWidget *, QProgressBar *) { showCashierDialog(mode); };
}

// The invoice reprint with its detailed reprint shown.
void showInvoiceReprint()
{
    platform::windows().show(Flaporan3::Name, handoffs::Flaporan3Buttons{true});
}

const std::vector<CatalogueEntry> &entries()
{
    // Built once, at the first call, and constant from then on, which lets findCatalogueEntry hand
    // out pointers into it.
    static const std::vector<CatalogueEntry> table = {
        {QStringLiteral("a1"), [](QWidget *w, QProgressBar *p) { PrintReservationReport(w, p); }, {}, {}, {}, {}, {}},
        // The date-range dialog, with the one button of the report.
        {QStringLiteral("a2"), dateRange("Command4"), {}, {}, {}, {}, {}},
        {QStringLiteral("a3"), dateRange("Command5"), {}, {}, {}, {}, {}},
        {QStringLiteral("a4"), dateRange("Command6"), {}, {}, {}, {}, {}},
        {QStringLiteral("a5"), dateRange("Command7"), {}, {}, {}, {}, {}},
        {QStringLiteral("a6"), dateRange("Command8"), {}, {}, {}, {}, {}},
        {QStringLiteral("a7"), dateRange("Command10"), {}, {}, {}, {}, {}},
        {QStringLiteral("a8"), dateRange("Command11"), {}, {}, {}, {}, {}},
        {QStringLiteral("b6"), [](QWidget *w, QProgressBar *) {
             // The dialog call comes first and the catalogue window is closed once it returns.
             // This entry therefore needs a non-null window, unlike the dateRange entries, which
             // ignore it.
             showDateRangeDialog(QStringLiteral("Command1"));
             w->close();
         }, {}, {}, {}, {}, {}},
        {QStringLiteral("b7"), dateRange("Command3"), {}, {}, {}, {}, {}},
        // The date-and-cashier dialog.
        {QStringLiteral("b8"), cashierDialog(Flaporan2::Mode::CashierBills), {}, {}, {}, {}, {}},
        {QStringLiteral("b9"), cashierDialog(Flaporan2::Mode::CashierCash), {}, {}, {}, {}, {}},
        {QStringLiteral("b12"), cashierDialog(Flaporan2::Mode::GroupBills), {}, {}, {}, {}, {}},
        {QStringLiteral("b10"), dateRange("Command9"), {}, {}, {}, {}, {}},
        {QStringLiteral("b11"), dateRange("Command12"), {}, {}, {}, {}, {}},
        {QStringLiteral("b14"), dateRange("cmdTagHisTA"), {}, {}, {}, {}, {}},
        {QStringLiteral("d3"), dateRange("cmdFeed", "Pilih Tanggal CO"), {}, {}, {}, {}, {}},
        {QStringLiteral("b1"), [](QWidget *, QProgressBar *) { showInvoiceReprint(); }, {}, {}, {}, {}, {}},
        {QStringLiteral("d1"), [](QWidget *w, QProgressBar *p) { PrintInHouseGuestReport(w, p); }, {}, {}, {}, {}, {}},
        {QStringLiteral("d2"), [](QWidget *w, QProgressBar *) { PrintRevenuePostReport(w); }, {}, {}, {}, {}, {}},
        {QStringLiteral("a9"), [](QWidget *w, QProgressBar *p) { PrintRoomGuestReport(w, p); }, {}, {}, {}, {}, {}},
        {QStringLiteral("b2"), [](QWidget *w, QProgressBar *) { PrintTodaysRoomBillReport(w); }, {}, {}, {}, {}, {}},
        {QStringLiteral("b3"), [](QWidget *w, QProgressBar *) { PrintTodaysCashReport(w); }, {}, {}, {}, {}, {}},
        {QStringLiteral("b4"), [](QWidget *w, QProgressBar *) { showCashierDialog(w, CashierLines::Charges); },
         {}, {}, {}, {}, {}},
        {QStringLiteral("b5"), [](QWidget *w, QProgressBar *) { showCashierDialog(w, CashierLines::Cash); },
         {}, {}, {}, {}, {}},
        {QStringLiteral("b13"), [](QWidget *w, QProgressBar *) { PrintNonStayBillReport(w); }, {}, {}, {}, {}, {}},
        {QStringLiteral("c1"), [](QWidget *w, QProgressBar *p) { PrintDirtyRoomReport(w, p); }, {}, {}, {}, {}, {}},
        {QStringLiteral("c2"), [](QWidget *w, QProgressBar *p) { PrintRoomListReport(w, p); }, {}, {}, {}, {}, {}},
    };
    return table;
}

} // namespace

const CatalogueEntry *findCatalogueEntry(const QString &kode)
{
    // The scan follows table order, so a code entered twice would run its first entry. The caller
    // must test the result for null and does not own it.
    for (const CatalogueEntry &e : entries())
        if (e.kode == kode) // exact: "A1" and "a1 " are not a1
            return &e;
    return nullptr;
}

platform::Rows catalogueReports(const QSqlDatabase &db, const QString &tabLetter)
{
    // A report whose grup is "ab" is listed under both tab a and tab b. LIKE reads a percent sign
    // or underscore in tabLetter as a wildcard, and a NULL grup matches no tab.
    return platform::queryRows(db, QStringLiteral("SELECT kode, laporan FROM laporan WHERE grup LIKE ? ORDER BY rowid"),
                               {QStringLiteral("%") + tabLetter + QStringLiteral("%")});
}

} // namespace reports
