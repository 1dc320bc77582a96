#pragma once

#include "platform/money.h"

#include <initializer_list>
#include <stdexcept>

namespace platform {

// An amount handed to a routine that stores money, beyond the money ceiling
// either way: refused before anything is written. The windows say it as the
// amount boxes do (AmountCeilingText titled "Pesan"; see reportFailure).
class AmountAboveCeiling : public std::range_error {
public:
    AmountAboveCeiling() : std::range_error("an amount lies beyond the money ceiling") {}
};

// The check every routine that stores money makes on the amounts its caller
// hands it, whatever the boxes already said: throws AmountAboveCeiling when
// one of them lies beyond Money::ceiling() either way.
inline void requireWithinCeiling(std::initializer_list<Money> amounts)
{
    for (const Money amount : amounts)
        if (amount > Money::ceiling() || amount < -Money::ceiling())
            throw AmountAboveCeiling();
}

} // namespace platform
