/*
 * Runs the form that adds a room or changes one handed over by setRecord. Type and location arrive
 * as handoffs from the picker windows and are kept in members beside the read-only boxes that show
 * them. The rate has two sources: a value the window itself put in the box, held in m_rate, and
 * text typed by the clerk, which is parsed when the room is read. Both saves build the room with
 * record() and translate the outcome into a notice, returning true only when the room was stored.
 */
#include "setup/isikamar.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/tipekamar.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"
#include "records/recorduse.h"
#include "setup/lokasi.h"
#include "setup/rooms.h"
#include "setup/setupkamar.h"
#include "setup/tipekamar.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace setup {

const QString isikamar::Name = QStringLiteral("isikamar");

isikamar::isikamar(QWidget *parent) : EntryWindow(parent)
{
    setWindowTitle(QStringLiteral("Add Room"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Add Room"));
    Text1 = platform::field(this, "Text1");
    Text1->setMaxLength(10);
    Text2 = platform::field(this, "Text2");
    // Read-only, so the text cannot drift from m_tipe, which is what record() saves; Text4 and
    // m_lokasi are paired the same way.
    Text2->setReadOnly(true);
    Command4 = platform::button(this, "Command4", QStringLiteral("Select"));
    Text3 = platform::field(this, "Text3", QStringLiteral("0.00"));
    Text3->setAlignment(Qt::AlignRight);
    Text4 = platform::field(this, "Text4");
    Text4->setReadOnly(true);
    Command5 = platform::button(this, "Command5", QStringLiteral("Select"));
    OptNo = platform::named(new QRadioButton(QStringLiteral("No"), this), "OptNo");
    OptYes = platform::named(new QRadioButton(QStringLiteral("Yes"), this), "OptYes");
    OptNo->setChecked(true);
    Frame1 = platform::named(new QFrame(this), "Frame1");
    Text5 = platform::field(Frame1, "Text5");
    // The same limit as the room number's, so a number copied into this box is never cut short.
    Text5->setMaxLength(10);
    setKeyField(Text1);
    // The buttons come back as add, update, exit, hence the order Command1, Command3, Command2.
    std::tie(Command1, Command3, Command2) = addStandardButtons();

    auto *form = new QFormLayout;
    form->addRow(platform::label(this, QStringLiteral("Room Number")), Text1);
    auto *type = new QHBoxLayout;
    type->addWidget(Text2, 1);
    type->addWidget(Command4);
    form->addRow(platform::label(this, QStringLiteral("Type")), type);
    form->addRow(platform::label(this, QStringLiteral("Rate")), Text3);
    auto *place = new QHBoxLayout;
    place->addWidget(Text4, 1);
    place->addWidget(Command5);
    form->addRow(platform::label(this, QStringLiteral("Location")), place);
    auto *smoking = new QHBoxLayout;
    smoking->addWidget(OptNo);
    smoking->addWidget(OptYes);
    smoking->addStretch();
    form->addRow(platform::label(this, QStringLiteral("Smoking Room")), smoking);
    // The caption and the box share the frame's own layout, so hiding Frame1 takes both away
    // together.
    auto *key = new QFormLayout(Frame1);
    key->setContentsMargins(0, 0, 0, 0);
    key->addRow(platform::label(Frame1, QStringLiteral("Key Number")), Text5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow());

    setListWindows({setupkamar::Name});
    setSavedMessage(platform::texts::Saved);
    setAddFailedMessage(QStringLiteral("Ada Masalah dalam penyimpanan ....!"));
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text3, Text5}).selectOnFocus({Text1, Text3, Text5});

    // A key number typed by hand lasts until the room number changes again: "101" puts "101" here,
    // "K7" may then replace it, and altering the room number to "102" overwrites it with "102".
    connect(Text1, &QLineEdit::textChanged, Text5, &QLineEdit::setText);
    // PickFor carries this window's name, so the list opens as a picker for it.
    connect(Command4, &QPushButton::clicked, this,
            [] { platform::windows().show(tipekamar::Name, platform::PickFor{Name}); });
    connect(Command5, &QPushButton::clicked, this,
            [] { platform::windows().show(lokasi::Name, platform::PickFor{Name}); });
    // The type brings its own rate, so a rate typed earlier gives way to it. A special rate is
    // typed after the type is chosen.
    onHandoff<handoffs::tipekamarChosen>([this](const handoffs::tipekamarChosen &type) {
        m_tipe = type.kode;
        Text2->setText(type.kode);
        showRate(type.harga);
    });
    // textChanged fires for setText as well as for typing; the flag tells the two apart, so only
    // an edit by the clerk discards the kept rate.
    connect(Text3, &QLineEdit::textChanged, this, [this] {
        if (!m_showingRate)
            m_rate.reset();
    });
    onHandoff<lokasiChosen>([this](const lokasiChosen &location) {
        m_lokasi = location.kode;
        Text4->setText(location.kode);
    });
}

