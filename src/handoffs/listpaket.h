#pragma once

#include <QString>

namespace handoffs {

// What the windows that list package lines hand the package line view
// ListPaket on a double-click of a package line. Each opening starts the
// view afresh.
// - Daily charges (the Daily Rate window): the view shows the components
//   and the reference per single package, and can re-apply the package for
//   a quantity, which rewrites the lines and the daily total.
// - A guest folio or a non-stay folio: the view only shows the components
//   ("Single / Basic" and the quantity frame disabled). A non-stay folio
//   leaves the quantity box as it is.
struct ListPaketSetup {
    enum class Source { DailyCharges, Folio, NonStayFolio };
    Source source = Source::DailyCharges;
    QString Text3;      // the package line's bill number: the key of its components
    QString Text1;      // its posting code
    QString Text2;      // its remark
    QString Text4;      // its total as shown
    QString Text5;      // its quantity
    QString txtnotamu;  // daily charges: the stay number, or the reservation number
    bool reservation = false; // daily charges of a reservation: no stay to update
};

} // namespace handoffs
