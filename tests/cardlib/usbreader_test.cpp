// The reader commands over the simulated USB reader, seen through the
// library's exports only.
#include "cardlib.h"

using namespace cardtest;

namespace {

// The exports return signed 32-bit results, so the codes are written here as the negative numbers
// a caller would compare against.
constexpr std::int32_t kNoCard = -2146435060;
constexpr std::int32_t kNoReaders = -2146435026;
constexpr std::int32_t kNoDevice = -65528;
constexpr std::int32_t kComm = -65527;
constexpr std::int32_t kWrite = -65523;
constexpr std::int32_t kBusy = -65521;
constexpr std::int32_t kRange = -65520;

// Builds the full 65-byte report expected on the wire. As the tests below show, byte 0 is 0, byte
// 1 the reader address, byte 2 the count of bytes that follow it, and byte 3 the command. "00 01
// 04 0B 01 00 00" thus announces four bytes, 0B 01 00 00, and the rest must be zero.
Bytes report(const std::string &start)
{
    Bytes r = hex(start);
    r.resize(65, 0);
    return r;
}

class UsbReader : public SimulatedReaderTest
{
protected:
    // Opening sends a probe of its own, so the recorded reports are cleared and a test's indexes
    // and counts start at its first command. A failed ASSERT leaves only this helper, not the
    // calling test.
    void open(std::int32_t type = 0) { ASSERT_EQ(StartSCard(0, type), 0); reader.reports.clear(); }
};

TEST_F(UsbReader, BeepAndCardIdGoOutAsSpecifiedReports)
{
    open();
    EXPECT_EQ(BeepLed(0, 1, 0), 0);
    // 258 is 0x0102, so an id whose bytes were swapped or cut to one byte would not compare equal.
    putCard(258);
    Guarded id(4);
    EXPECT_EQ(GetTemicCardID(0, id.as<std::uint32_t>()), 0);
    EXPECT_EQ(*id.as<std::uint32_t>(), 258u);
    ASSERT_EQ(reader.reports.size(), 2u);
    EXPECT_EQ(hex(reader.reports[0]), hex(report("00 01 04 0B 01 00 00")));
    EXPECT_EQ(hex(reader.reports[1]), hex(report("00 01 01 10")));
    EXPECT_EQ(reader.lengthErrors, 0);
}

// One beep per scripted status shows how the reader's status byte becomes the export's result.
// Several statuses share a result, such as 0x04 and 0x07, and 0x42 gives the same as 0x00.
TEST_F(UsbReader, StatusBytesMapToResults)
{
    const std::pair<std::uint8_t, std::int32_t> cases[] = {
        {0x00, -65518}, {0x02, 87}, {0x03, kWrite}, {0x04, kNoCard}, {0x07, kNoCard},
        {0x05, -65519}, {0x06, -65532}, {0x81, kRange}, {0x42, -65518}, {0x01, 0},
    };
    open();
    for (auto [status, result] : cases) {
        reader.scriptStatus(0x0B, status);
        EXPECT_EQ(BeepLed(0, 1, 0), result) << "status " << int(status);
    }
    // One report per case means that none of these statuses makes the beep go out again; only the
    // busy status in the next test does.
    EXPECT_EQ(reader.reports.size(), std::size(cases));
}

// Status 0x80 causes one repeat of the identical report. If the repeat succeeds the caller sees 0;
// if it is busy too, kBusy comes back after two reports, without a third attempt.
TEST_F(UsbReader, BusyIsSentOnceMore)
{
    open();
    reader.scriptStatus(0x0B, 0x80);
    EXPECT_EQ(BeepLed(0, 2, 0), 0);
    ASSERT_EQ(reader.reports.size(), 2u);
    EXPECT_EQ(reader.reports[0], reader.reports[1]);

    reader.reports.clear();
    reader.scriptStatus(0x0B, 0x80);
    reader.scriptStatus(0x0B, 0x80);
    EXPECT_EQ(BeepLed(0, 2, 0), kBusy);
    EXPECT_EQ(reader.reports.size(), 2u);
}

// The arguments are checked before anything is sent, even the card id read that otherwise precedes
// a page read. Blocks run from 0 to 7, so 8 and -1 are both refused.
TEST_F(UsbReader, OutOfRangeSendsNothing)
{
    open();
    putCard(7);
    Guarded password(4), out(61), data(32);
    EXPECT_EQ(ReadCardBlock(0, password.data(), out.data(), 8, 0), kRange);
    EXPECT_EQ(ReadCardBlock(0, password.data(), out.data(), -1, 0), kRange);
    EXPECT_EQ(WriteCardBlock(0, password.data(), data.data(), 8, 0), kRange);
    EXPECT_EQ(ReadCardPage(0, out.data(), 2, 4), kRange);
    EXPECT_EQ(ReadCardPage(0, out.data(), 0, 62), kRange);
    EXPECT_EQ(ReadCardPage(0, out.data(), 0, -1), kRange);
    // From block 1 to block 7 there is room for 7 * 4 = 28 bytes, so 29 is the first length that
    // runs past the card.
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 1, 29, 0), kRange);
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 8, 0, 0), kRange);
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 0, -1, 0), kRange);
    EXPECT_TRUE(reader.reports.empty());
}

