#include "des3.h"

#include <nettle/des.h>

#include <cstring>

namespace cardlib {
namespace {

std::uint8_t reversed(std::uint8_t b)
{
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

} // namespace

void TripleDesBuffer(const std::uint8_t *input, std::int32_t count, const std::uint8_t *key,
                     std::uint8_t *output, bool encrypt)
{
    const std::int32_t blocks = count / 8;
    if (blocks <= 0)
        return;

    // K1 K2 K1, each byte's bits turned round to the standard's numbering.
    std::uint8_t standardKey[DES3_KEY_SIZE];
    for (int i = 0; i < 16; ++i)
        standardKey[i] = reversed(key[i]);
    std::memcpy(standardKey + 16, standardKey, 8);
    des3_ctx context;
    // Weak keys are the caller's choice; the schedule is made all the same.
    (void)des3_set_key(&context, standardKey);

    for (std::int32_t b = 0; b < blocks; ++b) {
        std::uint8_t block[DES_BLOCK_SIZE];
        for (int i = 0; i < DES_BLOCK_SIZE; ++i)
            block[i] = reversed(input[8 * b + i]);
        if (encrypt)
            des3_encrypt(&context, DES_BLOCK_SIZE, block, block);
        else
            des3_decrypt(&context, DES_BLOCK_SIZE, block, block);
        for (int i = 0; i < DES_BLOCK_SIZE; ++i)
            output[8 * b + i] = reversed(block[i]);
    }
    std::memset(standardKey, 0, sizeof standardKey);
    std::memset(&context, 0, sizeof context);
}

} // namespace cardlib
