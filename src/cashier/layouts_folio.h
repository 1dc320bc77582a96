#pragma once

// The printed layouts of the folio and invoice prints. Each call returns a
// fresh layout with its stored values; a print wraps it in a
// platform::Report, binds its rows and sets the named controls.
//
// Placeholders that every print fills (hotel identity, particulars, closing
// lines, totals) are stored empty, so a control a print leaves alone prints
// nothing.

#include "platform/reportlayout.h"
#include "records/invoiceprint.h"

#include <QString>

namespace cashier::layouts {

// Guest ledger card: the folio lines alone, one 240-twip card line each.
platform::ReportLayout DataReport1();
// Guest ledger card of the check-out window: the lines, then the closing
// block (check-out time, cashier, closing lines, guest signature).
platform::ReportLayout DataReport11();
// Detailed invoice: every folio line with its running balance.
platform::ReportLayout CetakTagFull();
// Simple invoice: one row per account with quantity and total.
using records::layouts::CetakTagFullSimple;
// The simple invoice as the dummy folio prints it, for a payer without a
// stay: the partner in the room's place, the payer's name in the check-in
// date's, the folio's remark in the room rate's row.
platform::ReportLayout DummyInvoice();
// The folio header page as the dummy folio prints it: the payer's name in
// the stay number's place, the folio's remark in the guest's.
platform::ReportLayout DummyHeader();
// Sets the header page's controls as DummyHeader has them, from wherever
// the header settings placed them.
void placeDummyHeader(platform::ReportLayout &layout);
// Folio detail report of the report work table (reprint of a checked-out folio).
using records::layouts::CetakDetailTagihan;
// Folio header report: the page header alone.
platform::ReportLayout CetakDetailTagihan1();

} // namespace cashier::layouts
