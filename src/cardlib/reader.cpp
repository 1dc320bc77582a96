/*
 * Turns reader and card commands into request buffers, exchanges them for replies and maps the
 * reply's status byte to a result code. A command fills a CommandBuffer with startRequest and
 * append, sends it, and finds the status at byte 0 and the data from byte 1 of the same buffer.
 * Card commands and the beep go over USB whatever port is given; only the probe and the address
 * command use the port's own transport. OpenReaderDevice has to succeed before the USB commands
 * can work. Block and page commands first ask for the card's id, so that a missing card is
 * reported before the real request goes out.
 */
#include "reader.h"

#include "machine.h"
#include "serial.h"
#include "state.h"
#include "zentrocard.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace cardlib {
namespace {

constexpr std::uint8_t kStatusBusy = 0x80;

// Command codes, placed at byte 2 of a request after the address and the length.
constexpr std::uint8_t kCmdSetAddress = 0x05;
constexpr std::uint8_t kCmdProbe = 0x0A;
constexpr std::uint8_t kCmdProbeF3 = 0xF3;
constexpr std::uint8_t kCmdBeep = 0x0B;
constexpr std::uint8_t kCmdCardId = 0x10;
constexpr std::uint8_t kCmdReadBlock = 0x11;
constexpr std::uint8_t kCmdReadPage = 0x12;
constexpr std::uint8_t kCmdWriteBlock = 0x20;
constexpr std::uint8_t kCmdWritePage = 0x21;

// Limits the reply on a serial port; the USB path ignores it.
constexpr int kProbeF3Capacity = 64;

// Repeats a failing write for up to 500 ms, with a short pause so a gone
// reader does not spin a core.
std::int32_t WriteUsbReport(const std::uint8_t *report)
{
    if (machine().writeReport(report))
        return 0;
    // The time is tested before each pause, so the last attempt can fall slightly past the limit.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kWriteRetryMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (machine().writeReport(report))
            return 0;
    }
    return ERR_WRITE;
}

// A timeout and a read failure both come back as false, and the caller reports either as ERR_COMM.
bool ReadUsbReport(std::uint8_t *reply)
{
    return machine().readReport(reply, kReplyTimeoutMs) == 1;
}

// Leaves byte 1 at 0, since the length is known only once everything is appended;
// ExchangeUsbReport fills it in.
void startRequest(CommandBuffer &buffer, std::uint8_t address,
                  std::initializer_list<std::uint8_t> bytes)
{
    buffer.bytes.fill(0);
    buffer.bytes[0] = address;
    buffer.bytes[1] = 0;
    std::size_t at = 2;
    for (std::uint8_t b : bytes)
        buffer.bytes[at++] = b;
    buffer.length = static_cast<std::int32_t>(at);
}

// Does no bounds check. The longest request built here is a full page write: 10 bytes of head and
// password plus 32 of data.
void append(CommandBuffer &buffer, const std::uint8_t *data, std::size_t n)
{
    std::memcpy(buffer.bytes.data() + buffer.length, data, n);
    buffer.length += static_cast<std::int32_t>(n);
}

// A transport error wins, because the buffer then holds no valid status. The buffer is passed by
// reference, so byte 0 is read after the exchange nested in the call has replaced the request with
// the reply.
std::int32_t statusOf(CommandBuffer &buffer, std::int32_t exchanged)
{
    return exchanged != 0 ? exchanged : ReaderStatusToResult(buffer.bytes[0]);
}

// Up to two tries of one USB request; the request is restored from a copy
// before the second. On 0 the buffer holds the reply.
std::int32_t twoTries(CommandBuffer &buffer)
{
    // The exchange overwrites the buffer with the reply and changes its length, so without this
    // copy the second try would send the first reply. Any failing status is retried. With the busy
    // re-send inside each exchange, one request can go out up to four times.
    const CommandBuffer request = buffer;
    std::int32_t result = statusOf(buffer, ExchangeUsbReport(buffer));
    if (result == 0)
        return 0;
    buffer = request;
    return statusOf(buffer, ExchangeUsbReport(buffer));
}

// Starts the request for one block of the card in the reader: the
// command, the block, the password flag and the password. 0, or
// ERR_RANGE for a block past 7, or the error of finding no card.
std::int32_t startBlockRequest(CommandBuffer &buffer, std::int32_t port, std::uint8_t command,
                               std::uint32_t block, const std::uint8_t *password,
                               std::uint8_t passwordFlag)
{
    if (block > 7)
        return ERR_RANGE;
    // The null id means only the presence of a card is of interest.
    if (const std::int32_t id = ReadCardId(port, nullptr); id != 0)
        return id;
    startRequest(buffer, settings().readerAddress,
                 {command, static_cast<std::uint8_t>(block), passwordFlag});
    // Sent even when the flag says no password, so password must point to four readable bytes in
    // either case.
    append(buffer, password, 4);
    return 0;
}

} // namespace

