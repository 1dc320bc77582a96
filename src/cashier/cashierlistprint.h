#pragma once

#include "core/reportwork.h"
#include "platform/rows.h"

#include <QList>

namespace cashier {

// The work rows of the cashier list's printout (records::layouts::
// cetakTagihan) for stays read whole from tamu, in the order given: T1 room,
// T2 stay number, T3 name, T4 and T5 the check-in and check-out dates in the
// short date form, T6 folio number, T7 daily rate and T8 balance in the
// "standard" form (empty when there is none), T9 the check-out time as
// stored (empty while in house), n1 1, 2, 3 ...
QList<core::ReportWorkRow> cashierListPrintRows(const platform::Rows &stays);

} // namespace cashier
