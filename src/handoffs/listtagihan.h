#pragma once

#include <QString>

namespace handoffs {

// What the Daily Rate window hands the Bill List picker listtagihan for its
// "Charge To": the picker shows its "Select" (cmd_charge) and routes the
// stay's routine charges to the folio picked.
struct listtagihanChargeTo {
    QString stay; // the stay whose charges are routed
    QString room; // its room
};

} // namespace handoffs
