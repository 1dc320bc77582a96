#pragma once

#include "platform/money.h"

#include <QSqlDatabase>
#include <QString>

namespace records {

// What a rebuild of one folio's balance did.
enum class FolioRecalculation {
    Recalculated, // the lines re-chained and the stay's balance written
    StayNotFound, // the lines re-chained; no stay has the number, nothing else written
    NoFolio,      // an empty folio number: nothing written
};

struct FolioBalance {
    FolioRecalculation outcome = FolioRecalculation::NoFolio;
    platform::Money balance; // the last counted line's saldo; 0 for a folio without lines
};

// Stores a stay's folio balance (tamu.totaltagihan) by its id. The caller
// has read the stay inside its own transaction (records::inHouseStayByFolio
// for a posting onto it) and computed the balance from that read, never
// from what a window showed. Throws DbError.
void setStayBalance(const QSqlDatabase &db, qint64 stayId, platform::Money balance);

// Whether a folio with this balance is settled: strictly between -2 and 2.
// The one rule for every folio, the dummy folio's included.
bool folioSettled(platform::Money balance);

// Rebuilds a folio's running balance: every counted line (component lines
// left out) in rising ID gets saldo = its TOTAL plus the balance before it,
// starting from 0, and the stay with the stay number gets the last balance
// as totaltagihan. One transaction: on failure nothing is changed and
// DbError is thrown.
FolioBalance RecalculateFolioBalance(const QSqlDatabase &db, const QString &notagihan, const QString &notamu);

// The same for the folio of every in-house stay ("CI"), by the stays' ID,
// each folio from 0; a stay without a folio number is passed over. One
// transaction for the whole run. Returns the number of folios rebuilt.
// Throws DbError.
int RecalculateAllFolios(const QSqlDatabase &db);

} // namespace records
