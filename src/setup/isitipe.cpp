/*
 * Builds the form for one room type and moves its values between the boxes and a RoomType.
 * setRecord() fills the boxes and keeps the type as it was handed over, and record() reads the
 * boxes back. saveNew() and saveChanges() pass that result to addRoomType() or updateRoomType().
 * The rate travels beside the boxes in m_rate, so it does not depend on any text being read back
 * as a number.
 */
#include "setup/isitipe.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/tipekamar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace setup {

const QString isitipe::Name = QStringLiteral("isitipe");

isitipe::isitipe(QWidget *parent) : EntryWindow(parent)
{
    setWindowTitle(QStringLiteral("Room Type"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Type"));
    Text1 = platform::field(this, "Text1");
    Text1->setMaxLength(RoomTypeCodeLength);
    Text2 = platform::field(this, "Text2");
    Text2->setMaxLength(RoomTypeNameLength);
    Text3 = platform::field(this, "Text3", QStringLiteral("0.00"));
    Text3->setVisible(false);
    Text4 = platform::named(new QPlainTextEdit(QStringLiteral("-\n"), this), "Text4");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would put a tab character into the facilities instead of moving on to
    // Text5.
    Text4->setTabChangesFocus(true);
    Text5 = platform::field(this, "Text5");
    Command4 = platform::button(this, "Command4", QStringLiteral("Select"));
    txtGroup = platform::field(this, "txtGroup");
    Image1 = platform::pictureBox(this, "Image1", 3000, 2250);
    setKeyField(Text1);
    // The order is Add, Update, Exit, not the order of the numbers: swapping Command3 and Command2
    // here would exchange Update and Exit.
    std::tie(Command1, Command3, Command2) = addStandardButtons();

    auto *form = new QFormLayout;
    form->addRow(platform::label(this, QStringLiteral("ID")), Text1);
    form->addRow(platform::label(this, QStringLiteral("Type")), Text2);
    form->addRow(platform::label(this, QStringLiteral("Group Type")), txtGroup);
    form->addRow(platform::label(this, QStringLiteral("Facilities")), Text4);
    auto *picture = new QHBoxLayout;
    picture->addWidget(Text5, 1);
    picture->addWidget(Command4);
    form->addRow(platform::label(this, QStringLiteral("Picture")), picture);
    auto *body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addWidget(Image1, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    layout->addWidget(Text3);
    layout->addLayout(buttonRow());
    platform::setTabChain({Text1, Text2, txtGroup, Text4, Text5});

    setListWindows({tipekamar::Name});
    setSavedMessage(platform::texts::Saved);
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text2}).selectOnFocus({Text1, Text2});
    connect(Command4, &QPushButton::clicked, this, [this] { platform::choosePicture(this, Text5, Image1); });
}

bool isitipe::saveNew()
{
    // On a code in use the boxes keep what was typed and the focus returns to the code, so only
    // that has to be changed.
    if (addRoomType(core::hotelDb(), record()) == platform::AddOutcome::CodeInUse) {
        platform::notice(platform::texts::CodeInUse, platform::texts::PESAN, this);
        Text1->setFocus();
        return false;
    }
    return true;
}

bool isitipe::saveChanges()
{
    // The update takes the type as loaded beside the type as shown, so without an earlier
    // setRecord() there is nothing to pass.
    if (!m_loaded)
        throw std::runtime_error("no room type was opened for Update");
    updateRoomType(core::hotelDb(), *m_loaded, record());
    return true;
}

void isitipe::resetForNext()
{
    // Group and picture stay for the next type.
    platform::showStored(Text1, QStringLiteral("-"), RoomTypeCodeLength);
    platform::showStored(Text2, QStringLiteral("-"), RoomTypeNameLength);
    // Cleared together with Text3, so that a rate left from an earlier type is not stored with the
    // next one.
    m_rate = platform::Money();
    Text3->setText(m_rate.plain());
    Text4->setPlainText(QStringLiteral("-"));
}

RoomType isitipe::record() const
{
    // Filled by position: picture path before group. Both are strings, so exchanging them would
    // still compile.
    return RoomType{Text1->text(), Text2->text(), m_rate, Text4->toPlainText(), Text5->text(), txtGroup->text()};
}

void isitipe::setRecord(const RoomType &type)
{
    // Kept apart from the boxes, so edits do not reach the copy that saveChanges() hands over.
    m_loaded = type;
    m_rate = type.harga;
    platform::showStored(Text1, type.kode, RoomTypeCodeLength);
    platform::showStored(Text2, type.tipe, RoomTypeNameLength);
    Text3->setText(type.harga.plain());
    Text4->setPlainText(type.fasilitas);
    Text5->setText(type.gambar);
    txtGroup->setText(type.group);
    platform::showPicture(Image1, type.gambar);
}

} // namespace setup
