#pragma once

#include "core/accountingoutbox.h"
#include "platform/database.h"
#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace accounting {

// The accounting file of the journal export on a connection of its own,
// removed when this goes out of scope: the file the path names, taken whole,
// read apart from the hotel file, with the program's busy wait. It never
// falls back to the sample and the hotel connection is never pointed at it.
// Not open when the path is empty, names no file or a folder, or a file
// without coa, hjurnal, djurnal and penghubung. The export writes the file
// only through the hotel file's pending documents (core/accountingoutbox.h).
class AccountingFile : public core::AccountingConnection {
public:
    explicit AccountingFile(const QString &path);
};

struct Account {
    QString perkiraan, deskripsi;
    platform::Money debet1, kredit1, saldo1;
};

// The account of a code: the first row by rowid when a code repeats.
std::optional<Account> findAccount(const QSqlDatabase &db, const QString &perkiraan);

// The profit-and-loss account: perkiraan of the file's own penghubung row
// 'rl' (read only; nullopt without the row or with no value).
std::optional<QString> profitAndLossAccount(const QSqlDatabase &db);

struct JournalHeader {
    QString nomor;
    QDate tanggal;
    QString no_ref, keterangan, Status;
};

struct JournalLine {
    QString nomor;
    QDate tanggal;
    QString perkiraan, deskripsi;
    platform::Money debet, kredit;
};

enum class Side { Debet, Kredit };

// One journal as the accounting file is to get it, worked out before
// anything is written: its header, its lines and the account moves, in
// order. The rows are written later, all in one transaction of the file
// by the accounting outbox (core::finishPendingDocuments), so the lines are known whole in advance.
class JournalRows {
public:
    explicit JournalRows(const JournalHeader &header) : m_header(header) {}

    // A cash, expense, other-income, tax or service line: always a new
    // line carrying both sides (0 on the side not used); valid "Belum".
    void addLine(const JournalLine &line);
    // A posting-code or guest-ledger amount on one side: added into the
    // first line of the journal with the same account (accounts compare
    // without case, as the file does), else a new line that carries only
    // that side.
    void addInto(const JournalLine &line, Side side, platform::Money amount);
    // An account's running totals moved by increments, on the first row of
    // the code.
    void moveAccount(const QString &perkiraan, platform::Money debet1, platform::Money kredit1,
                     platform::Money saldo1);
    // The profit-and-loss account's saldo1 moved by `amount`, its kredit1
    // set to the new saldo1.
    void moveProfitAndLoss(const QString &perkiraan, platform::Money amount);

    // The sums of the lines' sides.
    platform::Money debet() const;
    platform::Money kredit() const;

    core::AccountingRows rows() const;

private:
    struct Line {
        QString perkiraan, deskripsi;
        std::optional<platform::Money> debet, kredit;
    };
    struct Move {
        QString perkiraan;
        bool profit = false;
        platform::Money debet1, kredit1, saldo1;
    };
    JournalHeader m_header;
    QList<Line> m_lines;
    QList<Move> m_moves;
};

} // namespace accounting