void isikamar::showRate(std::optional<platform::Money> rate)
{
    // setText calls the textChanged handler before it returns, so the flag must be up around it.
    // With no rate the text stays as it is and only m_rate is cleared; the caller then writes the
    // box itself.
    m_showingRate = true;
    if (rate)
        Text3->setText(rate->plain());
    m_rate = rate;
    m_showingRate = false;
}

void isikamar::load()
{
    Frame1->setVisible(core::LoginState::instance().keyCardsInUse());
}

Room isikamar::record() const
{
    // A rate the window put in is returned as the value it was given, without a trip through text.
    // After a type with rate 500000 is picked, m_rate is used; once the clerk types 450000, m_rate
    // is empty and the box is parsed.
    return Room{Text1->text(), m_tipe, m_lokasi, m_rate ? m_rate : platform::Money::parse(Text3->text()), Text5->text(),
                OptYes->isChecked()};
}

void isikamar::setRecord(const Room &room)
{
    // The room as opened is kept whole, because saveChanges hands it to updateRoom beside the
    // edited one.
    m_loaded = room;
    m_tipe = room.tipe;
    m_lokasi = room.lokasi;
    Text1->setText(room.nomor);
    Text2->setText(room.tipe);
    showRate(room.harga.value_or(platform::Money()));
    (room.smoking ? OptYes : OptNo)->setChecked(true);
    Text4->setText(room.lokasi);
    Text5->setText(room.nokey); // after the room number, which copies itself here
}

void isikamar::keyInUse()
{
    platform::notice(QStringLiteral("Nomor KUNCI tersebut sudah dipakai,\n     isi NOMOR KUNCI yang lain! "),
                     platform::texts::PESAN, this);
    // isHidden() asks about the frame itself, which load() hides when key cards are not in use; a
    // hidden box could not take the focus.
    if (!Frame1->isHidden())
        Text5->setFocus();
}

bool isikamar::saveNew()
{
    // Comes before the room is read and sent, so an amount over the ceiling stops the save with
    // nothing written. True means the amount was refused.
    if (platform::refuseAmountAboveCeiling(Text3, this))
        return false;
    // Read once and kept, so a notice about a missing type or location names the very values that
    // were sent.
    const Room r = record();
    const RoomAddOutcome out = addRoom(core::hotelDb(), r);
    switch (out) {
    case RoomAddOutcome::Added:
        return true;
    case RoomAddOutcome::Incomplete:
        platform::notice(QStringLiteral(" Lengkapi data terlebih dahulu"), QString(), this);
        return false;
    case RoomAddOutcome::NumberInUse:
        platform::notice(QStringLiteral("NOMOR KAMAR tersebut sudah dipakai,\n     isi NOMOR KAMAR yang lain! "),
                         platform::texts::PESAN, this);
        Text1->setFocus();
        return false;
    case RoomAddOutcome::KeyInUse:
        keyInUse();
        return false;
    case RoomAddOutcome::TypeGone:
    case RoomAddOutcome::LocationGone:
        nameGone(r.tipe, r.lokasi, out == RoomAddOutcome::TypeGone);
        return false;
    }
    return false;
}

bool isikamar::saveChanges()
{
    // An update needs the room setRecord stored; without one there is nothing to compare with, so
    // this throws instead of returning false.
    if (!m_loaded)
        throw std::runtime_error("no room was opened for Update");
    if (platform::refuseAmountAboveCeiling(Text3, this))
        return false;
    const Room r = record();
    switch (updateRoom(core::hotelDb(), *m_loaded, r)) {
    case RoomUpdateOutcome::Updated:
        return true;
    case RoomUpdateOutcome::KeyInUse:
        keyInUse();
        return false;
    case RoomUpdateOutcome::TypeGone:
        nameGone(r.tipe, r.lokasi, true);
        return false;
    case RoomUpdateOutcome::LocationGone:
        nameGone(r.tipe, r.lokasi, false);
        return false;
    }
    return false;
}

void isikamar::nameGone(const QString &tipe, const QString &lokasi, bool type)
{
    // The name is trimmed for the message: type "DLX " is reported as "Tipe DLX".
    platform::notice(records::recordGoneText(type ? QStringLiteral("Tipe ") + tipe.trimmed()
                                                  : QStringLiteral("Lokasi ") + lokasi.trimmed()),
                     QString(), this);
}

void isikamar::resetForNext()
{
    // The smoking choice stays for the next room; "-" in the room number
    // puts "-" in the key number too.
    m_tipe = QStringLiteral("-");
    m_lokasi = QStringLiteral("-");
    Text1->setText(QStringLiteral("-"));
    Text2->setText(m_tipe);
    // Drops the kept rate without touching the box, which the next line fills; from then on
    // record() parses the "0.00".
    showRate(std::nullopt);
    Text3->setText(QStringLiteral("0.00"));
    Text4->setText(m_lokasi);
}

} // namespace setup
