// Issuing, reading, modifying and erasing key records on the simulated
// reader's card, through the library's exports.
#include "cardlib.h"

#include <algorithm>

using namespace cardtest;

namespace {

constexpr std::int32_t kNoCard = -2146435060;
constexpr std::int32_t kNoDevice = -65528;
constexpr std::int32_t kWrite = -65523;
constexpr std::int32_t kMismatch = -65534;
constexpr std::int32_t kBlank = -65533;
constexpr std::int32_t kForeign = -65532;
constexpr std::int32_t kSetup = -65519;
constexpr std::uint32_t kCardId = 0x12345678;

Bytes range(std::uint8_t first, int n)
{
    Bytes out;
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<std::uint8_t>(first + i));
    return out;
}

class KeyCards : public SimulatedReaderTest
{
protected:
    KeyCards() { EXPECT_EQ(SetHotelId(0x11234, 0x7FA55A), 0x7FA55A); }

    // The card's password for hotel password A5 5A and card id 0x12345678.
    const Bytes password = hex("A5 4C 5A 3C");
    int initKey = 0;

    std::int32_t issue(const Bytes &header, std::uint32_t *id, const std::uint8_t *a,
                       const std::uint8_t *b, const std::uint8_t *c)
    {
        Guarded h(header);
        return IssueKey(0, h.data(), 0x105, 0x37, 0x10102, 0, a, b, 0, 0, 0x99, c, id);
    }

    // Issues a kind-1 record with header 1F 02 03 on a plain card that takes it.
    void issuedCard(bool protectedCard)
    {
        fakereader::Card &card = putCard(kCardId);
        if (protectedCard) {
            card.blocks[0] = {0x00, 0x08, 0x80, 0xD0};
            std::copy(password.begin(), password.end(), card.blocks[7].begin());
        } else {
            reader.plainAcceptsPasswordWrite = true;
        }
        Guarded a(range(0x10, 6)), b(range(0x20, 11));
        std::uint32_t id = 0;
        ASSERT_EQ(issue(hex("1F 02 03"), &id, a.data(), b.data(), nullptr), 0);
        reader.reports.clear();
        reader.beeps.clear();
    }

    Bytes record() const
    {
        Bytes out;
        for (int b = 1; b <= 6; ++b)
            out.insert(out.end(), reader.card->blocks[b].begin(), reader.card->blocks[b].end());
        return out;
    }
    Bytes block(int b) const { return Bytes(reader.card->blocks[b].begin(), reader.card->blocks[b].end()); }
    int count(std::uint8_t command) const
    {
        const Bytes c = reader.commands();
        return static_cast<int>(std::count(c.begin(), c.end(), command));
    }
};

TEST_F(KeyCards, RecordLayoutByCardKind)
{
    struct Case
    {
        const char *header;
        int a, b, c; // the bytes of each group handed over, exactly what the kind reads
        const char *record;
    };
    const Case cases[] = {
        {"1F 02 03", 6, 11, 0,
         "1F 02 03 34 12 05 10 27 02 01 11 FE 20 21 22 23 24 25 26 27 28 29 2A B1"},
        {"30 02 03", 8, 8, 0,
         "30 02 03 34 12 05 37 10 11 FF 13 14 02 16 17 20 21 22 23 24 25 26 27 B7"},
        {"50 02 03", 6, 4, 3,
         "50 02 03 34 12 05 99 37 02 01 10 11 FF 13 14 02 20 21 22 23 30 31 32 2B"},
        {"60 02 03", 6, 4, 3,
         "60 02 03 34 12 05 99 37 02 01 10 00 FF 13 14 02 20 21 22 23 30 31 32 2C"},
        {"0A 02 03", 0, 4, 0,
         "0A 02 03 34 12 05 99 37 00 00 00 00 00 00 00 00 20 21 22 23 00 00 00 50"},
    };
    const Bytes A = hex("10 11 FF 13 14 02 16 17");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.header);
        putCard(kCardId);
        reader.plainAcceptsPasswordWrite = true;
        Guarded a(Bytes(A.begin(), A.begin() + k.a)), b(range(0x20, k.b)), c(range(0x30, k.c));
        std::uint32_t id = 0;
        EXPECT_EQ(issue(hex(k.header), &id, k.a ? a.data() : nullptr, b.data(),
                        k.c ? c.data() : nullptr),
                  0);
        EXPECT_EQ(id, kCardId);
        EXPECT_EQ(hex(record()), k.record);
    }

    // Kinds 11 and 13 place the same bytes.
    Bytes kinds[2];
    const char *headers[2] = {"B0 02 03", "D0 02 03"};
    for (int i = 0; i < 2; ++i) {
        Guarded a(A), b(range(0x20, 4));
        std::uint32_t id = 0;
        ASSERT_EQ(issue(hex(headers[i]), &id, a.data(), b.data(), nullptr), 0);
        kinds[i] = record();
    }
    EXPECT_EQ(hex(kinds[0].data() + 3, 20), hex(kinds[1].data() + 3, 20));
    EXPECT_EQ(hex(kinds[0].data() + 8, 8), hex(A));

    EXPECT_EQ(SetLockMode(0x1F), 0x1F);
    Guarded a(range(0x10, 6)), b(range(0x20, 11));
    std::uint32_t id = 0;
    ASSERT_EQ(issue(hex("1F 02 03"), &id, a.data(), b.data(), nullptr), 0);
    EXPECT_EQ(record()[7], 0xF7);
}

