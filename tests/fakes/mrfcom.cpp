// Stand-in for the E-Guard reading library MRFCOM.so: YGetcoid,
// YGetGuestCardinfo, Buzzer and GetDLLVersion with their given types, an
// encoder that holds at most one card, and test functions (MrfcomSim_*).
#include "eguardsim.h"

namespace {

struct State {
    eguardsim::Results results;
    bool cardPresent = false;
    std::string cardId, cardData, guestInfo;
    std::string version = "MRF 1.0";
};

// Built on first use and kept between calls, so the library calls and the test functions work on
// the same object.
State &state()
{
    static State s;
    return s;
}

} // namespace

extern "C" {

std::int32_t YGetcoid(char *cardId)
{
    // Recorded before the buffer is written, so the record shows what the caller passed in; the
    // buffer must already hold NUL-terminated text.
    state().results.calls["YGetcoid"].push_back({{cardId}, {}});
    // A scripted result replaces only the return value. With a card placed and 5 scripted, the
    // call returns 5 and still writes the card id.
    const std::int32_t r = state().results.take("YGetcoid", state().cardPresent ? 0 : 1);
    // At most 16 characters and the NUL are written, so a 20-character id loses its last 4.
    if (state().cardPresent)
        eguardsim::put(cardId, 17, state().cardId);
    return r;
}

std::int16_t YGetGuestCardinfo(std::int32_t hotelCode, char *card, char *info)
{
    state().results.calls["YGetGuestCardinfo"].push_back({{card, info}, {hotelCode}});
    // The default with a card is 6, not 0 as in YGetcoid. A scripted value is narrowed to 16 bits:
    // 65537 comes back as 1.
    const auto r = std::int16_t(state().results.take("YGetGuestCardinfo", state().cardPresent ? 6 : 1));
    if (state().cardPresent) {
        eguardsim::put(card, 129, state().cardData);
        eguardsim::put(info, 129, state().guestInfo);
    }
    return r;
}

// Does not consult the script, so a result set for it has no effect.
std::int16_t Buzzer(std::int16_t length)
{
    state().results.calls["Buzzer"].push_back({{}, {length}});
    return 0;
}

std::int16_t GetDLLVersion(char *version)
{
    state().results.calls["GetDLLVersion"].push_back({{version}, {}});
    const auto r = std::int16_t(state().results.take("GetDLLVersion", 0));
    // Here the result, not a card, decides the write: a nonzero scripted result leaves the buffer
    // untouched.
    if (r == 0)
        eguardsim::put(version, 129, state().version);
    return r;
}

void MrfcomSim_Reset()
{
    state() = State{};
}
void MrfcomSim_SetNextResult(const char *function, std::int32_t result)
{
    state().results.next[function] = result;
}
void MrfcomSim_PlaceCard(const char *cardId, const char *cardData, const char *guestInfo)
{
    state().cardPresent = true;
    state().cardId = cardId;
    state().cardData = cardData;
    state().guestInfo = guestInfo;
}
void MrfcomSim_RemoveCard()
{
    // The card texts stay stored, but the card calls write them only while cardPresent is true.
    state().cardPresent = false;
}
void MrfcomSim_SetVersion(const char *version)
{
    state().version = version;
}
int MrfcomSim_CallCount(const char *function)
{
    return state().results.count(function);
}
const char *MrfcomSim_LastText(const char *function, int index)
{
    return state().results.text(function, index);
}
std::int32_t MrfcomSim_LastNumber(const char *function, int index)
{
    return state().results.number(function, index);
}

} // extern "C"
