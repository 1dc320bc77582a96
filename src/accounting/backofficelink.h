#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>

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

// Stores the seven accounts (as they stand, "-" included; a missing row is
// added) and the accounting file's path (trimmed, one quoted item and
// CR LF) in locationFile, as one outcome: the rows in one transaction, the
// file replaced just before the commit, and put back as it was when the
// commit fails. `loaded` is what the window read (readLinkAccounts): while
// the stored seven differ from it, another desk has linked meanwhile, and
// platform::ChangedElsewhere is thrown before anything is written, the file
// included. Throws DbError or std::runtime_error; then rows and file are as
// they were.
void saveBackOfficeLink(const QSqlDatabase &hotel, const LinkAccounts &loaded, const LinkAccounts &accounts,
                        const QString &path, const QString &locationFile);

} // namespace accounting
