#pragma once

// The most characters of free text each kind of entry box takes: a name,
// an address, a remark. Every print that shows a name, an address or a
// remark prints it whole at this length (set smaller, or on a second line
// where its row has room); a clerk's note is kept as written and prints on
// the lines its box has, set smaller, with a mark where it goes on past
// them. A text stored longer before the boxes were bounded shows and saves
// whole (platform::showStored) and prints as far as its box holds at the
// least size, with the same mark.

namespace records {

// A guest's, a contact's, a member's name, and who a receipt is from.
constexpr int PersonNameLength = 40;
// A company's or a travel agent's name, and the name of a guest's group.
constexpr int CompanyNameLength = 40;
// A guest's, a member's or a company's address.
constexpr int AddressLength = 50;
// A city or a place of birth.
constexpr int CityLength = 20;
// A country's name, as long as the longest the nationality list gives
// ("SOUTH GEORGIA AND THE SOUTH SANDWICH ISLANDS").
constexpr int NationalityLength = 44;
// An e-mail address: one word, never wrapped, so it prints on one line.
constexpr int EmailLength = 50;
// A country's code, as the nationality picker gives it ("IDN").
constexpr int CountryCodeLength = 3;
// A posting code's or an account's description: what the night audit
// writes after the room into the remark of its own lines.
constexpr int DescriptionLength = 30;
// A remark of one line the program proposes or a setting holds: a room of
// ten characters, a blank and a description.
constexpr int RemarkLength = 10 + 1 + DescriptionLength;
// A note a clerk writes: a reservation's, a stay's, a member's, a
// partner's or a deposit's note, and the remark of a line, which the
// posting windows propose as a room and a description for the clerk to
// write on. Several lines where its box has several; no print bounds it.
constexpr int NoteLength = 255;
// The longest remark the program writes on a folio line itself: the night
// audit's "Auto - ", the room of ten characters, a blank and the daily
// charge's remark (a clerk's, or a package component's line) at its length.
constexpr int AutoRemarkLength = 7 + 10 + 1 + NoteLength;

} // namespace records
