/*
 * Builds the one notifier on the first call and returns that same object afterwards.
 */
#include "core/hotelname.h"

namespace core {

HotelName &HotelName::instance()
{
    static HotelName notifier;
    return notifier;
}

} // namespace core
