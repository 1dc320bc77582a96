/*
 * Shifts the check-out of one stay day by day and writes the result on request. A handoff brings
 * the stay's number to open(), which resets the window, reads the stay and fills the boxes. Each
 * click on "+" or "-" goes through step(), which updates the running change and the day counter
 * and then shows them. submit() works from those members and the stay as read, so open() must have
 * succeeded before the buttons have anything to act on.
 */
#include "frontoffice/extend.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "frontoffice/datatamu.h"
#include "handoffs/extend.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/stayextension.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frontoffice {

const QString Extend::Name = QStringLiteral("Extend");

using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

const QString Title = QStringLiteral("Extend / Early CO");
const QString Later = QStringLiteral("Extend");
const QString Earlier = QStringLiteral("Early CO");
const QString NoChange = QStringLiteral(" Anda tidak melakukan perubahan tanggal ...");
const QString Done = QStringLiteral(" Proses Berhasil ...");
// Bound as references, so the shared texts are not copied and their contents are not read during
// static initialisation.
const QString &UpdateFailed = platform::texts::UpdateFailed;
const QString &Pesan = platform::texts::Pesan;

} // namespace

Extend::Extend(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Extend - Early Check Out"));

    Label1 = label(this, Title, "Label1");
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(14);
    Label1->setFont(heading);
    Label7 = label(this, QString(), "Label7");
    // A plain label does not paint its own background, so without this the grey Window colour set
    // below would not show.
    Label7->setAutoFillBackground(true);
    QPalette p = Label7->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Label7->setPalette(p);
    Label19 = label(this, QString(), "Label19");

    Text1 = platform::shownField(this, "Text1");
    Text2 = platform::shownField(this, "Text2");
    Text3 = platform::shownField(this, "Text3");
    Text7 = platform::shownField(this, "Text7");
    Text4 = platform::shownField(this, "Text4");
    Text5 = platform::shownField(this, "Text5");
    Text6 = platform::shownField(this, "Text6", QStringLiteral("0"));
    // Mirrors m_counter only; it stays hidden and is not placed in the layout.
    Text8 = field(this, "Text8", QStringLiteral("0"));
    Text8->hide();
    Command3 = button(this, "Command3", QStringLiteral("+"));
    Command4 = button(this, "Command4", QStringLiteral("-"));
    Command1 = button(this, "Command1", QStringLiteral("Submit"));
    Command2 = button(this, "Command2", QStringLiteral("Cancel"));

    auto *form = new QFormLayout;
    form->addRow(label(this, QStringLiteral("Today's Date")), Label19);
    form->addRow(label(this, QStringLiteral("Room")), Text1);
    form->addRow(label(this, QStringLiteral("Name")), Text2);
    form->addRow(label(this, QStringLiteral("Guest Number")), Text7);
    form->addRow(label(this, QStringLiteral("Check In")), Text3);
    form->addRow(label(this, QStringLiteral("CO Beforehand")), Text4);
    auto *change = new QHBoxLayout;
    change->addWidget(Text6);
    change->addWidget(label(this, QStringLiteral("Days")));
    change->addWidget(Command3);
    change->addWidget(Command4);
    form->addRow(label(this, QStringLiteral("Change : ")), change);
    form->addRow(label(this, QStringLiteral("New CO")), Text5);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label7, 1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    platform::resizeTwips(this, 6000, 5200);

    connect(Command3, &QPushButton::clicked, this, &Extend::oneDayMore);
    connect(Command4, &QPushButton::clicked, this, &Extend::oneDayLess);
    connect(Command1, &QPushButton::clicked, this, &Extend::submit);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    onHandoff<handoffs::ExtendStay>([this](const handoffs::ExtendStay &s) { open(s.notamu); });
}

// Sets nothing but today's date. The stay's values come from open(), so a load does not disturb a
// stay already shown.
void Extend::load()
{
    Label19->setText(platform::shortDateText(platform::Clock::today()));
}

// Removes what an earlier stay left behind, in the members as well as in the boxes. Submit has to
// be enabled again here because earlier "-" steps may have disabled it.
void Extend::toLoadState()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text7, Text4, Text5})
        box->setText(QStringLiteral("-"));
    Text6->setText(QStringLiteral("0"));
    Text8->setText(QStringLiteral("0"));
    Label1->setText(Title);
    Label7->clear();
    Command1->setEnabled(true);
    m_stay = records::ExtensionStay{};
    m_change = 0;
    m_counter = 0;
}

