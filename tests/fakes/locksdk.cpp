// Stand-in for the D-Lock encoder library LockSDK.so: the four card calls
// with their given types, an encoder that holds at most one card, and
// test functions (LockSim_*) to script results, place or remove the card
// and read back the calls. Built without TP_CancelCard when
// LOCKSIM_WITHOUT_CANCEL is defined (a library that lacks a function).
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Card {
    std::string cardNo, lockNo, inTime, outTime;
};

struct Call {
    std::vector<std::string> texts; // text arguments as received, up to their NUL
    std::int32_t number = 0;        // the card type, or TP_MakeGuestCard's last argument
};

struct State {
    std::map<std::string, std::int16_t> nextResult;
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
// for TP_Configuration), else "no card" (-1).
std::int16_t resultOf(const std::string &function, bool needsCard)
{
    auto &next = state().nextResult;
    if (const auto it = next.find(function); it != next.end()) {
        const std::int16_t r = it->second;
        next.erase(it);
        return r;
    }
    return !needsCard || state().cardPresent ? 1 : -1;
}

void put(char *buffer, const std::string &text)
{
    std::memcpy(buffer, text.c_str(), text.size() + 1);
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

std::int16_t TP_Configuration(std::int16_t cardType)
{
    state().calls["TP_Configuration"].push_back(Call{{}, cardType});
    return resultOf("TP_Configuration", false);
}

std::int16_t TP_MakeGuestCard(char *cardNo, char *lockNo, char *inTime, char *outTime, std::int32_t flag)
{
    state().calls["TP_MakeGuestCard"].push_back(Call{{cardNo, lockNo, inTime, outTime}, flag});
    const std::int16_t r = resultOf("TP_MakeGuestCard", true);
    if (r == 1) {
        state().card = Card{state().card.cardNo, lockNo, inTime, outTime};
        put(cardNo, state().card.cardNo);
    }
    return r;
}

#ifndef LOCKSIM_WITHOUT_CANCEL
std::int16_t TP_CancelCard(char *cardNo)
{
    state().calls["TP_CancelCard"].push_back(Call{{cardNo}, 0});
    const std::int16_t r = resultOf("TP_CancelCard", true);
    if (r == 1) {
        put(cardNo, state().card.cardNo);
        state().card = Card{state().card.cardNo, {}, {}, {}};
    }
    return r;
}
#endif

std::int16_t TP_ReadGuestCard(char *cardNo, char *lockNo, char *inTime, char *outTime)
{
    state().calls["TP_ReadGuestCard"].push_back(Call{{cardNo, lockNo, inTime, outTime}, 0});
    const std::int16_t r = resultOf("TP_ReadGuestCard", true);
    if (r == 1) {
        put(cardNo, state().card.cardNo);
        put(lockNo, state().card.lockNo);
        put(inTime, state().card.inTime);
        put(outTime, state().card.outTime);
    }
    return r;
}

// Test functions.

void LockSim_Reset()
{
    state() = State{};
}

// The next call of function answers result (once).
void LockSim_SetNextResult(const char *function, std::int16_t result)
{
    state().nextResult[function] = result;
}

// Places a card on the encoder; TP_ReadGuestCard writes its four texts.
void LockSim_PlaceCard(const char *cardNo, const char *lockNo, const char *inTime, const char *outTime)
{
    state().cardPresent = true;
    state().card = Card{cardNo, lockNo, inTime, outTime};
}

void LockSim_RemoveCard()
{
    state().cardPresent = false;
    state().card = Card{};
}

int LockSim_CallCount(const char *function)
{
    const auto it = state().calls.find(function);
    return it == state().calls.end() ? 0 : int(it->second.size());
}

// Text argument index (0-based) of the function's last call, "" when none.
const char *LockSim_LastText(const char *function, int index)
{
    const Call *call = lastCall(function);
    if (!call || index < 0 || index >= int(call->texts.size()))
        return "";
    return call->texts[size_t(index)].c_str();
}

// The number argument of the function's last call (card type, or the last
// argument of TP_MakeGuestCard); -1 when none.
std::int32_t LockSim_LastNumber(const char *function)
{
    const Call *call = lastCall(function);
    return call ? call->number : -1;
}

} // extern "C"
