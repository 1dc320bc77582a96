#pragma once

// Every printed layout of the program, each registered beside its builder:
//
//   platform::ReportLayout ctk_trimadeposit() { ... }
//   CORVANTIS_PRINTED_LAYOUT(ctk_trimadeposit, {"Label4", platform::Holds::DocumentNumber}, ...)
//
// so that a check reaches every layout without a list of them. Beside the
// builder stands what each control that the print fills at run time (a
// caption set by name, a bound field whose name says nothing) holds, so the
// check can fill it with the widest value of the hotel's data.

#include "platform/reportlayout.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

// The kinds of value a print puts into a control. Every kind has a widest
// value that prints whole: the length its entry box or column allows (a
// room 10 characters, a user's name 20, a guest's name, an address or a
// remark as long as its box takes it), the hotel's name at the length a
// hotel gives it, amounts up to the money ceiling. A clerk's note (Note,
// LineRemark) has no bound a print holds: it prints on its box's lines set
// smaller, and what goes past them ends with GoesOnMark.
//
// A control hidden in the layout is one the print shows at run time: the
// check shows it, filled as declared here, and checks it with the rest.
enum class Holds {
    Text,            // a fixed text: checked as it stands
    HotelName,       // the hotel's name: no length of its own, yet printed whole
    HotelAddress,    // the hotel's address, as long as the hotel window takes it
    HotelPhone,      // the hotel's telephone and fax, as long as the hotel window takes them
    DocumentNumber,  // a number the counters give (BL..., CI..., TG..., RV...)
    MemberNumber,    // a member's number
    UserId,          // a user's id
    UserName,        // a user's name
    PersonName,      // a guest's, contact's or member's name (free text)
    CompanyName,     // a company's or travel agent's name, a list's filter (free text)
    Address,         // a guest's or company's address (free text)
    City,            // a city or a place of birth (free text)
    CountryCode,     // a country's code as the nationality picker gives it
    Nationality,     // a country's code and name ("IDN / INDONESIA"), the name as long as the nationality list gives
    Email,           // an e-mail address as typed: one word (free text)
    LogName,         // a module's or an action's name as the activity log writes it, the longest of them
    Phone,           // a telephone number, or several, as typed (free text)
    IdentityNumber,  // an identity card's or passport's number as typed (free text)
    IdentityKind,    // the kind of identity ("KTP", "PASSPORT", ...), as long as the guest window takes it
    PostingCode,     // a posting (revenue or payment) code, as long as its entry window takes
    AccountCode,     // an account number of the accounting chart, as long as the accounting file takes
    PartnerCode,     // a partner's (travel agent's, company's) code, as long as its entry window takes
    SegmentCode,     // a market segment's code, as long as its entry window takes
    Description,     // an account's or posting's description (free text)
    Remark,          // a remark of one line a setting or the program gives (free text)
    Note,            // a clerk's note (free text): on its box's lines, set smaller, marked where it goes on
    LineRemark,      // a folio line's remark: a clerk's note, or the longest the night audit writes itself
    Room,            // a room number
    RoomType,        // a room type's code (as a room names its type), as long as its entry window takes
    RoomTypeName,    // a room type's name, as long as its entry window takes, and the room's smoking mark after it
    Status,          // a status word ("Confirmed", "Tentative", "Check In", ...)
    StayStatus,      // a stay's status: "CI" in house, "CO" checked out
    RoomStatus,      // a room's status: "VC", "VD", "OC", "OD", "OOO", "ENR"
    Date,            // a date, dd/mm/yyyy
    Time,            // a time of day
    Moment,          // a date with its time
    Period,          // a date range ("01/12/2026 s/d 31/12/2026")
    Count,           // a count of rooms, guests, nights
    Percent,         // a share, "100.00"
    Amount,          // an amount up to the money ceiling, as the control formats it
    Total,           // a total over many amounts: beyond the ceiling
    AmountInWords,   // an amount in words, the longest the ceiling gives
    Flag,            // a one-letter switch or mark
    ChartMark,       // a room chart day's mark as printed: its kind ("TM", "XX", "Co", ..., "OOO")
    KeptHidden,      // a control hidden in the layout that this print never shows
};

struct LayoutFill {
    const char *control;
    Holds holds;
};

struct RegisteredLayout {
    const char *builder; // the function's name
    ReportLayout (*make)();
    std::vector<LayoutFill> fills;
};

// Every layout registered so far (all of them once static set-up is over),
// in no particular order.
const std::vector<RegisteredLayout> &registeredLayouts();

class LayoutRegistration {
public:
    LayoutRegistration(const char *builder, ReportLayout (*make)(), std::initializer_list<LayoutFill> fills);
};

} // namespace platform

#define CORVANTIS_PRINTED_LAYOUT(builder, ...)                                                                       \
    static const ::platform::LayoutRegistration corvantisPrintedLayout_##builder{#builder, &builder, {__VA_ARGS__}};
