#include "setup/isitipe.h"

#include "core/connection.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/formparts.h"
#include "setup/roomtypes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace setup {

namespace {

// The type as the window holds it. A rate that is no number fails the save.
RoomType typeOf(const isitipe &w)
{
    const auto rate = platform::Money::parse(w.Text3->text());
    if (!rate)
        throw std::invalid_argument("the rate is not a number");
    return RoomType{w.Text1->text(), w.Text2->text(), *rate, w.Text4->toPlainText(), w.Text5->text(),
                    w.txtGroup->text()};
}

} // namespace

isitipe::isitipe(QWidget *parent) : EntryWindow(parent)
{
    setObjectName(QStringLiteral("isitipe"));
    setWindowTitle(QStringLiteral("Room Type"));

    Label1 = titleBand(this, "Label1", QStringLiteral("Room Type"));
    Text1 = field(this, "Text1");
    Text2 = field(this, "Text2");
    Text3 = field(this, "Text3", QStringLiteral("0.00"));
    Text3->setVisible(false);
    Text4 = named(new QPlainTextEdit(QStringLiteral("-\n"), this), "Text4");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setTabChangesFocus(true);
    Text5 = field(this, "Text5");
    Command4 = button(this, "Command4", QStringLiteral("Select"));
    txtGroup = field(this, "txtGroup");
    Image1 = named(new QLabel(this), "Image1");
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setFixedSize(platform::twipsSize(3000, 2250));
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command3 = button(this, "Command3", QStringLiteral("Update"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));

    auto *form = new QFormLayout;
    form->addRow(label(this, QStringLiteral("ID")), Text1);
    form->addRow(label(this, QStringLiteral("Type")), Text2);
    form->addRow(label(this, QStringLiteral("Group Type")), txtGroup);
    form->addRow(label(this, QStringLiteral("Facilities")), Text4);
    auto *picture = new QHBoxLayout;
    picture->addWidget(Text5, 1);
    picture->addWidget(Command4);
    form->addRow(label(this, QStringLiteral("Picture")), picture);
    auto *body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addWidget(Image1, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1); // Update takes Add's place
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    layout->addWidget(Text3);
    layout->addLayout(buttons);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, txtGroup);
    setTabOrder(txtGroup, Text4);
    setTabOrder(Text4, Text5);

    setKeyField(Text1);
    setButtons({.add = Command1, .update = Command3, .exit = Command2});
    setListWindows({QStringLiteral("tipekamar")});
    setSavedMessage(QStringLiteral("Data Sudah disimpan"));
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text2}).selectOnFocus({Text1, Text2});
    connect(Command4, &QPushButton::clicked, this, &isitipe::choosePicture);
}

bool isitipe::saveNew()
{
    if (addRoomType(core::hotelDb(), typeOf(*this)) == AddOutcome::CodeInUse) {
        platform::notice(QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! "),
                         QStringLiteral("PESAN"), this);
        Text1->setFocus();
        return false;
    }
    return true;
}

bool isitipe::saveChanges()
{
    updateRoomType(core::hotelDb(), typeOf(*this));
    return true;
}

void isitipe::resetForNext()
{
    // Group and picture stay for the next type.
    Text1->setText(QStringLiteral("-"));
    Text2->setText(QStringLiteral("-"));
    Text3->setText(QStringLiteral("0.00"));
    Text4->setPlainText(QStringLiteral("-"));
}

void isitipe::choosePicture()
{
    setup::choosePicture(this, Text5, Image1);
}

} // namespace setup