void Extend::open(const QString &notamu)
{
    toLoadState();
    records::ExtensionStay stay;
    // A failed read is turned into NoSuchStay, so it takes the same way out below as a stay that
    // is not found.
    if (!platform::guarded(this, [&] { stay = records::extensionStay(core::hotelDb(), notamu, platform::Clock::today()); },
                           platform::texts::ExtendFailed))
        stay.opening = records::ExtensionOpening::NoSuchStay;
    if (stay.opening != records::ExtensionOpening::Ready) {
        if (stay.opening == records::ExtensionOpening::CheckedOut)
            platform::notice(platform::texts::GuestCheckedOut, QString(), this);
        else
            platform::notice(platform::texts::ExtendFailed, QString(), this);
        // Shown by the caller right after this; nothing is left open.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Taken over only once the opening is Ready. A refused one leaves the members as toLoadState()
    // set them, with no trace of the previous stay.
    m_stay = stay;
    m_counter = stay.dayCounter;
    Text1->setText(stay.nokamar);
    Text2->setText(stay.nama);
    Text3->setText(platform::shortDateText(stay.checkIn));
    Text4->setText(platform::shortDateText(stay.checkOut));
    Text5->setText(platform::shortDateText(stay.checkOut));
    Text7->setText(stay.notamu);
    Text8->setText(QString::number(m_counter));
}

// Moves the proposal by one day either way and brings the boxes, captions and Submit into line.
// With a check-out two days ahead the counter starts at 1: two clicks on "-" give -1, which is
// today and can still be submitted, and a third gives -2, yesterday, which disables Submit.
void Extend::step(int days)
{
    m_change += days;
    m_counter += days;
    const int change = m_change;
    const int counter = m_counter;
    Text6->setText(QString::number(change));
    Text8->setText(QString::number(counter));
    // Counted from the stored check-out with the whole change, not from the date last shown: from
    // 10 May, two "+" and one "-" give a change of 1 and 11 May. Without a valid check-out the box
    // keeps its text while the change still counts.
    if (m_stay.checkOut.isValid())
        Text5->setText(platform::shortDateText(m_stay.checkOut.addDays(change)));
    if (days > 0) {
        if (change > 0) {
            Label1->setText(Later);
            Label7->setText(Later);
        }
        // -1 stands for today, so a step up to -2 does not enable Submit yet.
        if (counter > -2)
            Command1->setEnabled(true);
    } else {
        // A "-" that returns the change to 0 already shows "Early CO", and a "+" that returns it
        // to 0 leaves that caption standing. Neither matters to submit(), which refuses a change
        // of 0.
        if (change < 1) {
            Label1->setText(Earlier);
            Label7->setText(Earlier);
        }
        if (counter < -1)
            Command1->setEnabled(false);
    }
}

void Extend::oneDayMore()
{
    step(1);
}

void Extend::oneDayLess()
{
    step(-1);
}

void Extend::submit()
{
    // An unchanged date stops here, before the question and before the database is touched.
    const int change = m_change;
    if (change == 0) {
        platform::notice(NoChange, QString(), this);
        return;
    }
    // The steps only ever leave the caption naming the side the change is on.
    const bool earlier = change < 0;
    if (!platform::question(QStringLiteral(" Data Yakin ingin ") + (earlier ? Earlier : Later)
                                + QStringLiteral(" data ini ?"),
                            platform::texts::Konfirmasi, this))
        return;
    // Worked out from the dates held in the members, so nothing depends on parsing the display
    // text of Text5. A stay without a valid check-out passes on a null date.
    const QDate newCheckOut = m_stay.checkOut.isValid() ? m_stay.checkOut.addDays(change) : QDate();
    records::DepartureOutcome outcome = records::DepartureOutcome::NoSuchStay;
    const bool ran = platform::guarded(
        this,
        [&] {
            // The whole stay as it was read goes along, not just its number, together with the
            // direction of the move.
            outcome = records::moveDeparture(core::hotelDb(), core::LoginState::instance().actor(), m_stay,
                                             newCheckOut, earlier);
        },
        UpdateFailed);
    // After a failure the window stays open with the change intact, so the user can submit again.
    // The refusals below also return without closing.
    if (!ran)
        return;
    if (outcome == records::DepartureOutcome::CheckedOut) {
        platform::notice(platform::texts::GuestCheckedOut, QString(), this);
        return;
    }
    if (outcome != records::DepartureOutcome::Saved) {
        platform::notice(UpdateFailed, Pesan, this);
        return;
    }
    platform::notice(Done, QString(), this);
    // Only a saved change reaches this point, so the other windows are not reloaded for a refused
    // or failed one.
    platform::windows().reload(datatamu::Name);
    platform::windows().reload(handoffs::windows::tutuphari);
    close();
}

} // namespace frontoffice
