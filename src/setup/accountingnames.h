#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace core {
class AccountingConnection;
}

namespace setup {

// What the clerk is told when a save must look a name up in the accounting
// file and cannot read it: %1 the file. Nothing was saved.
inline const QString AccountingFileMissingText =
    QStringLiteral("File data akuntansi %1 tidak ditemukan. Tidak ada data yang disimpan.");
inline const QString AccountingFileBusyText = QStringLiteral(
    "File data akuntansi sedang dipakai komputer lain. Tidak ada data yang disimpan, silakan coba lagi.");
inline const QString AccountingFileUnreadableText =
    QStringLiteral("File data akuntansi %1 tidak dapat dibaca. Tidak ada data yang disimpan.");

// The accounting file a setup save looks up the account or the customer it
// names in: the file `path` names, on a read-only connection of its own,
// never the sample in its place. The file is
// opened at the first look-up, so a save that names nothing new (a
// partner's phone, a revenue code's name) never reads it. A look-up that
// cannot read the file (not there, no accounting file, held by another
// process, unreadable) throws platform::StatedDbError with the texts above;
// the hotel transaction around it then rolls back.
class AccountingNames {
public:
    explicit AccountingNames(QString path);
    ~AccountingNames();
    AccountingNames(const AccountingNames &) = delete;
    AccountingNames &operator=(const AccountingNames &) = delete;

    // records::accountOnChart and records::customerOnFile on the file.
    bool accountOnChart(const QString &perkiraan) const;
    bool customerOnFile(const QString &kode) const;

    // Whether a look-up has opened the file.
    bool opened() const { return m_file != nullptr; }

    // Opens the file, waiting the program's busy wait for another desk's
    // hold on it: called before the save's hotel transaction begins, so
    // the look-ups inside it, right before the commit, never wait while
    // the hotel file is held; they take no wait at all, and a file another
    // desk holds just then is said as busy. A look-up without it opens the
    // file without any wait.
    void waitForFile() const;

private:
    QSqlDatabase file() const;
    template <class Lookup>
    bool lookUp(const char *what, Lookup lookup) const;

    QString m_path;
    mutable std::unique_ptr<core::AccountingConnection> m_file;
};

// The accounting file the program's Lokasi2.txt names (empty when none).
QString namedAccountingFile();

// Whether a save must look a name up: it names one ("-" and blank name
// none) and it is not the one the record held as loaded (blanks around it
// and case aside, as the accounting file compares them).
bool namesAnother(const QString &now, const QString &loaded);

} // namespace setup