// Success is 0x01, not 0, so an empty reply of zeros ends as ERR_STATUS_OTHER rather than as
// success.
std::int32_t ReaderStatusToResult(std::uint8_t status)
{
    switch (status) {
    case 0x01: return ZC_SUCCESS;
    case 0x02: return ERROR_INVALID_PARAMETER;
    case 0x03: return ERR_WRITE;
    case 0x04:
    case 0x07: return SCARD_E_NO_SMARTCARD;
    case 0x05: return ERR_CARD_SETUP;
    case 0x06: return ERR_FOREIGN_CARD;
    case 0x80: return ERR_BUSY;
    case 0x81: return ERR_RANGE;
    default: return ERR_STATUS_OTHER;
    }
}

std::int32_t ExchangeUsbReport(CommandBuffer &buffer)
{
    // Two bytes are the least, for address and length; 64 is what fits in the report behind its
    // leading report id.
    if (buffer.length < 2 || buffer.length > kInputReportSize)
        return ERROR_INVALID_PARAMETER;
    // Counts the bytes after itself: a page read of 5 bytes in all carries 3 here.
    buffer.bytes[1] = static_cast<std::uint8_t>(buffer.length - 2);
    std::array<std::uint8_t, kOutputReportSize> report{};
    std::memcpy(report.data() + 1, buffer.bytes.data(), static_cast<std::size_t>(buffer.length));

    std::array<std::uint8_t, kInputReportSize> reply{};
    // A second busy reply is not sent again but handed on, and becomes ERR_BUSY when its status is
    // mapped.
    for (int send = 0; send < 2; ++send) {
        const std::int32_t written = WriteUsbReport(report.data());
        if (written != 0)
            return written;
        if (!ReadUsbReport(reply.data()))
            return ERR_COMM;
        if (reply[2] != kStatusBusy)
            break;
    }
    buffer.bytes.fill(0);
    // Drops the two bytes ahead of the status. The 62 copied bytes are the status and at most 61
    // of data, which is where kMaxPageBytes comes from. The length is set to 64 whatever the
    // reader answered, so it does not tell how much data is valid.
    std::memcpy(buffer.bytes.data(), reply.data() + 2, kInputReportSize - 2);
    buffer.length = kInputReportSize;
    return 0;
}

// The timeout and capacity apply to serial ports only. SerialSend leaves the buffer unchanged, so
// SerialReceive still finds the request's length in it and takes that as its expected count.
std::int32_t ExchangeOnPort(CommandBuffer &buffer, std::int32_t port, int timeoutMs,
                            int capacity)
{
    if (port == 0)
        return ExchangeUsbReport(buffer);
    const std::int32_t sent = SerialSend(buffer, port);
    if (sent != 0)
        return sent;
    return SerialReceive(buffer, port, timeoutMs, capacity);
}

// The port must be a valid index into ports(), as nothing here checks it. The reader type decides
// both the probe command and how strictly its reply is judged: the three types listed must answer
// with a success status.
std::int32_t ProbeReader(std::int32_t port)
{
    CommandBuffer buffer;
    const std::int32_t type = ports()[static_cast<std::size_t>(port)].readerType;
    if (type == ZC_READER_1001 || type == ZC_READER_1004 || type == ZC_READER_6001) {
        startRequest(buffer, 0, {kCmdProbe});
        return statusOf(buffer, ExchangeOnPort(buffer, port, kReplyTimeoutMs,
                                               static_cast<int>(buffer.bytes.size())));
    }
    startRequest(buffer, 0, {kCmdProbeF3, 0x00});
    const std::int32_t exchanged = ExchangeOnPort(buffer, port, kReplyTimeoutMs, kProbeF3Capacity);
    if (exchanged != 0)
        return exchanged;
    // Any reply longer than one byte is an answer, whatever it says.
    if (buffer.length > 1)
        return 0;
    // Reached only by a reply of at most one byte, which is then taken as a bare status. Over USB
    // the length is fixed at 64, so there any reply passes the test above.
    return ReaderStatusToResult(buffer.bytes[0]);
}

// The port only decides how the probe travels; the device opened is the machine's USB reader in
// every case.
std::int32_t OpenReaderDevice(std::int32_t port)
{
    machine().closeReader();
    if (!machine().openReader())
        return ERR_NO_DEVICE;
    // The reader has to be closed here, because callers return at once on a failed open without
    // closing. The probe's own error is replaced by one common code.
    if (ProbeReader(port) != 0) {
        machine().closeReader();
        return SCARD_E_NO_READERS_AVAILABLE;
    }
    return 0;
}

std::int32_t CloseReaderDevice()
{
    machine().closeReader();
    return 0;
}

// The request itself goes to address 0. settings().readerAddress is not touched here, although
// card commands and the beep take their address from it.
std::int32_t SetReaderAdress(std::int32_t port, std::uint8_t address)
{
    CommandBuffer buffer;
    startRequest(buffer, 0, {kCmdSetAddress, address});
    return statusOf(buffer, ExchangeOnPort(buffer, port, kReplyTimeoutMs,
                                           static_cast<int>(buffer.bytes.size())));
}

