/*
 * Shows a folder browser for database files and passes the chosen path on by one of two Submit
 * buttons. The constructor builds the window with both buttons hidden, and the handoff that
 * arrives decides which one appears. The path travels through m_location, filled by load() from
 * Lokasi.txt and replaced by a click in the file list. Both click handlers check and confirm that
 * path before it leaves the window.
 */
#include "core/databaselocation.h"

#include "core/folderlists.h"
#include "handoffs/database.h"
#include "platform/controls.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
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

const QString database::Name = QStringLiteral("database");

database::database(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Database Location"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    auto *frame = new QGroupBox(QStringLiteral("Choose Database Location : "), this);
    // The pattern matches the ending databaseTarget gives to new databases and backups.
    lists = new FolderLists(frame, {QStringLiteral("*.db")});
    auto *grid = new QGridLayout(frame);
    grid->addWidget(platform::label(frame, QStringLiteral("Drive :")), 0, 0);
    grid->addWidget(lists->Drive1, 1, 0);
    grid->addWidget(platform::label(frame, QStringLiteral("Folder :")), 2, 0);
    grid->addWidget(lists->Dir1, 3, 0);
    grid->addWidget(platform::label(frame, QStringLiteral("File Name")), 0, 1);
    // Spans rows 1 to 3, so the file list stands beside both the drive and the folder choosers.
    grid->addWidget(lists->File1, 1, 1, 3, 1);
    grid->addWidget(lists->Path, 4, 0, 1, 2);
    grid->addWidget(platform::label(frame, QStringLiteral("Selected database location :")), 5, 0, 1, 2);
    Text1 = platform::field(frame, "Text1", QString());
    // Typing here would change the text but not m_location, which is what Submit uses.
    Text1->setReadOnly(true);
    grid->addWidget(Text1, 6, 0, 1, 2);

    Command1 = platform::button(this, "Command1", QStringLiteral("Submit"));
    // Both Submit buttons start hidden; until a handoff arrives, Exit is the only button offered.
    Command1->hide();
    Command4 = platform::button(this, "Command4", QStringLiteral("Submit"));
    Command4->hide();
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Database Location")));
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(lists, &FolderLists::fileClicked, this, [this](const QString &path) {
        m_location = path;
        Text1->setText(path);
    });
    connect(Command1, &QPushButton::clicked, this, &database::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &database::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Each opening shows only its own Submit: a window left open in the
    // other mode must not keep the other one.
    onHandoff<handoffs::databaseSetup>([this](const handoffs::databaseSetup &s) {
        // Forgets the back-office caller of an earlier opening, so no old receiver outlasts its
        // mode.
        m_backOfficeFor.clear();
        Command4->hide();
        Command1->setVisible(s.showSubmit);
    });
    onHandoff<handoffs::databaseBackOfficeSetup>([this](const handoffs::databaseBackOfficeSetup &s) {
        // Kept until Submit, when Command4_Click needs it to address its answer.
        m_backOfficeFor = s.caller;
        Command1->hide();
        Command4->show();
    });
}

// Submitting without clicking a file therefore takes the path already stored. When no location can
// be read, both the path and the field become empty.
void database::load()
{
    // The database in use is the first path offered; none while the sample runs.
    m_location = platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi.txt"))).value_or(QString());
    Text1->setText(m_location);
}

void database::Command1_Click()
{
    // Tests the trimmed path because that is the form written below, and does so before the
    // question, so nobody confirms a path that cannot be stored.
    if (!platform::locationStorable(m_location.trimmed())) {
        platform::warning(platform::LocationNotStorableText, platform::texts::Pesan, this);
        return;
    }
    if (!platform::question(QStringLiteral("Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui "
                                           "password untuk Login nya"),
                            platform::texts::KONFIRMASI, this))
        return;
    // When the write fails, the program keeps running and the window stays open with the choice
    // intact, so Submit can be tried again.
    if (!platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi.txt")), m_location.trimmed())) {
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, this);
        return;
    }
    platform::notice(QStringLiteral("Lokasi baru sudah disimpan ! "), QString(), this);
    platform::endProgram(0);
}

void database::Command4_Click()
{
    if (!platform::locationStorable(m_location.trimmed())) {
        platform::warning(platform::LocationNotStorableText, platform::texts::Pesan, this);
        return;
    }
    if (!platform::question(QStringLiteral("Anda yakin ingin memakai database ini?"), platform::texts::KONFIRMASI,
                            this))
        return;
    // The receiver is the caller saved by the same handoff that made this button visible.
    platform::windows().deliver(m_backOfficeFor, handoffs::databaseChosen{m_location});
    close();
}

} // namespace core
