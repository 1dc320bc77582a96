#pragma once

#include <QString>

namespace handoffs {

// What the Guest In House list hands the room-transfer window (pindahkamar):
// the stay to move. The caller checks the stay first; the window reads it
// afresh and starts with no target room.
struct pindahkamarSetup {
    QString notamu; // stay number
};

} // namespace handoffs
