#pragma once

#include "frontoffice/bookinglist.h"
#include "platform/rows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>

namespace frontoffice {

// What the Guest In House list reads: whole tamu rows (every column in
// table order, so the grid reads cells by the positions of records::StayCol),
// its filters, its search, its counts, its row colours, and the state of its
// buttons at opening.

// Every stay, newest check-in first. Throws DbError.
platform::Rows staysByCheckIn(const QSqlDatabase &db);
// Every stay by room. Throws DbError.
platform::Rows staysByRoom(const QSqlDatabase &db);

// The filter bar's lists: check-in date, check-out date, agent name, group.
enum class InHouseFilter { CheckIn, CheckOut, Travel, Group };

// The distinct values of the filter's column, ascending (dates in the short
// date form). An unset value (Null or empty) is offered once, as an empty
// entry whose value is null. Throws DbError.
QList<FilterValue> inHouseFilterValues(const QSqlDatabase &db, InHouseFilter filter);

// The stays whose column holds the value (bound, so quotes are plain text);
// a null value lists the stays whose column is unset. By room. Throws DbError.
platform::Rows staysWhere(const QSqlDatabase &db, InHouseFilter filter, const QVariant &value);

// The stays whose room or name contains the text (trimmed; '%' and '_'
// match only themselves; letter case ignored), by room. Throws DbError.
platform::Rows staysMatching(const QSqlDatabase &db, const QString &text);

// The stays of the rows in house (status exactly "CI") and their persons.
struct InHouseCounts {
    int rooms = 0;
    qint64 pax = 0;
};
InHouseCounts inHouseCounts(const platform::Rows &rows);

// A stored check-in time as "hh:mm:ss"; a value that is no time is shown as
// stored.
QString checkInTimeText(const QVariant &time);

// Checked-out rows (a check-out time that is not blank) get this colour.
inline constexpr std::uint32_t CheckedOutColour = 0xC0C0FF;

// Which rows are painted as checked out. A list of fewer than `fromRows`
// rows is left unpainted.
QList<bool> checkedOutRows(const platform::Rows &rows, int fromRows = 1);

// Whether the date of birth falls on today's day and month; nullopt when the
// value holds no date.
std::optional<bool> isBirthday(const QVariant &born, const QDate &today);

// The five overlapping "Key Card" buttons, one per lock family.
enum KeyCardButton { XeederCard, OnindoCard, DlockCard, EguardCard, EguardY8Card, KeyCardButtons };

// What the opening leaves of the buttons, from the rights and the key-card
// settings.
struct GuestListButtons {
    bool edit = false;     // T16
    bool extend = false;   // T17
    bool transfer = false; // T18
    bool print = false;    // T19
    std::array<bool, KeyCardButtons> keyCardShown{};
    std::array<bool, KeyCardButtons> keyCardEnabled{};
};

struct GuestListRights {
    bool T16 = false, T17 = false, T18 = false, T19 = false;
};

// Key cards in use: the family's button stays in view and the other four are
// hidden (an unknown family hides none); all enabled. Key cards off: all
// five in view and disabled.
GuestListButtons guestListButtons(const GuestListRights &rights, bool keyCardsInUse, const QString &family);

} // namespace frontoffice
