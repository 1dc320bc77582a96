// Stand-in for the E-Guard Y8 USB encoder library VKYMRF.so: its six
// functions with their given types, an encoder that holds at most one card
// (card id, chip id, card data, guest information), and test functions
// (VkymrfSim_*).
#include "eguardsim.h"

namespace {

// Holds two separate card texts: cardData is what reading a placed card yields, while written is
// what a write or an erase hands back. Writing does not change the placed card.
struct State {
    eguardsim::Results results;
    bool cardPresent = false;
    std::string cardId, chipId, cardData, guestInfo;
    std::string written = "Y8-CARD"; // what a write or an erase leaves in the card buffer
};

State &state()
{
    static State s;
    return s;
}

} // namespace

extern "C" {

std::int16_t writeguestcardvy(std::uint8_t usbflag, std::int32_t dlscoid, std::int16_t cardno, std::int16_t dai,
                              std::uint8_t llock, char *etime, char *lockid, char *card)
{
    // The record splits arguments by kind, which sets the test indexes: texts are etime 0, lockid
    // 1, card 2; numbers are usbflag 0, dlscoid 1, cardno 2, dai 3, llock 4.
    state().results.calls["writeguestcardvy"].push_back(
        {{etime, lockid, card}, {usbflag, dlscoid, cardno, dai, llock}});
    // The default is 0 whether or not a card is placed; a test of a missing card must script the
    // failure itself.
    const auto r = std::int16_t(state().results.take("writeguestcardvy", 0));
    // Runs even after a scripted failure, so the caller's buffer must have room for up to 129
    // bytes in either case.
    eguardsim::put(card, 129, state().written);
    return r;
}

std::int16_t CardErasevy(std::uint8_t usbflag, std::int32_t hotelCode, char *card)
{
    state().results.calls["CardErasevy"].push_back({{card}, {usbflag, hotelCode}});
    const auto r = std::int16_t(state().results.take("CardErasevy", 0));
    eguardsim::put(card, 129, state().written);
    return r;
}

std::int32_t Getcoidvy(std::uint8_t usbflag, char *cardId)
{
    state().results.calls["Getcoidvy"].push_back({{cardId}, {usbflag}});
    // The default without a card differs by function: -1 here, -2 in GetGuestCardinfovy and 1 in
    // ReadCardID_T5557vy.
    const std::int32_t r = state().results.take("Getcoidvy", state().cardPresent ? 0 : -1);
    if (state().cardPresent)
        eguardsim::put(cardId, 17, state().cardId);
    return r;
}

std::int16_t GetGuestCardinfovy(std::uint8_t usbflag, std::int32_t hotelCode, char *card, char *info)
{
    state().results.calls["GetGuestCardinfovy"].push_back({{card, info}, {usbflag, hotelCode}});
    const auto r = std::int16_t(state().results.take("GetGuestCardinfovy", state().cardPresent ? 0 : -2));
    // Depends on the card alone, so a scripted error with a card placed still fills both buffers.
    if (state().cardPresent) {
        eguardsim::put(card, 129, state().cardData);
        eguardsim::put(info, 129, state().guestInfo);
    }
    return r;
}

std::int16_t Buzzervy(std::uint8_t usbflag, std::uint8_t length)
{
    state().results.calls["Buzzervy"].push_back({{}, {usbflag, length}});
    return 0;
}

std::int16_t ReadCardID_T5557vy(std::uint8_t usbflag, char *id)
{
    state().results.calls["ReadCardID_T5557vy"].push_back({{id}, {usbflag}});
    const auto r = std::int16_t(state().results.take("ReadCardID_T5557vy", state().cardPresent ? 0 : 1));
    if (state().cardPresent)
        eguardsim::put(id, 129, state().chipId);
    return r;
}

void VkymrfSim_Reset()
{
    // Also brings back the default text of written, undoing VkymrfSim_SetCardData.
    state() = State{};
}
void VkymrfSim_SetNextResult(const char *function, std::int32_t result)
{
    state().results.next[function] = result;
}
// Changes the text left by writeguestcardvy and CardErasevy; what GetGuestCardinfovy reads comes
// from VkymrfSim_PlaceCard.
void VkymrfSim_SetCardData(const char *data)
{
    state().written = data;
}
void VkymrfSim_PlaceCard(const char *cardId, const char *chipId, const char *cardData, const char *guestInfo)
{
    state().cardPresent = true;
    state().cardId = cardId;
    state().chipId = chipId;
    state().cardData = cardData;
    state().guestInfo = guestInfo;
}
void VkymrfSim_RemoveCard()
{
    state().cardPresent = false;
}
int VkymrfSim_CallCount(const char *function)
{
    return state().results.count(function);
}
// The pointer leads into the call record and may dangle after the function's next call or a reset,
// so copy the text at once.
const char *VkymrfSim_LastText(const char *function, int index)
{
    return state().results.text(function, index);
}
std::int32_t VkymrfSim_LastNumber(const char *function, int index)
{
    return state().results.number(function, index);
}

} // extern "C"
