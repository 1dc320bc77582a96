/*
 * Plays the card reader in memory. A request comes in through writeReport, which records it and
 * prepares a reply from the script or, failing that, from the card model; readReport then hands
 * that reply over once. Serial lines are real ptys, while network lookups read the public fields.
 * All callers share one instance, so what one test leaves behind lasts until reset.
 */
#include "fakereader.h"

#include <algorithm>
#include <cstring>

#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace fakereader {
namespace {

// Status codes, sent as the third byte of a reply.
constexpr std::uint8_t kOk = 0x01;
constexpr std::uint8_t kBadParameter = 0x02;
constexpr std::uint8_t kRefused = 0x03;
constexpr std::uint8_t kNoCard = 0x04;
constexpr std::uint8_t kOutOfRange = 0x81;

// The length of each request, from its command byte on (0: unknown).
int requestLength(const std::uint8_t *request)
{
    // The totals include the address and length bytes ahead of the command: 0x20 takes 13, for
    // address, length, command, block, flag, four password bytes and four data bytes.
    switch (request[2]) {
    case 0x05: return 4;
    case 0x0A: return 3;
    case 0xF3: return 4;
    case 0x0B: return 6;
    case 0x10: return 3;
    case 0x11: return 9;
    case 0x12: return 5;
    case 0x20: return 13;
    // Ten fixed bytes, then as many data bytes as request[4] says: a count of 8 gives 18.
    case 0x21: return request[4] + 10;
    default: return 0;
    }
}

} // namespace

FakeReader &FakeReader::instance()
{
    static FakeReader reader;
    return reader;
}

void FakeReader::reset()
{
    // The lines hold plain descriptors, so they must be closed before the map is cleared.
    // References from attachSerial end here too.
    for (auto &[port, line] : m_lines) {
        ::close(line.ends.master);
        ::close(line.slave);
        ::close(line.ends.cancel);
    }
    m_lines.clear();
    m_script.clear();
    m_pending.reset();
    m_open = false;
    pluggedIn = true;
    card.reset();
    plainAcceptsPasswordWrite = false;
    dropWrites = false;
    reports.clear();
    openHandles = 0;
    opens = 0;
    lengthErrors = 0;
    lastReadTimeoutMs = 0;
    beeps.clear();
    interfaces.clear();
    neighbours.clear();
    lastNeighbourTimeoutMs = 0;
}

void FakeReader::scriptStatus(std::uint8_t command, std::uint8_t status)
{
    m_script.push_back({command, false, status});
}

void FakeReader::scriptSilence(std::uint8_t command)
{
    m_script.push_back({command, true, 0});
}

SerialLine &FakeReader::attachSerial(int port)
{
    // A new entry starts with slave at -1, so only the first call for a port opens descriptors.
    // The map keeps its nodes in place, so the reference survives attaching further ports.
    Line &line = m_lines[port];
    if (line.slave < 0) {
        // Raw mode passes bytes through unchanged, without echo or line buffering.
        termios raw{};
        ::cfmakeraw(&raw);
        ::openpty(&line.ends.master, &line.slave, nullptr, &raw, nullptr);
        line.ends.cancel = ::eventfd(0, EFD_CLOEXEC);
    }
    return line.ends;
}

std::vector<std::uint8_t> FakeReader::commands() const
{
    std::vector<std::uint8_t> out;
    // The command is byte 2 of the request, which starts one byte into the report.
    for (const auto &r : reports)
        out.push_back(r[3]);
    return out;
}

bool FakeReader::openReader()
{
    if (!pluggedIn)
        return false;
    m_open = true;
    ++openHandles;
    ++opens;
    return true;
}

void FakeReader::closeReader()
{
    // Closing twice lowers openHandles once. A reply not yet read is lost.
    if (m_open) {
        m_open = false;
        --openHandles;
    }
    m_pending.reset();
}

bool FakeReader::writeReport(const std::uint8_t *report)
{
    if (!m_open)
        return false;
    // Recorded before any answer is chosen, so silenced and malformed requests count too. The
    // caller must supply 65 bytes.
    reports.emplace_back(report, report + 65);
    const std::uint8_t *request = report + 1;
    const std::uint8_t command = request[2];

    // The oldest matching entry wins: a 0 queued ahead of a 0x20 entry takes the next 0x20
    // request.
    auto scripted = std::find_if(m_script.begin(), m_script.end(), [&](const Scripted &s) {
        return s.command == 0 || s.command == command;
    });
    if (scripted != m_script.end()) {
        // Copied because erasing the entry invalidates the iterator.
        const Scripted s = *scripted;
        m_script.erase(scripted);
        if (s.silent) {
            m_pending.reset();
        } else {
            std::vector<std::uint8_t> reply(64, 0);
            reply[0] = request[0];
            reply[1] = 0x01;
            reply[2] = s.status;
            m_pending = reply;
        }
        return true;
    }
    // Replaces any reply still unread.
    m_pending = answer(request);
    return true;
}

