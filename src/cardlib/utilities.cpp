/*
 * Answers three questions about the machine: the addresses of its wired Ethernet adapters, a
 * neighbour's hardware address, and the localised name of a weekday. The first two go through
 * machine(), the last through ICU. The functions don't call each other, keep no state between
 * calls and write to the caller's memory only once their checks have passed.
 */
#include "utilities.h"

#include "machine.h"
#include "zentrocard.h"

#include <unicode/udat.h>
#include <unicode/uloc.h>

#include <cstring>
#include <memory>

#include <net/if_arp.h>

namespace cardlib {
namespace {

constexpr int kArpWaitMs = 1000;
constexpr std::uint8_t kAddressLength = 6;

// The length test matters beyond filtering: GetAllLocalAddress copies exactly six bytes from each
// address that passes.
bool qualifies(const NetworkInterface &nic)
{
    return nic.linkType == ARPHRD_ETHER && nic.address.size() == kAddressLength &&
           !nic.loopback && !nic.wireless && !nic.bluetooth;
}

} // namespace

std::int32_t GetAllLocalAddress(std::uint8_t *out)
{
    const std::vector<NetworkInterface> interfaces = machine().networkInterfaces();
    // Only an empty list is an error. If interfaces exist but none qualifies, the result is 0 and
    // out stays untouched.
    if (interfaces.empty())
        return ERROR_NO_DATA;
    int written = 0;
    for (const NetworkInterface &nic : interfaces) {
        if (!qualifies(nic) || written == kMaxLocalAddresses)
            continue;
        out[0] = kAddressLength;
        std::memcpy(out + 1, nic.address.data(), kAddressLength);
        out += 1 + kAddressLength;
        ++written;
    }
    return 0;
}

std::int32_t SendArp(std::uint32_t address, std::uint8_t *mac, std::uint32_t *length)
{
    // On entry *length is the room in mac; on success it becomes the bytes written. Both failures
    // leave it unchanged.
    if (*length < kAddressLength)
        return ERROR_BUFFER_OVERFLOW;
    std::uint8_t found[kAddressLength] = {};
    if (!machine().resolveNeighbour(address, found, kArpWaitMs))
        return ERROR_BAD_NET_NAME;
    std::memcpy(mac, found, kAddressLength);
    *length = kAddressLength;
    return 0;
}

std::int32_t WeekdayName(std::int32_t lcid, std::int32_t day, std::uint16_t *buffer,
                         std::int32_t capacity, bool abbreviated)
{
    if (capacity < 0 || (capacity > 0 && !buffer))
        return 0;
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const auto id = static_cast<std::uint32_t>(lcid) & 0xFFFF;
    if (id == 0) {
        std::strncpy(locale, uloc_getDefault(), sizeof locale - 1);
    } else {
        uloc_getLocaleForLCID(id, locale, sizeof locale, &status);
        // The default-locale warning isn't a failure code in ICU, so it needs its own test to
        // refuse an unknown id.
        if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || locale[0] == '\0')
            return 0;
    }

    // Day 1 is Monday ... 6 Saturday; any other day is Sunday.
    const auto number = static_cast<std::uint32_t>(day) & 0xFFFF;
    // ICU counts weekdays from Sunday = 1, so day 1 gives 2 (Monday), day 6 gives 7 (Saturday),
    // and 0 or 7 gives 1.
    const int32_t icuDay = number >= 1 && number <= 6 ? UCAL_SUNDAY + static_cast<int32_t>(number)
                                                      : UCAL_SUNDAY;

    status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(UDAT_NONE, UDAT_MEDIUM, locale, nullptr, 0, nullptr, 0, &status), &udat_close);
    if (U_FAILURE(status) || !format)
        return 0;
    UChar name[128] = {};
    status = U_ZERO_ERROR;
    const int32_t length = udat_getSymbols(format.get(),
                                           abbreviated ? UDAT_SHORT_WEEKDAYS : UDAT_WEEKDAYS,
                                           icuDay, name, 127, &status);
    if (U_FAILURE(status) || length <= 0 || length >= 127)
        return 0;
    // The extra character is the NUL, already present because name starts zeroed and length stays
    // below 127. "Monday" has length 6 and needs 7.
    const std::int32_t needed = length + 1;
    if (capacity == 0)
        return needed;
    if (capacity < needed)
        return 0;
    std::memcpy(buffer, name, sizeof(UChar) * static_cast<std::size_t>(needed));
    return needed;
}

} // namespace cardlib
