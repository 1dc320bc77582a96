// The exported functions: each refuses a port index outside the table and a
// pointer it must not take as null (87, nothing sent), then runs its command.
#include "zentrocard.h"

#include "reader.h"
#include "state.h"

using namespace cardlib;

namespace {

std::uint8_t lowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint32_t whole(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

} // namespace

extern "C" {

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
    if (opened != 0)
        return opened;
    const int32_t result = cardlib::BeepLed(port, lowByte(mode), lowByte(second));
    CloseReaderDevice();
    return result;
}

int32_t EndSCard(int32_t)
{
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
    return cardlib::SetReaderAdress(port, lowByte(address));
}

void SetReaderType(int32_t port, int32_t readerType)
{
    if (validPort(port))
        ports()[static_cast<std::size_t>(port)].readerType = readerType;
}

int32_t StartSCard(int32_t port, int32_t readerType)
{
    if (!validPort(port))
        return ERROR_INVALID_PARAMETER;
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
    return cardlib::WriteCardPage(port, password, data, whole(firstBlock), whole(count),
                                  lowByte(passwordFlag));
}

} // extern "C"
