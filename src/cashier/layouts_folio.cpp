/*
 * Builds a folio or invoice layout from its name, using one table that also supplies the list of
 * names, so a new row is both findable and listed.
 */
#include "cashier/layouts_folio.h"

#include <utility>

namespace cashier::layouts {

namespace {

using Maker = platform::ReportLayout (*)();

// DummyInvoice and DummyHeader have no row, so folioLayout throws for their names.
const std::pair<const char *, Maker> Layouts[] = {
    {"DataReport1", &DataReport1},
    {"DataReport11", &DataReport11},
    {"CetakTagFull", &CetakTagFull},
    {"CetakTagFullSimple", &CetakTagFullSimple},
    {"CetakDetailTagihan", &CetakDetailTagihan},
    {"CetakDetailTagihan1", &CetakDetailTagihan1},
};

} // namespace

platform::ReportLayout folioLayout(const QString &name)
{
    // The whole name must match: "datareport1" gives DataReport1, never DataReport11.
    for (const auto &[layoutName, make] : Layouts)
        if (name.compare(QLatin1String(layoutName), Qt::CaseInsensitive) == 0)
            return make();
    throw platform::ReportError(QStringLiteral("There is no printed layout named %1").arg(name));
}

QStringList folioLayoutNames()
{
    QStringList out;
    for (const auto &entry : Layouts)
        out << QString::fromLatin1(entry.first);
    return out;
}

} // namespace cashier::layouts
