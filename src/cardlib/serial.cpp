/*
 * Carries requests and replies over the serial line of a port, in the form its reader type
 * expects. SerialSend sets the line to raw mode, frames the request if the type needs it and waits
 * until the bytes have left. SerialReceive then gathers input until the type's rule sees the end
 * of the reply, and strips the frame from framed replies. Both work on the same CommandBuffer, and
 * the send has to come first: it clears old cancel signals, and the length it leaves in the buffer
 * is used by the receive.
 */
#include "serial.h"

#include "machine.h"
#include "state.h"
#include "zentrocard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace cardlib {
namespace {

constexpr std::uint8_t STX = 0x02;
constexpr std::uint8_t ETX = 0x03;
// Announces that the next byte was changed with XOR 0x20, so the three framing values do not
// appear bare inside a frame.
constexpr std::uint8_t ESC = 0x7D;
constexpr std::uint8_t ACK = 0x06;
constexpr std::uint8_t NAK = 0x15;

constexpr int kDrainMs = 1500;      // for the request to leave the line
constexpr int kNextBytesMs = 100;   // for each later part of a reply
// Bounds the raw reply with its escapes; kUnescapedSize bounds the same reply after they are
// removed, checksum included.
constexpr std::size_t kGatherSize = 512;
constexpr std::size_t kUnescapedSize = 200;
// Ends gathering for two of the rules once more bytes than this have come, so a stream without an
// end mark does not go on.
constexpr std::size_t kRuleStop = 200;

// Decides when a reply is complete. Replies under the two Framed rules are also unescaped and
// checked; those under the Raw rules are handed on as they came.
enum class Rule { FramedSum, FramedXor, RawBcc, RawAckNak };

Rule ruleFor(std::int32_t type)
{
    switch (type) {
    case ZC_READER_1004: return Rule::FramedXor;
    case ZC_READER_2001: return Rule::RawBcc;
    case ZC_READER_2002: return Rule::RawAckNak;
    default: return Rule::FramedSum;
    }
}

// Writes one or two bytes, so out needs room for two: 0x03 becomes 7D 23. Unescaped, it would look
// like the end of the frame.
std::size_t escapeInto(std::uint8_t b, std::uint8_t *out)
{
    if (b == STX || b == ETX || b == ESC) {
        out[0] = ESC;
        out[1] = static_cast<std::uint8_t>(b ^ 0x20);
        return 2;
    }
    out[0] = b;
    return 1;
}

// Checks a frame and leaves only what follows its first two bytes. Plain bytes 00 01 01 FE pass
// the sum check (0 + 1 + 1 + 0xFE = 256) and leave the single byte 01. The status thus lands at
// byte 0, as it does after a USB exchange.
std::int32_t unframe(std::uint8_t *buffer, std::int32_t &length, bool sum)
{
    const std::int32_t n = length;
    if (n < 2 || buffer[0] != STX || buffer[n - 1] != ETX)
        return ERROR_INVALID_DATA;
    std::array<std::uint8_t, kUnescapedSize> plain{};
    std::size_t m = 0;
    bool escaped = false;
    for (std::int32_t i = 1; i < n - 1; ++i) {
        if (buffer[i] == ESC) {
            escaped = true;
            continue;
        }
        if (m == plain.size())
            return ERROR_INVALID_DATA;
        plain[m++] = escaped ? static_cast<std::uint8_t>(buffer[i] ^ 0x20) : buffer[i];
        escaped = false;
    }
    // Two leading bytes and the checksum are dropped, so at least one more is needed. The test
    // also keeps m - 1 below from wrapping when the frame is empty.
    if (m <= 3)
        return ERROR_INVALID_DATA;
    // Taken over the unescaped bytes, including the two that are dropped, just as the framing
    // functions compute it.
    const std::uint8_t check = sum ? SumChecksum(plain.data(), m - 1) : XorChecksum(plain.data(), m - 1);
    if (check != plain[m - 1])
        return ERROR_INVALID_DATA;
    length = static_cast<std::int32_t>(m - 3);
    std::memcpy(buffer, plain.data() + 2, m - 3);
    return 0;
}

// Empties the cancel line so that a signal left from an earlier wait does not end the next one at
// once. The zero timeout keeps it from blocking when nothing is there.
void clearCancel(int fd)
{
    if (fd < 0)
        return;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
        std::uint8_t drain[8];
        if (::read(fd, drain, sizeof drain) <= 0)
            break;
    }
}

