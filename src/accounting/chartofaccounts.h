#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace accounting {

// The accounts that take postings, for the chart-of-accounts picker: perkiraan,
// deskripsi, grup of the detail accounts (tingkat 'D') not kept out of the
// picker (kode2 'd'), by account number; NULL stays NULL. Throws DbError
// (an accounting database without coa, say).
platform::Rows detailAccounts(const QSqlDatabase &db);

// One account of the chart as stored now: its number and name ("" when it
// has none).
struct Account {
    QString perkiraan;
    QString deskripsi;
};

// The first account of coa (in the table's own order) with the number, or
// nullopt when another desk removed it. Throws DbError.
std::optional<Account> findAccount(const QSqlDatabase &db, const QString &perkiraan);

// Said when an account a clerk chose or a journal needs is not in the
// accounting database.
QString accountMissingText(const QString &perkiraan);

} // namespace accounting
