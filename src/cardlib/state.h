// The library-wide state: the settings later calls use and the port table.
// Unguarded: the library is called one call at a time.
#pragma once

#include <array>
#include <cstdint>

namespace cardlib {

constexpr int kPortCount = 21;

struct LibrarySettings
{
    std::uint8_t readerAddress = 1;
    std::uint8_t lockMode = 2;
    std::uint16_t hotelId = 0;
    std::uint8_t hotelPasswordHigh = 0;
    std::uint8_t hotelPasswordLow = 0;
    // A switch only: the memory it points to is never read.
    const void *initKey = nullptr;
};

// T5557 configuration words, as the 4 data bytes of block 0.
constexpr std::array<std::uint8_t, 4> ConfigWordProtected = {0x00, 0x08, 0x80, 0xD0};
constexpr std::array<std::uint8_t, 4> ConfigWordPlain = {0x00, 0x14, 0x80, 0x00};

struct PortRecord
{
    std::int32_t readerType = 0;
};

LibrarySettings &settings();
std::array<PortRecord, kPortCount> &ports();

inline bool validPort(std::int32_t port)
{
    return port >= 0 && port < kPortCount;
}

} // namespace cardlib
