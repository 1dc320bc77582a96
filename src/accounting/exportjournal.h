#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace accounting {

// What the export window hands the posting.
struct ExportJournalRequest {
    QDate auditDate;        // the chosen audit date
    QString accountingPath; // tData
    QDate windowDate;       // Label12: the journal's date and the export stamp
    QString clock;          // Label13: the export stamp's time
    QString description;    // txtket: the journal's keterangan
};

enum class ExportOutcome {
    Posted,
    NoLines,          // the date has no waiting line (exported meanwhile elsewhere)
    NoAccountingFile, // tData names no accounting file
    UnknownDept,      // codes: the departments that are no posting code
    MissingLink,      // codes: the first link kind not set up
    MissingAccount,   // codes: the first account code missing from coa
};

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Posted;
    QStringList codes;
    QString nomor; // the journal's number when posted
};

// Test seams: each runs at its point and may throw to force a failure.
struct ExportSeams {
    std::function<void()> beforeAccountingCommit;
    std::function<void()> beforeHotelCommit;
};

// Posts the date's waiting lines as one journal of the accounting file,
// all or nothing in both files. The hotel transaction comes first and holds
// the write lock throughout: the journal number is taken in it and the
// date's lines are read afresh under it. The checks (departments, links,
// accounts) write nothing. The accounting file gets the header, the lines
// and the account moves in one transaction, committed before the hotel's;
// when it already holds the "Export FO" journal of this audit date (an
// earlier posting committed it and then failed), nothing is written there
// again. Then the hotel file: the 'EX' stamp and Import 'Y' on the lines read
// and on the date's package lines. Throws DbError (or what a seam throws);
// a failure before the accounting commit leaves both files as they were,
// one after it leaves the journal and the hotel file as before, and the next
// posting of the date only stamps and marks.
ExportResult PostExportJournal(const QSqlDatabase &hotel, const ExportJournalRequest &request,
                               const ExportSeams &seams = {});

} // namespace accounting
