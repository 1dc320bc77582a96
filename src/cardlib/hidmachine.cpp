// The shipped machine: the reader through hidapi's hidraw backend. No port
// has a serial line here.
#include "machine.h"

#include <hidapi/hidapi.h>

namespace cardlib {
namespace {

class HidMachine final : public Machine
{
public:
    bool openReader() override
    {
        closeReader();
        hid_device_info *list = hid_enumerate(kReaderVendorId, kReaderProductId);
        if (list) {
            // The first match is taken, as the reader is one of a kind here.
            m_device = hid_open_path(list->path);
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
        return m_device && hid_write(m_device, report, kOutputReportSize) == kOutputReportSize;
    }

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
        for (int i = got; i < kInputReportSize; ++i)
            reply[i] = 0;
        return 1;
    }

    int serialLine(int) override { return -1; }
    int cancelLine(int) override { return -1; }

private:
    hid_device *m_device = nullptr;
};

} // namespace

Machine &machine()
{
    static HidMachine instance;
    return instance;
}

} // namespace cardlib