// A page read asks for the card id (0x10) first and gives up there when no card answers, so 0x11
// is not sent and the caller's buffer keeps its fill.
TEST_F(UsbReader, NoCardStopsAtTheIdRead)
{
    open();
    Guarded out(24, 0x5A);
    EXPECT_EQ(ReadCardPage(0, out.data(), 0, 24), kNoCard);
    EXPECT_EQ(reader.commands(), Bytes{0x10});
    EXPECT_EQ(out.bytes(), Bytes(24, 0x5A));

    std::uint32_t id = 0xDEAD;
    EXPECT_EQ(GetTemicCardID(0, &id), kNoCard);
    // Unlike the page buffer, the id is set to 0 on failure, so the old 0xDEAD cannot pass for a
    // card.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(GetTemicCardID(0, nullptr), kNoCard);
}

// A page write is four commands: id read, write (0x21), then a read-back made of another id read
// and the page read (0x11).
TEST_F(UsbReader, PageWriteIsReadBack)
{
    open();
    putCard(0x01020304);
    Bytes data;
    for (int i = 0; i < 28; ++i)
        data.push_back(static_cast<std::uint8_t>(0xA0 + i));
    Guarded password(hex("00 00 00 00")), guarded(data);
    EXPECT_EQ(WriteCardPage(0, password.data(), guarded.data(), 1, 28, 0), 0);
    EXPECT_EQ(reader.commands(), hex("10 21 10 11"));
    const Bytes &write = reader.reports[1];
    // 36 is 8 bytes of command, first block, count, one zero and the four password bytes, plus 28
    // of data. The address and length bytes in front make 38.
    EXPECT_EQ(write[2], 36); // a 38-byte request
    EXPECT_EQ(hex(write.data() + 1, 10), "01 24 21 01 1C 00 00 00 00 00");
    EXPECT_EQ(hex(write.data() + 11, 28), hex(data));
    // The data fill bytes 11 to 38, so zero padding has to begin at 39.
    EXPECT_TRUE(std::all_of(write.begin() + 39, write.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(hex(reader.reports[3]), hex(report("00 01 07 11 01 00 00 00 00 00")));
    // The last data byte is 0xA0 + 27 = 0xBB. Counting from block 1, byte 27 falls in block 1 + 27
    // / 4 = 7 at offset 3.
    EXPECT_EQ(reader.card->blocks[7][3], 0xBB);
    EXPECT_EQ(reader.lengthErrors, 0);
}

// A write refused once is repeated with the same bytes, and the read-back follows only after a
// success. When the second attempt fails as well, its own status decides the result: 0x05 gives
// -65519, not the kWrite of the first 0x03.
TEST_F(UsbReader, PageWriteTriesTwiceFromAKeptCopy)
{
    open();
    putCard(9);
    Guarded password(4, 0), data(hex("11 22 33 44 55 66 77 88"));
    reader.scriptStatus(0x21, 0x03);
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 2, 8, 0), 0);
    EXPECT_EQ(reader.commands(), hex("10 21 21 10 11"));
    EXPECT_EQ(reader.reports[1], reader.reports[2]);

    reader.reports.clear();
    reader.scriptStatus(0x21, 0x03);
    reader.scriptStatus(0x21, 0x05);
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 2, 8, 0), -65519);
    EXPECT_EQ(reader.commands(), hex("10 21 21"));
}

