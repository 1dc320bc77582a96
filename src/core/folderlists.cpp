/*
 * Keeps a folder list and a file list in step with one current folder, m_folder. Picking a drive
 * or activating a folder row goes through setFolder(), which refuses anything that is not a
 * directory, stores the cleaned path and has fillLists() rebuild the path label and both lists
 * from disk. A click on a file row changes nothing here: it only sends out the joined path with
 * fileClicked(). fileCopied() stands apart and turns the outcome of a copy into a message and a
 * yes or no.
 */
#include "core/folderlists.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace core {

FolderLists::FolderLists(QWidget *parent, const QStringList &patterns) : QObject(parent), m_patterns(patterns)
{
    Drive1 = platform::named(new QComboBox(parent), "Drive1");
    // No caption stands beside the list of places to start from.
    Drive1->setAccessibleDescription(QStringLiteral("Drive"));
    Drive1->addItem(QDir::rootPath());
    if (QDir::homePath() != QDir::rootPath())
        Drive1->addItem(QDir::homePath());
    Dir1 = platform::named(new QListWidget(parent), "Dir1");
    File1 = platform::named(new QListWidget(parent), "File1");
    Path = platform::named(new QLabel(parent), "Path");
    Path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Connected only after the items are added: the first item already became current then, so the
    // constructor sets the starting folder itself below.
    connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString &drive) { setFolder(drive); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item->text() == QLatin1String(".."))
            setFolder(QFileInfo(m_folder).absolutePath());
        else
            setFolder(pathOf(item->text()));
    });
    connect(File1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit fileClicked(pathOf(item->text())); });
    setFolder(Drive1->currentText());
    // The folder set above stays when the database's folder does not exist, since setFolder() then
    // returns with nothing changed.
    const QString database = hotelDatabaseFile();
    if (!database.isEmpty())
        setFolder(QFileInfo(database).absolutePath());
}

QString FolderLists::pathOf(const QString &fileName) const
{
    // "/" and "a.db" give "/a.db", while "/data" and "a.db" give "/data/a.db".
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder + fileName : m_folder + QLatin1Char('/') + fileName;
}

void FolderLists::setFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    // cleanPath() drops a trailing slash, which the ".." step relies on: the parent of "/data/x"
    // is "/data", but "/data/x/" would give "/data/x" again.
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    fillLists();
}

void FolderLists::fillLists()
{
    const QDir dir(m_folder);
    Path->setText(QDir::toNativeSeparators(m_folder));
    Dir1->clear();
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    File1->clear();
    File1->addItems(dir.entryList(m_patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

bool fileCopied(FileCopyOutcome outcome, QLineEdit *nameBox, QWidget *parent)
{
    switch (outcome) {
    case FileCopyOutcome::TargetExists:
        platform::notice(QStringLiteral("File database tersebut sudah ada, pilih nama lain !"), platform::texts::Pesan,
                         parent);
        nameBox->setFocus();
        nameBox->selectAll();
        return false;
    case FileCopyOutcome::Failed:
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, parent);
        return false;
    case FileCopyOutcome::Copied:
        break;
    }
    return true;
}

} // namespace core
