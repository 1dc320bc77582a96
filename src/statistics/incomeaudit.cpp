/*
 * Rebuilds posstatistik from the accounts in pos, reads it back for the grid, turns the shown rows
 * into report rows and saves an account's budgets. The rebuild writes two heading rows, then for
 * each section a caption, its accounts and a total, and records each row's kind in the same order.
 * A row's kind is found by its position counted from 1, so rows must be read in id order and none
 * added without its kind.
 */
#include "statistics/incomeaudit.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "statistics/budgets.h"

#include <array>

namespace statistics {

namespace {

using platform::Money;

// One block of the audit. The condition is appended straight after WHERE and carries its own ORDER
// BY, so nothing can be added behind it.
struct Section {
    const char *caption;
    const char *total;
    const char *where;
};

const QString AccountColumns =
    QStringLiteral("SELECT kode, keterangan, today, mtd, ytd, budgetmtd, budgetytd FROM pos WHERE ");

// The four selections. An inactive room-revenue account still counts while
// it carries a year-to-date figure; point-of-sale accounts belong to other
// revenue and food and beverage only.
const std::array<Section, 4> Sections = {{
    {"Room Revenue", "Total Room Revenue",
     "(aktif = 'Y' OR ytd <> 0) AND pos = 'N' AND paket = 'S' AND pendapatan = 'Y' AND kas = 'N' ORDER BY urut"},
    {"Other Revenue", "Total Other Revenue",
     "aktif = 'Y' AND pendapatan = 'N' AND paket = 'S' AND kas = 'N' ORDER BY urut"},
    {"Payment", "Total Payment", "aktif = 'Y' AND pos = 'N' AND paket = 'S' AND kas = 'Y' ORDER BY urut"},
    {"FB Revenue", "Total FB revenue", "aktif = 'Y' AND paket = 'S' AND pendapatan = 'F' ORDER BY urut"},
}};

const QString InsertRow =
    QStringLiteral("INSERT INTO posstatistik (kode, Description, today, mtd, ytd, bmtd, bytd, varmtd, varytd)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

// today, mtd, ytd, budget mtd, budget ytd, variance mtd, variance ytd.
struct Figures {
    std::array<Money, 7> values{};

    Figures &operator+=(const Figures &o)
    {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] += o.values[i];
        return *this;
    }
};

void writeRow(const QSqlDatabase &db, const QStringList &texts)
{
    platform::Sql q(db, InsertRow);
    for (const QString &t : texts)
        q.bind(t);
    q.exec();
}

// Makes the nine texts InsertRow expects: two labels, then seven figures already formatted, since
// headings and amounts share the same columns.
QStringList withFigures(const QString &kode, const QString &description, const Figures &f)
{
    QStringList texts{kode, description};
    for (const Money &m : f.values)
        texts << m.standard();
    return texts;
}

} // namespace

IncomeAuditTable rebuildIncomeAudit(const QSqlDatabase &db)
{
    IncomeAuditTable table;
    const auto add = [&](const QStringList &texts, AuditRowKind kind) {
        writeRow(db, texts);
        table.kinds << kind;
    };

    // Deleting, reading and refilling share one transaction, so a failure midway keeps the
    // previous rows.
    platform::Transaction tx(db);
    platform::execSql(db, QStringLiteral("DELETE FROM posstatistik"));
    add({QStringLiteral("Kode"), QStringLiteral("Description"), QStringLiteral("Actual"), QStringLiteral("Actual"),
         QStringLiteral("Actual"), QStringLiteral("Budget"), QStringLiteral("Budget"), QStringLiteral("Variance"),
         QStringLiteral("Variance")},
        AuditRowKind::Heading);
    add({QStringLiteral("Kode"), QStringLiteral("Description"), QStringLiteral("Today"),
         QStringLiteral("Month To Date"), QStringLiteral("Year To Date"), QStringLiteral("Month To Date"),
         QStringLiteral("Year To Date"), QStringLiteral("Month To Date"), QStringLiteral("Year To Date")},
        AuditRowKind::Heading);

    for (const Section &section : Sections) {
        // The caption fills all nine columns so that the grid can merge the equal cells.
        add(QStringList(9, QString::fromLatin1(section.caption)), AuditRowKind::Caption);
        // Taken after the add, the size is the caption's row counted from 1. The first caption is
        // row 3, after two headings; with four accounts in rows 4 to 7 and the total in row 8, the
        // next caption is row 9.
        table.captionRows << int(table.kinds.size());

        const platform::Rows accounts = platform::queryRows(db, AccountColumns + QString::fromLatin1(section.where));
        Figures total;
        for (int r = 0; r < accounts.count(); ++r) {
            Figures f;
            for (int i = 0; i < 5; ++i)
                f.values[size_t(i)] = Money::fromSql(accounts.value(r, i + 2)); // a Null amount counts 0
            // Variance is actual minus budget: 900 against a budget of 1000 gives -100.
            f.values[5] = f.values[1] - f.values[3];
            f.values[6] = f.values[2] - f.values[4];
            add(withFigures(accounts.value(r, 0).toString(), accounts.value(r, 1).toString(), f),
                AuditRowKind::Account);
            total += f;
        }
        add(withFigures(QString(), QString::fromLatin1(section.total), total), AuditRowKind::Total);
    }
    tx.commit();
    return table;
}

platform::Rows incomeAuditRows(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT id, kode, Description, today, mtd, ytd, bmtd, bytd,"
                                                  " varmtd, varytd FROM posstatistik ORDER BY id"));
}

QList<core::ReportWorkRow> incomeAuditPrintRows(const QList<QStringList> &shown, const IncomeAuditTable &table)
{
    QList<core::ReportWorkRow> rows;
    // Rows 1 and 2 are the headings and are left out. The number stored stays the grid position,
    // so the first printed row carries 3.
    for (int gridRow = 3; gridRow <= shown.size(); ++gridRow) {
        const QStringList &cells = shown.at(gridRow - 1);
        const auto cell = [&](int c) { return c < cells.size() ? cells.at(c) : QString(); };
        core::ReportWorkRow row;
        if (table.kindOf(gridRow) == AuditRowKind::Caption) {
            row.texts = {QString(), cell(2)};
        } else {
            for (int c = 1; c <= 9; ++c)
                row.texts << cell(c);
        }
        row.numbers = {Money::fromWhole(gridRow)};
        rows << row;
    }
    return rows;
}

bool storeAccountBudget(const QSqlDatabase &db, const QString &kode, const BudgetFigures &loaded, Money budgetMtd,
                        Money budgetYtd)
{
    platform::Transaction t(db);
    // Checked inside the transaction that writes, so that budgets changed since they were loaded
    // are not overwritten; on false nothing has been written.
    if (!budgetAsLoaded(db, BudgetOf::Account, kode, loaded))
        return false;
    platform::Sql q(db, QStringLiteral("UPDATE pos SET budgetmtd = ?, budgetytd = ? WHERE kode = ?"));
    q.bind(budgetMtd.toSql()).bind(budgetYtd.toSql()).bind(kode.trimmed()).exec();
    t.commit();
    return true;
}

} // namespace statistics
