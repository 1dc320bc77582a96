#pragma once

// The keys of a list's rows in list order: read at once (ids), or counted at
// once and read a page at a time as the list scrolls (idsAt), so the first
// screen of a long list costs the same at any size.
//
//   platform::PagedKeys keys;
//   keys.count = scalarSql(db, "SELECT COUNT(*) FROM t").toInt();
//   keys.idsAt = platform::idsByPage("SELECT id FROM t ORDER BY d, id");
//   keys.idsFrom(db, 200, 50);           // the 201st .. 250th keys

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

namespace platform {

struct PagedKeys {
    QList<qint64> ids;
    int count = 0; // the number of rows: ids.size() where the keys are read at once
    std::function<QList<qint64>(const QSqlDatabase &db, int first, int n)> idsAt;

    // When set, `count` is of the first screen only (the rows there are,
    // up to a screen): the list is shown by it, and this counts every row
    // afterwards.
    std::function<int(const QSqlDatabase &db)> countLater;

    // The rows of the first screen, as the list shows them, when they were
    // read with its keys: the list shows them as they are (RowPages::first)
    // and reads its pages from the first one after them.
    QList<QVariantList> firstRows;

    // The keys of the rows first .. first + n - 1, in list order.
    QList<qint64> idsFrom(const QSqlDatabase &db, int first, int n) const;
};

// A list whose first screen is read before its count: how to read it.
struct FirstScreen {
    QString rows;  // the list's rows in list order, its key first (of no values)
    QString keys;  // the keys alone in the same order, for the later pages
    QString count; // the number of the list's rows (of no values)
    int screen = 0;
    // A row as read, made as the list shows it; unset: as read.
    std::function<QVariantList(QVariantList row)> shape;
};

// Keys read a page at a time whose count waits for the first screen: the
// first `screen` rows are read now, in one statement, and kept as the
// first screen's rows (firstRows), and when there are that many the whole
// count is left to countLater. Nothing else is read before the first
// screen. Throws DbError.
PagedKeys firstScreenKeys(const QSqlDatabase &db, const FirstScreen &list);

// Reads a page of keys: the first column of `sql` (a statement that gives
// the keys in list order, its placeholders bound to `values`), LIMIT and
// OFFSET bound after them. An index that leads with the list's order makes
// OFFSET skip index entries, not table rows.
std::function<QList<qint64>(const QSqlDatabase &db, int first, int n)> idsByPage(const QString &sql,
                                                                                const QVariantList &values = {});

} // namespace platform
