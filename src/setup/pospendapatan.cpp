/*
 * Shows the revenue accounts of one price list in a grid and lets the user add, edit and delete
 * them. An opener's handoff chooses the list by setting the partner code, then has the rows
 * loaded. That code is shared state: it selects the rows and is given to the entry window for new
 * and edited accounts. The column names kept from the last load let a row's code be found again,
 * and edit and delete both start from that code.
 */
#include "setup/pospendapatan.h"

#include "core/connection.h"
#include "handoffs/pospendapatan.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "setup/isipos.h"
#include "setup/revenueaccounts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString pospendapatan::Name = QStringLiteral("pospendapatan");

pospendapatan::pospendapatan(QWidget *parent) : ListWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Revenue Account"));

    Label1 = titleBand(this, "Label1", QStringLiteral("Revenue Account"));
    Label4 = label(this, QStringLiteral("Publish Rate"), "Label4");
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label3 = label(this, QStringLiteral("Code"), "Label3");
    // Until a handoff arrives the label shows the member's initial text, which is no partner's
    // code.
    Label5 = label(this, m_partnerCode, "Label5");
    Label7 = label(this, QStringLiteral("Name"), "Label7");
    Label6 = label(this, QStringLiteral("Travel"), "Label6");
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Code"), QStringLiteral("Remark"), QStringLiteral("Type"),
                           QStringLiteral("Coa"), QStringLiteral("Description"), QStringLiteral("Tax"),
                           QStringLiteral("Service"), QStringLiteral("Status"), QStringLiteral("Payment")});
    // One width for each of the ten headings; the 0 hides the empty first column. They add up to
    // 13660 twips, which leaves 1140 of the window's 14800 for margins and the scroll bar.
    FlexGrid->setColumnWidthsTwips({0, 1300, 3550, 800, 1300, 4100, 600, 700, 500, 810});
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command2 = button(this, "Command2", QStringLiteral("Edit"));
    Command4 = button(this, "Command4", QStringLiteral("Delete"));
    Command3 = button(this, "Command3", QStringLiteral("Exit"));

    setGrid(FlexGrid);
    setButtons({.edit = Command2, .remove = Command4, .exit = Command3});
    setEntryWindow(isipos::Name);
    connect(Command1, &QPushButton::clicked, this, &pospendapatan::addAccount);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &pospendapatan::editSelected);

    // The partner code must be set before isi_data, because listRows selects by it. A setup with
    // neither flag keeps the list chosen before and only reloads it.
    onHandoff<handoffs::pospendapatanSetup>([this](const handoffs::pospendapatanSetup &setup) {
        if (setup.publishRates) {
            Label4->setText(QStringLiteral("Publish Rate"));
            // An empty code stands for the publish list, in listRows as well as in the accounts
            // added or edited from here.
            m_partnerCode.clear();
            Label5->clear();
            Label6->clear();
        } else if (setup.contractRates) {
            Label1->setText(QStringLiteral("Pos Pendapatan"));
            Label4->setText(QStringLiteral("Contract Rate"));
            m_partnerCode = setup.partnerCode;
            Label5->setText(setup.partnerCode);
            Label6->setText(setup.partnerName);
        }
        isi_data();
    });

    auto *partner = new QGridLayout;
    partner->addWidget(Label4, 0, 0, 1, 2);
    partner->addWidget(Label3, 1, 0);
    partner->addWidget(Label5, 1, 1);
    partner->addWidget(Label7, 2, 0);
    partner->addWidget(Label6, 2, 1);
    partner->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Command1, Command2, Command4, Command3})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(partner);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(buttons);
    // The list's columns fit, with a scroll bar beside them.
    resize(platform::twipsSize(14800, 7500));
}

void pospendapatan::load()
{
    // Nothing: the openers set the list and reload it.
}

platform::Rows pospendapatan::listRows()
{
    platform::Rows rows = revenueAccountList(core::hotelDb(), m_partnerCode);
    // Runs on the first load only, so it must come before m_columns is filled below.
    if (m_columns.isEmpty()) {
        // Amounts shown as amounts, not as stored; the columns never move.
        QList<int> money;
        for (const char *name : {"nilai", "ntax", "nservice", "today", "mtd", "ytd", "taxtoday", "taxmtd", "taxytd",
                                 "sertoday", "sermtd", "serytd", "budgetmtd", "budgetytd"}) {
            // A name the query did not return gives -1 and is skipped.
            if (const int c = int(rows.columns.indexOf(QLatin1String(name))); c >= 0)
                money << c;
        }
        FlexGrid->setMoneyColumns(money);
    }
    // Kept for codeAt, which finds the kode column by name. Until the first load it has no column
    // to find.
    m_columns = rows.columns;
    return rows;
}

QString pospendapatan::codeAt(int row) const
{
    // The code as read, never the cell's shown text.
    return FlexGrid->value(row, int(m_columns.indexOf(QStringLiteral("kode")))).toString();
}

void pospendapatan::addAccount()
{
    // The entry window is told the list before addNew runs, so the new account belongs to the list
    // shown here. If no such window is found, that step is skipped.
    if (auto *entry = platform::windows().get<isipos>(isipos::Name))
        entry->startAdd(m_partnerCode);
    addNew();
}

bool pospendapatan::fillEntry(int row)
{
    const QString kode = codeAt(row);
    // Read afresh by its code rather than taken from the grid, because another desk may have
    // changed or deleted the account since the list was loaded.
    auto account = findRevenueAccount(core::hotelDb(), kode);
    if (!account) {
        platform::notice(records::recordGoneText(QStringLiteral("Kode ") + kode.trimmed()), QString(), this);
        return false;
    }
    account->travel = m_partnerCode; // the list it is kept in from now on
    // The record is handed over after its travel is replaced, so the entry window holds this
    // list's code and not the stored one.
    entry<isipos>()->setRecord(*account);
    return true;
}

bool pospendapatan::deleteRow(int row)
{
    const QString kode = codeAt(row);
    // The night audit would go on posting the charges that name a deleted
    // code, and a package would keep a component that is gone.
    const records::RecordUse use = deleteRevenueAccount(core::hotelDb(), kode);
    // The delete answers with what still uses the code. If anything does, the user is told what it
    // is and false reports the row as not deleted.
    if (use.inUse()) {
        platform::notice(records::recordInUseText(QStringLiteral("Kode ") + kode.trimmed(), use), QString(), this);
        return false;
    }
    return true;
}

bool pospendapatan::tableIsEmpty()
{
    // Asks about the accounts as a whole: the partner code is not passed, so an empty list for one
    // partner does not by itself make this true.
    return noRevenueAccounts(core::hotelDb());
}

} // namespace setup
