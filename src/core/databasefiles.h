#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace core {

// The file a new database or a backup goes to: the folder, one "/" (none when
// the folder already ends in one) and the name, with ".db" appended unless
// the name already ends exactly in ".db" (case counts: "Hotel.DB" becomes
// "Hotel.DB.db").
QString databaseTarget(const QString &folder, const QString &name);

enum class FileCopyOutcome {
    Copied,
    TargetExists, // a file of that name is there; it was left alone and nothing was written
    Failed,       // nothing was written: no target file, Lokasi.txt untouched
};

// Copies the empty template New/hotelbaru.db of the program folder to target
// and names target in Lokasi.txt. An existing target is never replaced. When
// the copy or the location file fails, the partial copy is removed and
// Lokasi.txt stays as it was. Does not reconnect.
FileCopyOutcome createDatabaseFromTemplate(const QString &target);

// Copies the database file source to target with SQLite's online backup, so
// the copy is consistent while other connections write. An existing target
// is never replaced; a failed copy leaves no target file.
FileCopyOutcome backupDatabaseFile(const QString &source, const QString &target);

// The two passes of the history purge, for the progress display.
enum class PurgeStage { Reservations, Stays };

// Progress of the purge, told as the work goes: the stage, the outer count
// done of its total (rows of the pass, after each batch) and the inner count
// done of its total (the daily charges and folio lines of the batch's stays:
// 0 of them as the batch begins, then more as each slice of its stays loses
// its lines). Reports inside a batch come while the batch holds the file: a
// listener must not use the purge's connection, nor wait on another desk's
// write. The report after each batch comes when the purge holds no lock.
using PurgeProgress = std::function<void(PurgeStage stage, int outer, int outerTotal, int inner, int innerTotal)>;

// How the purge shares the file with the other desks. It removes the
// history in batches, each its own transaction, and leaves the file free
// between them, so a desk that saves meanwhile waits at most one batch.
struct PurgePace {
    // Rows of the pass in the first batch: few, as its pace is not known yet
    // (a cold, busy disk may take a second for a hundred stays' lines).
    int firstBatch = 25;
    // The time a batch aims at: each batch is sized from the last one's
    // speed, the time it held the file, its commit included, less the time
    // it waited for another connection to let go of the file. Well under a
    // second, so a batch whose commit meets a busier disk than the last
    // still keeps a desk's save under a second. Zero keeps every batch at
    // firstBatch.
    int batchMs = 300;
    // The file left free after each batch. SQLite's busy wait looks again at
    // least every 100 ms, so every desk waiting for the file gets in.
    int pauseMs = 120;
};

// Deletes the history of guests out on or before lastDay: the reservasihis
// rows with Tanggal_CO <= lastDay, then the tamuhis rows with Tanggal_CO <=
// lastDay together with the tagihanharianhis and tagihanhis rows of their
// notamu, exactly the rows that deleting stay by stay deletes (counters
// kept). Each batch removes whole reservations, or whole stays with all
// their lines, in one transaction, so a failure or a crash leaves every
// stay whole: removed, or kept with all its lines. Must run outside any
// transaction of the connection. Throws DbError; the batches committed
// before the failure stay done.
void purgeHistory(const QSqlDatabase &db, const QDate &lastDay, const PurgeProgress &progress = {},
                  const PurgePace &pace = {});

// The same purge on a connection of its own to the database file `file`,
// opened and closed on the calling thread: a worker thread runs the purge
// while the window's thread keeps its own connection, repaints and lets
// the clerk's program save meanwhile. Throws DbError, also when the file
// does not open.
void purgeHistoryFile(const QString &file, const QDate &lastDay, const PurgeProgress &progress = {},
                      const PurgePace &pace = {});

} // namespace core
