#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace setup {

// The nationality picker's rows: id, nama, kode2, KODE3, kodenum, dial in
// name order. Throws DbError.
platform::Rows nationalityList(const QSqlDatabase &db);

// The countries whose name holds the text (blanks around it ignored; '%',
// '_' and quotes match only themselves), in name order. An empty text finds
// every country. Throws DbError.
platform::Rows nationalitiesNamed(const QSqlDatabase &db, const QString &text);

} // namespace setup