// The result depends on comparing the read-back with the data, so a write that the reader accepts
// but does not store still ends in kWrite.
TEST_F(UsbReader, PageWriteWhoseReadBackDiffersFails)
{
    open();
    putCard(9);
    reader.dropWrites = true;
    Guarded password(4, 0), data(hex("11 22 33 44"));
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 1, 4, 0), kWrite);
}

TEST_F(UsbReader, ShortPageWriteReadsOnlyTheCallersBytes)
{
    open();
    fakereader::Card &card = putCard(9);
    // The nonzero tail 77 66 must survive a two-byte write. It would also differ from any zero
    // padding if the read-back compared the whole block.
    card.blocks[3] = {0x00, 0x00, 0x77, 0x66};
    Guarded password(4, 0), data(hex("AB CD"));
    EXPECT_EQ(WriteCardPage(0, password.data(), data.data(), 3, 2, 0), 0);
    // 8 bytes of header plus the caller's 2; the data is not filled up to a whole block.
    EXPECT_EQ(reader.reports[1][2], 10);
    EXPECT_EQ(hex(reader.card->blocks[3].data(), 4), "AB CD 77 66");
}

TEST_F(UsbReader, BlocksUnderThePassword)
{
    open();
    fakereader::Card &card = putCard(5);
    card.blocks[0] = {0x00, 0x08, 0x80, 0xD0};
    // Block 7 holds the same four bytes as the password `right`, which is what the simulated card
    // compares against.
    card.blocks[7] = {1, 2, 3, 4};
    Guarded right(hex("01 02 03 04")), wrong(hex("01 02 03 05")), data(hex("DE AD BE EF")), out(4);
    EXPECT_EQ(WriteCardBlock(0, wrong.data(), data.data(), 2, 1), kWrite);
    EXPECT_EQ(WriteCardBlock(0, right.data(), data.data(), 2, 1), 0);
    EXPECT_EQ(ReadCardBlock(0, wrong.data(), out.data(), 2, 1), kWrite);
    // With 0 as the last argument the password plays no part, so even the wrong one reads the
    // block.
    EXPECT_EQ(ReadCardBlock(0, wrong.data(), out.data(), 2, 0), 0);
    EXPECT_EQ(out.bytes(), hex("DE AD BE EF"));
    Guarded page(24);
    EXPECT_EQ(ReadCardPage(0, page.data(), 0, 24), 0);
    // The page read starts at block 1, which puts block 2 at offset 4.
    EXPECT_EQ(hex(page.data() + 4, 4), "DE AD BE EF");
}

// The reader type selects the probe sent on opening, and the probe decides whether the handle is
// kept. Each failed open must leave no handle behind.
TEST_F(UsbReader, OpeningProbesByReaderType)
{
    reader.pluggedIn = false;
    EXPECT_EQ(StartSCard(0, 0), kNoDevice);
    EXPECT_EQ(reader.openHandles, 0);

    reader.pluggedIn = true;
    reader.scriptStatus(0x0A, 0x03);
    EXPECT_EQ(StartSCard(0, 1001), kNoReaders);
    EXPECT_EQ(hex(reader.reports.at(0)), hex(report("00 00 01 0A")));
    EXPECT_EQ(reader.openHandles, 0);

    reader.reports.clear();
    // For type 1002 a refused 0xF3 probe does not fail the opening, while for type 1001 the same
    // status on 0x0A does.
    reader.scriptStatus(0xF3, 0x03);
    EXPECT_EQ(StartSCard(0, 1002), 0);
    EXPECT_EQ(hex(reader.reports.at(0)), hex(report("00 00 02 F3 00")));
    // Opening an open port again succeeds without adding a handle, and closing twice is harmless.
    EXPECT_EQ(StartSCard(0, 1002), 0);
    EXPECT_EQ(reader.openHandles, 1);
    EXPECT_EQ(EndSCard(0), 0);
    EXPECT_EQ(EndSCard(0), 0);
    EXPECT_EQ(reader.openHandles, 0);

    reader.scriptSilence(0);
    // Silence during the opening probe is reported as kNoReaders, whereas silence after a later
    // command is kComm.
    EXPECT_EQ(StartSCard(0, 0), kNoReaders);
    EXPECT_EQ(reader.openHandles, 0);
}

