#pragma once

// The rows a report has read, kept in a scratch file of its own rather than
// on the heap, so that its pages print the very rows its page breaks, sums
// and count were taken from however other desks change the hotel file
// meanwhile (report.cpp: the pass writes each row here as it reads it, and
// a page is placed from here).
//
//   platform::RowSpool spool;            // throws ScratchFileError
//   const qint64 at = spool.append(row); // where the row begins
//   qint64 next = at;
//   const platform::ReportRow again = spool.read(next);
//
// Scratch files carry the program's prefix and the id of the process that
// made them in their name, in the temp folder, so that the files a killed
// program left are found and removed at the next start
// (removeLeftScratchFiles) while a living program's are left alone.

#include "platform/databasecause.h"
#include "platform/report.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QTemporaryFile;

namespace platform {

// The temp folder, where scratch files are made: the one the site set
// (TMPDIR), as set even when it is missing or no folder, else the system's.
QString tempFolder();

// Why a scratch file could not be made or written, as its folder and the
// failure show it. The one judge of every scratch file of the program (a
// report's spool, a report's attached work file), so each failure is said
// the same way wherever it happens.
enum class ScratchCause {
    Missing,        // the temp folder is not there
    NotAFolder,     // a file stands where the temp folder should be
    ReadOnly,       // the folder takes no file (read-only, or no right to write)
    Full,           // the folder's disk has no room left
    TooManyReports, // the connection takes no more attached work files, or the
                    // program no more open files
    Damaged,        // a work file made and filled was cut short or written over
                    // since (told by the work file's own check, never by scratchCause)
    Unknown,        // none of these could be seen
};

// The cause of a failure in `folder`: the folder's own state first
// (missing, not a folder, read-only), then too many reports when
// `errorNumber` is EMFILE or ENFILE, then full when `sqliteCode` is
// SQLITE_FULL, `errorNumber` ENOSPC, EDQUOT or EFBIG, or the folder's disk
// has (nearly) no room left; Unknown otherwise.
ScratchCause scratchCause(const QString &folder, int sqliteCode = 0, int errorNumber = 0);

// What the clerk is told for a cause in `folder`, naming the folder.
QString scratchFileText(ScratchCause cause, const QString &folder);
// The text for the temp folder as it is now (no failure's own code known).
QString scratchFileText();
// ... and when the connection takes no more scratch files: too many long
// reports are open at once.
inline const QString TooManyReportsText = QStringLiteral(
    "Laporan tidak dapat dibuat: terlalu banyak laporan yang masih terbuka. Tutup salah satu jendela "
    "pratinjau laporan, lalu coba lagi.");

// A scratch file could not be made or written (a read-only, missing or full
// temp folder), or attached (too many open at once). The failure policy
// shows its clerk text: a report says why it cannot be shown, never an empty
// one, and never that the hotel file is damaged.
class ScratchFileError : public StatedDbError {
public:
    ScratchFileError(const QString &what, const QString &reason, const QString &clerkText = scratchFileText())
        : StatedDbError(what, QStringLiteral("scratch file"), reason, clerkText)
    {
    }
    // The failure of the file `file` (made in the temp folder, or its
    // template when it could not be made), judged by scratchCause.
    static ScratchFileError of(const QString &file, const QString &reason, int sqliteCode = 0, int errorNumber = 0);
};

// A statement on a scratch file (or one that writes into it what it reads
// from the hotel file) failed with `error`: a ScratchFileError with its cause
// when the failure is the scratch file's (its folder missing, read-only or
// full; SQLite could not open, write or find room in it), or nothing when it
// is not (a busy or damaged hotel file, a table gone): the caller then
// throws `error` as it is, so only the hotel file's own failure is said as
// the hotel file's.
std::optional<ScratchFileError> scratchFailureOf(const DbError &error, const QString &file);
// SQLite's result code of a file it could not grow, write, open or write at
// all (SQLITE_FULL, SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_READONLY,
// SQLITE_PERM), read from the driver's text; 0 for any other failure.
int sqliteFileCode(const QString &driverText);

// The QTemporaryFile template of a new scratch file in the temp folder:
// the program's prefix, this process's id, six random letters, `suffix`.
QString scratchFileTemplate(const QString &suffix);

// Removes from `folder` (the temp folder by default) every scratch file
// whose process is no longer running; a living process's files, and any
// other file, are left. Returns how many were removed. Never throws: a file
// that cannot be removed stays.
int removeLeftScratchFiles(const QString &folder = QString());

class RowSpool {
public:
    // Makes the file in the temp folder; throws ScratchFileError when it
    // cannot be made.
    RowSpool();
    ~RowSpool();
    RowSpool(const RowSpool &) = delete;
    RowSpool &operator=(const RowSpool &) = delete;

    // Writes a row after the last; returns where it begins. Throws
    // ScratchFileError when the file cannot be written.
    qint64 append(const ReportRow &row);
    // Where the next row will begin: the rows so far end here.
    qint64 end() const { return m_end; }
    // The row that begins at `at`, moving `at` to the next. `at` must be a
    // place append() returned, or a place this moved to, before end().
    // Throws ScratchFileError when the file cannot be read.
    ReportRow read(qint64 &at) const;
    QString fileName() const;

private:
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_end = 0;
    std::vector<ReportRow::Columns> m_columns; // every list of names written, by number
    std::vector<char> m_buffer;                 // the row being written
};

} // namespace platform