bool writeAll(int fd, const std::uint8_t *bytes, std::size_t n)
{
    const auto start = std::chrono::steady_clock::now();
    std::size_t done = 0;
    while (done < n) {
        // One limit covers the whole request: each pass gets only the time that remains, so a line
        // that accepts bytes slowly cannot stretch it.
        const auto left = kDrainMs - std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // Covers the timeout as well as a line that reports an error instead of becoming writable.
        if (ready <= 0 || !(p.revents & POLLOUT))
            return false;
        const ssize_t w = ::write(fd, bytes + done, n - done);
        if (w < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (w <= 0)
            return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// Waits until the line's output queue is empty, for at most 1500 ms.
bool drained(int fd)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int queued = 0;
        // The queue is polled because tcdrain would wait without a limit.
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0)
            return false;
        if (queued == 0)
            return true;
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kDrainMs))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Asked after each part of a reply has been added. An expected count of 0 switches the count test
// off.
bool complete(Rule rule, const std::uint8_t *area, std::size_t gathered, std::int32_t expected)
{
    const bool enough = expected > 0 && gathered >= static_cast<std::size_t>(expected);
    // The end mark in this form is followed by one more byte, so the reply ends one place after
    // ETX.
    const bool etxBeforeLast = gathered > 1 && area[gathered - 2] == ETX;
    switch (rule) {
    case Rule::FramedXor:
        return (gathered > 1 && area[gathered - 1] == ETX) || enough || gathered > kRuleStop;
    case Rule::RawBcc:
        return etxBeforeLast || enough;
    case Rule::RawAckNak:
        // A lone ACK or NAK is a whole reply, but only as the sole byte gathered; later in a reply
        // the same value is data.
        return (gathered == 1 && (area[0] == ACK || area[0] == NAK)) || etxBeforeLast || enough ||
               gathered > kRuleStop;
    case Rule::FramedSum:
        // Finds ETX anywhere, which works because escaping keeps that value out of the contents;
        // unframe then insists that it is the last byte.
        return std::find(area, area + gathered, ETX) != area + gathered;
    }
    return false;
}

} // namespace

// Makes the bytes and their checksum add up to a multiple of 256: 00 00 0A gives 0xF6. No bytes
// give 0.
std::uint8_t SumChecksum(const std::uint8_t *bytes, std::size_t n)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

std::uint8_t XorChecksum(const std::uint8_t *bytes, std::size_t n)
{
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < n; ++i)
        x ^= bytes[i];
    return x;
}

// out must hold up to 2n + 19 bytes, for the case that the payload and the checksum are all
// escaped. Payload 00 00 F3 00 becomes fifteen FF, then 02 00 00 F3 00 0D 03.
std::size_t FrameWithSum(const std::uint8_t *payload, std::size_t n, std::uint8_t *out)
{
    std::size_t at = 0;
    for (int i = 0; i < 15; ++i)
        out[at++] = 0xFF;
    out[at++] = STX;
    for (std::size_t i = 0; i < n; ++i)
        at += escapeInto(payload[i], out + at);
    // The checksum is computed before escaping but is escaped itself, since it can take one of the
    // framing values.
    at += escapeInto(SumChecksum(payload, n), out + at);
    out[at++] = ETX;
    return at;
}

// Has a longer lead-in than FrameWithSum, so out must hold up to 2n + 36 bytes. The lead-in is not
// part of the checksum.
std::size_t FrameWithXor(const std::uint8_t *payload, std::size_t n, std::uint8_t *out)
{
    std::size_t at = 0;
    for (int i = 0; i < 32; ++i)
        out[at++] = 0x00;
    out[at++] = STX;
    for (std::size_t i = 0; i < n; ++i)
        at += escapeInto(payload[i], out + at);
    at += escapeInto(XorChecksum(payload, n), out + at);
    out[at++] = ETX;
    return at;
}

std::int32_t UnframeWithSum(std::uint8_t *buffer, std::int32_t &length)
{
    return unframe(buffer, length, true);
}

std::int32_t UnframeWithXor(std::uint8_t *buffer, std::int32_t &length)
{
    return unframe(buffer, length, false);
}