TEST_F(KeyCards, MissingPointersAreRefusedBeforeTheReaderOpens)
{
    putCard(kCardId);
    Guarded a(8), b(11), c(3), header(hex("50 02 03")), record(24);
    std::uint32_t id = 0;
    EXPECT_EQ(IssueKey(0, nullptr, 0, 0, 0, 0, a.data(), b.data(), 0, 0, 0, c.data(), &id), 87);
    EXPECT_EQ(IssueKey(0, header.data(), 0, 0, 0, 0, a.data(), b.data(), 0, 0, 0, c.data(), nullptr), 87);
    EXPECT_EQ(IssueKey(0, header.data(), 0, 0, 0, 0, nullptr, b.data(), 0, 0, 0, c.data(), &id), 87);
    EXPECT_EQ(IssueKey(0, header.data(), 0, 0, 0, 0, a.data(), nullptr, 0, 0, 0, c.data(), &id), 87);
    EXPECT_EQ(IssueKey(0, header.data(), 0, 0, 0, 0, a.data(), b.data(), 0, 0, 0, nullptr, &id), 87);
    EXPECT_EQ(ModifyKey(0, header.data(), 0, 0, 0, 0, a.data(), b.data(), 0, 0, 0, nullptr, 0), 87);
    EXPECT_EQ(ModifyKey(0, nullptr, 0, 0, 0, 0, a.data(), b.data(), 0, 0, 0, c.data(), 0), 87);
    EXPECT_EQ(ReadKey(0, nullptr, &id), 87);
    EXPECT_EQ(EraseKey(0, nullptr, 0, 1), 87);
    EXPECT_EQ(EraseKeyNotInit(0, nullptr, 0, 1), 87);
    EXPECT_EQ(ReadKey(21, record.data(), &id), 87);
    EXPECT_EQ(EraseKey(-1, header.data(), 0, 1), 87);
    EXPECT_EQ(reader.opens, 0);
}

TEST_F(KeyCards, ReaderAddressGoesIntoCardCommandsOnly)
{
    EXPECT_EQ(SetGuestAdress(0x134), 0x34);
    putCard(kCardId);
    Guarded record(24);
    EXPECT_EQ(ReadKey(0, record.data(), nullptr), kBlank);
    ASSERT_EQ(reader.commands(), hex("F3 10 10 12"));
    EXPECT_EQ(reader.reports[0][1], 0x00);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(reader.reports[i][1], 0x34);
}

TEST_F(KeyCards, IssueOnAPlainCardNeedsTheInitialKey)
{
    putCard(kCardId);
    Guarded a(range(0x10, 6)), b(range(0x20, 11)), id(4);
    EXPECT_EQ(issue(hex("1F 02 03"), id.as<std::uint32_t>(), a.data(), b.data(), nullptr), kWrite);
    EXPECT_EQ(*id.as<std::uint32_t>(), kCardId);
    EXPECT_EQ(reader.beeps, hex("00 02"));
    EXPECT_EQ(record(), Bytes(24, 0));
    EXPECT_EQ(hex(block(0)), "00 14 80 00");
    EXPECT_EQ(reader.openHandles, 0);

    reader.beeps.clear();
    EXPECT_EQ(SetInitKey(&initKey), &initKey);
    EXPECT_EQ(issue(hex("1F 02 03"), id.as<std::uint32_t>(), a.data(), b.data(), nullptr), 0);
    EXPECT_EQ(block(7), password);
    EXPECT_EQ(hex(block(0)), "00 08 80 D0");
    EXPECT_EQ(hex(record().data(), 6), "1F 02 03 34 12 05");
    EXPECT_EQ(reader.beeps, hex("00 01"));
}

TEST_F(KeyCards, InitialisationOfACardAlreadySetUp)
{
    SetInitKey(&initKey);
    fakereader::Card &card = putCard(kCardId);
    card.blocks[0] = {0x00, 0x08, 0x80, 0xD0};
    std::copy(password.begin(), password.end(), card.blocks[7].begin());
    reader.scriptStatus(0x21, 0x03);
    reader.scriptStatus(0x21, 0x03);
    Guarded a(range(0x10, 6)), b(range(0x20, 11));
    std::uint32_t id = 0;
    EXPECT_EQ(issue(hex("1F 02 03"), &id, a.data(), b.data(), nullptr), 0);
    EXPECT_EQ(count(0x20), 0);
    EXPECT_EQ(count(0x21), 3);

    reader.reports.clear();
    card.blocks[0] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(issue(hex("1F 02 03"), &id, a.data(), b.data(), nullptr), kSetup);
    EXPECT_EQ(count(0x21), 2);
    EXPECT_EQ(count(0x20), 0);
}

