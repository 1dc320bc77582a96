#pragma once

// Small conversions between a record's struct and the values of a row: the
// record units' own, and the column lists that logic units beside windows
// read their rows through.

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <span>
#include <variant>

namespace records::detail {

inline QVariant count(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

inline std::optional<int> countOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

inline QVariant money(const std::optional<platform::Money> &value)
{
    return value ? value->toSql() : QVariant();
}

inline std::optional<platform::Money> moneyOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return platform::Money::fromSql(value);
}

// "INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...)" for the columns.
inline QString insertInto(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// One column of a record's table and the member of the record that holds
// it. A record unit lists its table's columns once, in the table's order;
// the column names, the values an insert binds and the reading of a row all
// come from that one list, so they cannot fall out of step. The qint64
// member is the key the database gives.
template <typename Record>
struct Column {
    using Member = std::variant<qint64 Record::*, QString Record::*, QDate Record::*, QTime Record::*,
                                platform::Money Record::*, std::optional<platform::Money> Record::*,
                                int Record::*, std::optional<int> Record::*, QVariant Record::*>;
    const char *name;
    Member member;

    bool isKey() const { return std::holds_alternative<qint64 Record::*>(member); }
};

// A member's value as it is stored, and back.
inline QVariant stored(const QString &value) { return value; }
inline QVariant stored(qint64 value) { return value; }
inline QVariant stored(const QDate &value) { return platform::sqlDate(value); }
inline QVariant stored(const QTime &value) { return platform::sqlTime(value); }
inline QVariant stored(const platform::Money &value) { return value.toSql(); }
inline QVariant stored(const std::optional<platform::Money> &value) { return money(value); }
inline QVariant stored(int value) { return value; }
inline QVariant stored(const std::optional<int> &value) { return count(value); }
inline QVariant stored(const QVariant &value) { return value; }

inline void load(QString &out, const QVariant &value) { out = value.toString(); }
inline void load(qint64 &out, const QVariant &value) { out = value.toLongLong(); }
inline void load(QDate &out, const QVariant &value) { out = platform::dateFromSql(value); }
inline void load(QTime &out, const QVariant &value) { out = platform::timeFromSql(value); }
inline void load(platform::Money &out, const QVariant &value) { out = platform::Money::fromSql(value); }
inline void load(std::optional<platform::Money> &out, const QVariant &value) { out = moneyOf(value); }
inline void load(int &out, const QVariant &value) { out = value.toInt(); }
inline void load(std::optional<int> &out, const QVariant &value) { out = countOf(value); }
inline void load(QVariant &out, const QVariant &value) { out = value; }

// The names of the columns, in their order.
template <typename Record>
QStringList columnNames(std::span<const Column<Record>> columns)
{
    QStringList names;
    for (const Column<Record> &c : columns)
        names << QString::fromLatin1(c.name);
    return names;
}

// The columns an insert writes: all but the key.
template <typename Record>
QStringList writtenColumnNames(std::span<const Column<Record>> columns)
{
    QStringList names;
    for (const Column<Record> &c : columns) {
        if (!c.isKey())
            names << QString::fromLatin1(c.name);
    }
    return names;
}

// The record's values for writtenColumnNames(), in their order.
template <typename Record>
QVariantList writtenValues(const Record &record, std::span<const Column<Record>> columns)
{
    QVariantList values;
    for (const Column<Record> &c : columns) {
        if (!c.isKey())
            values << std::visit([&record](auto member) { return stored(record.*member); }, c.member);
    }
    return values;
}

// The record in the current row of a query that selects the columns (read
// by name).
template <typename Record>
Record recordOf(const platform::Sql &q, std::span<const Column<Record>> columns)
{
    Record record;
    for (const Column<Record> &c : columns) {
        const QVariant value = q.value(QString::fromLatin1(c.name));
        std::visit([&record, &value](auto member) { load(record.*member, value); }, c.member);
    }
    return record;
}

// The record of a row's values as a list or grid holds them, in the
// columns' order (a shown row of a query that selected the columns).
template <typename Record>
Record recordOfValues(const QVariantList &values, std::span<const Column<Record>> columns)
{
    Record record;
    qsizetype i = 0;
    for (const Column<Record> &c : columns) {
        const QVariant value = values.value(i++);
        std::visit([&record, &value](auto member) { load(record.*member, value); }, c.member);
    }
    return record;
}

} // namespace records::detail
