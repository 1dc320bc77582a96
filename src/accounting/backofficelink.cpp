#include "accounting/backofficelink.h"

#include "accounting/accountingfile.h"
#include "platform/database.h"
#include "platform/locationfile.h"
#include "platform/stalerow.h"
#include "records/accountchart.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace accounting {

using platform::Sql;

namespace {

// The location file as it stands, to be put back (nullopt: there was none).
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void putBack(const QString &path, const std::optional<QByteArray> &before)
{
    bool ok = false;
    if (before) {
        QSaveFile f(path);
        ok = f.open(QIODevice::WriteOnly) && f.write(*before) == before->size() && f.commit();
    } else {
        ok = !QFile::exists(path) || QFile::remove(path);
    }
    if (!ok)
        qCritical("%s could not be put back as it was after a failed save of the back-office link",
                  qPrintable(path));
}

// The accounts of the link that a save must look up: those newly picked,
// other than the kind's as the window loaded it ("-" and blank name none,
// blanks around a code and case aside, as the chart compares them). An
// account kept is not read again.
std::vector<QString> pickedAccounts(const LinkAccounts &loaded, const LinkAccounts &accounts)
{
    std::vector<QString> picked;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const QString code = accounts.at(i).perkiraan.trimmed();
        if (code.isEmpty() || code == QLatin1String("-"))
            continue;
        if (code.compare(loaded.at(i).perkiraan.trimmed(), Qt::CaseInsensitive) != 0)
            picked.push_back(accounts.at(i).perkiraan);
    }
    return picked;
}

// The first of the accounts (by LinkKinds position) that the accounting
// file's chart no longer has.
std::optional<QString> goneAccount(const QSqlDatabase &accounting, const std::vector<QString> &accounts)
{
    for (const QString &a : accounts)
        if (!records::accountOnChart(accounting, a.trimmed()))
            return a;
    return std::nullopt;
}

} // namespace

int linkKindIndex(const QString &kind)
{
    for (std::size_t i = 0; i < LinkKinds.size(); ++i)
        if (LinkKinds.at(i).compare(kind.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

LinkAccounts readLinkAccounts(const QSqlDatabase &hotel)
{
    LinkAccounts accounts;
    for (std::size_t i = 0; i < LinkKinds.size(); ++i) {
        // jenis compares without regard to case; the first row by rowid wins.
        Sql q(hotel, QStringLiteral("SELECT perkiraan, deskripsi FROM penghubung WHERE jenis = ? ORDER BY rowid LIMIT 1"));
        q.bind(LinkKinds.at(i)).exec();
        if (!q.next())
            continue;
        if (!q.value(0).isNull())
            accounts.at(i).perkiraan = q.value(0).toString();
        if (!q.value(1).isNull())
            accounts.at(i).deskripsi = q.value(1).toString();
    }
    return accounts;
}

LinkSaveResult saveBackOfficeLink(const QSqlDatabase &hotel, const LinkAccounts &loaded, const LinkAccounts &accounts,
                                  const QString &path, const QString &locationFile)
{
    // The accounts were picked from the file the stored location names. No
    // transaction spans it and the hotel file: it is read on its own
    // read-only connection, inside the hotel transaction, just before the
    // commit, and only when an account was picked anew.
    const std::vector<QString> picked = pickedAccounts(loaded, accounts);
    std::optional<AccountingFile> chart;
    if (!picked.empty()) {
        chart.emplace(platform::readLocationFile(locationFile).value_or(QString()));
        if (chart->busy())
            throw platform::DbError(chart->path(), QStringLiteral("accounting::saveBackOfficeLink"),
                                    QStringLiteral("the accounting file is busy"), true);
        core::refuseUnreadableFile(*chart);
        // Opened, with the wait, before the hotel file is held: the read
        // inside its transaction takes no wait, and says busy instead.
        if (chart->isOpen())
            platform::execSql(chart->db(), QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    platform::Transaction tx(hotel);
    // All seven are one link: any of them changed elsewhere refuses the whole.
    platform::requireAsLoaded(std::optional(readLinkAccounts(hotel)), loaded,
                              [](const LinkAccounts &a) { return std::tie(a); }, "back-office link");
    for (std::size_t i = 0; i < LinkKinds.size(); ++i) {
        const LinkAccount &a = accounts.at(i);
        Sql update(hotel, QStringLiteral("UPDATE penghubung SET perkiraan = ?, deskripsi = ? WHERE jenis = ?"));
        update.bind(a.perkiraan).bind(a.deskripsi).bind(LinkKinds.at(i)).exec();
        if (update.rowsAffected() == 0)
            platform::execSql(hotel, QStringLiteral("INSERT INTO penghubung (jenis, perkiraan, deskripsi) VALUES (?, ?, ?)"),
                              {LinkKinds.at(i), a.perkiraan, a.deskripsi});
    }
    if (chart && chart->isOpen())
        if (std::optional<QString> gone = goneAccount(chart->db(), picked))
            return LinkSaveResult{std::move(gone)};
    const std::optional<QByteArray> before = readWhole(locationFile);
    if (!platform::writeLocationFile(locationFile, path.trimmed()))
        throw std::runtime_error(qPrintable(locationFile + QStringLiteral(" could not be written")));
    try {
        tx.commit();
    } catch (const platform::DbError &) {
        putBack(locationFile, before);
        throw;
    }
    return LinkSaveResult{};
}

} // namespace accounting
