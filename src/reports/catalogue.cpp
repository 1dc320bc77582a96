#include "reports/catalogue.h"

#include "handoffs/flaporan3.h"
#include "platform/windowregistry.h"
#include "reports/flaporan3.h"
#include "reports/reservationreport.h"

#include <vector>

namespace reports {

namespace {

// The invoice reprint with its detailed reprint shown.
void showInvoiceReprint()
{
    platform::windows().show(Flaporan3::Name, handoffs::Flaporan3Buttons{true});
}

const std::vector<CatalogueEntry> &entries()
{
    static const std::vector<CatalogueEntry> table = {
        {QStringLiteral("a1"), [](QWidget *w, QProgressBar *p) { PrintReservationReport(w, p); }, {}, {}, {}, {}, {}},
        {QStringLiteral("b1"), [](QWidget *, QProgressBar *) { showInvoiceReprint(); }, {}, {}, {}, {}, {}},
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
