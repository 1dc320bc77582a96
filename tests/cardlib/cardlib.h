// Support for the card library's tests: a fresh copy of a library build
// loaded by name, its exports by their types, and caller buffers that end at
// an unreadable page so that any access beyond them stops the test.
#pragma once

#include "fakereader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace cardtest {

using Bytes = std::vector<std::uint8_t>;

Bytes hex(const std::string &text); // "00 01 0B" -> bytes
std::string hex(const std::uint8_t *bytes, std::size_t n);
inline std::string hex(const Bytes &bytes) { return hex(bytes.data(), bytes.size()); }

// n bytes ending right before a page that cannot be read or written.
class Guarded
{
public:
    explicit Guarded(std::size_t n, std::uint8_t fill = 0xEE);
    explicit Guarded(const Bytes &content);
    ~Guarded();
    Guarded(const Guarded &) = delete;
    Guarded &operator=(const Guarded &) = delete;

    std::uint8_t *data() { return m_data; }
    Bytes bytes() const { return Bytes(m_data, m_data + m_size); }
    template <typename T> T *as() { return reinterpret_cast<T *>(m_data); }

private:
    void *m_map = nullptr;
    std::size_t m_mapSize = 0;
    std::uint8_t *m_data = nullptr;
    std::size_t m_size = 0;
};

// One freshly loaded copy of a library build: its state is the state at load.
class Library
{
public:
    explicit Library(const char *path);
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    template <typename Signature> Signature *fn(const char *name)
    {
        return reinterpret_cast<Signature *>(symbol(name));
    }
    void *symbol(const char *name);
    std::vector<std::string> definedNames() const; // the dynamic symbols it defines

private:
    std::string m_copy;
    void *m_handle = nullptr;
};

// The exports, typed.
using BeepLedFn = std::int32_t(std::int32_t, std::int32_t, std::int32_t);
using BeepLedOpenFn = std::int32_t(std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using EndSCardFn = std::int32_t(std::int32_t);
using GetIdFn = std::int32_t(std::int32_t, std::uint32_t *);
using ReadBlockFn = std::int32_t(std::int32_t, const std::uint8_t *, std::uint8_t *, std::int32_t,
                                 std::int32_t);
using ReadPageFn = std::int32_t(std::int32_t, std::uint8_t *, std::int32_t, std::int32_t);
using SetAddressFn = std::int32_t(std::int32_t, std::int32_t);
using SetTypeFn = void(std::int32_t, std::int32_t);
using StartFn = std::int32_t(std::int32_t, std::int32_t);
using WriteBlockFn = std::int32_t(std::int32_t, const std::uint8_t *, const std::uint8_t *,
                                  std::int32_t, std::int32_t);
using WritePageFn = std::int32_t(std::int32_t, const std::uint8_t *, const std::uint8_t *,
                                 std::int32_t, std::int32_t, std::int32_t);

using SetValueFn = std::int32_t(std::int32_t);
using SetHotelIdFn = std::int32_t(std::int32_t, std::int32_t);
using SetInitKeyFn = void *(void *);
using ExitFn = std::int32_t(std::int32_t, std::int32_t);
using ReadKeyFn = std::int32_t(std::int32_t, std::uint8_t *, std::uint32_t *);
using IssueKeyFn = std::int32_t(std::int32_t, const std::uint8_t *, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, const std::uint8_t *,
                                const std::uint8_t *, std::int32_t, std::int32_t, std::int32_t,
                                const std::uint8_t *, std::uint32_t *);
using ModifyKeyFn = std::int32_t(std::int32_t, const std::uint8_t *, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, const std::uint8_t *,
                                 const std::uint8_t *, std::int32_t, std::int32_t, std::int32_t,
                                 const std::uint8_t *, std::uint32_t);
using EraseKeyFn = std::int32_t(std::int32_t, const std::uint8_t *, std::uint32_t, std::int32_t);
using LocalAddressFn = std::int32_t(std::uint8_t *);
using ArpFn = std::int32_t(std::uint32_t, std::uint8_t *, std::uint32_t *);
using WeekFn = std::int32_t(std::int32_t, std::int32_t, std::uint16_t *, std::int32_t);
using RectFn = std::int32_t(void *, std::int32_t, std::int32_t, std::int32_t *);

// The simulator build on a reset reader, with its exports at hand.
class SimulatedReaderTest : public ::testing::Test
{
protected:
    SimulatedReaderTest();
    ~SimulatedReaderTest() override;

    fakereader::FakeReader &reader = fakereader::FakeReader::instance();
    Library lib;
    BeepLedFn *BeepLed;
    BeepLedOpenFn *BeepLed_OpenDevice;
    EndSCardFn *EndSCard;
    GetIdFn *GetTemicCardID;
    ReadBlockFn *ReadCardBlock;
    ReadPageFn *ReadCardPage;
    SetAddressFn *SetReaderAdress;
    SetTypeFn *SetReaderType;
    StartFn *StartSCard;
    WriteBlockFn *WriteCardBlock;
    WritePageFn *WriteCardPage;
    SetValueFn *SetGuestAdress;
    SetValueFn *SetLockMode;
    SetHotelIdFn *SetHotelId;
    SetInitKeyFn *SetInitKey;
    SetValueFn *CancelWaitMagCard;
    ExitFn *ExitMagCard;
    ReadKeyFn *ReadKey;
    IssueKeyFn *IssueKey;
    ModifyKeyFn *ModifyKey;
    EraseKeyFn *EraseKey;
    EraseKeyFn *EraseKeyNotInit;
    LocalAddressFn *GetAllLocalAddress;
    ArpFn *SendARPAPI;
    WeekFn *GetLongWeekStr;
    WeekFn *GetShortWeekStr;
    RectFn *GetListViewSubItemRect;

    // A card with this id, plain (block 0 00 14 80 00), blocks 1-7 zero.
    fakereader::Card &putCard(std::uint32_t id);
};

} // namespace cardtest
