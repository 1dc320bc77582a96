// The key record on a T5557 card (24 bytes in blocks 1-6, under a password
// of the card's own in block 7) and the operations that read, issue, modify
// and erase it. Each operation opens the reader and closes it again.
#pragma once

#include <array>
#include <cstdint>

namespace cardlib {

using KeyRecord = std::array<std::uint8_t, 24>;
using CardPassword = std::array<std::uint8_t, 4>;

// IssueKey's record arguments 1-11 (5, 8 and 9 are ignored and not kept).
struct KeyRecordArguments
{
    const std::uint8_t *header = nullptr; // 3 bytes; byte 0's high nibble is the card kind
    std::uint8_t arg2 = 0;
    std::uint8_t arg3 = 0;
    std::uint16_t arg4 = 0;
    const std::uint8_t *groupA = nullptr;
    const std::uint8_t *groupB = nullptr;
    std::uint8_t arg10 = 0;
    const std::uint8_t *groupC = nullptr;
};

// How many bytes of the field groups the header's card kind reads.
struct GroupSizes
{
    int a = 0;
    int b = 0;
    int c = 0;
};
GroupSizes groupSizesFor(std::uint8_t headerByte0);

// Bytes 0-22 of the record by the card kind's layout; byte 23 stays 0.
KeyRecord BuildKeyRecord(const KeyRecordArguments &args);
std::uint8_t RecordChecksum(const KeyRecord &record);
bool IsBlankKeyRecord(const std::uint8_t *record);
CardPassword MakeCardPassword(std::uint32_t cardId);

// The exported operations; the port and the pointers they need are checked
// by the exports.
std::int32_t ReadKey(std::int32_t port, std::uint8_t *record, std::uint32_t *cardId);
std::int32_t IssueKey(std::int32_t port, const KeyRecordArguments &args, std::uint32_t *cardId);
std::int32_t ModifyKey(std::int32_t port, const KeyRecordArguments &args,
                       std::uint32_t expectedId);
std::int32_t EraseKey(std::int32_t port, const std::uint8_t *header, std::uint32_t expectedId,
                      bool restore, bool beep);

} // namespace cardlib
