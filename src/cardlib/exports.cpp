// The exported functions: each refuses a port index outside the table and a
// pointer it must not take as null (87, nothing sent), then runs its command.
#include "zentrocard.h"

#include "des3.h"
#include "keycard.h"
#include "reader.h"
#include "state.h"
#include "utilities.h"

using namespace cardlib;

namespace {

// Masks rather than checks, so a value outside 0 to 255 wraps: 0x1FF and -1 both become 0xFF, and
// 256 becomes 0.
std::uint8_t lowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Keeps all 32 bits and changes only how they are read: a block or count of -1 reaches the command
// as 0xFFFFFFFF.
std::uint32_t whole(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// The record arguments, or nothing when a pointer the card kind needs is
// null (a group the kind does not read may be null).
bool recordArguments(const uint8_t *header, int32_t arg2, int32_t arg3, int32_t arg4,
                     const uint8_t *groupA, const uint8_t *groupB, int32_t arg10,
                     const uint8_t *groupC, KeyRecordArguments &args)
{
    if (!header)
        return false;
    // The first header byte picks the card kind and with it how many bytes each group must supply,
    // so the null test on header has to come before this.
    const GroupSizes sizes = groupSizesFor(header[0]);
    if ((sizes.a > 0 && !groupA) || (sizes.b > 0 && !groupB) || (sizes.c > 0 && !groupC))
        return false;
    // Filled only once every pointer has passed, so a false return leaves args as it was. A group
    // of size 0 may be stored here as null.
    args.header = header;
    args.arg2 = lowByte(arg2);
    args.arg3 = lowByte(arg3);
    // This argument keeps 16 bits where its neighbours keep 8: 0x12345 is stored as 0x2345.
    args.arg4 = static_cast<std::uint16_t>(arg4 & 0xFFFF);
    args.groupA = groupA;
    args.groupB = groupB;
    args.arg10 = lowByte(arg10);
    args.groupC = groupC;
    return true;
}

} // namespace

extern "C" {

// Changes only the shared settings and sends nothing to a reader. The answer is the value as
// stored, so passing 0x1FF returns 255.
int32_t SetGuestAdress(int32_t address)
{
    settings().readerAddress = lowByte(address);
    return settings().readerAddress;
}

int32_t SetLockMode(int32_t lockMode)
{
    settings().lockMode = lowByte(lockMode);
    return settings().lockMode;
}

// The password is kept as two bytes, 0x1234 giving 0x12 high and 0x34 low, and bits above the
// sixteenth are not stored. Unlike the two setters above, it returns the argument whole, not what
// was kept.
int32_t SetHotelId(int32_t hotelId, int32_t hotelPassword)
{
    settings().hotelId = static_cast<std::uint16_t>(hotelId & 0xFFFF);
    settings().hotelPasswordHigh = lowByte(hotelPassword >> 8);
    settings().hotelPasswordLow = lowByte(hotelPassword);
    return hotelPassword;
}

// Keeps the pointer itself and copies nothing it points to, so the memory stays the caller's to
// keep alive.
void *SetInitKey(void *initKey)
{
    settings().initKey = initKey;
    return initKey;
}

// There is no wait to break off: this and ExitMagCard ignore their arguments, touch no port and
// answer 0.
int32_t CancelWaitMagCard(int32_t)
{
    return 0;
}

int32_t ExitMagCard(int32_t, int32_t)
{
    return 0;
}

int32_t ReadKey(int32_t port, uint8_t *record, uint32_t *id)
{
    if (!validPort(port) || !record)
        return ERROR_INVALID_PARAMETER;
    // The cardlib:: prefix is needed: through the using directive the plain name would also match
    // this exported function, which has the same name. A null id is not refused here but handed
    // on.
    return cardlib::ReadKey(port, record, id);
}

// The three unnamed integers only hold their places in the exported argument list; their values
// are dropped. Here id must not be null, as the issued key's id is handed back through it.
int32_t IssueKey(int32_t port, const uint8_t *header, int32_t arg2, int32_t arg3, int32_t arg4,
                 int32_t, const uint8_t *groupA, const uint8_t *groupB, int32_t, int32_t,
                 int32_t arg10, const uint8_t *groupC, uint32_t *id)
{
    KeyRecordArguments args;
    if (!validPort(port) || !id ||
        !recordArguments(header, arg2, arg3, arg4, groupA, groupB, arg10, groupC, args))
        return ERROR_INVALID_PARAMETER;
    return cardlib::IssueKey(port, args, id);
}

int32_t ModifyKey(int32_t port, const uint8_t *header, int32_t arg2, int32_t arg3, int32_t arg4,
                  int32_t, const uint8_t *groupA, const uint8_t *groupB, int32_t, int32_t,
                  int32_t arg10, const uint8_t *groupC, uint32_t expectedId)
{
    KeyRecordArguments args;
    if (!validPort(port) ||
        !recordArguments(header, arg2, arg3, arg4, groupA, groupB, arg10, groupC, args))
        return ERROR_INVALID_PARAMETER;
    // The id is taken by value, as the one expected on the card, so there is no id pointer to test
    // as in IssueKey.
    return cardlib::ModifyKey(port, args, expectedId);
}

int32_t EraseKey(int32_t port, const uint8_t *header, uint32_t expectedId, int32_t beepFlag)
{
    if (!validPort(port) || !header)
        return ERROR_INVALID_PARAMETER;
    // The fixed true is all that sets this export apart from EraseKeyNotInit, which passes false;
    // keep the two otherwise alike. Any beepFlag other than 0 counts as set.
    return cardlib::EraseKey(port, header, expectedId, true, beepFlag != 0);
}

int32_t EraseKeyNotInit(int32_t port, const uint8_t *header, uint32_t expectedId,
                        int32_t beepFlag)
{
    if (!validPort(port) || !header)
        return ERROR_INVALID_PARAMETER;
    return cardlib::EraseKey(port, header, expectedId, false, beepFlag != 0);
}

// Only the low byte of mode counts: 0 decrypts and anything else encrypts, so 256 decrypts. The
// key must supply 16 bytes. With count 20 two blocks are done and output bytes 16 to 19 stay
// untouched. The answer is 0 even when a null pointer means nothing was done.
int32_t Des_3(const uint8_t *input, int32_t count, const uint8_t *key, uint8_t *output,
              int32_t mode)
{
    if (input && key && output)
        TripleDesBuffer(input, count, key, output, lowByte(mode) != 0);
    return 0;
}

int32_t GetAllLocalAddress(uint8_t *out)
{
    if (!out)
        return ERROR_INVALID_PARAMETER;
    return cardlib::GetAllLocalAddress(out);
}

int32_t SendARPAPI(uint32_t address, uint8_t *mac, uint32_t *length)
{
    if (!mac || !length)
        return ERROR_INVALID_PARAMETER;
    return SendArp(address, mac, length);
}

int32_t GetLongWeekStr(int32_t localeId, int32_t day, uint16_t *buffer, int32_t capacity)
{
    // The last argument alone separates the two weekday exports: false asks for the long name,
    // true for the short one.
    return WeekdayName(localeId, day, buffer, capacity, false);
}

int32_t GetShortWeekStr(int32_t localeId, int32_t day, uint16_t *buffer, int32_t capacity)
{
    return WeekdayName(localeId, day, buffer, capacity, true);
}

int32_t GetListViewSubItemRect(void *, int32_t, int32_t subItem, int32_t *rect)
{
    // Only the first two of the rectangle's integers are written; the others keep what the caller
    // put there. No list view is asked, and the answer is 0 with or without a rectangle.
    if (rect) {
        rect[0] = 0;       // left: the whole bounds
        rect[1] = subItem; // top: the sub-item asked for
    }
    return 0;
}

int32_t BeepLed(int32_t port, int32_t mode, int32_t second)
{
    if (!validPort(port))
        return ERROR_INVALID_PARAMETER;
    return cardlib::BeepLed(port, lowByte(mode), lowByte(second));
}

int32_t BeepLed_OpenDevice(int32_t port, int32_t, int32_t mode, int32_t second)
{
    if (!validPort(port))
        return ERROR_INVALID_PARAMETER;
    const int32_t opened = OpenReaderDevice(port);
    // A failed open returns its own code before any beep, and there is nothing to close.
    if (opened != 0)
        return opened;
    const int32_t result = cardlib::BeepLed(port, lowByte(mode), lowByte(second));
    // The close result is dropped so that the caller learns how the beep went.
    CloseReaderDevice();
    return result;
}

int32_t EndSCard(int32_t)
{
    // Closing takes no port, so the port passed in is ignored and not checked.
    return CloseReaderDevice();
}

int32_t GetTemicCardID(int32_t port, uint32_t *id)
{
    if (!validPort(port))
        return ERROR_INVALID_PARAMETER;
    return cardlib::GetTemicCardID(port, id);
}

int32_t ReadCardBlock(int32_t port, const uint8_t *password, uint8_t *out, int32_t block,
                      int32_t passwordFlag)
{
    if (!validPort(port) || !password || !out)
        return ERROR_INVALID_PARAMETER;
    // The block number goes on at full width but the flag is cut to its low byte, so a flag of 256
    // arrives as 0.
    return cardlib::ReadCardBlock(port, password, out, whole(block), lowByte(passwordFlag));
}

int32_t ReadCardPage(int32_t port, uint8_t *out, int32_t page, int32_t count)
{
    if (!validPort(port) || !out)
        return ERROR_INVALID_PARAMETER;
    return cardlib::ReadCardPage(port, out, whole(page), whole(count));
}

int32_t SetReaderAdress(int32_t port, int32_t address)
{
    if (!validPort(port))
        return ERROR_INVALID_PARAMETER;
    // Runs a command on the port, whereas SetGuestAdress only changes the stored settings.
    return cardlib::SetReaderAdress(port, lowByte(address));
}

void SetReaderType(int32_t port, int32_t readerType)
{
    // With no return value, a port outside the table is passed over silently; the test also keeps
    // the index within the table.
    if (validPort(port))
        ports()[static_cast<std::size_t>(port)].readerType = readerType;
}

int32_t StartSCard(int32_t port, int32_t readerType)
{
    if (!validPort(port))
        return ERROR_INVALID_PARAMETER;
    // Stored before the open, so the new type stays in the port table even when opening fails.
    ports()[static_cast<std::size_t>(port)].readerType = readerType;
    return OpenReaderDevice(port);
}

int32_t WriteCardBlock(int32_t port, const uint8_t *password, const uint8_t *data, int32_t block,
                       int32_t passwordFlag)
{
    if (!validPort(port) || !password || !data)
        return ERROR_INVALID_PARAMETER;
    return cardlib::WriteCardBlock(port, password, data, whole(block), lowByte(passwordFlag));
}

int32_t WriteCardPage(int32_t port, const uint8_t *password, const uint8_t *data,
                      int32_t firstBlock, int32_t count, int32_t passwordFlag)
{
    if (!validPort(port) || !password || !data)
        return ERROR_INVALID_PARAMETER;
    // The first block and the count go on as unsigned numbers, unchecked against each other here.
    return cardlib::WriteCardPage(port, password, data, whole(firstBlock), whole(count),
                                  lowByte(passwordFlag));
}

} // extern "C"
