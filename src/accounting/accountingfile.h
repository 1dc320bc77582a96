#pragma once

#include "core/attachedfile.h"
#include "core/privateconnection.h"
#include "platform/database.h"
#include "platform/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace accounting {

// An accounting file on a connection of its own, removed when this goes
// out of scope: the file a path names, read or written apart from the hotel
// file. It never falls back to the sample and the hotel connection is never
// pointed at it. Not open when the path is empty, names no file or a folder,
// or a file without coa, hjurnal, djurnal and penghubung. Callers run their
// writes inside a platform::Transaction of db(). The export instead attaches
// the file to the hotel connection (core::AttachedFile) so that both commit
// as one; the routines below take the file's tables, so they work on either.
class AccountingFile : public core::PrivateConnection {
public:
    explicit AccountingFile(const QString &path);
};

struct Account {
    QString perkiraan, deskripsi;
    platform::Money debet1, kredit1, saldo1;
};

// The account of a code: the first row by rowid when a code repeats.
std::optional<Account> findAccount(const core::FileTables &db, const QString &perkiraan);

// The profit-and-loss account: perkiraan of the file's own penghubung row
// 'rl' (read only; nullopt without the row or with no value).
std::optional<QString> profitAndLossAccount(const core::FileTables &db);

struct JournalHeader {
    QString nomor;
    QDate tanggal;
    QString no_ref, keterangan, Status;
};
void addJournalHeader(const core::FileTables &db, const JournalHeader &h);

struct JournalLine {
    QString nomor;
    QDate tanggal;
    QString perkiraan, deskripsi;
    platform::Money debet, kredit;
};

// A cash, expense, other-income, tax or service line: always a new line
// carrying both sides (0 on the side not used); valid "Belum".
void addJournalLine(const core::FileTables &db, const JournalLine &line);

// A posting-code or guest-ledger amount on one side: added into the first
// line (by id) of the same journal and account, else a new line that
// carries only that side.
enum class Side { Debet, Kredit };
void addIntoJournalLine(const core::FileTables &db, const JournalLine &line, Side side, platform::Money amount);

// Moves an account's running totals by increments, in one statement, on
// the first row of the code. False when the code finds no account.
bool moveAccount(const core::FileTables &db, const QString &perkiraan, platform::Money debet1, platform::Money kredit1,
                 platform::Money saldo1);

// Moves the profit-and-loss account's saldo1 by `amount` and sets its
// kredit1 to the new saldo1, in one statement. False without the 'rl' row
// or its account.
bool moveProfitAndLoss(const core::FileTables &db, platform::Money amount);

// The same writes for a journal of many lines: each statement is prepared
// once, at its first use, and the profit-and-loss account is looked up
// once. The tables stay as the free functions above leave them.
class JournalWriter {
public:
    explicit JournalWriter(const core::FileTables &db);
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    void addLine(const JournalLine &line);
    void addInto(const JournalLine &line, Side side, platform::Money amount);
    bool moveAccount(const QString &perkiraan, platform::Money debet1, platform::Money kredit1, platform::Money saldo1);
    bool moveProfitAndLoss(platform::Money amount);

private:
    platform::Sql &statement(std::optional<platform::Sql> &slot, const QString &sql);

    const core::FileTables &m_t;
    std::optional<platform::Sql> m_insert, m_findLine, m_move, m_moveProfit;
    std::optional<platform::Sql> m_addTo[2], m_insertSide[2]; // by Side
    std::optional<std::optional<QString>> m_profitAccount;
};

} // namespace accounting