TEST_F(KeyCards, IssueWithoutACard)
{
    Guarded a(range(0x10, 6)), b(range(0x20, 11));
    std::uint32_t id = 77;
    EXPECT_EQ(issue(hex("1F 02 03"), &id, a.data(), b.data(), nullptr), kNoCard);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(reader.beeps, hex("00 02"));

    reader.pluggedIn = false;
    id = 77;
    EXPECT_EQ(issue(hex("1F 02 03"), &id, a.data(), b.data(), nullptr), kNoDevice);
    EXPECT_EQ(id, 77u);
}

TEST_F(KeyCards, ReadKeyJudgesTheRecord)
{
    issuedCard(false);
    const Bytes issued = record();
    Guarded out(24), id(4);
    EXPECT_EQ(ReadKey(0, out.data(), id.as<std::uint32_t>()), 0);
    EXPECT_EQ(out.bytes(), issued);
    EXPECT_EQ(*id.as<std::uint32_t>(), kCardId);
    EXPECT_EQ(ReadKey(0, out.data(), nullptr), 0);
    EXPECT_EQ(reader.openHandles, 0);

    for (int i = 0; i < 16; ++i)
        reader.card->blocks[1 + i / 4][i % 4] = i % 2 ? 0xFF : 0x00;
    EXPECT_EQ(ReadKey(0, out.data(), nullptr), kBlank);
    EXPECT_EQ(hex(out.data(), 4), "00 FF 00 FF");

    reader.card->blocks[1] = {0x1F, 0x02, 0x03, 0x21};
    reader.card->blocks[2] = {0x43, 0x05, 0x10, 0x27};
    EXPECT_EQ(ReadKey(0, out.data(), nullptr), kForeign);
    EXPECT_EQ(hex(out.data(), 5), "1F 02 03 21 43");

    reader.scriptStatus(0x12, 0x02);
    reader.scriptStatus(0x12, 0x02);
    EXPECT_EQ(ReadKey(0, out.data(), nullptr), kForeign);

    reader.pluggedIn = false;
    reader.reports.clear();
    std::uint32_t untouched = 99;
    EXPECT_EQ(ReadKey(0, out.data(), &untouched), kNoDevice);
    EXPECT_EQ(untouched, 99u);
    EXPECT_TRUE(reader.reports.empty());
}

TEST_F(KeyCards, ModifyChecksTheCardFirst)
{
    issuedCard(true);
    Guarded a(range(0x40, 6)), b(range(0x50, 11));
    Guarded other(hex("30 02 03")), same(hex("1F 02 03"));
    EXPECT_EQ(ModifyKey(0, other.data(), 1, 2, 3, 0, a.data(), b.data(), 0, 0, 0, nullptr, 0), kMismatch);
    EXPECT_EQ(ModifyKey(0, same.data(), 1, 2, 3, 0, a.data(), b.data(), 0, 0, 0, nullptr, kCardId + 1),
              kMismatch);
    EXPECT_EQ(count(0x21), 0);
    EXPECT_EQ(count(0x0B), 0);

    EXPECT_EQ(ModifyKey(0, same.data(), 1, 2, 3, 0, a.data(), b.data(), 0, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(record()[6], 0x40);
    EXPECT_EQ(reader.beeps, hex("00 01"));
    EXPECT_EQ(reader.openHandles, 0);
}

TEST_F(KeyCards, EraseRestoresThePlainSetUpWithTheInitialKey)
{
    SetInitKey(&initKey);
    issuedCard(true);
    Guarded header(hex("1F 02 03"));
    EXPECT_EQ(EraseKey(0, header.data(), kCardId, 1), 0);
    EXPECT_EQ(record(), Bytes(24, 0));
    EXPECT_EQ(hex(block(0)), "00 14 80 00");
    EXPECT_EQ(block(7), Bytes(4, 0));
    EXPECT_EQ(reader.beeps, hex("00 01"));

    // An erased card is blank and is not erased again.
    EXPECT_EQ(EraseKey(0, header.data(), 0, 1), kBlank);
}

TEST_F(KeyCards, EraseNotInitKeepsTheSetUp)
{
    SetInitKey(&initKey);
    issuedCard(true);
    Guarded header(hex("1F 02 03"));
    // No id expected: the card on the reader is erased under its own password.
    EXPECT_EQ(EraseKeyNotInit(0, header.data(), 0, 0), 0);
    EXPECT_EQ(record(), Bytes(24, 0));
    EXPECT_EQ(hex(block(0)), "00 08 80 D0");
    EXPECT_EQ(block(7), password);
    EXPECT_EQ(reader.beeps, hex("00"));
}

TEST_F(KeyCards, EraseRefusesAnotherCard)
{
    issuedCard(true);
    Guarded header(hex("1F 02 03")), other(hex("1F 02 04"));
    EXPECT_EQ(EraseKey(0, other.data(), 0, 1), kMismatch);
    EXPECT_EQ(EraseKey(0, header.data(), 5, 1), kMismatch);
    EXPECT_EQ(count(0x21), 0);
    EXPECT_EQ(reader.beeps, hex("00 02 00 02"));
    EXPECT_NE(record(), Bytes(24, 0));
}

} // namespace
