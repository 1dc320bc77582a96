#include "reports/laporan.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/catalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

const QString Laporan::Name = QStringLiteral("Laporan");

namespace {


struct Tab {
    const char *caption;
    const char *letter;
    bool (core::LoginState::*mayOpen)() const; // the login's right to this tab's reports
    const char *kode;
};

// "g1" on the cashier tab is no report's code: View does nothing there
// until a row is chosen.
const Tab Tabs[] = {
    {"Reception", "a", &core::LoginState::mayOpenFrontOfficeReports, "a1"},
    {"Cashier", "b", &core::LoginState::mayOpenCashierReports, "g1"},
    {"House Keeping", "c", &core::LoginState::mayOpenHousekeepingReports, "c1"},
    {"Management", "d", &core::LoginState::mayOpenManagementReports, "d1"},
};

constexpr std::uint32_t InactiveTitleBar = 0x80000003;

// Whether the login may open the reports of tab `t`. (A call through a
// member pointer read straight out of the array is bounds-checked on the
// wrong value by GCC's sanitizer.)
bool mayOpenTab(const core::LoginState &login, std::size_t t)
{
    const auto mayOpen = Tabs[t].mayOpen;
    return (login.*mayOpen)();
}

} // namespace

Laporan::Laporan(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Report List"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    platform::resizeTwips(this, 7800, 6600);

    Label8 = platform::titleBand(this, "Label8", QStringLiteral("Report List"));
    SSTab1 = platform::named(new QTabWidget(this), "SSTab1");
    for (int t = 0; t < 4; ++t) {
        auto *grid = new platform::Grid(SSTab1);
        grid->setObjectName(QStringLiteral("FlexGrid%1").arg(t + 1));
        grid->setHeadings({QString(), QString(41, QLatin1Char(' ')) + QStringLiteral("Select Report")});
        grid->setColumnWidthsTwips({0, 6600});
        grid->verticalHeader()->hide();
        FlexGrid[static_cast<size_t>(t)] = grid;
        SSTab1->addTab(grid, QString::fromLatin1(Tabs[t].caption));
        // The row highlighted is the report chosen, however it became
        // current: a click, the arrow or page keys, a typed search.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, t](const QModelIndex &current) { rowCurrent(t, current.row()); });
        connect(grid, &platform::Grid::rowDoubleClicked, this, [this, grid](int row) {
            chooseReport(grid->value(row, 0).toString());
            view();
        });
    }
    kode = platform::field(this, "kode", QStringLiteral("Text1"));
    kode->hide();
    Command1 = platform::button(this, "Command1", QStringLiteral("View"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label8);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(P1);
    layout->addLayout(buttons);

    connect(SSTab1, &QTabWidget::currentChanged, this, &Laporan::chooseTab);
    connect(Command1, &QPushButton::clicked, this, &Laporan::view);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Laporan::load()
{
    const core::LoginState &login = core::LoginState::instance();
    for (std::size_t t = 0; t < std::size(Tabs); ++t) {
        if (mayOpenTab(login, t))
            continue;
        platform::Grid *grid = FlexGrid[t];
        grid->setEnabled(false);
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Text, platform::bgrColor(InactiveTitleBar));
        grid->setPalette(palette);
    }
    {
        const QSignalBlocker block(SSTab1);
        SSTab1->setCurrentIndex(0);
    }
    chooseTab(0);
    platform::centreOnScreen(this);
}

void Laporan::chooseTab(int tab)
{
    if (tab < 0 || tab >= 4)
        return;
    platform::Grid *grid = FlexGrid[static_cast<size_t>(tab)];
    platform::guarded(this, [&] {
        grid->fill(catalogueReports(core::hotelDb(), QString::fromLatin1(Tabs[tab].letter)));
    });
    chooseReport(QString::fromLatin1(Tabs[tab].kode));
}

void Laporan::chooseReport(const QString &code)
{
    m_chosen = code;
    kode->setText(code);
    // The tab shown highlights the report chosen, or nothing when it does
    // not list it (a tab's own code may name no report).
    const int tab = SSTab1->currentIndex();
    if (tab < 0 || tab >= 4)
        return;
    platform::Grid *grid = FlexGrid[static_cast<size_t>(tab)];
    int row = -1;
    for (int r = 0; r < grid->rowCount() && row < 0; ++r) {
        if (grid->value(r, 0).toString() == code)
            row = r;
    }
    grid->goToRow(row);
}

void Laporan::rowCurrent(int tab, int row)
{
    if (row < 0 || tab != SSTab1->currentIndex())
        return;
    m_chosen = FlexGrid[static_cast<size_t>(tab)]->value(row, 0).toString();
    kode->setText(m_chosen);
}

void Laporan::view()
{
    // The right of the tab shown guards the run.
    const int tab = SSTab1->currentIndex();
    if (tab < 0 || tab >= 4)
        return;
    if (!mayOpenTab(core::LoginState::instance(), std::size_t(tab))) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    const CatalogueEntry *entry = findCatalogueEntry(m_chosen);
    if (!entry)
        return;
    if (entry->build)
        entry->build(this, P1);
}

} // namespace reports
