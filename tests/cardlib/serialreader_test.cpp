// The serial transport of ports other than 0, on a pty whose other end the
// test holds as the reader.
#include "cardlib.h"

#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace cardtest;

namespace {

class SerialReader : public SimulatedReaderTest
{
protected:
    // The reader's end of port 3's line.
    fakereader::SerialLine &line = reader.attachSerial(3);

    void reply(const Bytes &bytes) { ASSERT_EQ(::write(line.master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // Everything the library has sent on the line so far.
    Bytes sent()
    {
        Bytes out;
        pollfd p{line.master, POLLIN, 0};
        std::uint8_t chunk[256];
        while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(line.master, chunk, sizeof chunk);
            if (n <= 0)
                break;
            out.insert(out.end(), chunk, chunk + n);
        }
        return out;
    }
};

TEST_F(SerialReader, SetAddressFramedWithSum)
{
    SetReaderType(3, 1002);
    reply(hex("02 00 01 01 FE 03"));
    EXPECT_EQ(SetReaderAdress(3, 7), 0);
    EXPECT_EQ(hex(sent()), hex(Bytes(15, 0xFF)) + " 02 00 00 05 07 F4 03");

    reply(hex("02 00 01 01 FE 03"));
    EXPECT_EQ(SetReaderAdress(3, 0x7D), 0);
    const Bytes wire = sent();
    EXPECT_EQ(hex(wire.data() + wire.size() - 5, 5), "05 7D 5D 7E 03");
    EXPECT_TRUE(reader.reports.empty()); // nothing went over USB
}

TEST_F(SerialReader, SetAddressFramedWithXor)
{
    SetReaderType(3, 1004);
    reply(hex("55 AA 02 00 01 01 00 03")); // bytes before the frame are dropped
    EXPECT_EQ(SetReaderAdress(3, 7), 0);
    EXPECT_EQ(hex(sent()), hex(Bytes(32, 0x00)) + " 02 00 00 05 07 7D 22 03");
}

TEST_F(SerialReader, ReplyFramesAreChecked)
{
    const std::pair<const char *, std::int32_t> cases[] = {
        {"02 00 01 01 FE 03", 0},
        {"02 00 01 01 FF 03", 13},          // wrong checksum
        {"02 00 01 01 7D 5D 81 03", 0},     // an escaped data byte
        {"02 00 01 7D 23 FC 03", -65523},   // an escaped status the command judges
        {"02 00 01 FF 03", 13},             // too short
        {"02 00 01 01 FE", -65527},         // no ETX within the time
    };
    SetReaderType(3, 1003);
    for (auto [frame, result] : cases) {
        SCOPED_TRACE(frame);
        reply(hex(frame));
        EXPECT_EQ(SetReaderAdress(3, 7), result);
        sent();
    }
}

TEST_F(SerialReader, RawAckNakAndStartOverTheLine)
{
    SetReaderType(3, 2002);
    reply(hex("06"));
    EXPECT_EQ(SetReaderAdress(3, 7), -65532);
    EXPECT_EQ(hex(sent()), "00 00 05 07");

    reply(hex("02 00 01 01 FE 03"));
    EXPECT_EQ(StartSCard(3, 1001), 0);
    EXPECT_EQ(hex(sent()), "00 00 0A");
    EXPECT_EQ(reader.openHandles, 1);
}

TEST_F(SerialReader, RawBccTimesOutOrIsCancelled)
{
    SetReaderType(3, 2001);
    EXPECT_EQ(SetReaderAdress(3, 7), 1460);
    EXPECT_EQ(hex(sent()), "00 00 05 07");

    // A cancel signalled before the exchange is stale and cleared.
    const std::uint64_t one = 1;
    ASSERT_EQ(::write(line.cancel, &one, sizeof one), 8);
    std::thread canceller([&] {
        std::uint8_t request[4];
        std::size_t got = 0;
        while (got < sizeof request) {
            const ssize_t n = ::read(line.master, request + got, sizeof request - got);
            if (n <= 0)
                return;
            got += static_cast<std::size_t>(n);
        }
        ASSERT_EQ(::write(line.cancel, &one, sizeof one), 8);
    });
    EXPECT_EQ(SetReaderAdress(3, 7), 1223);
    canceller.join();

    reply(hex("01 7F 03 09"));
    EXPECT_EQ(SetReaderAdress(3, 7), 0); // raw bytes, the first read as the status
}

TEST_F(SerialReader, OverlongRepliesAreRefused)
{
    SetReaderType(3, 1002);
    Bytes flood{0x02};
    flood.resize(601, 0x41);
    reply(flood);
    EXPECT_EQ(SetReaderAdress(3, 7), 13);
    sent();

    // A frame that fits the gathering area but not the unescaping one, on a
    // line without the flood's leftovers.
    fakereader::SerialLine &other = reader.attachSerial(4);
    SetReaderType(4, 1002);
    Bytes longFrame{0x02};
    longFrame.resize(251, 0x41);
    longFrame.push_back(0x03);
    ASSERT_EQ(::write(other.master, longFrame.data(), longFrame.size()), 252);
    EXPECT_EQ(SetReaderAdress(4, 7), 13);
}

} // namespace
