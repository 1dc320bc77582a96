/*
 * Looks up account and customer codes in the accounting file and turns a failure to read it into
 * an error that carries a text for the clerk. Both look-ups go through lookUp(), which takes its
 * connection from file(). That connection is made once, by waitForFile() with a wait or by file()
 * without one, and m_file then keeps it. The free functions at the end find the file's path and
 * tell whether a look-up is needed.
 */
#include "setup/accountingnames.h"

#include "core/accountingoutbox.h"
#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"
#include "records/accountchart.h"

namespace setup {

AccountingNames::AccountingNames(QString path) : m_path(std::move(path)) {}

// Defined here because the header only forward-declares AccountingConnection, and unique_ptr needs
// the full type to delete it.
AccountingNames::~AccountingNames() = default;

namespace {

const QStringList NamesTables{QStringLiteral("coa"), QStringLiteral("pelanggan")};

} // namespace

void AccountingNames::waitForFile() const
{
    if (m_file)
        return;
    // A file that is busy, unreadable or missing is not reported here; m_file keeps that state and
    // file() throws for it at the first look-up.
    m_file = std::make_unique<core::AccountingConnection>(m_path, NamesTables, platform::busyWaitMs());
    // From here on a look-up runs inside the hotel transaction: no wait.
    if (m_file->isOpen())
        platform::execSql(m_file->db(), QStringLiteral("PRAGMA busy_timeout = 0"));
}

QSqlDatabase AccountingNames::file() const
{
    if (!m_file)
        m_file = std::make_unique<core::AccountingConnection>(m_path, NamesTables, 0);
    // Busy and unreadable are tested before isOpen(), so that what is left for the last test can
    // be reported as missing.
    if (m_file->busy())
        throw platform::StatedDbError(m_path, QStringLiteral("setup::AccountingNames"),
                                      QStringLiteral("the accounting file is held by another process"),
                                      AccountingFileBusyText);
    if (m_file->unreadable())
        throw platform::StatedDbError(m_path, QStringLiteral("setup::AccountingNames"),
                                      QStringLiteral("the file there does not read as an accounting file"),
                                      AccountingFileUnreadableText.arg(m_path.trimmed()));
    if (!m_file->isOpen())
        throw platform::StatedDbError(m_path, QStringLiteral("setup::AccountingNames"),
                                      QStringLiteral("no accounting file there"),
                                      AccountingFileMissingText.arg(m_path.trimmed()));
    return m_file->db();
}

template <class Lookup>
bool AccountingNames::lookUp(const char *what, Lookup lookup) const
{
    // Called outside the try block, so the errors file() throws leave with their own texts.
    const QSqlDatabase db = file();
    try {
        return lookup(db);
    } catch (const platform::StatedDbError &) {
        throw;
    } catch (const platform::DbError &e) {
        // The query and driver text are kept for diagnosis. Only a busy error invites the clerk to
        // try again; any other reads as an unreadable file.
        throw platform::StatedDbError(e.query(), QString::fromLatin1(what), e.driverText(),
                                      e.busy() ? AccountingFileBusyText
                                               : AccountingFileUnreadableText.arg(m_path.trimmed()));
    }
}

bool AccountingNames::accountOnChart(const QString &perkiraan) const
{
    return lookUp("records::accountOnChart",
                  [&](const QSqlDatabase &db) { return records::accountOnChart(db, perkiraan); });
}

bool AccountingNames::customerOnFile(const QString &kode) const
{
    return lookUp("records::customerOnFile", [&](const QSqlDatabase &db) { return records::customerOnFile(db, kode); });
}

QString namedAccountingFile()
{
    return platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt"))).value_or(QString());
}

// With "A01" loaded, " a01 " gives false and "A02" gives true. Clearing the name gives false too,
// although it differs from the loaded one.
bool namesAnother(const QString &now, const QString &loaded)
{
    const QString code = now.trimmed();
    if (code.isEmpty() || code == QLatin1String("-"))
        return false;
    return code.compare(loaded.trimmed(), Qt::CaseInsensitive) != 0;
}

} // namespace setup
