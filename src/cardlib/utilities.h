// The small utilities the library exports beside the card functions: the
// local Ethernet addresses, a neighbour's hardware address, weekday names.
#pragma once

#include <cstdint>

namespace cardlib {

constexpr int kMaxLocalAddresses = 16; // entries of 7 bytes GetAllLocalAddress writes at most

std::int32_t GetAllLocalAddress(std::uint8_t *out);
std::int32_t SendArp(std::uint32_t address, std::uint8_t *mac, std::uint32_t *length);
// The weekday's name in UTF-16 with its NUL; the count of characters with the
// NUL, the size needed when capacity is 0, or 0 with nothing written.
std::int32_t WeekdayName(std::int32_t lcid, std::int32_t day, std::uint16_t *buffer,
                         std::int32_t capacity, bool abbreviated);

} // namespace cardlib
