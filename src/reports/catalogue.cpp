#include "reports/catalogue.h"

#include "reports/inhouseguestreport.h"
#include "reports/reservationreport.h"
#include "reports/revenuepostreport.h"
#include "reports/roomguestreport.h"

#include <vector>

namespace reports {

namespace {

const std::vector<CatalogueEntry> &entries()
{
    static const std::vector<CatalogueEntry> table = {
        {QStringLiteral("a1"), [](QWidget *w, QProgressBar *p) { PrintReservationReport(w, p); }, {}, {}, {}, {}, {}},
        {QStringLiteral("d1"), [](QWidget *w, QProgressBar *p) { PrintInHouseGuestReport(w, p); }, {}, {}, {}, {}, {}},
        {QStringLiteral("d2"), [](QWidget *w, QProgressBar *) { PrintRevenuePostReport(w); }, {}, {}, {}, {}, {}},
        {QStringLiteral("a9"), [](QWidget *w, QProgressBar *p) { PrintRoomGuestReport(w, p); }, {}, {}, {}, {}, {}},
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
