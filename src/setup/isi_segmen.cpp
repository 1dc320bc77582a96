#include "setup/isi_segmen.h"

#include "core/connection.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/formparts.h"
#include "setup/segments.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

isi_segmen::isi_segmen(QWidget *parent) : EntryWindow(parent)
{
    setObjectName(QStringLiteral("isi_segmen"));
    setWindowTitle(QStringLiteral("Add Segmentation"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = titleBand(this, "Label1", QStringLiteral("Segmentation"), QStringLiteral("Arial"), 14.25);
    Text1 = field(this, "Text1");
    Text1->setMaxLength(10);
    Text2 = field(this, "Text2");
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));
    colourButton(Command1, 14183726);
    colourButton(Command2, 192);

    auto *form = new QFormLayout;
    form->addRow(label(this, QStringLiteral("Id")), Text1);
    form->addRow(label(this, QStringLiteral("Description")), Text2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(platform::twipsSize(5670, 3015));

    setKeyField(Text1);
    setButtons({.add = Command1, .exit = Command2});
    setListWindows({QStringLiteral("daftarsegmen")});
    setSavedMessage(QStringLiteral("Data Sudah disimpan"));
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text2}).selectOnFocus({Text1, Text2});
}

bool isi_segmen::saveNew()
{
    switch (addSegment(core::hotelDb(), {Text1->text(), Text2->text()})) {
    case SegmentAddOutcome::Added:
        return true;
    case SegmentAddOutcome::Incomplete:
        platform::notice(QStringLiteral(" Isi Data terlebih dahulu ... "), QString(), this);
        return false;
    case SegmentAddOutcome::CodeInUse:
        platform::notice(QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! "),
                         QStringLiteral("PESAN"), this);
        Text1->setFocus();
        return false;
    }
    return false;
}

void isi_segmen::resetForNext()
{
    Text1->setText(QStringLiteral("-"));
    Text2->setText(QStringLiteral("-"));
}

} // namespace setup
