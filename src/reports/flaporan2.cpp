/*
 * Prints one cashier's bills or cash, or a guest group's room bills, for a date range.
 * showCashierDialog() calls prepare() to set the mode, the visible buttons and the list, then
 * shows the window. Combo1 serves two purposes: for the cashier reports its entries carry a user
 * id, which the selection handler keeps in m_cashierId; for groups it holds plain names, read for
 * the current period when "Refresh" is clicked. m_mode tells the handler which of the two applies.
 */
#include "reports/flaporan2.h"

#include "core/connection.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/dialogcontrols.h"
#include "reports/dialoglook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

const QString Flaporan2::Name = QStringLiteral("Flaporan2");

namespace {

const QString Title = QStringLiteral("Pilih Tanggal dan User");
const QString NoData = QStringLiteral("Belum ada data !");
const QString ChooseGroup = QStringLiteral(" Pilih dulu nama grup nya");

} // namespace

Flaporan2::Flaporan2(QWidget *parent) : QWidget(parent)
{
    setUpDialog(this, Name, Title, 5115, 3870);

    Label5 = platform::titleBand(this, "Label5", Title, QStringLiteral("Arial"), 15.75);
    platform::setGeometryTwips(Label5, 0, 120, 5115, 405);

    std::tie(Label4, Label1, Text1, DTPicker1, Label2, Label3, Text2, DTPicker2) = periodRows(this, 720, 1140);

    Label7 = placedCaption(this, "Label7", QStringLiteral("User "), 600, 1560, 900);
    Combo1 = platform::dropDown(this, "Combo1", {});
    platform::setGeometryTwips(Combo1, 1800, 1560, 1935, 330);
    Text3 = platform::field(this, "Text3", QString());
    Text3->setReadOnly(true);
    platform::setGeometryTwips(Text3, 6000, 1560, 900, 285); // outside the visible area
    Text3->hide();
    Command5 = squareButton(this, "Command5", QStringLiteral("Refresh"), 0xFF8080);
    platform::setGeometryTwips(Command5, 3840, 1560, 1095, 315);
    Command5->hide();

    const QString show = QStringLiteral("Tampilkan");
    Command1 = squareButton(this, "Command1", show, 0xFF8080);
    Command3 = squareButton(this, "Command3", show, 0xFF8080);
    Command4 = squareButton(this, "Command4", show, 0xFF8080);
    readyShowButtons({Command1, Command3, Command4}, 1080, 2400);
    Command2 = squareButton(this, "Command2", QStringLiteral("Keluar"), 0x8080FF);
    platform::setGeometryTwips(Command2, 2400, 2400, 975, 855);

    // The user's id comes with the entry; a group leaves Text3 alone.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1, as when the selection is dropped, leaves the last id in place.
        if (m_mode != Mode::GroupBills && index >= 0) {
            m_cashierId = Combo1->itemData(index).toString();
            Text3->setText(m_cashierId);
        }
    });
    connect(Command5, &QPushButton::clicked, this, &Flaporan2::refreshGroups);
    connect(Command1, &QPushButton::clicked, this, &Flaporan2::cashierBills);
    connect(Command3, &QPushButton::clicked, this, &Flaporan2::cashierCash);
    connect(Command4, &QPushButton::clicked, this, &Flaporan2::groupBills);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Flaporan2::load()
{
    startPeriod(DTPicker1, DTPicker2, Text1, Text2, platform::Clock::today());
    platform::centreOnScreen(this);
}

bool Flaporan2::prepare(Mode mode)
{
    // Set before the list is touched, because the selection handler reads it when the first user
    // is chosen below.
    m_mode = mode;
    Command1->setVisible(mode == Mode::CashierBills);
    Command3->setVisible(mode == Mode::CashierCash);
    Command4->setVisible(mode == Mode::GroupBills);
    Command5->setVisible(mode == Mode::GroupBills);
    Label7->setText(mode == Mode::GroupBills ? QStringLiteral("Grup") : QStringLiteral("User "));
    {
        const QSignalBlocker block(Combo1);
        Combo1->clear();
    }
    // Groups depend on the period, so their list stays empty until "Refresh", and that is no
    // failure.
    if (mode == Mode::GroupBills)
        return true;
    QList<Cashier> users;
    // Returning true here keeps showCashierDialog() from adding its no-data notice to a read
    // error.
    if (!platform::guarded(this, [&] { users = cashiers(core::hotelDb()); }))
        return true; // reported already
    {
        const QSignalBlocker block(Combo1);
        // The id travels with the entry, so two users of the same name are still told apart.
        for (const Cashier &c : users)
            Combo1->addItem(c.name, c.id);
    }
    if (users.isEmpty())
        return false;
    // Filling an empty list selects entry 0 while signals are blocked. Choosing 0 again would be
    // no change and give no signal, so the selection first goes to -1; the step from -1 to 0 then
    // runs the handler and sets m_cashierId.
    Combo1->setCurrentIndex(-1);
    Combo1->setCurrentIndex(0); // fills Text3
    return true;
}

Period Flaporan2::period() const
{
    return periodOf(DTPicker1, DTPicker2, Text1, Text2);
}

Cashier Flaporan2::chosenCashier() const
{
    return {Combo1->currentText(), m_cashierId};
}

void Flaporan2::refreshGroups()
{
    QStringList groups;
    const bool read = platform::guarded(this, [&] { groups = checkedOutGroups(core::hotelDb(), period()); });
    // Cleared after a failed read too, so groups found for an earlier period do not stay in the
    // list.
    Combo1->clear();
    if (!read)
        return;
    if (groups.isEmpty()) {
        platform::notice(NoData, platform::texts::Pesan, this);
        return;
    }
    Combo1->addItems(groups);
    Combo1->setCurrentIndex(0);
}

void Flaporan2::cashierBills()
{
    PrintCashierReport(this, CashierReport::Bills, period(), chosenCashier());
}

void Flaporan2::cashierCash()
{
    PrintCashierReport(this, CashierReport::Cash, period(), chosenCashier());
}

void Flaporan2::groupBills()
{
    // The text is empty while no group is listed, as before the first "Refresh".
    if (Combo1->currentText().isEmpty()) {
        platform::notice(ChooseGroup, QString(), this);
        return;
    }
    PrintGroupBills(this, period(), Combo1->currentText());
}

void showCashierDialog(Flaporan2::Mode mode)
{
    auto *dialog = platform::windows().get<Flaporan2>(Flaporan2::Name);
    if (!dialog)
        return;
    const bool listed = dialog->prepare(mode);
    platform::windows().show(Flaporan2::Name);
    // Held back until the window shows, so the notice appears over the open dialog.
    if (!listed)
        platform::notice(NoData, platform::texts::Pesan, dialog);
}

} // namespace reports
