// The reader commands over the USB reader (and, for the address and the
// probe, over the port's own transport). Port indexes and pointers are
// checked by the exports before these are called.
#pragma once

#include <array>
#include <cstdint>

namespace cardlib {

constexpr int kReplyTimeoutMs = 2000;  // for a reply to any request
constexpr int kWriteRetryMs = 500;     // a failing report write is repeated this long
constexpr std::uint32_t kMaxPageBytes = 61; // the most data bytes one reply carries

// A request going out and, after the exchange, the reply from its status
// byte on. length is the request's length on the way in and the reply's
// on the way out.
struct CommandBuffer
{
    std::array<std::uint8_t, 256> bytes{};
    std::int32_t length = 0;
};

std::int32_t ReaderStatusToResult(std::uint8_t status);

// One request and its reply over USB, with one re-send when the reader
// answers busy. 0 (the reply is in the buffer), ERR_WRITE or ERR_COMM.
std::int32_t ExchangeUsbReport(CommandBuffer &buffer);
// Port 0: the USB exchange. Any other port: the serial send and receive for
// the port's reader type; the reply fills at most capacity bytes.
std::int32_t ExchangeOnPort(CommandBuffer &buffer, std::int32_t port, int timeoutMs,
                            int capacity);

std::int32_t ProbeReader(std::int32_t port);
// Opens the reader (closing one already open) and probes it. 0,
// ERR_NO_DEVICE, or SCARD_E_NO_READERS_AVAILABLE with the reader closed.
std::int32_t OpenReaderDevice(std::int32_t port);
std::int32_t CloseReaderDevice();

std::int32_t SetReaderAdress(std::int32_t port, std::uint8_t address);
std::int32_t BeepLed(std::int32_t port, std::uint8_t mode, std::uint8_t second);
// Writes *id only on success and when id is not null.
std::int32_t ReadCardId(std::int32_t port, std::uint32_t *id);
// Sets *id to 0 first, then ReadCardId.
std::int32_t GetTemicCardID(std::int32_t port, std::uint32_t *id);
std::int32_t ReadCardBlock(std::int32_t port, const std::uint8_t *password, std::uint8_t *out,
                           std::uint32_t block, std::uint8_t passwordFlag);
std::int32_t ReadCardPage(std::int32_t port, std::uint8_t *out, std::uint32_t page,
                          std::uint32_t count);
std::int32_t WriteCardBlock(std::int32_t port, const std::uint8_t *password,
                            const std::uint8_t *data, std::uint32_t block,
                            std::uint8_t passwordFlag);
// Reads only count bytes of data; the read-back compares the bytes that went
// into the first block.
std::int32_t WriteCardPage(std::int32_t port, const std::uint8_t *password,
                           const std::uint8_t *data, std::uint32_t firstBlock,
                           std::uint32_t count, std::uint8_t passwordFlag);

} // namespace cardlib
