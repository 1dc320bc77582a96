// Two-key triple DES (encrypt-decrypt-encrypt, K1 K2 K1) over whole 8-byte
// blocks, with the bits of every byte of key, input and output numbered from
// the least significant bit.
#pragma once

#include <cstdint>

namespace cardlib {

// Processes count / 8 whole blocks (none when count < 8); the bytes after
// the last whole block are neither read nor written. input and output may be
// the same buffer. Encrypts when encrypt is true, else decrypts.
void TripleDesBuffer(const std::uint8_t *input, std::int32_t count, const std::uint8_t *key,
                     std::uint8_t *output, bool encrypt);

} // namespace cardlib
