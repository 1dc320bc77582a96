// The shipped machine: the reader through hidapi's hidraw backend, the
// network through the kernel's interfaces and neighbour table. No port has a
// serial line here.
#include "machine.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cardlib {
namespace {

// True for directories as well as files, which the sysfs lookups below rely on. Any stat error
// counts as absent.
bool exists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Looks for the kernel's exact device-type line. An interface without a readable uevent file
// yields no lines and so counts as not Bluetooth.
bool isBluetooth(const std::string &name)
{
    std::ifstream uevent("/sys/class/net/" + name + "/uevent");
    std::string line;
    while (std::getline(uevent, line))
        if (line == "DEVTYPE=bluetooth")
            return true;
    return false;
}

// The neighbour table's hardware address of the IPv4 address, when complete.
bool neighbourEntry(std::uint32_t address, std::uint8_t *mac)
{
    char wanted[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = address;
    if (!::inet_ntop(AF_INET, &a, wanted, sizeof wanted))
        return false;
    std::ifstream table("/proc/net/arp");
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string ip, type, flags, hw;
        if (!(fields >> ip >> type >> flags >> hw) || ip != wanted)
            continue;
        // The flags are hexadecimal text such as 0x2, and bit 0x2 marks a resolved entry. An
        // unresolved row is skipped, not taken as the answer, since a later row may hold the same
        // address for another interface.
        if ((std::stoul(flags, nullptr, 16) & 0x2) == 0) // not complete
            continue;
        unsigned b[6];
        if (std::sscanf(hw.c_str(), "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4],
                        &b[5]) != 6)
            continue;
        // Copied only after all six parts were read, so mac is untouched whenever the answer is
        // false.
        for (int i = 0; i < 6; ++i)
            mac[i] = static_cast<std::uint8_t>(b[i]);
        return true;
    }
    return false;
}

// Owns at most one open reader handle; a null m_device means closed, and reads and writes then
// fail without calling hidapi.
class HidMachine final : public Machine
{
public:
    bool openReader() override
    {
        // Drops any earlier handle first, so reopening leaks nothing and a failed open leaves the
        // reader closed.
        closeReader();
        hid_device_info *list = hid_enumerate(kReaderVendorId, kReaderProductId);
        if (list) {
            // The first match is taken, as the reader is one of a kind here.
            m_device = hid_open_path(list->path);
            // Freed only after the open, because the path belongs to the list.
            hid_free_enumeration(list);
        }
        return m_device != nullptr;
    }

    void closeReader() override
    {
        if (m_device) {
            hid_close(m_device);
            m_device = nullptr;
        }
    }

    bool writeReport(const std::uint8_t *report) override
    {
        // hid_write gives the bytes written or -1, so a short write fails just as an error does.
        // The buffer must hold the full kOutputReportSize bytes.
        return m_device && hid_write(m_device, report, kOutputReportSize) == kOutputReportSize;
    }

    // Answers 1 for a report, 0 when the time ran out and -1 for an error or a closed reader.
    int readReport(std::uint8_t *reply, int timeoutMs) override
    {
        if (!m_device)
            return -1;
        // Without numbered reports hidraw hands over the 64 bytes after the
        // report id.
        const int got = hid_read_timeout(m_device, reply, kInputReportSize, timeoutMs);
        if (got < 0)
            return -1;
        if (got == 0)
            return 0;
        // Clears the tail of a short report so no bytes of an earlier reply remain: after 10
        // bytes, index 10 onward becomes 0.
        for (int i = got; i < kInputReportSize; ++i)
            reply[i] = 0;
        return 1;
    }

    int serialLine(int) override { return -1; }
    int cancelLine(int) override { return -1; }

    std::vector<NetworkInterface> networkInterfaces() override
    {
        std::vector<NetworkInterface> out;
        ifaddrs *list = nullptr;
        if (::getifaddrs(&list) != 0)
            return out;
        for (ifaddrs *entry = list; entry; entry = entry->ifa_next) {
            // An interface is listed once per address family, and some entries have no address.
            // Taking only the link-layer entry avoids repeats and supplies the hardware address.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
                continue;
            sockaddr_ll link;
            std::memcpy(&link, entry->ifa_addr, sizeof link);
            NetworkInterface nic;
            nic.index = link.sll_ifindex;
            nic.name = entry->ifa_name;
            nic.linkType = link.sll_hatype;
            nic.loopback = entry->ifa_flags & IFF_LOOPBACK;
            nic.wireless = exists("/sys/class/net/" + nic.name + "/wireless") ||
                           exists("/sys/class/net/" + nic.name + "/phy80211");
            nic.bluetooth = isBluetooth(nic.name);
            // The kernel can report a hardware address longer than the field here, as InfiniBand's
            // 20 bytes; the cap keeps the copy inside the structure.
            const std::size_t length = std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr);
            nic.address.assign(link.sll_addr, link.sll_addr + length);
            out.push_back(std::move(nic));
        }
        ::freeifaddrs(list);
        // Orders by kernel index, so the result does not hang on the order getifaddrs happens to
        // use.
        std::sort(out.begin(), out.end(),
                  [](const NetworkInterface &a, const NetworkInterface &b) { return a.index < b.index; });
        return out;
    }

    bool resolveNeighbour(std::uint32_t address, std::uint8_t *mac, int timeoutMs) override
    {
        // One datagram to the discard port makes the kernel ask the network.
        const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Failing to make or send the probe is not final: the table is polled anyway and may
        // already hold the address.
        if (probe >= 0) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(9);
            to.sin_addr.s_addr = address;
            (void)::sendto(probe, "", 0, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&to), sizeof to);
            ::close(probe);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The table is read before the clock is tested, so even a timeout of 0 gets one look. With
        // 100 ms there are about six, 20 ms apart.
        for (;;) {
            if (neighbourEntry(address, mac))
                return true;
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    hid_device *m_device = nullptr;
};

} // namespace

// Built on the first call and shared by all callers, so there is a single reader handle for the
// whole library.
Machine &machine()
{
    static HidMachine instance;
    return instance;
}

} // namespace cardlib