std::int32_t BeepLed(std::int32_t, std::uint8_t mode, std::uint8_t second)
{
    CommandBuffer buffer;
    startRequest(buffer, settings().readerAddress, {kCmdBeep, mode, 0x00, second});
    return statusOf(buffer, ExchangeUsbReport(buffer));
}

std::int32_t ReadCardId(std::int32_t, std::uint32_t *id)
{
    CommandBuffer buffer;
    startRequest(buffer, settings().readerAddress, {kCmdCardId});
    const std::int32_t result = statusOf(buffer, ExchangeUsbReport(buffer));
    // The id arrives low byte first: bytes 78 56 34 12 make 0x12345678.
    if (result == 0 && id) {
        *id = static_cast<std::uint32_t>(buffer.bytes[1]) |
              static_cast<std::uint32_t>(buffer.bytes[2]) << 8 |
              static_cast<std::uint32_t>(buffer.bytes[3]) << 16 |
              static_cast<std::uint32_t>(buffer.bytes[4]) << 24;
    }
    return result;
}

// Clearing first means a failed read leaves 0, not the id of an earlier card.
std::int32_t GetTemicCardID(std::int32_t port, std::uint32_t *id)
{
    if (id)
        *id = 0;
    return ReadCardId(port, id);
}

// out receives four bytes, and only on success.
std::int32_t ReadCardBlock(std::int32_t port, const std::uint8_t *password, std::uint8_t *out,
                           std::uint32_t block, std::uint8_t passwordFlag)
{
    CommandBuffer buffer;
    if (const std::int32_t refused =
            startBlockRequest(buffer, port, kCmdReadBlock, block, password, passwordFlag);
        refused != 0)
        return refused;
    const std::int32_t result = twoTries(buffer);
    if (result == 0)
        std::memcpy(out, buffer.bytes.data() + 1, 4);
    return result;
}

std::int32_t ReadCardPage(std::int32_t port, std::uint8_t *out, std::uint32_t page,
                          std::uint32_t count)
{
    // The limit on count keeps the copy below within the data one reply can hold, and lets the
    // value fit the request's single byte.
    if (page > 1 || count > kMaxPageBytes)
        return ERR_RANGE;
    if (const std::int32_t id = ReadCardId(port, nullptr); id != 0)
        return id;
    CommandBuffer buffer;
    startRequest(buffer, settings().readerAddress,
                 {kCmdReadPage, static_cast<std::uint8_t>(page), static_cast<std::uint8_t>(count)});
    const std::int32_t result = twoTries(buffer);
    if (result == 0)
        std::memcpy(out, buffer.bytes.data() + 1, count);
    return result;
}

// Reports the reader's status only; the block is not read back as it is in WriteCardPage.
std::int32_t WriteCardBlock(std::int32_t port, const std::uint8_t *password,
                            const std::uint8_t *data, std::uint32_t block,
                            std::uint8_t passwordFlag)
{
    CommandBuffer buffer;
    if (const std::int32_t refused =
            startBlockRequest(buffer, port, kCmdWriteBlock, block, password, passwordFlag);
        refused != 0)
        return refused;
    append(buffer, data, 4);
    return twoTries(buffer);
}

std::int32_t WriteCardPage(std::int32_t port, const std::uint8_t *password,
                           const std::uint8_t *data, std::uint32_t firstBlock,
                           std::uint32_t count, std::uint8_t passwordFlag)
{
    // The card has 8 blocks of 4 bytes, so the write must end by byte 32: block 1 with 24 bytes
    // ends at 28. The 64-bit sum keeps a huge count from wrapping round to a small number and
    // passing.
    if (firstBlock > 7 || std::uint64_t{firstBlock} * 4 + count > 32)
        return ERR_RANGE;
    if (const std::int32_t id = ReadCardId(port, nullptr); id != 0)
        return id;
    CommandBuffer buffer;
    startRequest(buffer, settings().readerAddress,
                 {kCmdWritePage, static_cast<std::uint8_t>(firstBlock),
                  static_cast<std::uint8_t>(count), passwordFlag});
    append(buffer, password, 4);
    append(buffer, data, count);
    const std::int32_t written = twoTries(buffer);
    if (written != 0)
        return written;

    // The write is confirmed by reading the first block again, so later blocks rest on the
    // reader's status alone. A failed read-back returns its own error even though the data may
    // already be on the card.
    std::uint8_t readBack[4] = {};
    const std::int32_t read = ReadCardBlock(port, password, readBack, firstBlock, passwordFlag);
    if (read != 0)
        return read;
    // A count below 4 fills only part of the block, and the remaining bytes are not the caller's
    // to compare.
    const std::size_t compared = std::min<std::size_t>(count, 4);
    return std::memcmp(readBack, data, compared) == 0 ? 0 : ERR_WRITE;
}

} // namespace cardlib
