#pragma once

#include "core/accountingoutbox.h"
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
    core::OutboxRun outbox; // pending documents finished now, or still waiting (core::outboxText)
};

// Test seam: runs when everything is written, just before the commit, and
// may throw to force a failure.
struct ExportSeams {
    std::function<void()> beforeCommit;
};

// Posts the date's waiting lines as one journal of the accounting file.
// The accounting file is checked first (core::checkAccountingFile: a file
// found damaged, by the session's check or by the look-ups of the
// journal's number, is refused with nothing written) and documents an earlier
// posting left pending are finished. Then one hotel transaction, holding
// the hotel file's write lock: the journal number (the actor's; a number
// the hotel's documents or the accounting file already hold is passed
// over) is taken and the date's lines are read afresh; the checks
// (departments, links, accounts) write nothing; a journal whose debits
// differ from its credits is refused (Unbalanced, nothing kept); then the
// 'EX' stamp, Import 'Y' on the lines read and on the date's package
// lines, and the journal as a pending document (core/accountingoutbox.h),
// committed together. Then the journal is written into the accounting
// file, once, and the document marked done; when that fails the document
// waits (outbox says why) and is finished before the next posting or at
// start. So a line is journalled exactly once: it is either still waiting
// and in no journal, or exported with its journal written or pending.
// Posting an exported date again finds no line (NoLines); a line dated
// into it later gets a journal of its own. Must be called outside any
// transaction of the hotel connection. Throws DbError (or what the seam
// throws) with the hotel file as it was.
ExportResult PostExportJournal(const QSqlDatabase &hotel, const core::Actor &actor,
                               const ExportJournalRequest &request, const ExportSeams &seams = {});

} // namespace accounting