TEST_F(UsbReader, SilentReaderIsACommunicationFailure)
{
    open();
    reader.scriptSilence(0x0B);
    EXPECT_EQ(BeepLed(0, 1, 0), kComm);
    EXPECT_EQ(reader.lastReadTimeoutMs, 2000);
}

// After EndSCard a command fails as a write error, sends nothing and still clears the id.
TEST_F(UsbReader, CommandsOnAClosedReaderFailTheWrite)
{
    open();
    EXPECT_EQ(EndSCard(0), 0);
    putCard(1);
    std::uint32_t id = 5;
    EXPECT_EQ(GetTemicCardID(0, &id), kWrite);
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(reader.reports.empty());
}

TEST_F(UsbReader, BeepWithItsOwnOpen)
{
    SetReaderType(0, 1001);
    // The call opens, probes, beeps and closes again by itself. The probe is the 0x0A of type 1001
    // set just before, and the 99 does not prevent the open.
    EXPECT_EQ(BeepLed_OpenDevice(0, 99, 2, 0), 0);
    EXPECT_EQ(reader.commands(), hex("0A 0B"));
    EXPECT_EQ(reader.openHandles, 0);

    reader.pluggedIn = false;
    EXPECT_EQ(BeepLed_OpenDevice(0, 0, 1, 0), kNoDevice);
}

// Port 0 is open and a card is present, so only the argument checks can stop these calls. Both
// ends of the port range are tried, then each pointer on its own.
TEST_F(UsbReader, BadPortsAndNullPointersAreRefusedUnsent)
{
    open();
    putCard(3);
    std::uint8_t buf[64] = {};
    std::uint32_t id = 0;
    for (std::int32_t port : {21, -1}) {
        SCOPED_TRACE(port);
        SetReaderType(port, 1001); // ignored
        EXPECT_EQ(BeepLed(port, 1, 0), 87);
        EXPECT_EQ(BeepLed_OpenDevice(port, 0, 1, 0), 87);
        EXPECT_EQ(GetTemicCardID(port, &id), 87);
        EXPECT_EQ(ReadCardBlock(port, buf, buf, 0, 0), 87);
        EXPECT_EQ(ReadCardPage(port, buf, 0, 4), 87);
        EXPECT_EQ(SetReaderAdress(port, 3), 87);
        EXPECT_EQ(StartSCard(port, 0), 87);
        EXPECT_EQ(WriteCardBlock(port, buf, buf, 0, 0), 87);
        EXPECT_EQ(WriteCardPage(port, buf, buf, 1, 4, 0), 87);
    }
    EXPECT_EQ(ReadCardBlock(0, nullptr, buf, 0, 0), 87);
    EXPECT_EQ(ReadCardBlock(0, buf, nullptr, 0, 0), 87);
    EXPECT_EQ(ReadCardPage(0, nullptr, 0, 4), 87);
    EXPECT_EQ(WriteCardBlock(0, nullptr, buf, 0, 0), 87);
    EXPECT_EQ(WriteCardBlock(0, buf, nullptr, 0, 0), 87);
    EXPECT_EQ(WriteCardPage(0, nullptr, buf, 1, 4, 0), 87);
    EXPECT_EQ(WriteCardPage(0, buf, nullptr, 1, 4, 0), 87);
    EXPECT_TRUE(reader.reports.empty());
    // The refused calls must not have closed or reopened port 0.
    EXPECT_EQ(reader.openHandles, 1);
}

TEST_F(UsbReader, PortWithoutASerialLine)
{
    EXPECT_EQ(SetReaderAdress(5, 7), kComm);
    EXPECT_EQ(StartSCard(5, 1002), kNoReaders);
    // One open is counted over both calls, and its handle is released when opening fails.
    EXPECT_EQ(reader.opens, 1);
    EXPECT_EQ(reader.openHandles, 0);
}

// Loads the shipped build directly instead of using the simulated reader, so it expects the
// machine running the tests to have no such reader attached.
TEST(ShippedLibrary, FindsNoReaderHere)
{
    Library lib(ZENTROCARD_SHIPPED);
    EXPECT_EQ(lib.fn<StartFn>("StartSCard")(0, 0), kNoDevice);
    EXPECT_EQ(lib.fn<BeepLedOpenFn>("BeepLed_OpenDevice")(0, 0, 1, 0), kNoDevice);
    EXPECT_EQ(lib.fn<EndSCardFn>("EndSCard")(0), 0);
}

} // namespace
