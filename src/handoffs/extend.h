#pragma once

#include <QString>

namespace handoffs {

// What the night audit hands the stay-extension window (Extend): the stay
// chosen there. The window reads the stay afresh and fills its own boxes.
struct ExtendStay {
    QString notamu; // stay number
};

} // namespace handoffs
