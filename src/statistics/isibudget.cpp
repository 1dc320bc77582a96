/*
 * Lets the user change the two budgets of one statistics row and writes them back to the table the
 * row came from. setRecord() reads the stored figures afresh, keeps them in m_loaded and shows the
 * Submit that fits the table. submit() parses both amount boxes and passes them, with m_loaded, to
 * the store function of that table; on success the caller's window is reloaded and this one
 * closes. m_table steers the captions, the store and the reload, so setRecord() has to run before
 * a Submit can store anything.
 */
#include "statistics/isibudget.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "statistics/incaudit.h"
#include "statistics/incomeaudit.h"
#include "statistics/roomstatistic.h"
#include "statistics/segmentstatistic.h"
#include "statistics/statmtd.h"
#include "statistics/statseg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace statistics {

const QString isiBudget::Name = QStringLiteral("isiBudget");

namespace {

using platform::Money;

const QString MonthToDate = QStringLiteral("Month To Date (MTD)");
const QString YearToDate = QStringLiteral("Year To Date (YTD)");
const QString RoomNights = QStringLiteral("Room Nights MTD");

} // namespace

isiBudget::isiBudget(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Budgeting"));
    // No title bar; as a dialog it stays off the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Budgeting "));
    Label2 = platform::label(this, QStringLiteral("Id"), "Label2");
    Label3 = platform::label(this, QStringLiteral("Remark"), "Label3");
    Label4 = platform::label(this, MonthToDate, "Label4");
    Label5 = platform::label(this, RoomNights, "Label5");
    Text1 = platform::field(this, "Text1");
    Text1->setReadOnly(true); // the row was chosen in the caller's grid
    Text1->setAlignment(Qt::AlignCenter);
    Text2 = platform::field(this, "Text2");
    Text2->setAlignment(Qt::AlignCenter);
    Text3 = platform::field(this, "Text3", QStringLiteral("0.00"));
    Text4 = platform::field(this, "Text4", QStringLiteral("0.00"));
    for (QLineEdit *amount : {Text3, Text4}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->installEventFilter(this);
    }
    Command1 = platform::button(this, "Command1", QStringLiteral("Submit"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Submit"));
    Command4 = platform::button(this, "Command4", QStringLiteral("Submit"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    // Hidden until setRecord() knows the row's table and shows the one that belongs to it.
    for (QPushButton *b : {Command1, Command3, Command4})
        b->hide();

    // Text2 merely moves on at Enter. The amount boxes are left out of enterMovesOn() because
    // eventFilter() has to rewrite their number before the focus leaves.
    platform::EntryKeys::of(this).selectOnFocus({Text3, Text4}).enterMovesOn({Text2});

    auto *boxes = new QGridLayout;
    boxes->addWidget(Label2, 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(Label3, 1, 0);
    boxes->addWidget(Text2, 1, 1);
    boxes->addWidget(Label4, 2, 0);
    boxes->addWidget(Text3, 2, 1);
    boxes->addWidget(Label5, 3, 0);
    boxes->addWidget(Text4, 3, 1);
    boxes->setColumnMinimumWidth(1, platform::twipsToPixels(3000));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Command1, Command3, Command4, Command2})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // One slot serves the three buttons: submit() tells the tables apart by m_table, not by the
    // button clicked.
    for (QPushButton *b : {Command1, Command3, Command4})
        connect(b, &QPushButton::clicked, this, &isiBudget::submit);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void isiBudget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    platform::centreOnScreen(this);
}

void isiBudget::setRecord(const BudgetRow &row)
{
    m_table = row.table;
    m_code = row.code;
    std::optional<BudgetTexts> stored;
    // If the read fails or finds no row, `stored` stays empty: the boxes come up blank and
    // m_loaded unset, which keeps submit() from storing.
    platform::guarded(this, [&] { stored = storedBudget(core::hotelDb(), row.table, row.code); });
    const BudgetTexts shown = stored.value_or(BudgetTexts());
    // Cleared first, so that the figures of a row edited earlier cannot stand in for this one's
    // when the store compares them.
    m_loaded.reset();
    if (stored)
        m_loaded = stored->figures;
    Text1->setText(row.code);
    Text2->setText(shown.remark);
    Text3->setText(shown.budgetMtd);
    Text4->setText(shown.budgetYtd);
    // For a segment the second figure is a count of room nights, not an amount for the year.
    Label5->setText(row.table == BudgetOf::Segment ? RoomNights : YearToDate);
    Command1->setVisible(row.table == BudgetOf::Account);
    Command3->setVisible(row.table == BudgetOf::RoomStatistic);
    Command4->setVisible(row.table == BudgetOf::Segment);
}

bool isiBudget::eventFilter(QObject *watched, QEvent *event)
{
    // The number is rewritten before the focus moves, and returning true ends the key press here,
    // so the line edit does not handle Enter as well.
    if ((watched == Text3 || watched == Text4) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto *box = static_cast<QLineEdit *>(watched);
            formatAmount(box);
            platform::focusNextField(box);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void isiBudget::formatAmount(QLineEdit *box)
{
    // Text that does not parse stays as typed; the refusal comes in submit().
    if (const std::optional<Money> amount = Money::parse(box->text()))
        box->setText(amount->standard());
}

void isiBudget::refuse(QLineEdit *box)
{
    platform::notice(platform::texts::NotANumber, platform::texts::Pesan, this);
    box->setFocus();
    box->selectAll();
}

void isiBudget::submit()
{
    const std::optional<Money> mtd = Money::parse(Text3->text());
    if (!mtd) {
        refuse(Text3);
        return;
    }
    const std::optional<Money> ytd = Money::parse(Text4->text());
    // raw() counts in steps of 1/Scale, so a remainder means a fraction: 12.50 room nights leave
    // half a Scale and are refused, 12.00 leave 0. The test for an empty `ytd` must come first, as
    // the rest dereferences it.
    if (!ytd || (m_table == BudgetOf::Segment && ytd->raw() % Money::Scale != 0)) {
        refuse(Text4);
        return;
    }
    bool found = false;
    // Two outcomes are kept apart: `stored` says that the work ran through without a failure,
    // `found` that a row took the figures. Both must hold before the caller is reloaded and the
    // window closes; otherwise it stays open with what was typed.
    const bool stored = platform::guarded(
        this,
        [&] {
            // A row gone when the editor opened is stored nowhere.
            if (!m_loaded)
                return;
            const QSqlDatabase db = core::hotelDb();
            switch (m_table) {
            case BudgetOf::Account:
                found = storeAccountBudget(db, m_code, *m_loaded, *mtd, *ytd);
                break;
            case BudgetOf::RoomStatistic:
                found = storeRoomStatisticBudget(db, m_code, *m_loaded, *mtd, *ytd);
                break;
            case BudgetOf::Segment:
                // The division is exact, since fractions were refused above: 12.00 is stored as
                // 12.
                found = storeSegmentBudget(db, m_code, *m_loaded, *mtd, ytd->raw() / Money::Scale);
                break;
            }
        },
        platform::texts::ProcessFailed);
    if (!stored)
        return;
    if (!found) {
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, this);
        return;
    }
    reloadCaller();
    close();
}

void isiBudget::reloadCaller()
{
    // A caller's window that the registry does not find is passed over; the budgets are already
    // stored by then.
    platform::WindowRegistry &registry = platform::windows();
    switch (m_table) {
    case BudgetOf::Account:
        if (auto *w = registry.find<IncAudit>(IncAudit::Name))
            w->reload();
        break;
    case BudgetOf::RoomStatistic:
        if (auto *w = registry.find<StatMTD>(StatMTD::Name))
            w->isi_data();
        break;
    case BudgetOf::Segment:
        if (auto *w = registry.find<statseg>(statseg::Name)) {
            w->isi_data();
            w->tampil2();
        }
        break;
    }
}

} // namespace statistics
