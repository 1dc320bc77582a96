#pragma once

#include <QString>

namespace handoffs {

// What the Guest Folio window hands the package view ListPaket for a
// package line: a read-only view of its components (the view disables its
// "Single / Basic" option and its quantity frame).
struct ListPaketView {
    QString Text3; // the package line's bill number
    QString Text1; // its account (posting code)
    QString Text2; // its remark
    QString Text4; // its total as shown
    QString Text5; // its quantity
};

} // namespace handoffs

namespace handoffs {

// What the Daily Rate window hands the package view ListPaket for a package
// line of a stay's routine charges: the view shows its components and lets
// the quantity be changed, which rewrites the line and the daily total.
struct ListPaketDailyRate {
    QString Text3;      // the package line's bill number
    QString Text1;      // its posting code
    QString Text2;      // its description
    QString Text4;      // its total as shown
    QString Text5;      // its quantity
    QString txtnotamu;  // the stay (or reservation) number
    QString txttaghar;  // the daily total as shown
};

} // namespace handoffs
