#include "cardlib.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace cardtest {

Bytes hex(const std::string &text)
{
    Bytes out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        out.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    return out;
}

std::string hex(const std::uint8_t *bytes, std::size_t n)
{
    std::string out;
    char cell[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(cell, sizeof cell, i ? " %02X" : "%02X", bytes[i]);
        out += cell;
    }
    return out;
}

Guarded::Guarded(std::size_t n, std::uint8_t fill)
    : m_size(n)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = (n + page - 1) / page + 1;
    m_mapSize = pages * page;
    m_map = ::mmap(nullptr, m_mapSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_map == MAP_FAILED)
        throw std::runtime_error("mmap failed");
    auto *base = static_cast<std::uint8_t *>(m_map);
    ::mprotect(base + m_mapSize - page, page, PROT_NONE);
    m_data = base + m_mapSize - page - n;
    std::memset(m_data, fill, n);
}

Guarded::Guarded(const Bytes &content)
    : Guarded(content.size())
{
    std::memcpy(m_data, content.data(), content.size());
}

Guarded::~Guarded()
{
    ::munmap(m_map, m_mapSize);
}

Library::Library(const char *path)
{
    // A copy under a name of its own is loaded afresh, with the state at load.
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zentrocard-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    m_copy = (dir / (std::to_string(++serial) + "-" +
                     std::filesystem::path(path).filename().string()))
                 .string();
    std::filesystem::copy_file(path, m_copy, std::filesystem::copy_options::overwrite_existing);
    m_handle = ::dlopen(m_copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(std::string("dlopen failed: ") + ::dlerror());
}

Library::~Library()
{
    if (m_handle)
        ::dlclose(m_handle);
    std::error_code ignored;
    std::filesystem::remove(m_copy, ignored);
    std::filesystem::remove(std::filesystem::path(m_copy).parent_path(), ignored); // once empty
}

void *Library::symbol(const char *name)
{
    void *s = ::dlsym(m_handle, name);
    if (!s)
        throw std::runtime_error(std::string("no export ") + name);
    return s;
}

std::vector<std::string> Library::definedNames() const
{
    std::vector<std::string> names;
    const std::string command = "nm -D --defined-only '" + m_copy + "'";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string address, type, name;
        if (in >> address >> type >> name)
            names.push_back(name);
    }
    ::pclose(pipe);
    return names;
}

SimulatedReaderTest::SimulatedReaderTest()
    : lib((reader.reset(), ZENTROCARD_SIM))
{
    BeepLed = lib.fn<BeepLedFn>("BeepLed");
    BeepLed_OpenDevice = lib.fn<BeepLedOpenFn>("BeepLed_OpenDevice");
    EndSCard = lib.fn<EndSCardFn>("EndSCard");
    GetTemicCardID = lib.fn<GetIdFn>("GetTemicCardID");
    ReadCardBlock = lib.fn<ReadBlockFn>("ReadCardBlock");
    ReadCardPage = lib.fn<ReadPageFn>("ReadCardPage");
    SetReaderAdress = lib.fn<SetAddressFn>("SetReaderAdress");
    SetReaderType = lib.fn<SetTypeFn>("SetReaderType");
    StartSCard = lib.fn<StartFn>("StartSCard");
    WriteCardBlock = lib.fn<WriteBlockFn>("WriteCardBlock");
    WriteCardPage = lib.fn<WritePageFn>("WriteCardPage");
    SetGuestAdress = lib.fn<SetValueFn>("SetGuestAdress");
    SetLockMode = lib.fn<SetValueFn>("SetLockMode");
    SetHotelId = lib.fn<SetHotelIdFn>("SetHotelId");
    SetInitKey = lib.fn<SetInitKeyFn>("SetInitKey");
    CancelWaitMagCard = lib.fn<SetValueFn>("CancelWaitMagCard");
    ExitMagCard = lib.fn<ExitFn>("ExitMagCard");
    ReadKey = lib.fn<ReadKeyFn>("ReadKey");
    IssueKey = lib.fn<IssueKeyFn>("IssueKey");
    ModifyKey = lib.fn<ModifyKeyFn>("ModifyKey");
    EraseKey = lib.fn<EraseKeyFn>("EraseKey");
    EraseKeyNotInit = lib.fn<EraseKeyFn>("EraseKeyNotInit");
    GetAllLocalAddress = lib.fn<LocalAddressFn>("GetAllLocalAddress");
    SendARPAPI = lib.fn<ArpFn>("SendARPAPI");
    GetLongWeekStr = lib.fn<WeekFn>("GetLongWeekStr");
    GetShortWeekStr = lib.fn<WeekFn>("GetShortWeekStr");
    GetListViewSubItemRect = lib.fn<RectFn>("GetListViewSubItemRect");
}

SimulatedReaderTest::~SimulatedReaderTest()
{
    reader.reset();
}

fakereader::Card &SimulatedReaderTest::putCard(std::uint32_t id)
{
    fakereader::Card card;
    card.id = id;
    card.blocks[0] = {0x00, 0x14, 0x80, 0x00};
    reader.card = card;
    return *reader.card;
}

} // namespace cardtest
