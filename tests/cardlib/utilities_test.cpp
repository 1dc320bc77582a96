// The utility exports: local Ethernet addresses and ARP through the simulated
// machine, weekday names by locale id, the list-view rectangle, and the
// settings the library holds at load.
#include "cardlib.h"

#include <net/if_arp.h>
#include <set>

using namespace cardtest;

namespace {

// Reads up to the terminating zero, so it may be used only on a buffer the library has filled
// successfully.
std::u16string text(const std::uint16_t *chars)
{
    std::u16string out;
    for (; *chars; ++chars)
        out.push_back(static_cast<char16_t>(*chars));
    return out;
}

class Utilities : public SimulatedReaderTest
{
protected:
    // The loopback, wireless and bluetooth marks keep their defaults; a test sets the one it needs
    // on the returned copy.
    cardlib::NetworkInterface nic(int index, unsigned type, const Bytes &address)
    {
        cardlib::NetworkInterface n;
        n.index = index;
        n.name = "if" + std::to_string(index);
        n.linkType = type;
        n.address = address;
        return n;
    }
};

// Each accepted adapter yields 7 bytes: the length 06 and then the address. Of the six interfaces
// only 2 and 6 pass, since loopback, wireless, Bluetooth and non-Ethernet links are left out,
// which makes 14 bytes.
TEST_F(Utilities, LocalAddressesOfEthernetAdaptersOnly)
{
    auto loopback = nic(1, ARPHRD_LOOPBACK, Bytes(6, 0));
    loopback.loopback = true;
    auto wireless = nic(3, ARPHRD_ETHER, hex("02 00 00 00 00 03"));
    wireless.wireless = true;
    auto bluetooth = nic(4, ARPHRD_ETHER, hex("02 00 00 00 00 04"));
    bluetooth.bluetooth = true;
    reader.interfaces = {loopback, nic(2, ARPHRD_ETHER, hex("00 1B 21 AA BB 02")), wireless,
                         bluetooth, nic(5, ARPHRD_NONE, Bytes{}),
                         nic(6, ARPHRD_ETHER, hex("00 1B 21 AA BB 06"))};
    Guarded out(14);
    EXPECT_EQ(GetAllLocalAddress(out.data()), 0);
    EXPECT_EQ(hex(out.bytes()), "06 00 1B 21 AA BB 02 06 00 1B 21 AA BB 06");

    reader.interfaces.clear();
    Guarded untouched(7, 0x11);
    // With no adapter to report the call returns 232 and leaves the buffer alone.
    EXPECT_EQ(GetAllLocalAddress(untouched.data()), 232);
    EXPECT_EQ(untouched.bytes(), Bytes(7, 0x11));
    // The interface list is still empty here, so the null check comes ahead of the 232 result.
    EXPECT_EQ(GetAllLocalAddress(nullptr), 87);
}

// The call takes no buffer size, so the limit of sixteen is what callers rely on: 16 * 7 = 112
// bytes.
TEST_F(Utilities, AtMostSixteenAddresses)
{
    for (int i = 1; i <= 20; ++i)
        reader.interfaces.push_back(nic(i, ARPHRD_ETHER, Bytes{0, 1, 2, 3, 4, static_cast<std::uint8_t>(i)}));
    Guarded out(112);
    EXPECT_EQ(GetAllLocalAddress(out.data()), 0);
    // The sixteenth record starts at 15 * 7 = 105 and ends in 0x10, which is adapter 16; adapters
    // 17 to 20 are dropped.
    EXPECT_EQ(hex(out.data() + 105, 7), "06 00 01 02 03 04 10");
}

TEST_F(Utilities, ArpThroughTheNeighbourTable)
{
    const std::uint32_t address = 0x0A00A8C0; // 192.168.0.10 in network byte order
    reader.neighbours[address] = {0x00, 0x1B, 0x21, 0x01, 0x02, 0x03};
    Guarded mac(6), length(4);
    *length.as<std::uint32_t>() = 6;
    EXPECT_EQ(SendARPAPI(address, mac.data(), length.as<std::uint32_t>()), 0);
    EXPECT_EQ(hex(mac.bytes()), "00 1B 21 01 02 03");
    EXPECT_EQ(*length.as<std::uint32_t>(), 6u);
    EXPECT_EQ(reader.lastNeighbourTimeoutMs, 1000);

    EXPECT_EQ(SendARPAPI(0x0B00A8C0, mac.data(), length.as<std::uint32_t>()), 67);

    Guarded small(5, 0x11);
    std::uint32_t five = 5;
    // A buffer one byte short is refused with 111 and nothing is written, not even a part of the
    // address.
    EXPECT_EQ(SendARPAPI(address, small.data(), &five), 111);
    EXPECT_EQ(small.bytes(), Bytes(5, 0x11));
    EXPECT_EQ(SendARPAPI(address, nullptr, &five), 87);
    EXPECT_EQ(SendARPAPI(address, mac.data(), nullptr), 87);
}

// Day 0 and day 7 both mean Sunday. Only the low 16 bits of either number count: 65537 is 0x10001
// and gives day 1, and 0x10409 gives the names of 0x0409.
TEST_F(Utilities, WeekdayNamesByLocaleId)
{
    struct Case
    {
        std::int32_t lcid, day;
        const char16_t *longName, *shortName;
    };
    const Case cases[] = {
        {0x0409, 1, u"Monday", u"Mon"},   {0x0421, 1, u"Senin", u"Sen"},
        {0x0409, 0, u"Sunday", u"Sun"},   {0x0409, 7, u"Sunday", u"Sun"},
        {0x0409, 6, u"Saturday", u"Sat"}, {0x0409, 65537, u"Monday", u"Mon"},
        {0x10409, 2, u"Tuesday", u"Tue"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lcid * 100 + c.day);
        Guarded longBuffer(2 * 32), shortBuffer(2 * 32);
        // The returned length includes the terminating zero, so "Monday" counts 7.
        const auto longLength = std::char_traits<char16_t>::length(c.longName) + 1;
        const auto shortLength = std::char_traits<char16_t>::length(c.shortName) + 1;
        EXPECT_EQ(GetLongWeekStr(c.lcid, c.day, longBuffer.as<std::uint16_t>(), 32), std::int32_t(longLength));
        EXPECT_EQ(text(longBuffer.as<std::uint16_t>()), c.longName);
        EXPECT_EQ(GetShortWeekStr(c.lcid, c.day, shortBuffer.as<std::uint16_t>(), 32), std::int32_t(shortLength));
        EXPECT_EQ(text(shortBuffer.as<std::uint16_t>()), c.shortName);
    }

    // A size of 0 only asks for the room needed, and a null buffer is allowed for that. With a
    // nonzero size, as in the call with 8 below, null fails with 0.
    EXPECT_EQ(GetLongWeekStr(0x0409, 1, nullptr, 0), 7);
    Guarded exact(2 * 7), tooSmall(2 * 6, 0x11);
    EXPECT_EQ(GetLongWeekStr(0x0409, 1, exact.as<std::uint16_t>(), 7), 7);
    // Six units hold the letters of "Monday" but not its terminator, so the call returns 0 and
    // leaves the buffer untouched instead of cutting the name.
    EXPECT_EQ(GetLongWeekStr(0x0409, 1, tooSmall.as<std::uint16_t>(), 6), 0);
    EXPECT_EQ(tooSmall.bytes(), Bytes(12, 0x11));
    Guarded unknown(2 * 32, 0x11);
    EXPECT_EQ(GetLongWeekStr(0x7FFF, 1, unknown.as<std::uint16_t>(), 32), 0);
    EXPECT_EQ(unknown.bytes(), Bytes(64, 0x11));
    EXPECT_EQ(GetLongWeekStr(0x0409, 1, nullptr, 8), 0);
    Guarded deflt(2 * 32);
    // The name for locale 0 is not fixed here, so the test asks only for at least one letter and
    // the terminator.
    EXPECT_GT(GetShortWeekStr(0, 3, deflt.as<std::uint16_t>(), 32), 1);
}

// The call returns 0 for a null window but still fills in the rectangle: the first value becomes 0
// and the second the 2 passed as third argument. A null rectangle is tolerated.
TEST_F(Utilities, ListViewRectangleAndIdleCalls)
{
    Guarded rect(16, 0x11);
    EXPECT_EQ(GetListViewSubItemRect(nullptr, 3, 2, rect.as<std::int32_t>()), 0);
    EXPECT_EQ(rect.as<std::int32_t>()[0], 0);
    EXPECT_EQ(rect.as<std::int32_t>()[1], 2);
    EXPECT_EQ(GetListViewSubItemRect(nullptr, 3, 2, nullptr), 0);
    EXPECT_EQ(CancelWaitMagCard(5), 0);
    EXPECT_EQ(ExitMagCard(1, 2), 0);
}

// The settings are observed through the card that IssueKey writes, which has to happen before the
// setters below change them.
TEST_F(Utilities, SettingsAtLoadAndTheirSetters)
{
    // At load the hotel id is 0 and the lock mode 2.
    putCard(0x01020304);
    reader.plainAcceptsPasswordWrite = true;
    Guarded header(hex("1F 02 03")), a(6, 0), b(11, 0);
    std::uint32_t id = 0;
    EXPECT_EQ(IssueKey(0, header.data(), 0, 0x07, 0, 0, a.data(), b.data(), 0, 0, 0, nullptr, &id), 0);
    EXPECT_EQ(hex(reader.card->blocks[1].data(), 4), "1F 02 03 00");
    EXPECT_EQ(reader.card->blocks[2][0], 0x00);
    // 0x27 is 2 * 16 + 7, the lock mode held at load above the 0x07 passed in.
    EXPECT_EQ(reader.card->blocks[2][3], 0x27);
    EXPECT_EQ(reader.reports.at(1)[1], 0x01); // reader address 1

    // Both of these setters return only the low byte they were given, so 0x1234 gives 0x34 and -1
    // gives 0xFF.
    EXPECT_EQ(SetLockMode(0x1234), 0x34);
    EXPECT_EQ(SetGuestAdress(-1), 0xFF);
    // The second argument comes back unchanged, whatever the hotel id.
    EXPECT_EQ(SetHotelId(0x12345, -2), -2);
    int anything = 0;
    EXPECT_EQ(SetInitKey(&anything), &anything);
    EXPECT_EQ(SetInitKey(nullptr), nullptr);
}

// Comparing whole sets catches a missing export as well as an extra one, in the shipped and the
// simulated build alike. A new export therefore has to be added to this list.
TEST(Exports, BothBuildsDefineExactlyTheTwentyEightNames)
{
    const std::set<std::string> expected = {
        "BeepLed", "BeepLed_OpenDevice", "CancelWaitMagCard", "Des_3", "EndSCard", "EraseKey",
        "EraseKeyNotInit", "ExitMagCard", "GetAllLocalAddress", "GetListViewSubItemRect",
        "GetLongWeekStr", "GetShortWeekStr", "GetTemicCardID", "IssueKey", "ModifyKey",
        "ReadCardBlock", "ReadCardPage", "ReadKey", "SendARPAPI", "SetGuestAdress", "SetHotelId",
        "SetInitKey", "SetLockMode", "SetReaderAdress", "SetReaderType", "StartSCard",
        "WriteCardBlock", "WriteCardPage"};
    for (const char *path : {ZENTROCARD_SHIPPED, ZENTROCARD_SIM}) {
        Library lib(path);
        // Comparing as sets makes the order of the symbol table irrelevant.
        const auto names = lib.definedNames();
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected) << path;
    }
}

} // namespace
