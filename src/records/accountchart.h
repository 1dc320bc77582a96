#pragma once

#include <QSqlDatabase>
#include <QString>

namespace records {

// Whether the chart of accounts (coa) of the accounting file holds the
// account: a row of that number, blanks around it ignored, as the journal
// export looks it up. `accounting` is a connection to the accounting file,
// which no hotel transaction spans: a hotel save that names an account reads
// it last, right before its commit, and refuses with recordGoneText
// (records/recorduse.h) when it is gone, so that the day's export never
// meets a code whose account was removed after it was picked. Reads only.
// Throws DbError (a busy accounting file among them).
bool accountOnChart(const QSqlDatabase &accounting, const QString &perkiraan);

// Whether the accounting file still holds the customer (pelanggan) of the
// code, blanks around it ignored, as the receivable's outbox looks it up. A
// hotel save that names one (a partner's kodepel) reads it as it reads an
// account: last, right before its commit, refusing with recordGoneText when
// it is gone, so that no receivable waits on a customer removed after it was
// picked. Reads only. Throws DbError (a busy accounting file among them).
bool customerOnFile(const QSqlDatabase &accounting, const QString &kode);

} // namespace records
