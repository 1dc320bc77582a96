#pragma once

#include "core/databasefiles.h"
#include "platform/widgetsfwd.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QListWidget;

namespace core {

// The drive, folder and file lists of the database-file windows: Drive1
// offers the file-system root and the home folder, Dir1 the folder above
// ("..") and the folders of the current folder (double-click or Enter goes
// into one), File1 the files of the current folder that match the patterns
// (all files when none are given). Choosing a drive sets the folder, the
// folder sets the file list; Path shows the current folder whole. The lists
// start in the folder of the open hotel database, where the user can write
// (the file-system root when no database file is known).
class FolderLists : public QObject {
    Q_OBJECT
public:
    FolderLists(QWidget *parent, const QStringList &patterns = {});

    QComboBox *Drive1;
    QListWidget *Dir1;
    QListWidget *File1;
    QLabel *Path;

    QString folder() const { return m_folder; }
    // The chosen file's path: the folder and the name joined by one "/".
    QString pathOf(const QString &fileName) const;

signals:
    void fileClicked(const QString &path);

private:
    // Shows that folder in the folder and file lists (no change when it is
    // not an existing folder).
    void setFolder(const QString &folder);
    void fillLists();

    QStringList m_patterns;
    QString m_folder;
};

// Whether a copy to the file named in `nameBox` went through. When not, the
// database-file windows say why on `parent`: a name already taken
// ("File database tersebut sudah ada, pilih nama lain !", the name box
// focused with its text selected) or a failed copy ("Proses tidak berhasil
// ...!").
bool fileCopied(FileCopyOutcome outcome, QLineEdit *nameBox, QWidget *parent);

} // namespace core
