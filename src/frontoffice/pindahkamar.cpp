/*
 * Moves a guest who is in house to another room. A setup handoff makes open() read the stay,
 * "Select" sends the user to the room picker, and the picker's answer comes back as a second
 * handoff that sets the target. "Process" then asks for confirmation, checks whether the target is
 * dirty and calls the transfer in the database. The stay, its present room and the target are kept
 * in m_notamu, m_room and m_target; the text boxes only show them, so a change to a box alone
 * doesn't alter the transfer.
 */
#include "frontoffice/pindahkamar.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "frontoffice/datatamu.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/roomtransfer.h"
#include "handoffs/pilihkamar.h"
#include "handoffs/pindahkamar.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "setup/rooms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace frontoffice {

// pilihkamar.cpp repeats this text as TransferCaller. The two must agree, or the picker finds no
// Select for this window and its answer has no receiver.
const QString pindahkamar::Name = QStringLiteral("pindahkamar");

using platform::button;
using platform::field;
using platform::named;

namespace {

const QString NoTarget = QStringLiteral(" Pilih dahulu kamar tujuan ...");
const QString DirtyRefused =
    QStringLiteral(" Tidak boleh memindahkan ke kamar yang kotor, silahkan dibersihkan dahulu...");
const QString RoomTaken = QStringLiteral(" Kamar tidak kosong, pilih yang lain ... ");
const QString NotOpened = QStringLiteral("Pindah kamar tidak berhasil...");
const QString Moved = QStringLiteral("Kamar sudah dipindah...");

// A captioned frame around one control, which it takes as its child.
QGroupBox *captionedFrame(QWidget *parent, const QString &caption, QWidget *inside)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *column = new QVBoxLayout(frame);
    inside->setParent(frame);
    column->addWidget(inside);
    return frame;
}

} // namespace

pindahkamar::pindahkamar(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Room Transfer"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Transfer"));
    Text1 = platform::shownField(this, "Text1", QString());
    Text2 = platform::shownField(this, "Text2", QString());
    Text3 = platform::shownField(this, "Text3", QString(), Qt::AlignCenter);
    Text4 = platform::shownField(this, "Text4", QString(), Qt::AlignCenter);
    // The two rooms stand out large.
    for (QLineEdit *room : {Text3, Text4}) {
        // A changed copy has to be set back, since font() gives no way to alter the box's own font
        // in place.
        QFont f = room->font();
        f.setBold(true);
        f.setPointSizeF(18);
        room->setFont(f);
    }
    // Hidden; holds the key number that goes with the room, first that of the present room and,
    // after a choice, that of the target.
    Text5 = field(this, "Text5", QString());
    Text5->hide();
    Command1 = button(this, "Command1", QStringLiteral("Select"));
    Command5 = button(this, "Command5", QStringLiteral("Process"));
    Command3 = button(this, "Command3", QStringLiteral("Exit"));

    auto *guest = new QHBoxLayout;
    guest->addWidget(captionedFrame(this, QStringLiteral("Nomor "), Text1));
    guest->addWidget(captionedFrame(this, QStringLiteral("Name"), Text2), 1);
    auto *rooms = new QHBoxLayout;
    rooms->addWidget(captionedFrame(this, QStringLiteral("Previous Room"), Text3));
    rooms->addWidget(captionedFrame(this, QStringLiteral("Transfer to Room"), Text4));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command5);
    buttons->addWidget(Command3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(guest);
    layout->addLayout(rooms);
    layout->addWidget(Text5);
    layout->addLayout(buttons);
    platform::resizeTwips(this, 6600, 4200);

    connect(Command1, &QPushButton::clicked, this, &pindahkamar::selectRoom);
    connect(Command5, &QPushButton::clicked, this, &pindahkamar::TransferStayRoom);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    onHandoff<handoffs::pindahkamarSetup>([this](const handoffs::pindahkamarSetup &s) { open(s.notamu); });
    // The picker can stay open while this window is given another stay. Its answer names the
    // record it was asked for, so a room picked for the earlier guest isn't taken as the target
    // for the present one.
    onHandoff<handoffs::pilihkamarChosen>([this](const handoffs::pilihkamarChosen &c) {
        if (!platform::isAnswerFor(c.record, m_notamu))
            return; // asked for another stay
        // The transfer uses this member; Text4 below only displays it.
        m_target = c.nomor;
        Text4->setText(c.nomor);
        Text5->setText(c.nokey);
    });
}

