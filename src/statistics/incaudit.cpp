#include "statistics/incaudit.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "records/reportframe.h"
#include "statistics/statgrid.h"
#include "statistics/statprints.h"

#include <QHBoxLayout>
#include <QHeaderView>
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

    FlexGrid1 = platform::named(new platform::Grid(this), "FlexGrid1");
    FlexGrid1->horizontalHeader()->hide();
    FlexGrid1->verticalHeader()->hide();

    Command8 = platform::button(this, "Command8", QStringLiteral("Print"));
    Command8->setStyleSheet(QStringLiteral("QPushButton { background: #400040; color: white; font-family: \"%1\";"
                                           " font-size: 9.75pt; font-weight: bold; }")
                                .arg(platform::layoutFont(QStringLiteral("Calibri"), 9.75).family()));
    Command8->setMinimumSize(platform::twipsSize(1695, 500));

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
}

void IncAudit::print()
{
    QList<QStringList> shown;
    for (int r = 0; r < FlexGrid1->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < FlexGrid1->columnCount(); ++c)
            cells << FlexGrid1->text(r, c);
        shown << cells;
    }
    using records::OnFailure;
    records::runReport(this, OnFailure::Stop, QString(), [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report = records::flatReport(db, layouts::CetakIncAudit(),
                                                      incomeAuditPrintRows(shown, m_table), OnFailure::Stop, P1);
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
}

} // namespace statistics
