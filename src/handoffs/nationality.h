#pragma once

#include <QString>

namespace handoffs {

// What the nationality picker hands the caller that opened it
// (platform::PickFor{"isitamu"}, {"isiMember"} or {"isireservasi"}): the
// chosen country's three-letter code and its name. The caller writes them
// into its code and name boxes and moves no focus.
struct nationalityChosen {
    QString kode;
    QString nama;
};

} // namespace handoffs
