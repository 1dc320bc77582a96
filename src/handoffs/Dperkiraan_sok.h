#pragma once

#include <QString>

namespace handoffs {

// What the chart-of-accounts picker Dperkiraan_sok hands the caller that
// opened it (platform::PickFor{"isipos"}): the chosen detail account of the
// accounting database, its number and its name ("" when it has none).
struct Dperkiraan_sokChosen {
    QString perkiraan;
    QString deskripsi;
};

} // namespace handoffs
