#pragma once

#include <QString>

namespace handoffs {

// What the nationality picker hands the caller that opened it
// (platform::PickFor{"isitamu"}, {"isiMember"} or {"isireservasi"}): the
// chosen country's three-letter code and its name. The caller writes them
// into its code and name boxes and moves no focus. `record` is the record
// the caller named in its PickFor: a caller that now shows another record
// drops the answer.
struct nationalityChosen {
    QString kode;
    QString nama;
    QString record = {};
};

} // namespace handoffs
