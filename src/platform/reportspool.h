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

#include <QString>

#include <memory>

class QTemporaryFile;

namespace platform {

// What the clerk is told when a report's scratch file cannot be made or
// written: the temp folder is read-only or full.
QString scratchFileText();
// ... and when the connection takes no more scratch files: too many long
// reports are open at once.
inline const QString TooManyReportsText = QStringLiteral(
    "Laporan tidak dapat dibuat: terlalu banyak laporan yang masih terbuka. Tutup salah satu jendela "
    "pratinjau laporan, lalu coba lagi.");

// A scratch file could not be made or written (a read-only or full temp
// folder), or attached (too many open at once). The failure policy shows
// its clerk text: a report says why it cannot be shown, never an empty one.
class ScratchFileError : public StatedDbError {
public:
    ScratchFileError(const QString &what, const QString &reason, const QString &clerkText = scratchFileText())
        : StatedDbError(what, QStringLiteral("scratch file"), reason, clerkText)
    {
    }
};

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
};

} // namespace platform