// Everything from the last stay is cleared before the read, and the members are set again only
// once the stay is known to be Ready. A refused opening therefore leaves no number, room or target
// behind.
void pindahkamar::open(const QString &notamu)
{
    // A target chosen for an earlier stay never carries over.
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5})
        box->clear();
    m_notamu.clear();
    m_room.clear();
    m_target.clear();
    TransferStay stay;
    // A read that fails is treated like a stay that can't be opened, so both take the same way out
    // below.
    if (!platform::guarded(this, [&] { stay = transferStay(core::hotelDb(), notamu); }, NotOpened))
        stay.opening = TransferOpening::Incomplete;
    if (stay.opening != TransferOpening::Ready) {
        platform::notice(stay.opening == TransferOpening::CheckedOut ? platform::texts::GuestCheckedOut : NotOpened,
                         QString(), this);
        // Shown by the caller right after this; nothing is left open.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_notamu = stay.notamu;
    m_room = stay.nokamar;
    Text1->setText(stay.notamu);
    Text2->setText(stay.nama);
    Text3->setText(stay.nokamar);
    // Text4 and m_target stay empty at this point: the target comes only from the picker.
    Text5->setText(stay.nokey);
}

void pindahkamar::selectRoom()
{
    // Name tells the picker which Select to show and where to deliver; the stay number comes back
    // with the answer and is checked there.
    platform::windows().show(pilihkamar::Name, platform::PickFor{Name, m_notamu.trimmed()});
}

void pindahkamar::TransferStayRoom()
{
    // Tested first, because the question below names the target room.
    if (m_target.isEmpty()) {
        platform::notice(NoTarget, QString(), this);
        return;
    }
    if (!platform::question(QStringLiteral("Pindah tamu dari ") + m_room + QStringLiteral(" ke kamar ") + m_target +
                                QStringLiteral(" ?"),
                            platform::texts::Konfirmasi, this))
        return;
    // The target's status is read anew, since the room may have become dirty after it was picked.
    // A failed read ends the transfer before anything is written.
    std::optional<setup::StoredRoom> target;
    if (!platform::guarded(this, [&] { target = setup::findRoom(core::hotelDb(), m_target.trimmed()); },
                           platform::texts::UpdateFailed))
        return;
    // VD is the vacant but dirty room; "vd " counts too, as case and blanks are ignored. A room
    // that isn't found skips this test and is left to the transfer itself to judge.
    if (target && target->status.trimmed().compare(QStringLiteral("VD"), Qt::CaseInsensitive) == 0) {
        if (!platform::question(QStringLiteral("Status kamar : ") + m_target +
                                    QStringLiteral(" KOTOR , apakah proses Pindah kamar masih ingin dilanjutan?"),
                                platform::texts::Konfirmasi, this))
            return;
        // With this setting on, a yes to the question above isn't enough and the transfer ends
        // here; with it off, the yes lets the dirty room through.
        if (core::LoginState::instance().refuseDirtyRoomsAtCheckIn()) {
            platform::notice(DirtyRefused, QString(), this);
            return;
        }
    }
    // Starts as a refusal, so only an answer from the transfer can make it Moved.
    TransferOutcome outcome = TransferOutcome::NoSuchStay;
    // The qualified name is needed: inside the class, TransferStayRoom alone means this method,
    // which takes no arguments and hides the free function. m_room goes along as the room this
    // window read for the stay.
    if (!platform::guarded(
            this, [&] { outcome = frontoffice::TransferStayRoom(core::hotelDb(), core::LoginState::instance().actor(),
                                                                m_notamu, m_room, m_target); },
            platform::texts::UpdateFailed))
        return;
    // Only Moved leaves the switch. The other outcomes give their message and return with the
    // window still open and the stay loaded, so after RoomTaken the user can pick another target
    // and process again.
    switch (outcome) {
    case TransferOutcome::Moved:
        break;
    case TransferOutcome::CheckedOut:
        platform::notice(platform::texts::GuestCheckedOut, QString(), this);
        return;
    case TransferOutcome::RoomTaken:
        platform::notice(RoomTaken, QString(), this);
        return;
    case TransferOutcome::NoSuchStay:
        platform::notice(platform::texts::UpdateFailed, platform::texts::Pesan, this);
        return;
    }
    // Reloaded before the message, so the list is already asked to refresh while the notice is on
    // screen.
    platform::windows().reload(datatamu::Name);
    platform::notice(Moved, QString(), this);
    close();
}

} // namespace frontoffice
