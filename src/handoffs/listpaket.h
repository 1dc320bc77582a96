#pragma once

#include <QString>

namespace handoffs {

// What the windows that list package lines hand the package line view
// ListPaket on a double-click of a package line: which table, which line.
// The view reads the line and its components itself. Each opening starts
// the view afresh.
// - Daily charges (the Daily Rate window): the view shows the components
//   and the reference per single package, and can re-apply the package for
//   a quantity, which rewrites the lines and the daily total.
// - A guest folio or a non-stay folio: the view only shows the components
//   ("Single / Basic" and the quantity frame disabled). A non-stay folio
//   leaves the quantity box as it is.
struct ListPaketSetup {
    enum class Source { DailyCharges, Folio, NonStayFolio };
    Source source = Source::DailyCharges;
    QString bill; // the package line's bill number: the key of its components
    // Daily charges: the stay number, or the reservation number (no stay
    // to update then).
    QString owner;
    bool reservation = false;
};

// The one way to open the view on a package line.
inline ListPaketSetup packageLineView(ListPaketSetup::Source source, const QString &bill,
                                      const QString &owner = QString(), bool reservation = false)
{
    return {source, bill.trimmed(), owner.trimmed(), reservation};
}

} // namespace handoffs
