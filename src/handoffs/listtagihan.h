#pragma once

#include <QString>

namespace handoffs {

// What the Daily Rate window hands the Bill List picker listtagihan for its
// "Charge To": the picker shows its "Select" (cmd_charge) and routes the
// stay's routine charges to the folio picked.
struct listtagihanChargeTo {
    QString Text4; // the stay number whose charges are routed
    QString Text5; // its room
};

} // namespace handoffs
