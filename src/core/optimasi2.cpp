/*
 * Builds the dialog that copies the open hotel database, and runs the copy. The constructor makes
 * the controls and wires their signals, load() puts a starting name into Text1, and a handoff can
 * bring out the save button. CmdSimpan3_Click() joins the chosen folder with the typed name and
 * closes the dialog only after a copy that succeeded.
 */
#include "core/optimasi2.h"

#include "core/connection.h"
#include "core/databasefiles.h"
#include "core/folderlists.h"
#include "handoffs/optimasi2.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace core {

const QString Optimasi2::Name = QStringLiteral("Optimasi2");

Optimasi2::Optimasi2(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Meng-Copy Database"));
    // A widget with a parent is drawn inside it by default; Qt::Dialog makes this one a window of
    // its own that still belongs to the parent.
    setWindowFlags(Qt::Dialog);

    Frame1 = platform::named(new QGroupBox(QStringLiteral("Pilih lokasi folder penyimpanan database backup"), this),
                             "Frame1");
    lists = new FolderLists(Frame1);
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(lists->Drive1, 0, 0);
    grid->addWidget(lists->Dir1, 1, 0);
    // The file list spans both rows beside the drive and folder lists, and the path below spans
    // both columns.
    grid->addWidget(lists->File1, 0, 1, 2, 1);
    grid->addWidget(lists->Path, 2, 0, 1, 2);

    Frame3 = platform::named(new QGroupBox(QStringLiteral("Saran"), this), "Frame3");
    auto *advice = new QVBoxLayout(Frame3);
    auto *adviceText = platform::label(
        Frame3, QStringLiteral("Sebaiknya Anda memberikan nama sesuai dengan periode transaksi - transaksi yang ada "
                               "dalam database, misalnya:            "));
    adviceText->setWordWrap(true);
    advice->addWidget(adviceText);
    for (const char *example : {"- Januari_2005", "- Jan05-Mar05", "- 17Jan05-31Jan05"})
        advice->addWidget(platform::label(Frame3, QString::fromLatin1(example)));
    Command2 = platform::button(Frame3, "Command2", QStringLiteral("OK"));
    advice->addWidget(Command2);

    // The advice lies over the folder choice.
    auto *choice = new QWidget(this);
    auto *stack = new QStackedLayout(choice);
    // StackAll leaves both frames to their own show() and hide(). The default mode would show the
    // current one alone, and Frame1, added first, stays the current one.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(Frame1);
    stack->addWidget(Frame3);
    // Without an explicit hide() the frame would appear together with the dialog, as children do
    // when their parent is shown.
    Frame3->hide();

    auto *nameFrame = new QGroupBox(QStringLiteral("Nama Database Backup"), this);
    auto *nameLayout = new QVBoxLayout(nameFrame);
    auto *nameText = platform::label(nameFrame, QStringLiteral("Tulislah nama database backup yang akan Anda buat "
                                                               "di bawah ini, kemudian pilih Simpan"));
    nameText->setWordWrap(true);
    nameLayout->addWidget(nameText);
    Text1 = platform::field(nameFrame, "Text1", QString());
    Command1 = platform::button(nameFrame, "Command1", QStringLiteral("Butuh Saran ?"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Text1);
    nameRow->addWidget(Command1);
    nameLayout->addLayout(nameRow);

    CmdSimpan3 = platform::button(this, "CmdSimpan3", QStringLiteral("Simpan"));
    CmdSimpan3->hide();
    CmdBatal = platform::button(this, "CmdBatal", QStringLiteral("Batal"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSimpan3);
    buttons->addWidget(CmdBatal);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Database")));
    layout->addWidget(choice);
    layout->addWidget(nameFrame);
    layout->addLayout(buttons);
    // A dialog of one size: the window system is not asked to keep it so.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // show() alone is not enough: the stack keeps its current widget, Frame1, on top, so the
    // advice has to be raised over it.
    connect(Command1, &QPushButton::clicked, this, [this] {
        Frame3->show();
        Frame3->raise();
    });
    // Back from the advice, the whole name is selected, so typing replaces it at once.
    connect(Command2, &QPushButton::clicked, this, [this] {
        Frame3->hide();
        Text1->setFocus();
        Text1->selectAll();
    });
    connect(CmdSimpan3, &QPushButton::clicked, this, &Optimasi2::CmdSimpan3_Click);
    connect(CmdBatal, &QPushButton::clicked, this, &QWidget::close);
    // The handoff can reveal the button but not take it away: with showSave false it stays as it
    // was.
    onHandoff<handoffs::Optimasi2Setup>([this](const handoffs::Optimasi2Setup &s) {
        if (s.showSave)
            CmdSimpan3->show();
    });
}

void Optimasi2::load()
{
    // The proposed name ends in a space and is selected: the user types over it, or moves to its
    // end and adds a period.
    Text1->setText(QStringLiteral("Backup "));
    Text1->selectAll();
    Text1->setFocus();
}

void Optimasi2::CmdSimpan3_Click()
{
    // The open file, also when the program runs on the sample without Lokasi.txt.
    const QString source = hotelDatabaseFile();
    // A copy that fails leaves the dialog open for another try; Text1 and this window go along for
    // the helper's use.
    if (!fileCopied(backupDatabaseFile(source, databaseTarget(lists->folder(), Text1->text())), Text1, this))
        return;
    platform::notice(QStringLiteral("Database sudah dicopy !"), QString(), this);
    close();
}

} // namespace core
