#pragma once

// The guest-history picker's reads: the checked-out stays of tamuhis as the
// picker lists them (id, nokamar, notagihan, nama, tanggal_ci and
// tanggal_co, dates in the short form) and the entries of its lists. The
// archive grows without end, so a view reads its stays' ids, or for every
// stay only its first screen (the count after it), and the rows a page at
// a time as they are shown.

#include "platform/pagedkeys.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace reports {

// The columns of a picker row, in order.
QStringList guestHistoryColumns();

// One view of the picker: its stays' ids in list order, read at once; or,
// for every stay, the first screen's rows alone (firstRows), and the ids of
// a later page from the check-in index when it is shown (idsAt), so the
// first screen costs the same at any size.
using GuestHistoryKeys = platform::PagedKeys;

// The rows of the first screen of every stay's list.
inline constexpr int FirstScreenRows = 128;

// Every stay, by check-in date (then entry): the first screen's rows read
// at once (firstRows), in one statement, and counted only after the first
// screen when there are more (countLater). Throws DbError.
GuestHistoryKeys guestHistoryAll(const QSqlDatabase &db);

// The lists' entries, ascending, one entry for the stays without a value
// (the empty text, or a null date): the distinct travel names (compared
// without regard to case); the distinct check-in or check-out dates.
// Throws DbError.
QStringList travelNames(const QSqlDatabase &db);
enum class StayDate { CheckIn, CheckOut };
QList<QDate> stayDates(const QSqlDatabase &db, StayDate which);

// The stays of one travel name (the empty text: those without one), by
// check-in date. Throws DbError.
GuestHistoryKeys guestHistoryOfTravel(const QSqlDatabase &db, const QString &name);
// The stays of one check-in date, or of one check-out date, then by entry;
// a null date gives those without one. Throws DbError.
GuestHistoryKeys guestHistoryOfDate(const QSqlDatabase &db, StayDate which, const QDate &date);

// The stays whose name or room holds the text (blanks around it dropped;
// taken literally), by name; an empty text gives every stay. Throws DbError.
GuestHistoryKeys searchGuestHistory(const QSqlDatabase &db, const QString &text);

// The rows of those ids in the order given (guestHistoryColumns, dates in
// the short form). A stay no longer stored gives an empty row. Throws
// DbError.
QList<QVariantList> guestHistoryWithIds(const QSqlDatabase &db, const QList<qint64> &ids);

} // namespace reports
