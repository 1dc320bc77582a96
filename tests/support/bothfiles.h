#pragma once

// A posting that writes the hotel file and the accounting file, killed at
// every write, sync and delete, and then started again in every way a
// site may start it: the two files must hold the posting once or not at
// all, never half of it and never twice.

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace testsupport {

struct BothFilesPosting {
    QString hotel, accounting; // the files, as Lokasi.txt and Lokasi2.txt name them
    // Posts once on the hotel connection given, writing the accounting file
    // the path names; throws when it is not posted.
    std::function<void(const QSqlDatabase &hotel, const QString &accountingPath)> post;
    // The posting as each file holds it, as counts (each 0 or 1, all the
    // same when the files agree): the hotel side first, then the
    // accounting side.
    std::function<QList<int>(const QSqlDatabase &hotel, const QSqlDatabase &accounting)> held;
};

// Kills the posting at each step; after each kill starts the program
// (core::OpenHotelDatabase) on the files where they are, and again, by
// turns from one kill to the next, on the files moved together to another
// folder, with the accounting folder reached under another path (a link),
// or after another opener read the accounting file first under another
// path. Then, for `startKills` of the kill points that leave a document
// pending (the first and last of them, and others between), the start
// itself is killed at each of its steps first. After each start: both
// files pass integrity_check, no document is left pending, and the posting
// is in both files once, or in neither and then posted once by the clerk's
// retry.
void killPostingAndStart(const BothFilesPosting &p, int startKills = 2);

// Each file passes PRAGMA integrity_check (on a connection of its own).
bool wholeFile(const QString &path);

} // namespace testsupport
