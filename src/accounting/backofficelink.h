#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace accounting {

// The hotel's links to the accounting file: for each front-office kind the
// account (penghubung of the hotel database) its amounts are journalled to,
// and the accounting file's path (Lokasi2.txt).

// The kinds in the order they are read and stored.
inline const std::array<QString, 7> LinkKinds = {
    QStringLiteral("kas"), QStringLiteral("bya"), QStringLiteral("pnd"), QStringLiteral("tag"),
    QStringLiteral("tax"), QStringLiteral("svc"), QStringLiteral("dep"),
};

struct LinkAccount {
    QString perkiraan = QStringLiteral("-");
    QString deskripsi = QStringLiteral("-");

    friend bool operator==(const LinkAccount &, const LinkAccount &) = default;
};
using LinkAccounts = std::array<LinkAccount, LinkKinds.size()>; // by LinkKinds position

// The position of a kind in LinkKinds (without regard to case), or -1.
int linkKindIndex(const QString &kind);

// What the chart-of-accounts picker hands the link window: the account
// chosen for one kind.
struct LinkAccountChosen {
    QString kind;
    QString perkiraan;
    QString deskripsi;
};

// Each kind's row by jenis without regard to case ("kas", "Kas", "KAS" are
// one row); a missing row or a NULL column stays "-". Throws DbError.
LinkAccounts readLinkAccounts(const QSqlDatabase &hotel);

// What a save of the link came to: stored, or refused with nothing written
// because an account it names is no longer in the accounting file.
struct LinkSaveResult {
    std::optional<QString> goneAccount; // the account's code, as the save named it
};

// Stores the seven accounts (as they stand, "-" included; a missing row is
// added) and the accounting file's path (trimmed, one quoted item and
// CR LF) in locationFile, as one outcome: the rows in one transaction, the
// file replaced just before the commit, and put back as it was when the
// commit fails. `loaded` is what the window read (readLinkAccounts): while
// the stored seven differ from it, another desk has linked meanwhile, and
// platform::ChangedElsewhere is thrown before anything is written, the file
// included. Then, inside the same transaction, each account newly picked
// (other than the kind's in `loaded`; "-" and blank name none) is read from
// the accounting file the accounts are picked from, the one locationFile
// names as the save begins (the picker lists it; a path newly chosen takes
// effect after the save): one that another desk removed from its chart
// refuses the save, goneAccount naming the first by LinkKinds position,
// with nothing written. An account kept is not read, and a save that picks
// none never opens the accounting file. Without a usable accounting file
// there (none named, not there, no chart) nothing is read. Throws
// DbError (busy() when the hotel or the accounting file is held by another
// process) or std::runtime_error; then rows and file are as they were.
LinkSaveResult saveBackOfficeLink(const QSqlDatabase &hotel, const LinkAccounts &loaded, const LinkAccounts &accounts,
                                  const QString &path, const QString &locationFile);

} // namespace accounting
