/*
 * Creates a new hotel database from a template, in a folder and under a name the clerk chooses,
 * then moves the running program on to it. The submit handler works in a fixed order: build the
 * target path, check it, make the file, reopen the hotel connection, and show the next window. A
 * failure in the first steps returns early and leaves this window open with its entries.
 */
#include "core/databasebaru.h"

#include "core/connection.h"
#include "core/databasefiles.h"
#include "core/folderlists.h"
#include "handoffs/hotelid.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

const QString databasebaru::Name = QStringLiteral("databasebaru");

databasebaru::databasebaru(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("New Database"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    auto *nameFrame = new QGroupBox(QStringLiteral("Database Name"), this);
    Text1 = platform::field(nameFrame, "Text1", QString());
    (new QVBoxLayout(nameFrame))->addWidget(Text1);

    auto *place = new QGroupBox(QStringLiteral("Storage Location"), this);
    lists = new FolderLists(place);
    auto *grid = new QGridLayout(place);
    grid->addWidget(platform::label(place, QStringLiteral("Drive")), 0, 0);
    grid->addWidget(lists->Drive1, 1, 0);
    grid->addWidget(platform::label(place, QStringLiteral("Folder")), 2, 0);
    grid->addWidget(lists->Dir1, 3, 0);
    grid->addWidget(platform::label(place, QStringLiteral("File List")), 0, 1);
    // Spans rows 1 to 3, so the file list stands beside both the drive and the folder list.
    grid->addWidget(lists->File1, 1, 1, 3, 1);
    grid->addWidget(lists->Path, 4, 0, 1, 2);

    cmdsimpan = platform::button(this, "cmdsimpan", QStringLiteral("Submit"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Exit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsimpan);
    buttons->addWidget(Command3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Create New Database")));
    layout->addWidget(nameFrame);
    layout->addWidget(place);
    layout->addLayout(buttons);

    connect(cmdsimpan, &QPushButton::clicked, this, &databasebaru::cmdsimpan_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void databasebaru::load()
{
    // Each load puts the suggested name back, selected, so that typing replaces it.
    Text1->setText(QStringLiteral("CorvantisHotel"));
    Text1->selectAll();
    Text1->setFocus();
}

void databasebaru::cmdsimpan_Click()
{
    const QString target = databaseTarget(lists->folder(), Text1->text());
    // Checked before anything is created, so a path the location file cannot hold leaves no new
    // database behind.
    if (!platform::locationStorable(target)) {
        platform::warning(platform::LocationNotStorableText, platform::texts::Pesan, this);
        return;
    }
    if (!fileCopied(createDatabaseFromTemplate(target), Text1, this))
        return;
    platform::notice(QStringLiteral("Lokasi database baru sudah dibuat !"), QString(), this);
    // Needed because hotelDb() keeps returning the connection already open and does not look at
    // Lokasi.txt again. The former connection is released only once the new one is open. It comes
    // before the next window is shown, so that a call to hotelDb() from there gets the connection
    // chosen here.
    OpenHotelDatabase();
    platform::windows().show(handoffs::windows::hotelid, handoffs::hotelidSetup{true});
    close();
}

} // namespace core
