#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace setup {

// The accounting database's active customers (status2 'a') for the
// customer picker, by code: batas_kredit, kode, nama, perkiraan, deskripsi.
// Throws DbError.
platform::Rows activeCustomers(const QSqlDatabase &accounting);

// The active customers whose code or name holds the text (trimmed, taken
// literally), by code; an empty text gives them all. Throws DbError.
platform::Rows activeCustomersContaining(const QSqlDatabase &accounting, const QString &text);

} // namespace setup
