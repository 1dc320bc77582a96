/*
 * Builds the small form that adds market segments and turns each outcome of addSegment into a
 * notice or a success. Data runs from the two boxes through record() into addSegment; resetForNext
 * then puts the placeholders back for another segment. No loaded row is kept, as nothing here
 * updates one.
 */
#include "setup/isi_segmen.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/daftarsegmen.h"
#include "setup/segments.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString isi_segmen::Name = QStringLiteral("isi_segmen");

isi_segmen::isi_segmen(QWidget *parent) : EntryWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Add Segmentation"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Segmentation"), QStringLiteral("Arial"), 14.25);
    Text1 = platform::field(this, "Text1");
    Text1->setMaxLength(SegmentCodeLength);
    Text2 = platform::field(this, "Text2");
    Command1 = platform::button(this, "Command1", QStringLiteral("Add"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    platform::colourButton(Command1, 14183726);
    platform::colourButton(Command2, 192);

    auto *form = new QFormLayout;
    form->addRow(platform::label(this, QStringLiteral("Id")), Text1);
    form->addRow(platform::label(this, QStringLiteral("Description")), Text2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    setKeyField(Text1);
    setButtons({.add = Command1, .exit = Command2});
    layout->addLayout(buttonRow());
    resize(platform::twipsSize(5670, 3015));

    setListWindows({daftarsegmen::Name});
    setSavedMessage(platform::texts::Saved);
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text2}).selectOnFocus({Text1, Text2});
}

bool isi_segmen::saveNew()
{
    // True reports the segment as stored. On false the boxes keep what was typed, so the clerk can
    // correct it and try again.
    switch (addSegment(core::hotelDb(), record())) {
    case platform::AddOutcome::Added:
        return true;
    case platform::AddOutcome::Incomplete:
        platform::notice(QStringLiteral(" Isi Data terlebih dahulu ... "), QString(), this);
        return false;
    case platform::AddOutcome::CodeInUse:
        platform::notice(platform::texts::CodeInUse, platform::texts::PESAN, this);
        // The code is the one thing to change here, so the focus goes back to it.
        Text1->setFocus();
        return false;
    }
    // Reached only for an outcome the switch does not list, which counts as not saved.
    return false;
}

Segment isi_segmen::record() const
{
    return {Text1->text(), Text2->text()};
}

void isi_segmen::setRecord(const Segment &segment)
{
    // Fills the boxes only; unlike the windows with an update mode, it remembers no original to
    // compare with.
    Text1->setText(segment.kode);
    Text2->setText(segment.nama);
}

void isi_segmen::resetForNext()
{
    // "-" is the program's mark for an empty value.
    Text1->setText(QStringLiteral("-"));
    Text2->setText(QStringLiteral("-"));
}

} // namespace setup
