#pragma once

#include "core/actor.h"
#include "platform/money.h"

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
    Unbalanced,       // the journal's debits (debet) differ from its credits (kredit)
};

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Posted;
    QStringList codes;
    QString nomor; // the journal's number when posted
    platform::Money debet, kredit; // the sums of a journal that did not balance
};

// Test seam: runs when everything is written, just before the commit, and
// may throw to force a failure.
struct ExportSeams {
    std::function<void()> beforeCommit;
};

// Posts the date's waiting lines as one journal of the accounting file,
// all or nothing in both files. The accounting file is attached to the
// hotel connection for the posting, so one transaction writes both and
// they commit as one, even across a crash. The transaction holds both
// files' write locks throughout: the journal number (the actor's) is taken in it and the
// date's lines are read afresh under it. The checks (departments, links,
// accounts) write nothing. Then the header, the lines and the account moves
// go to the accounting file; a journal whose debits differ from its
// credits is refused (Unbalanced, nothing kept); then the 'EX' stamp and
// Import 'Y' on the lines read and on the date's package lines, and the
// commit. So a line is journalled exactly once: it is either still waiting
// and in no journal, or exported and in the one journal committed with its
// mark. Posting an exported date again finds no line (NoLines); a line
// dated into it later gets a journal of its own. The journal is noted in
// the hotel file (core::recordAccountingDocument); an export left in one
// file by a crash (the date's lines marked but their journal missing, or a
// journal of this program under the number about to be taken) is refused
// with platform::StatedDbError naming it, never journalled twice. Must be
// called outside any transaction of the hotel connection. Throws DbError
// (or what the seam throws) with both files as they were.
ExportResult PostExportJournal(const QSqlDatabase &hotel, const core::Actor &actor,
                               const ExportJournalRequest &request, const ExportSeams &seams = {});

} // namespace accounting
