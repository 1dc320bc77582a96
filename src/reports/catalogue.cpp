#include "reports/catalogue.h"

#include "reports/cashierreports.h"
#include "reports/flaporan.h"
#include "reports/reservationreport.h"
#include "reports/roomlists.h"

#include <vector>

namespace reports {

namespace {

const std::vector<CatalogueEntry> &entries()
{
    static const std::vector<CatalogueEntry> table = {
        {QStringLiteral("a1"), [](QWidget *w, QProgressBar *p) { PrintReservationReport(w, p); }, {}, {}, {}, {}, {}},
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
    for (const CatalogueEntry &e : entries())
        if (e.kode == kode) // exact: "A1" and "a1 " are not a1
            return &e;
    return nullptr;
}

} // namespace reports
