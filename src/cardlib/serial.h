// The serial transport of ports other than 0: framing of the request and
// gathering and checking of the reply, by the port's reader type.
#pragma once

#include "reader.h"

#include <cstddef>
#include <cstdint>

namespace cardlib {

std::uint8_t SumChecksum(const std::uint8_t *bytes, std::size_t n);
std::uint8_t XorChecksum(const std::uint8_t *bytes, std::size_t n);
// Write the frame into out (room for 34 + 2 * (n + 1) bytes); return its length.
std::size_t FrameWithSum(const std::uint8_t *payload, std::size_t n, std::uint8_t *out);
std::size_t FrameWithXor(const std::uint8_t *payload, std::size_t n, std::uint8_t *out);
// Check and unwrap the frame in buffer[0..length): on 0 the buffer holds the
// status and data and length their count; else 13.
std::int32_t UnframeWithSum(std::uint8_t *buffer, std::int32_t &length);
std::int32_t UnframeWithXor(std::uint8_t *buffer, std::int32_t &length);

// Sends the request in buffer over the port's line. 0 or ERR_COMM.
std::int32_t SerialSend(const CommandBuffer &buffer, std::int32_t port);
// Gathers the reply by the port's reader type into at most capacity bytes of
// buffer. The request's length in buffer.length is the expected length.
std::int32_t SerialReceive(CommandBuffer &buffer, std::int32_t port, int timeoutMs,
                           int capacity);

} // namespace cardlib
