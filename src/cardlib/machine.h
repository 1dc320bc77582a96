// The seam between the library and the machine it runs on: the USB reader,
// the serial lines of the ports. The shipped library answers through hidapi;
// the test build puts a simulated reader behind the same calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardlib {

constexpr std::uint16_t kReaderVendorId = 0xD808;
constexpr std::uint16_t kReaderProductId = 0x0301;
constexpr int kOutputReportSize = 65; // report id 0, then the request
constexpr int kInputReportSize = 64;  // the reply after the report id

struct NetworkInterface
{
    int index = 0;
    std::string name;
    unsigned linkType = 0; // ARPHRD_*
    bool loopback = false;
    bool wireless = false;
    bool bluetooth = false;
    std::vector<std::uint8_t> address; // the hardware address
};

class Machine
{
public:
    virtual ~Machine() = default;

    // Finds the first reader with the vendor and product id above and opens
    // it. False when there is none or it cannot be opened; nothing stays open.
    virtual bool openReader() = 0;
    // Closes the reader; nothing happens when it is closed.
    virtual void closeReader() = 0;
    // Writes one 65-byte output report. False when the write failed (also
    // when the reader is closed).
    virtual bool writeReport(const std::uint8_t *report) = 0;
    // Reads one 64-byte input report into reply, waiting at most timeoutMs.
    // 1 when read, 0 when nothing came in time, -1 on failure.
    virtual int readReport(std::uint8_t *reply, int timeoutMs) = 0;

    // The descriptor of the port's serial line, or -1 when the port has none.
    virtual int serialLine(int port) = 0;
    // A descriptor that turns readable when a canceller wants the port's
    // wait to end (reader type 2001), or -1.
    virtual int cancelLine(int port) = 0;

    // The machine's network interfaces with a hardware address, in index order.
    virtual std::vector<NetworkInterface> networkInterfaces() = 0;
    // Asks the network for the hardware address of an IPv4 address (network
    // byte order) and waits at most timeoutMs for the neighbour table to
    // hold it. True with the 6 bytes in mac when found.
    virtual bool resolveNeighbour(std::uint32_t address, std::uint8_t *mac, int timeoutMs) = 0;
};

// The machine the library talks to; defined once per build of the library.
Machine &machine();

} // namespace cardlib
