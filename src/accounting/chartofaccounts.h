#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace accounting {

// The accounts that take postings, for the chart-of-accounts picker: perkiraan,
// deskripsi, grup of every detail account (tingkat 'D') not kept out of the
// picker (kode2 'd'), whatever the length of its number, by account number;
// NULL stays NULL. Throws DbError (an accounting database without coa, say).
platform::Rows detailAccounts(const QSqlDatabase &db);

// Said when an account a clerk chose or a journal needs is not in the
// accounting database.
QString accountMissingText(const QString &perkiraan);

} // namespace accounting
