/*
 * Runs the form that adds a room location with its floor-plan picture, or changes the one
 * setRecord handed over. The picture is stored as a path: Text3 holds it, Image1 shows the
 * picture, and record() reads the path from the box. Adding reports a code already in use and
 * keeps the window as it is; updating passes the loaded and the edited location together.
 */
#include "setup/isilokasi.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "setup/lokasi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace setup {

const QString isilokasi::Name = QStringLiteral("isilokasi");

isilokasi::isilokasi(QWidget *parent) : EntryWindow(parent)
{
    setWindowTitle(QStringLiteral("Add Room Location"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Add Room Location"));
    Text1 = platform::field(this, "Text1");
    Text2 = platform::field(this, "Text2");
    Text3 = platform::field(this, "Text3");
    ComSelect = platform::button(this, "ComSelect", QStringLiteral("Select"));
    Image1 = platform::pictureBox(this, "Image1", 6000, 3600);
    Label5 = platform::label(this, QStringLiteral("Image Size 1.000 X 600 Pixel"), "Label5");
    setKeyField(Text1);
    // The buttons come back as add, update, exit, which is why Command3 stands before Command2.
    std::tie(Command1, Command3, Command2) = addStandardButtons();
    setListWindows({lokasi::Name});
    setSavedMessage(platform::texts::Saved);
    // Enter stops at the picture path too, but its text is not selected on focus, so a key pressed
    // there does not replace the whole path.
    platform::EntryKeys::of(this).enterMovesOn({Text1, Text2, Text3}).selectOnFocus({Text1, Text2});
    // The path box and the picture are handed over together, so one choice can change both.
    connect(ComSelect, &QPushButton::clicked, this, [this] { platform::choosePicture(this, Text3, Image1); });

    auto *form = new QFormLayout;
    form->addRow(platform::label(this, QStringLiteral("Id")), Text1);
    form->addRow(platform::label(this, QStringLiteral("Location")), Text2);
    auto *picture = new QHBoxLayout;
    picture->addWidget(Text3, 1);
    picture->addWidget(ComSelect);
    form->addRow(platform::label(this, QStringLiteral("Image")), picture);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addLayout(buttonRow());
}

Location isilokasi::record() const
{
    // The path is whatever Text3 holds, whether chosen with ComSelect or typed.
    return {Text1->text(), Text2->text(), Text3->text()};
}

void isilokasi::setRecord(const Location &location)
{
    // Kept as the original that saveChanges passes on; the boxes alone could not tell what the row
    // held when it was opened.
    m_loaded = location;
    Text1->setText(location.kode);
    Text2->setText(location.lokasi);
    Text3->setText(location.file);
    // Setting the path does not draw the picture, so it is shown separately.
    platform::showPicture(Image1, location.file);
}

bool isilokasi::saveNew()
{
    if (addLocation(core::hotelDb(), record()) == platform::AddOutcome::CodeInUse) {
        // This window's own wording of the code-in-use text.
        platform::notice(QStringLiteral("kode tersebut sudah dipakai,\n     Cari kode yang lain! "),
                         platform::texts::PESAN, this);
        Text1->setFocus();
        return false;
    }
    return true;
}

bool isilokasi::saveChanges()
{
    // Guards the dereference below: m_loaded is empty until setRecord has run.
    if (!m_loaded)
        throw std::runtime_error("no location was opened for Update");
    // Only an exception from updateLocation keeps this from returning true.
    updateLocation(core::hotelDb(), *m_loaded, record());
    return true;
}

void isilokasi::resetForNext()
{
    // The picture path and the picture stay for the next location.
    Text1->setText(QStringLiteral("-"));
    Text2->setText(QStringLiteral("-"));
}

} // namespace setup
