/*
 * Builds the 24-byte key record, writes it to a card under a password derived from the card's id,
 * and reads, checks and erases it again. The exported operations own the reader session: each
 * opens the reader, and once that succeeds, closes it on every path. The inner helpers take an
 * open flag, so that ModifyKey can check the card and write it within one session. Hotel id, hotel
 * password bytes, lock mode and the initKey switch come from settings(), so the same values must
 * be in place when a card is issued and when it is read, modified or erased later.
 */
#include "keycard.h"

#include "reader.h"
#include "state.h"
#include "zentrocard.h"

#include <algorithm>
#include <cstring>

namespace cardlib {
namespace {

// The last byte of every card password. The locks' scheme fixes it as one
// byte shared by every card of every hotel, so the password is weak: it
// rests on two hotel bytes and a byte of the card's own id.
constexpr std::uint8_t kCardPasswordFixedByte = 0x3C;

constexpr std::uint8_t kBeepStart = 0;
constexpr std::uint8_t kBeepSuccess = 1;
constexpr std::uint8_t kBeepFailure = 2;
// Goes into the request's password flag byte. The four password bytes are sent with either value.
constexpr std::uint8_t kWithPassword = 1;
constexpr std::uint8_t kWithoutPassword = 0;
// Blocks 1 to 6 take the 24 bytes, which leaves the configuration word in block 0 and the password
// in block 7 untouched by a record write.
constexpr std::uint32_t kRecordBlock = 1;

// The high nibble selects the record layout: 0x6A is kind 6.
int kindOf(std::uint8_t headerByte0)
{
    return headerByte0 >> 4;
}

// The result is dropped on purpose, so a failed beep cannot change the outcome of the card
// operation around it.
void beep(std::int32_t port, std::uint8_t mode)
{
    (void)BeepLed(port, mode, 0);
}

// The caller's record buffer needs 24 bytes and is already filled when ERR_BLANK_CARD or
// ERR_FOREIGN_CARD comes back.
std::int32_t readKeyRecord(std::int32_t port, std::uint8_t *record, std::uint32_t *cardId,
                           bool open)
{
    if (open) {
        const std::int32_t opened = OpenReaderDevice(port);
        if (opened != 0)
            return opened;
    }
    std::int32_t result = GetTemicCardID(port, cardId);
    if (result == 0)
        result = ReadCardPage(port, record, 0, 24);
    if (result == 0) {
        // The blank test has to come first: an erased card carries hotel id 0 and would otherwise
        // be reported as foreign, or pass as ours if the hotel id were 0. The id is stored low
        // byte first, so bytes 0x34 0x12 give 0x1234.
        if (IsBlankKeyRecord(record))
            result = ERR_BLANK_CARD;
        else if ((record[3] | record[4] << 8) != settings().hotelId)
            result = ERR_FOREIGN_CARD;
    }
    if (open)
        CloseReaderDevice();
    // Within the record read the reader's "invalid parameter" means a card
    // it cannot take as ours.
    return result == ERROR_INVALID_PARAMETER ? ERR_FOREIGN_CARD : result;
}

// The card on the reader holds a record of this hotel with the header, and is
// the expected one when an id is expected. Hands back the id read.
std::int32_t checkCardOnReader(std::int32_t port, const std::uint8_t *header,
                               std::uint32_t expectedId, std::uint32_t &idRead)
{
    KeyRecord record{};
    const std::int32_t read = readKeyRecord(port, record.data(), &idRead, false);
    if (read != 0)
        return read;
    // An expected id of 0 means any card will do.
    if (expectedId != 0 && expectedId != idRead)
        return ERR_MISMATCH;
    if (!std::equal(header, header + 3, record.begin()))
        return ERR_MISMATCH;
    return 0;
}

// Puts the derived password on a card that has none yet, and accepts a card already set up with
// it. Bit 0x10 of the configuration word's last byte tells the two states apart; a configuration
// that fits neither gives ERR_CARD_SETUP.
std::int32_t initCardPassword(std::int32_t port, std::uint32_t cardId)
{
    const CardPassword password = MakeCardPassword(cardId);
    std::uint8_t block[4] = {};
    std::int32_t result = ReadCardBlock(port, password.data(), block, 0, kWithoutPassword);
    if (result != 0)
        return result;
    if (block[0] == 0x00 && block[2] == 0x80 && !(block[3] & 0x10)) {
        // The password must reach block 7 before block 0 switches protection on, or the card would
        // demand a password that was not yet stored. A stop between the two writes leaves block 0
        // plain, and the next call takes this branch again.
        result = WriteCardBlock(port, password.data(), password.data(), 7, kWithoutPassword);
        if (result != 0)
            return result;
        return WriteCardBlock(port, password.data(), ConfigWordProtected.data(), 0,
                              kWithoutPassword);
    }
    result = ReadCardBlock(port, password.data(), block, 0, kWithPassword);
    if (result != 0)
        return result;
    if (block[0] == 0x00 && block[1] == 0x08 && block[2] == 0x80 && (block[3] & 0x10))
        return 0;
    return ERR_CARD_SETUP;
}

// The password must be the one MakeCardPassword gives for cardId, because initCardPassword derives
// it again from the id. Any failure of the first write leads to the setup when initKey is on, and
// the write is then repeated once.
std::int32_t writeKeyRecord(std::int32_t port, const KeyRecord &record,
                            const CardPassword &password, std::uint32_t cardId)
{
    auto write = [&] {
        return WriteCardPage(port, password.data(), record.data(), kRecordBlock, 24,
                             kWithPassword);
    };
    const std::int32_t first = write();
    if (first == 0 || !settings().initKey)
        return first;
    const std::int32_t initialised = initCardPassword(port, cardId);
    if (initialised != 0)
        return initialised;
    return write();
}

// cardId must not be null: the id read into it feeds the password, so it has to be known before
// the write.
std::int32_t issueKeyRecord(std::int32_t port, const KeyRecordArguments &args,
                            std::uint32_t *cardId, bool open)
{
    if (open) {
        const std::int32_t opened = OpenReaderDevice(port);
        if (opened != 0)
            return opened;
    }
    beep(port, kBeepStart);
    KeyRecord record = BuildKeyRecord(args);
    // BuildKeyRecord leaves byte 23 at 0; the checksum goes in last, once the bytes it covers are
    // final.
    record[23] = RecordChecksum(record);
    std::int32_t result = GetTemicCardID(port, cardId);
    if (result == 0) {
        CardPassword password = MakeCardPassword(*cardId);
        result = writeKeyRecord(port, record, password, *cardId);
        password.fill(0);
    }
    record.fill(0);
    beep(port, result == 0 ? kBeepSuccess : kBeepFailure);
    if (open)
        CloseReaderDevice();
    return result;
}

// Undoes initCardPassword in the opposite order. The plain configuration goes in first, under the
// password; after that block 7 can be cleared without one. Clearing block 7 first would change the
// password that the configuration write still needs.
std::int32_t restoreCardSetup(std::int32_t port, const CardPassword &password)
{
    const std::int32_t result =
        WriteCardBlock(port, password.data(), ConfigWordPlain.data(), 0, kWithPassword);
    if (result != 0)
        return result;
    const std::uint8_t zeros[4] = {};
    return WriteCardBlock(port, password.data(), zeros, 7, kWithoutPassword);
}

// A zeroed record is what IsBlankKeyRecord recognises as blank. Without the restore step the card
// keeps its password, so a later issue can write it directly.
std::int32_t eraseKeyRecord(std::int32_t port, std::uint32_t cardId, bool restore)
{
    const CardPassword password = MakeCardPassword(cardId);
    const KeyRecord zeros{};
    const std::int32_t result =
        WriteCardPage(port, password.data(), zeros.data(), kRecordBlock, 24, kWithPassword);
    if (result != 0)
        return result;
    if (settings().initKey && restore)
        return restoreCardSetup(port, password);
    return 0;
}

} // namespace

// Must agree with what BuildKeyRecord reads. A size is the highest index used plus one, not the
// count of bytes stored: kind 1 reads A[0], A[1], A[2] and A[5], hence 6.
GroupSizes groupSizesFor(std::uint8_t headerByte0)
{
    const int kind = kindOf(headerByte0);
    if (kind == 1)
        return {6, 11, 0};
    if (kind == 3)
        return {8, 8, 0};
    if (kind >= 4 && kind <= 10)
        return {6, 4, 3};
    if (kind == 11 || kind == 13)
        return {8, 4, 0};
    return {0, 4, 0};
}

// The groups must point to at least the bytes groupSizesFor names; a group of size 0 is not read.
// Positions a layout does not fill stay 0, such as bytes 20 to 22 for kinds 11 and 13.
KeyRecord BuildKeyRecord(const KeyRecordArguments &args)
{
    KeyRecord r{};
    const std::uint8_t *A = args.groupA;
    const std::uint8_t *B = args.groupB;
    std::copy(args.header, args.header + 3, r.begin());
    r[3] = static_cast<std::uint8_t>(settings().hotelId & 0xFF);
    r[4] = static_cast<std::uint8_t>(settings().hotelId >> 8);
    r[5] = args.arg2;
    const std::uint8_t arg4Low = static_cast<std::uint8_t>(args.arg4 & 0xFF);
    const std::uint8_t arg4High = static_cast<std::uint8_t>(args.arg4 >> 8);
    const int kind = kindOf(args.header[0]);
    if (kind == 1) {
        r[6] = A[0];
        // Two nibbles share the byte: lock mode 2 and arg3 0x15 give 2 * 16 + 5 = 0x25.
        r[7] = static_cast<std::uint8_t>(settings().lockMode * 16 + (args.arg3 & 0x0F));
        r[8] = arg4Low;
        r[9] = arg4High;
        r[10] = A[1];
        // The low two bits come from A[5], the upper six from A[2]: 9 and 6 give 36 + 2 = 38. The
        // cast drops the top bits of an A[2] above 63.
        r[11] = static_cast<std::uint8_t>(A[2] * 4 + (A[5] & 3));
        std::copy(B, B + 11, r.begin() + 12);
    } else if (kind == 3) {
        r[6] = args.arg3;
        std::copy(A, A + 8, r.begin() + 7);
        std::copy(B, B + 8, r.begin() + 15);
    } else if (kind >= 4 && kind <= 10) {
        r[6] = args.arg10;
        r[7] = args.arg3;
        r[8] = arg4Low;
        r[9] = arg4High;
        r[10] = A[0];
        r[11] = kind == 6 ? 0 : A[1];
        std::copy(A + 2, A + 6, r.begin() + 12);
        std::copy(B, B + 4, r.begin() + 16);
        std::copy(args.groupC, args.groupC + 3, r.begin() + 20);
    } else if (kind == 11 || kind == 13) {
        r[6] = args.arg10;
        r[7] = args.arg3;
        std::copy(A, A + 8, r.begin() + 8);
        std::copy(B, B + 4, r.begin() + 16);
    } else {
        r[6] = args.arg10;
        r[7] = args.arg3;
        std::copy(B, B + 4, r.begin() + 16);
    }
    return r;
}

// Chosen so that all 24 bytes add up to a multiple of 256: a sum of 300 leaves 44 and gives 212.
// The outer modulo turns 256 into 0 when the sum is already a multiple.
std::uint8_t RecordChecksum(const KeyRecord &record)
{
    unsigned sum = 0;
    for (int i = 0; i < 23; ++i)
        sum += record[static_cast<std::size_t>(i)];
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

// Judges the first 16 bytes only, and a mix of 0x00 and 0xFF also counts as blank.
bool IsBlankKeyRecord(const std::uint8_t *record)
{
    return std::all_of(record, record + 16, [](std::uint8_t b) { return b == 0x00 || b == 0xFF; });
}

// The second byte mixes the lowest and third bytes of the id: for 0x12345678 it is 0x78 ^ 0x34 =
// 0x4C. The password is derived anew each time, so a change to this formula locks out cards
// already set up.
CardPassword MakeCardPassword(std::uint32_t cardId)
{
    return {settings().hotelPasswordHigh,
            static_cast<std::uint8_t>((cardId & 0xFF) ^ ((cardId >> 16) & 0xFF)),
            settings().hotelPasswordLow, kCardPasswordFixedByte};
}

std::int32_t ReadKey(std::int32_t port, std::uint8_t *record, std::uint32_t *cardId)
{
    return readKeyRecord(port, record, cardId, true);
}

// Unlike ModifyKey, does not look at the record already on the card before writing.
std::int32_t IssueKey(std::int32_t port, const KeyRecordArguments &args, std::uint32_t *cardId)
{
    return issueKeyRecord(port, args, cardId, true);
}

// args.header serves twice, as the header the card must already carry and as that of the new
// record, so a modification cannot change it. The start beep sounds only after the check has
// passed.
std::int32_t ModifyKey(std::int32_t port, const KeyRecordArguments &args,
                       std::uint32_t expectedId)
{
    const std::int32_t opened = OpenReaderDevice(port);
    if (opened != 0)
        return opened;
    std::uint32_t idRead = 0;
    std::int32_t result = checkCardOnReader(port, args.header, expectedId, idRead);
    if (result == 0) {
        std::uint32_t cardId = 0;
        result = issueKeyRecord(port, args, &cardId, false);
    }
    CloseReaderDevice();
    return result;
}

std::int32_t EraseKey(std::int32_t port, const std::uint8_t *header, std::uint32_t expectedId,
                      bool restore, bool beepAfter)
{
    const std::int32_t opened = OpenReaderDevice(port);
    if (opened != 0)
        return opened;
    beep(port, kBeepStart);
    std::uint32_t idRead = 0;
    std::int32_t result = checkCardOnReader(port, header, expectedId, idRead);
    if (result == 0) {
        // With no id expected, the card that passed the check is the one erased.
        result = eraseKeyRecord(port, expectedId != 0 ? expectedId : idRead, restore);
    }
    // Covers a failed check as well as a failed erase; the start beep sounds regardless of this
    // flag.
    if (beepAfter)
        beep(port, result == 0 ? kBeepSuccess : kBeepFailure);
    CloseReaderDevice();
    return result;
}

} // namespace cardlib
