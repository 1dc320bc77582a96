// A simulated USB card reader with one T5557 card, standing in for the
// hardware behind the card library's machine seam. It checks every request,
// answers from its card model or from a script, and records what it was sent.
// Ports may get a serial line: a raw pty whose other end the test holds,
// and an eventfd as the cancel line. It also stands in for the machine's
// network interfaces and neighbour table.
#pragma once

#include "machine.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace fakereader {

using Block = std::array<std::uint8_t, 4>;

struct Card
{
    std::uint32_t id = 0;
    std::array<Block, 8> blocks{};

    // Bit 0x10 of block 0's last byte switches the password on.
    bool passwordMode() const { return blocks[0][3] & 0x10; }
};

struct SerialLine
{
    int master = -1; // the reader's end of the line
    int cancel = -1; // eventfd: write to it to cancel a type-2001 wait
};

class FakeReader final : public cardlib::Machine
{
public:
    static FakeReader &instance();

    // Plugged in, closed, no card, no script, nothing recorded, no lines.
    void reset();

    // Answers the next request whose command byte is command (0: any) with
    // this status instead of the card model, leaving the card as it is.
    void scriptStatus(std::uint8_t command, std::uint8_t status);
    // The next request with this command (0: any) gets no answer at all.
    void scriptSilence(std::uint8_t command);

    SerialLine &attachSerial(int port);

    bool pluggedIn = true;
    std::optional<Card> card;
    // A plain card lets a write with the password flag through.
    bool plainAcceptsPasswordWrite = false;
    // Writes are answered 01 but not stored, so a read-back differs.
    bool dropWrites = false;

    // Every accepted output report, 65 bytes each.
    std::vector<std::vector<std::uint8_t>> reports;
    std::vector<std::uint8_t> commands() const; // the command byte of each report
    int openHandles = 0;
    int opens = 0;
    int lengthErrors = 0; // requests whose length byte was wrong
    int lastReadTimeoutMs = 0;
    std::vector<std::uint8_t> beeps; // the mode byte of each 0x0B request

    // The machine's network: its interfaces and the neighbours that answer.
    std::vector<cardlib::NetworkInterface> interfaces;
    std::map<std::uint32_t, std::array<std::uint8_t, 6>> neighbours;
    int lastNeighbourTimeoutMs = 0;

    // cardlib::Machine
    bool openReader() override;
    void closeReader() override;
    bool writeReport(const std::uint8_t *report) override;
    int readReport(std::uint8_t *reply, int timeoutMs) override;
    int serialLine(int port) override;
    int cancelLine(int port) override;
    std::vector<cardlib::NetworkInterface> networkInterfaces() override;
    bool resolveNeighbour(std::uint32_t address, std::uint8_t *mac, int timeoutMs) override;

private:
    struct Scripted
    {
        std::uint8_t command;
        bool silent;
        std::uint8_t status;
    };
    struct Line
    {
        SerialLine ends;
        int slave = -1;
    };

    std::vector<std::uint8_t> answer(const std::uint8_t *request);
    std::uint8_t cardWrite(std::uint8_t flag, const std::uint8_t *password);

    std::deque<Scripted> m_script;
    std::optional<std::vector<std::uint8_t>> m_pending; // empty optional: silence
    bool m_open = false;
    std::map<int, Line> m_lines;
};

} // namespace fakereader
