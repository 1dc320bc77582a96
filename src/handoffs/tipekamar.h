#pragma once

#include "platform/money.h"

#include <QString>

namespace handoffs {

// What the room-type list hands the caller that opened it as a picker
// (platform::PickFor{"isipos"}, {"isikamar"} or {"isiDeposito"}). Each
// caller takes what it needs: the revenue-account entry the group, the room
// entry the code and the rate, the deposit entry the code. The rate is the
// type's stored amount, never the grid's formatted text.
struct tipekamarChosen {
    QString kode;
    platform::Money harga;
    QString group;
};

} // namespace handoffs