std::int32_t SerialSend(const CommandBuffer &buffer, std::int32_t port)
{
    const int fd = machine().serialLine(port);
    if (fd < 0)
        return ERR_COMM;
    const std::int32_t type = ports()[static_cast<std::size_t>(port)].readerType;
    // Done before sending, so that a cancel raised while the request is on its way still ends the
    // wait in SerialReceive.
    if (type == ZC_READER_2001)
        clearCancel(machine().cancelLine(port));

    termios line{};
    // Raw mode stops the terminal layer from interpreting or translating bytes such as 0x03. A
    // descriptor that is not a terminal fails tcgetattr and is used as it is.
    if (::tcgetattr(fd, &line) == 0) {
        ::cfmakeraw(&line);
        if (::tcsetattr(fd, TCSANOW, &line) != 0)
            return ERR_COMM;
    }

    std::array<std::uint8_t, 256> frame{};
    const auto payloadLength = static_cast<std::size_t>(buffer.length);
    std::size_t n = payloadLength;
    if (type == ZC_READER_1002 || type == ZC_READER_1003)
        n = FrameWithSum(buffer.bytes.data(), payloadLength, frame.data());
    else if (type == ZC_READER_1004)
        n = FrameWithXor(buffer.bytes.data(), payloadLength, frame.data());
    else
        std::memcpy(frame.data(), buffer.bytes.data(), payloadLength);

    // Waiting for the queue to empty means the reply timeout starts only when the request has
    // left.
    if (!writeAll(fd, frame.data(), n) || !drained(fd))
        return ERR_COMM;
    return 0;
}

std::int32_t SerialReceive(CommandBuffer &buffer, std::int32_t port, int timeoutMs, int capacity)
{
    const int fd = machine().serialLine(port);
    if (fd < 0)
        return ERR_COMM;
    const std::int32_t type = ports()[static_cast<std::size_t>(port)].readerType;
    const Rule rule = ruleFor(type);
    const bool framed = rule == Rule::FramedSum || rule == Rule::FramedXor;
    // Only this rule can be cancelled; for the others the second poll entry is left out.
    const int cancel = rule == Rule::RawBcc ? machine().cancelLine(port) : -1;
    const std::int32_t expected = buffer.length;

    std::array<std::uint8_t, kGatherSize> area{};
    std::size_t gathered = 0;
    bool first = true;
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {cancel, POLLIN, 0}};
        // The caller's timeout holds until the first byte is kept, the short one between later
        // parts. Input discarded for lack of a frame start does not count as kept, so the full
        // timeout then starts again.
        const int ready = ::poll(fds, cancel >= 0 ? 2 : 1, gathered == 0 ? timeoutMs : kNextBytesMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return ERR_COMM;
        }
        // Tested before the data, so a cancel wins when both are ready.
        if (cancel >= 0 && (fds[1].revents & POLLIN))
            return ERROR_CANCELLED;
        if (ready == 0) {
            // Silence is an error except under RawBcc. There it means a timeout if nothing came,
            // and the normal end of the reply if no length was expected.
            if (rule != Rule::RawBcc)
                return ERR_COMM;
            if (gathered == 0)
                return ERROR_TIMEOUT;
            if (expected != 0)
                return ERR_COMM;
            break;
        }
        if (!(fds[0].revents & POLLIN))
            return ERR_COMM;
        int waiting = 0;
        // A line that polls readable with nothing waiting is treated as failed. Knowing the count
        // also lets the size check run before the read, so the area cannot overflow.
        if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0)
            return ERR_COMM;
        if (gathered + static_cast<std::size_t>(waiting) > area.size())
            return ERROR_INVALID_DATA;
        const ssize_t got = ::read(fd, area.data() + gathered, static_cast<std::size_t>(waiting));
        if (got <= 0)
            return ERR_COMM;
        auto arrived = static_cast<std::size_t>(got);
        if (framed && first) {
            // Whatever precedes the frame's start is left over from before.
            auto *begin = area.data() + gathered;
            // FF FF 02 00 is reduced to 02 00 and moved to the front. A part with no STX is
            // dropped whole, and the next read overwrites it. Once a start is found, later parts
            // are kept in full.
            auto *stx = std::find(begin, begin + arrived, STX);
            if (stx == begin + arrived)
                continue;
            arrived = static_cast<std::size_t>(begin + arrived - stx);
            std::memmove(begin, stx, arrived);
            first = false;
        }
        gathered += arrived;
        if (complete(rule, area.data(), gathered, expected))
            break;
    }

    // Measured on the raw bytes, escapes included. Capacity must not exceed the 256 bytes of the
    // buffer, as the copy below relies on it.
    if (gathered > static_cast<std::size_t>(capacity))
        return ERROR_INVALID_DATA;
    std::memcpy(buffer.bytes.data(), area.data(), gathered);
    buffer.length = static_cast<std::int32_t>(gathered);
    if (rule == Rule::FramedSum)
        return UnframeWithSum(buffer.bytes.data(), buffer.length);
    if (rule == Rule::FramedXor)
        return UnframeWithXor(buffer.bytes.data(), buffer.length);
    return 0;
}

} // namespace cardlib
