// Stand-in for the Onity encoder library LockDll.so: the six calls with
// their given types (32-bit numbers and results), an encoder that holds at
// most one card, and test functions (LockDllSim_*) to script results, place
// or remove the card and read back the calls.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t NoCard = -2146435060; // "8010000C": IC card not found

struct Card {
    std::string room, times, name, id;
    std::int32_t cardNo = 0, status = 0;
};

struct Call {
    std::vector<std::string> texts;     // text arguments as received, up to their NUL
    std::vector<std::int32_t> numbers;  // number arguments in order
};

struct State {
    std::map<std::string, std::int32_t> nextResult;
    std::map<std::string, std::vector<Call>> calls;
    bool cardPresent = false;
    Card card;
};

State &state()
{
    static State s;
    return s;
}

// The scripted result, once; else done when a card is present (always
// for the session calls), else "IC card not found".
std::int32_t resultOf(const std::string &function, bool needsCard)
{
    auto &next = state().nextResult;
    if (const auto it = next.find(function); it != next.end()) {
        const std::int32_t r = it->second;
        next.erase(it);
        return r;
    }
    return !needsCard || state().cardPresent ? 0 : NoCard;
}

// Writes text into a buffer of size bytes (NUL-terminated, cut to fit).
void put(char *buffer, std::size_t size, const std::string &text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

const Call *lastCall(const char *function)
{
    const auto it = state().calls.find(function);
    if (it == state().calls.end() || it->second.empty())
        return nullptr;
    return &it->second.back();
}

} // namespace

extern "C" {

std::int32_t StartSession(std::int32_t a, char *database, char *user, std::int32_t b)
{
    state().calls["StartSession"].push_back(Call{{database, user}, {a, b}});
    return resultOf("StartSession", false);
}

std::int32_t EndSession()
{
    state().calls["EndSession"].push_back(Call{});
    return resultOf("EndSession", false);
}

std::int32_t NewKey(std::int32_t a, char *room, char *s1, char *s2, char *times, char *name, char *id,
                    std::int32_t b, std::int32_t overwrite, std::int32_t *cardNo)
{
    state().calls["NewKey"].push_back(Call{{room, s1, s2, times, name, id}, {a, b, overwrite}});
    const std::int32_t r = resultOf("NewKey", true);
    if (r == 0) {
        Card &c = state().card;
        c = Card{room, times, name, id, c.cardNo, c.status};
        *cardNo = c.cardNo;
    }
    return r;
}

std::int32_t ReadKeyCard(std::int32_t a, char *room, char *b1, char *b2, char *times, char *name, char *id,
                         std::int32_t *cardNo, std::int32_t *status, std::int32_t *third)
{
    state().calls["ReadKeyCard"].push_back(Call{{room, b1, b2, times, name, id}, {a}});
    const std::int32_t r = resultOf("ReadKeyCard", true);
    if (r == 0) {
        const Card &c = state().card;
        put(room, 64, c.room);
        put(b1, 128, "unused");
        put(b2, 128, "unused");
        put(times, 64, c.times);
        put(name, 64, c.name);
        put(id, 64, c.id);
        *cardNo = c.cardNo;
        *status = c.status;
        *third = 7;
    }
    return r;
}

std::int32_t EraseKeyCard(std::int32_t a, std::int32_t cardNo)
{
    state().calls["EraseKeyCard"].push_back(Call{{}, {a, cardNo}});
    return resultOf("EraseKeyCard", true);
}

std::int32_t CheckOut(char *room, std::int32_t cardNo)
{
    state().calls["CheckOut"].push_back(Call{{room}, {cardNo}});
    return resultOf("CheckOut", true);
}

// Test functions.

void LockDllSim_Reset()
{
    state() = State{};
}

// The next call of function answers result (once).
void LockDllSim_SetNextResult(const char *function, std::int32_t result)
{
    state().nextResult[function] = result;
}

// Places a card on the encoder; NewKey writes onto it and returns its card
// number, ReadKeyCard answers its fields.
void LockDllSim_PlaceCard(const char *room, const char *times, const char *name, const char *id,
                          std::int32_t cardNo, std::int32_t status)
{
    state().cardPresent = true;
    state().card = Card{room, times, name, id, cardNo, status};
}

void LockDllSim_RemoveCard()
{
    state().cardPresent = false;
    state().card = Card{};
}

int LockDllSim_CallCount(const char *function)
{
    const auto it = state().calls.find(function);
    return it == state().calls.end() ? 0 : int(it->second.size());
}

// Text argument index (0-based) of the function's last call, "" when none.
const char *LockDllSim_LastText(const char *function, int index)
{
    const Call *call = lastCall(function);
    if (!call || index < 0 || index >= int(call->texts.size()))
        return "";
    return call->texts[size_t(index)].c_str();
}

// Number argument index (0-based, numbers only, out numbers left out) of
// the function's last call; -1 when none.
std::int32_t LockDllSim_LastNumber(const char *function, int index)
{
    const Call *call = lastCall(function);
    if (!call || index < 0 || index >= int(call->numbers.size()))
        return -1;
    return call->numbers[size_t(index)];
}

} // extern "C"
