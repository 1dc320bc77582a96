/*
 * Reads and rewrites the single hotelid row and fetches the identity window's captions from table
 * bahasa. A save checks the filled fields first, then re-reads, compares and updates the row
 * within one transaction, and announces the new name last. Captions are gathered by component in a
 * hash and then handed out in the fixed order of the component list, whatever order the query
 * returns them in.
 */
#include "setup/hotelidentity.h"

#include "core/hotelname.h"
#include "platform/database.h"
#include "platform/stalerow.h"

#include <QHash>
#include <QtDebug>

#include <exception>
#include <tuple>

namespace setup {

using platform::Sql;

namespace {

// readHotelIdentity takes these columns by position, value(0) to value(5), in the order
// HotelIdentity declares its fields, so the three must change together.
const QString SelectIdentity = QStringLiteral("SELECT nama, alamat, telp, tipe, kamar, logo FROM hotelid");
// hotelid holds one row; every reader takes the first.
const QString UpdateIdentity =
    QStringLiteral("UPDATE hotelid SET nama = ?, alamat = ?, telp = ?, tipe = ?, kamar = ?, logo = ?");
const QString SelectCaptions =
    QStringLiteral("SELECT compon, capt FROM bahasa WHERE modul = ? AND bahasa = ?");

// The whole row is what a person edits in the identity window.
auto editedColumns(const HotelIdentity &i)
{
    // The tuple holds references into i, so it must not outlive the row it was made from.
    return std::tie(i.nama, i.alamat, i.telp, i.tipe, i.kamar, i.logo);
}

} // namespace

std::optional<HotelIdentity> readHotelIdentity(const QSqlDatabase &db)
{
    Sql q(db, SelectIdentity);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return HotelIdentity{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

bool hasLogo(const QString &logo)
{
    return !logo.isEmpty() && logo != QStringLiteral("-");
}

IdentitySaveOutcome saveHotelIdentity(const QSqlDatabase &db, const HotelIdentity &loaded,
                                      const HotelIdentity &identity)
{
    if (identity.nama.isEmpty() || identity.alamat.isEmpty() || identity.telp.isEmpty()
        || identity.tipe.isEmpty() || identity.kamar.isEmpty())
        return IdentitySaveOutcome::Incomplete;
    try {
        platform::Transaction transaction(db);
        const std::optional<HotelIdentity> stored = readHotelIdentity(db);
        if (!stored)
            return IdentitySaveOutcome::Failed;
        platform::requireAsLoaded(stored, loaded, editedColumns, "hotel identity");
        Sql q(db, UpdateIdentity);
        // The binds follow the order of the placeholders in UpdateIdentity, where telp comes
        // before tipe and kamar.
        q.bind(identity.nama).bind(identity.alamat).bind(identity.telp).bind(identity.tipe)
            .bind(identity.kamar).bind(identity.logo).exec();
        if (q.rowsAffected() < 1)
            return IdentitySaveOutcome::Failed;
        transaction.commit();
    } catch (const platform::ChangedElsewhere &) {
        // Kept ahead of the general handler, so a row changed at another desk reaches the caller
        // as an exception and is not reported as Failed.
        throw; // the window says so
    } catch (const std::exception &e) {
        qWarning("hotel identity: the save failed: %s", e.what());
        return IdentitySaveOutcome::Failed;
    }
    // Reached only after the commit, so a name that was not stored is never announced.
    core::HotelName::instance().announce(identity.nama);
    return IdentitySaveOutcome::Saved;
}

const QStringList &hotelIdentityComponents()
{
    static const QStringList components{
        QStringLiteral("label1"),   QStringLiteral("label2"),  QStringLiteral("label3"),
        QStringLiteral("label4"),   QStringLiteral("label5"),  QStringLiteral("label6"),
        QStringLiteral("label7"),   QStringLiteral("command1"), QStringLiteral("command2"),
        QStringLiteral("command3"), QStringLiteral("txtmsg1"), QStringLiteral("txtmsg2"),
        QStringLiteral("txtmsgsalah"), QStringLiteral("form"),
    };
    return components;
}

QList<QPair<QString, QString>> hotelIdentityCaptions(const QSqlDatabase &db, const QString &language)
{
    // The first row of each component wins, as a forward search would find it.
    QHash<QString, QString> found;
    Sql q(db, SelectCaptions);
    q.bind(QStringLiteral("hotelid")).bind(language).exec();
    while (q.next()) {
        // The component list is in lower case, so a stored "Label1" has to become "label1" to be
        // found below.
        const QString key = q.value(0).toString().toLower();
        if (!found.contains(key))
            found.insert(key, q.value(1).toString());
    }
    QList<QPair<QString, QString>> captions;
    for (const QString &component : hotelIdentityComponents()) {
        if (const auto it = found.constFind(component); it != found.constEnd())
            captions.append({component, it.value()});
    }
    return captions;
}

} // namespace setup
