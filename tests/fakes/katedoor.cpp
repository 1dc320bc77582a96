// Stand-in for the E-Guard writing library katedoor.so: writedoorcard and
// cleardoorcard with their given types, writing the scripted card data
// into the caller's card buffer, and test functions (KatedoorSim_*).
#include "eguardsim.h"

namespace {

struct State {
    eguardsim::Results results;
    std::string cardData = "KD-CARD";
};

State &state()
{
    static State s;
    return s;
}

} // namespace

extern "C" {

std::int16_t writedoorcard(char *path, std::uint8_t overwrite, std::uint8_t building, char *lockNo, char *endTime,
                           char *card)
{
    state().results.calls["writedoorcard"].push_back({{path, lockNo, endTime, card}, {overwrite, building}});
    const auto r = std::int16_t(state().results.take("writedoorcard", 0));
    eguardsim::put(card, 129, state().cardData);
    return r;
}

std::int16_t cleardoorcard(char *path, char *card)
{
    state().results.calls["cleardoorcard"].push_back({{path, card}, {}});
    const auto r = std::int16_t(state().results.take("cleardoorcard", 0));
    eguardsim::put(card, 129, state().cardData);
    return r;
}

void KatedoorSim_Reset()
{
    state() = State{};
}
void KatedoorSim_SetNextResult(const char *function, std::int32_t result)
{
    state().results.next[function] = result;
}
// What the next calls leave at the start of the card buffer.
void KatedoorSim_SetCardData(const char *data)
{
    state().cardData = data;
}
int KatedoorSim_CallCount(const char *function)
{
    return state().results.count(function);
}
const char *KatedoorSim_LastText(const char *function, int index)
{
    return state().results.text(function, index);
}
std::int32_t KatedoorSim_LastNumber(const char *function, int index)
{
    return state().results.number(function, index);
}

} // extern "C"
