#include "statistics/incaudit.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/reportframe.h"
#include "statistics/isibudget.h"
#include "statistics/statgrid.h"
#include "statistics/statprints.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace statistics {

const QString IncAudit::Name = QStringLiteral("IncAudit");

IncAudit::IncAudit(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Income Audit"));
    // A fixed border with the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    platform::resizeTwips(this, 14500, 8500);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Income Audit"), QStringLiteral("Arial"), 15.75);

    FlexGrid1 = statisticsGrid(this);
    Command8 = platform::button(this, "Command8", QStringLiteral("Print"));
    printButtonLook(Command8);

    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(P1, 1);
    bottom->addStretch();
    bottom->addWidget(Command8);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(bottom);

    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &IncAudit::editBudget);
    connect(Command8, &QPushButton::clicked, this, &IncAudit::print);
}

void IncAudit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void IncAudit::load()
{
    reload();
}

void IncAudit::reload()
{
    if (isidatabaru())
        isi_data();
    tampil1();
}

bool IncAudit::isidatabaru()
{
    return platform::guarded(this, [this] { m_table = rebuildIncomeAudit(core::hotelDb()); });
}

void IncAudit::isi_data()
{
    platform::guarded(this, [this] {
        FlexGrid1->fill(incomeAuditRows(core::hotelDb()));
        bandRows(FlexGrid1);
        QList<int> mergedRows{0, 1, 2};
        for (int captionRow : m_table.captionRows)
            mergedRows << captionRow - 1;
        mergeEqualCells(FlexGrid1, mergedRows, {1, 2});
    });
}

void IncAudit::tampil1()
{
    FlexGrid1->setColumnWidthsTwips({0, 800, 2500, 1200, 1200, 1300, 1200, 1200, 1200, 1200});
    if (FlexGrid1->rowCount() < 2)
        return;
    headingStyle(FlexGrid1, 0, 1, 9);
    headingStyle(FlexGrid1, 1, 3, 9);
    alignColumns(FlexGrid1, 3, 9, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c <= 9; ++c)
        FlexGrid1->setCellAlignment(0, c, Qt::AlignCenter);
}

void IncAudit::editBudget(int row)
{
    // Only an account's budgets can be edited: heading, caption and total
    // rows carry none.
    if (m_table.kindOf(row + 1) != AuditRowKind::Account)
        return;
    auto *editor = platform::windows().get<isiBudget>(isiBudget::Name);
    if (!editor)
        return;
    editor->setRecord({BudgetOf::Account, FlexGrid1->text(row, 1), FlexGrid1->text(row, 2), FlexGrid1->text(row, 6),
                       FlexGrid1->text(row, 7)});
    platform::windows().show(isiBudget::Name);
}

void IncAudit::print()
{
    const QList<QStringList> shown = shownTexts(FlexGrid1);
    using records::OnFailure;
    platform::runReport(this, OnFailure::Stop, QString(), [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report = records::flatReport(db, layouts::CetakIncAudit(),
                                                      incomeAuditPrintRows(shown, m_table), OnFailure::Stop, platform::progressOn(P1));
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
}

} // namespace statistics
