#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace audit {

// Progress captions of the archive, as the run shows them.
inline const QString ArchiveReservationsCaption = QStringLiteral("Refresh Data Reservasi");
inline const QString ArchiveFolioLinesCaption = QStringLiteral("Refresh Data Tagihan Tamu ");
inline const QString ArchiveDailyChargesCaption = QStringLiteral("Refresh Tagihan Kamar Harian Tamu ");
inline const QString ArchiveStaysCaption = QStringLiteral("Refresh Data Tamu ");

using ArchiveCaption = std::function<void(const QString &caption)>;

// The rows each move took to history.
struct ArchiveCounts {
    int reservations = 0;
    int folioLines = 0;
    int dailyCharges = 0;
    int stays = 0;
};

// Moves the finished rows into the history tables, in this order:
// - reservations checked in (Status_CI 'Y') or deleted or cancelled, by ID,
//   to reservasihis;
// - folio lines closed, exported and audited (co, Import, eod all 'Y'), by
//   stay then ID, to tagihanhis;
// - daily charges of checked-out stays (Status 'CO'), by stay then ID, to
//   tagihanharianhis;
// - checked-out stays (status 'CO'), by id, to tamuhis.
// Each move copies its selection's history columns and then deletes the
// selected live rows, each selection found through an index; it throws
// platform::DbError when the delete took other than as many rows as the
// history table took. Runs inside the posting run's
// platform::Transaction, so a failed move leaves every table as it was once
// the caller rolls back. The first two captions are always given, the last
// two only when their move has rows.
ArchiveCounts ArchiveToHistory(const QSqlDatabase &db, const ArchiveCaption &caption = {});

} // namespace audit