int FakeReader::readReport(std::uint8_t *reply, int timeoutMs)
{
    lastReadTimeoutMs = timeoutMs;
    if (!m_open)
        return -1;
    if (!m_pending)
        return 0; // a silent reader: the wait runs out
    // The caller's buffer must hold 64 bytes.
    std::memcpy(reply, m_pending->data(), 64);
    m_pending.reset();
    return 1;
}

int FakeReader::serialLine(int port)
{
    auto it = m_lines.find(port);
    return it == m_lines.end() ? -1 : it->second.slave;
}

int FakeReader::cancelLine(int port)
{
    auto it = m_lines.find(port);
    return it == m_lines.end() ? -1 : it->second.ends.cancel;
}

std::vector<cardlib::NetworkInterface> FakeReader::networkInterfaces()
{
    return interfaces;
}

bool FakeReader::resolveNeighbour(std::uint32_t address, std::uint8_t *mac, int timeoutMs)
{
    lastNeighbourTimeoutMs = timeoutMs;
    auto it = neighbours.find(address);
    if (it == neighbours.end())
        return false; // nobody answers: the wait runs out
    std::memcpy(mac, it->second.data(), 6);
    return true;
}

std::uint8_t FakeReader::cardWrite(std::uint8_t flag, const std::uint8_t *password)
{
    // In password mode a write needs flag 1 and the four bytes now in block 7. Callers make sure a
    // card is present.
    if (card->passwordMode()) {
        if (flag != 1 || std::memcmp(password, card->blocks[7].data(), 4) != 0)
            return kRefused;
    } else if (flag == 1 && !plainAcceptsPasswordWrite) {
        return kRefused;
    }
    return kOk;
}

std::vector<std::uint8_t> FakeReader::answer(const std::uint8_t *request)
{
    std::vector<std::uint8_t> reply(64, 0);
    reply[0] = request[0];
    // The two leading bytes: the address asked and a constant 01.
    auto status = [&](std::uint8_t s) {
        // Returns a copy of reply, so data bytes must be filled in before this is called.
        reply[1] = 0x01;
        reply[2] = s;
        return reply;
    };
    const int length = requestLength(request);
    // Unknown commands count as length errors too. For 0x20 the length byte must be 11, the total
    // of 13 less the address and length bytes.
    if (length == 0 || request[1] != length - 2) {
        ++lengthErrors;
        return status(kBadParameter);
    }
    const std::uint8_t command = request[2];
    switch (command) {
    case 0x05:
    case 0x0A:
    case 0xF3:
        return status(kOk);
    case 0x0B:
        beeps.push_back(request[3]);
        return status(kOk);
    default:
        break;
    }
    // The commands answered above work without a card.
    if (!card)
        return status(kNoCard);
    Card &c = *card;
    switch (command) {
    case 0x10:
        // Low byte first: id 0x12345678 goes out as 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            reply[3 + i] = static_cast<std::uint8_t>(c.id >> (8 * i));
        return status(kOk);
    case 0x11: {
        const std::uint8_t block = request[3], flag = request[4];
        if (block > 7)
            return status(kOutOfRange);
        // Only a flagged read has its password compared.
        if (flag == 1 && c.passwordMode() && std::memcmp(request + 5, c.blocks[7].data(), 4) != 0)
            return status(kRefused);
        std::memcpy(reply.data() + 3, c.blocks[block].data(), 4);
        return status(kOk);
    }
    case 0x12: {
        const std::uint8_t page = request[3], count = request[4];
        if (page > 1 || count > 61)
            return status(kOutOfRange);
        // Page 0 gives blocks 1 to 7 as 28 bytes and leaves out block 0; page 1 stays all zero.
        if (page == 0)
            for (int b = 1; b < 8; ++b)
                std::memcpy(reply.data() + 3 + 4 * (b - 1), c.blocks[b].data(), 4);
        return status(kOk);
    }
    case 0x20: {
        const std::uint8_t block = request[3];
        if (block > 7)
            return status(kOutOfRange);
        const std::uint8_t s = cardWrite(request[4], request + 5);
        // The status is the same when the write is dropped. A stored write to block 0 or 7 changes
        // the password rules from the next request on.
        if (s == kOk && !dropWrites)
            std::memcpy(c.blocks[block].data(), request + 9, 4);
        return status(s);
    }
    case 0x21: {
        const std::uint8_t first = request[3], count = request[4];
        // From block 6, 8 bytes just reach the end of the card (24 + 8 = 32); a ninth is out of
        // range.
        if (first > 7 || first * 4 + count > 32)
            return status(kOutOfRange);
        const std::uint8_t s = cardWrite(request[5], request + 6);
        if (s == kOk && !dropWrites)
            for (int i = 0; i < count; ++i)
                c.blocks[first + i / 4][i % 4] = request[10 + i];
        return status(s);
    }
    default:
        return status(kBadParameter);
    }
}

} // namespace fakereader
