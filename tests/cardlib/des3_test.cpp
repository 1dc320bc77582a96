// Des_3 against known answers: published triple-DES examples with the bits of
// every byte turned round, as the library numbers them.
#include "cardlib.h"

using namespace cardtest;

namespace {

using Des3Fn = std::int32_t(const std::uint8_t *, std::int32_t, const std::uint8_t *, std::uint8_t *,
                            std::int32_t);

class TripleDes : public ::testing::Test
{
protected:
    Library lib{ZENTROCARD_SIM};
    Des3Fn *Des_3 = lib.fn<Des3Fn>("Des_3");

    Bytes run(const Bytes &key, const Bytes &input, std::int32_t count, std::int32_t mode)
    {
        Guarded k(key), in(input), out(input.size(), 0xEE);
        Des_3(in.data(), count, k.data(), out.data(), mode);
        return out.bytes();
    }
};

TEST_F(TripleDes, KnownAnswers)
{
    struct Case
    {
        const char *key, *plain, *cipher;
    };
    const Case cases[] = {
        // FIPS 81's ECB example, bits reversed, one key half twice.
        {"80 C4 A2 E6 91 D5 B3 F7 80 C4 A2 E6 91 D5 B3 F7",
         "72 F6 EE 04 96 CE 04 2E 16 A6 04 2E 96 B6 A6 04 66 F6 4E 04 86 36 36 04",
         "FC 25 70 51 19 B2 12 A8 56 E4 E8 E1 D5 11 C1 9F 91 BC 8A 37 D2 6A DC CA"},
        // The same with every key byte's parity bit (here the high bit) cleared.
        {"00 44 22 66 11 55 33 77 00 44 22 66 11 55 33 77",
         "72 F6 EE 04 96 CE 04 2E 16 A6 04 2E 96 B6 A6 04 66 F6 4E 04 86 36 36 04",
         "FC 25 70 51 19 B2 12 A8 56 E4 E8 E1 D5 11 C1 9F 91 BC 8A 37 D2 6A DC CA"},
        // Two different key halves.
        {"01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10",
         "4E 6F 77 20 69 73 20 74 68 65 20 74 69 6D 65 20 66 6F 72 20 61 6C 6C 20",
         "15 DE 6F 18 F2 57 0B 02 79 2F D3 A1 DB AA A4 42 A7 4A D3 7E AD 92 AA A4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(hex(run(hex(c.key), hex(c.plain), 24, 1)), c.cipher);
        EXPECT_EQ(hex(run(hex(c.key), hex(c.plain), 24, 2)), c.cipher);
        EXPECT_EQ(hex(run(hex(c.key), hex(c.cipher), 24, 0)), c.plain);
    }
    // Only the mode's low byte counts: 0x100 decrypts.
    const Bytes key = hex("01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10");
    const Bytes plain = hex("4E 6F 77 20 69 73 20 74 68 65 20 74 69 6D 65 20 66 6F 72 20 61 6C 6C 20");
    EXPECT_EQ(hex(run(key, plain, 24, 0x100)),
              "B7 A0 3C 35 CD 8D AB A1 52 80 EC 33 D4 BA 73 E2 C7 66 C7 8D F8 F2 DD 4A");
}

TEST_F(TripleDes, WholeBlocksOnlyAndInPlace)
{
    const Bytes key = hex("01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10");
    Bytes plain(21);
    for (int i = 0; i < 21; ++i)
        plain[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x40 + i);

    const Bytes two = run(key, plain, 21, 1);
    EXPECT_EQ(hex(two.data() + 16, 5), "EE EE EE EE EE");
    EXPECT_EQ(run(key, plain, 7, 1), Bytes(21, 0xEE));
    EXPECT_EQ(run(key, plain, -8, 1), Bytes(21, 0xEE));

    Guarded k(key), buffer(plain);
    Des_3(buffer.data(), 21, k.data(), buffer.data(), 1);
    EXPECT_EQ(hex(buffer.data(), 16), hex(two.data(), 16));
    EXPECT_EQ(hex(buffer.data() + 16, 5), hex(plain.data() + 16, 5));
    Des_3(buffer.data(), 16, k.data(), buffer.data(), 0);
    EXPECT_EQ(buffer.bytes(), plain);

    Des_3(nullptr, 16, k.data(), buffer.data(), 1); // nothing happens
    EXPECT_EQ(buffer.bytes(), plain);
}

} // namespace
