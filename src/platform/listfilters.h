#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace platform {

// The filter bars of the list windows: a list of a column's values to
// choose from, and the rows whose column holds the one chosen.

// One entry of a filter list: the text shown and the value it filters by,
// as the table holds it.
struct FilterValue {
    QString text;
    QVariant value;
};

// What a list takes for an unset value: Null or empty text, or also text
// of blanks only.
enum class Unset { NullOrEmpty, NullOrBlank };

bool isUnset(const QVariant &value, Unset unset);

// The distinct values of the table's column in order; dates in the short
// date form when asked. Unset values are offered once, as an empty entry
// whose value is null. Table and column are the program's own names, never
// typed text. Throws DbError.
QList<FilterValue> filterValues(const QSqlDatabase &db, const QString &table, const QString &column, bool dates,
                                Unset unset);

// The condition for the rows whose column holds the value: "column = ?",
// the value for the caller to bind; for an unset value the test for Null or
// empty (or blank) with nothing to bind.
QString filterCondition(const QString &column, const QVariant &value, Unset unset);

} // namespace platform
