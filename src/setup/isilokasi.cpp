#include "setup/isilokasi.h"

#include "core/connection.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/formparts.h"
#include "setup/locations.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

isilokasi::isilokasi(QWidget *parent) : EntryWindow(parent)
{
    setObjectName(QStringLiteral("isilokasi"));
    setWindowTitle(QStringLiteral("Add Room Location"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = titleBand(this, "Label1", QStringLiteral("Add Room Location"));
    Text1 = field(this, "Text1");
    Text2 = field(this, "Text2");
    Text3 = field(this, "Text3");
    ComSelect = button(this, "ComSelect", QStringLiteral("Select"));
    Image1 = named(new QLabel(this), "Image1");
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setFixedSize(platform::twipsSize(6000, 3600));
    Label5 = label(this, QStringLiteral("Image Size 1.000 X 600 Pixel"), "Label5");
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command3 = button(this, "Command3", QStringLiteral("Update"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));

    auto *form = new QFormLayout;
    form->addRow(label(this, QStringLiteral("Id")), Text1);
    form->addRow(label(this, QStringLiteral("Location")), Text2);
    auto *picture = new QHBoxLayout;
    picture->addWidget(Text3, 1);
    picture->addWidget(ComSelect);
    form->addRow(label(this, QStringLiteral("Image")), picture);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1); // Update takes Add's place
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    setKeyField(Text1);
    setButtons({.add = Command1, .update = Command3, .exit = Command2});
    setListWindows({QStringLiteral("lokasi")});
    setSavedMessage(QStringLiteral("Data Sudah disimpan"));
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text2, Text3}).selectOnFocus({Text1, Text2});
    connect(ComSelect, &QPushButton::clicked, this, &isilokasi::choosePicture);
}

bool isilokasi::saveNew()
{
    if (addLocation(core::hotelDb(), {Text1->text(), Text2->text(), Text3->text()}) == AddOutcome::CodeInUse) {
        platform::notice(QStringLiteral("kode tersebut sudah dipakai,\n     Cari kode yang lain! "),
                         QStringLiteral("PESAN"), this);
        Text1->setFocus();
        return false;
    }
    return true;
}

bool isilokasi::saveChanges()
{
    updateLocation(core::hotelDb(), {Text1->text(), Text2->text(), Text3->text()});
    return true;
}

void isilokasi::resetForNext()
{
    // The picture path and the picture stay for the next location.
    Text1->setText(QStringLiteral("-"));
    Text2->setText(QStringLiteral("-"));
}

void isilokasi::choosePicture()
{
    setup::choosePicture(this, Text3, Image1);
}

} // namespace setup
