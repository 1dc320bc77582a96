#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace core {

// The kinds of document the front office numbers. Each has its two-letter
// prefix and its count column in `hitung` (one row per user id); a count
// that is missing or NULL reads as 0.
enum class DocPrefix {
    RV, // reservation        (hitung.RV)
    CI, // stay               (hitung.ci)
    TG, // folio              (hitung.tg)
    BL, // folio line         (hitung.bl)
    RT, // daily-charge line  (hitung.rt)
    EX, // accounting document: receivable, export journal (hitung.ex)
    NS, // non-stay line      (hitung.ns)
    TN, // non-stay folio     (hitung.tn)
    KS, // petty-cash entry   (hitung.ks)
    AV, // advance deposit    (hitung.AV)
};

// The number a window shows before it saves: today's month (platform
// clock), the logged-in user and that user's count + 1, read from the hotel
// database. Writes nothing. A user without a `hitung` row sees the first
// number ("...0001"); empty when nobody is logged in. The shown number is
// only a preview: the save takes the real one with TakeDocumentNumber.
QString NextDocumentNumber(const QSqlDatabase &db, DocPrefix prefix);

// Takes user `userId`'s next number of a kind (the actor of the save, as
// its caller names it): raises the count (a count that reaches exactly
// 10000 becomes 1), reads it back and returns the number it gives, dated
// today. Call it inside the save's platform::Transaction on the same
// connection, and write the returned number into the saved rows and the
// window's field: a rolled-back save then raises nothing, and two saves
// never get the same number, whatever their windows showed. A user without
// a `hitung` row gets one with zeros first. Take the numbers first in the
// save, before writing its rows: the transaction then holds the write lock
// from the start, and another workstation's save waits for it or fails
// instead of sharing a number. Throws platform::DbError on failure or for
// an empty user id.
//
//     platform::Transaction tx(db);
//     const QString nobill = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::BL);
//     ... write the rows with nobill ...
//     tx.commit();
QString TakeDocumentNumber(const QSqlDatabase &db, const QString &userId, DocPrefix prefix);

// The next `count` numbers of user `userId` of a kind at once, in the order
// single takes would give them (the wrap included), with one raise and one
// write of the count. For a run that numbers many documents in one
// transaction. None and nothing written for a count below 1. Throws as
// TakeDocumentNumber.
QStringList TakeDocumentNumbers(const QSqlDatabase &db, const QString &userId, DocPrefix prefix, int count);

// Adds the `hitung` row of a user with every count 0; does nothing when the
// user has one. The user editor and the first-user creation call it.
// Throws platform::DbError.
void CreateUserCounters(const QSqlDatabase &db, const QString &userId);

} // namespace core
