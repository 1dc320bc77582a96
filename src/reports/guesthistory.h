#pragma once

// The guest-history picker's reads: the checked-out stays of tamuhis as the
// picker lists them (id, nokamar, notagihan, nama, tanggal_ci and
// tanggal_co, dates in the short form) and the entries of its lists.

#include "platform/rows.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace reports {

// Every stay, by check-in date. Throws DbError.
platform::Rows guestHistoryRows(const QSqlDatabase &db);

// The lists' entries, ascending, one entry for the stays without a value
// (the empty text, or a null date): the distinct travel names; the distinct
// check-in or check-out dates. Throws DbError.
QStringList travelNames(const QSqlDatabase &db);
enum class StayDate { CheckIn, CheckOut };
QList<QDate> stayDates(const QSqlDatabase &db, StayDate which);

// The stays of one travel name (the empty text: those without one), by
// check-in date. Throws DbError.
platform::Rows guestHistoryOfTravel(const QSqlDatabase &db, const QString &name);
// The stays of one check-in date by check-in date, or of one check-out date
// by check-out date; a null date gives those without one. Throws DbError.
platform::Rows guestHistoryOfDate(const QSqlDatabase &db, StayDate which, const QDate &date);

// The stays whose name or room holds the text (blanks around it dropped;
// taken literally), by name; an empty text gives every stay. Throws DbError.
platform::Rows searchGuestHistory(const QSqlDatabase &db, const QString &text);

} // namespace reports
