#include "setup/members.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/sqlsearch.h"
#include "platform/stalerow.h"
#include "records/recorduse.h"

#include <QDate>

#include <stdexcept>
#include <tuple>

namespace setup {

using platform::Sql;

namespace {

const QString Columns = QStringLiteral(
    "SELECT id, nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, tgllahir, kelamin, agama, kerja, "
    "kawin, warga, segmen, nationality, jumlahci, tanggalci, tanggalreg, lama, catatan, tlos FROM member ");

// The columns every save writes, in table order after id.
const QString SavedColumns = QStringLiteral(
    "nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, tgllahir, kelamin, agama, kerja, kawin, "
    "warga, segmen, nationality, jumlahci, tanggalci, tanggalreg, lama, catatan, tlos");

bool missing(const QString &text)
{
    return text.isEmpty() || text == QStringLiteral("-");
}

void bindSaved(Sql &q, const Member &m, const QString &nomor)
{
    q.bind(nomor).bind(m.nama).bind(m.alamat).bind(m.kota).bind(m.identitas).bind(m.noid).bind(m.telp)
        .bind(m.email).bind(m.tmplahir).bind(m.tgllahir).bind(m.kelamin).bind(m.agama).bind(m.kerja)
        .bind(m.kawin).bind(m.warga).bind(m.segmen).bind(m.nationality).bind(m.jumlahci).bind(m.tanggalci)
        .bind(m.tanggalreg).bind(m.lama).bind(m.catatan).bind(m.tlos);
}

// Every column the member window shows is a box a person may edit, the
// visits a reservation counts included.
auto editedColumns(const Member &m)
{
    return std::tie(m.nomor, m.nama, m.alamat, m.kota, m.identitas, m.noid, m.telp, m.email, m.tmplahir, m.tgllahir,
                    m.kelamin, m.agama, m.kerja, m.kawin, m.warga, m.segmen, m.nationality, m.jumlahci, m.tanggalci,
                    m.tanggalreg, m.lama, m.catatan, m.tlos);
}

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A segment picked and deleted on another desk since: the member would name
// a segment no list offers and no reservation may carry.
bool segmentGone(const QSqlDatabase &db, const Member &m)
{
    return !missing(m.segmen.trimmed()) && !records::segmentOnFile(db, m.segmen);
}

} // namespace

platform::Rows memberList(const QSqlDatabase &db)
{
    return platform::queryRows(db, Columns + QStringLiteral("ORDER BY nomor"));
}

platform::Rows membersMatching(const QSqlDatabase &db, const QString &typed)
{
    const QString like = QStringLiteral(" LIKE ? ") + platform::LikeEscape;
    QString sql = Columns + QStringLiteral("WHERE ");
    const QStringList searched = {QStringLiteral("telp"),     QStringLiteral("noid"),   QStringLiteral("nama"),
                                  QStringLiteral("nomor"),    QStringLiteral("tgllahir"), QStringLiteral("alamat"),
                                  QStringLiteral("kota")};
    for (int i = 0; i < searched.size(); ++i)
        sql += (i ? QStringLiteral(" OR ") : QString()) + searched.at(i) + like;
    Sql q(db, sql + QStringLiteral(" ORDER BY nomor"));
    const QString pattern = platform::likeContaining(typed.trimmed());
    // Birth dates are stored as 'YYYY-MM-DD' and listed in the short form:
    // a date typed as the list shows it ("15/03/1980") finds its member.
    const QDate date = QDate::fromString(typed.trimmed(), QStringLiteral("d/M/yyyy"));
    const QString bornPattern = date.isValid() ? platform::likeContaining(platform::sqlDate(date).toString()) : pattern;
    for (int i = 0; i < searched.size(); ++i)
        q.bind(searched.at(i) == QLatin1String("tgllahir") ? bornPattern : pattern);
    q.exec();
    return platform::readRows(q);
}

std::optional<Member> findMember(const QSqlDatabase &db, qint64 id)
{
    Sql q(db, Columns + QStringLiteral("WHERE id = ?"));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    const auto value = [&q](const char *column) { return q.value(QString::fromLatin1(column)); };
    const auto textOf = [&value](const char *column) { return text(value(column)); };
    // A choice not made yet is stored empty and shown as none chosen.
    const auto choiceOf = [&value](const char *column) {
        const QVariant v = value(column);
        return v.isNull() ? -1 : v.toInt();
    };
    Member m;
    m.id = value("id").toLongLong();
    m.nomor = textOf("nomor");
    m.nama = textOf("nama");
    m.alamat = textOf("alamat");
    m.kota = textOf("kota");
    m.identitas = choiceOf("identitas");
    m.noid = textOf("noid");
    m.telp = textOf("telp");
    m.email = textOf("email");
    m.tmplahir = textOf("tmplahir");
    m.tgllahir = textOf("tgllahir");
    m.kelamin = choiceOf("kelamin");
    m.agama = textOf("agama");
    m.kerja = textOf("kerja");
    m.kawin = textOf("kawin");
    m.warga = textOf("warga");
    m.segmen = textOf("segmen");
    m.nationality = textOf("nationality");
    m.jumlahci = value("jumlahci").toInt();
    m.tanggalci = textOf("tanggalci");
    m.tanggalreg = textOf("tanggalreg");
    m.lama = value("lama").toInt();
    m.catatan = textOf("catatan");
    m.tlos = value("tlos").toDouble();
    return m;
}

bool memberNumberTaken(const QSqlDatabase &db, const QString &nomor, qint64 exceptId)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM member WHERE nomor = ? AND id <> ?"),
                            {nomor.trimmed(), exceptId});
}

MemberSave addMember(const QSqlDatabase &db, const Member &member)
{
    if (missing(member.nomor.trimmed()) || missing(member.nama))
        return MemberSave::Incomplete;
    const QString nomor = member.nomor.trimmed();
    platform::Transaction t(db);
    if (memberNumberTaken(db, nomor))
        return MemberSave::NumberInUse;
    if (segmentGone(db, member))
        return MemberSave::SegmentGone;
    Member added = member;
    added.jumlahci = 0; // a new member has no visits yet
    Sql q(db, QStringLiteral("INSERT INTO member (") + SavedColumns +
                  QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindSaved(q, added, nomor);
    q.exec();
    t.commit();
    return MemberSave::Saved;
}

MemberSave updateMember(const QSqlDatabase &db, const Member &loaded, const Member &member)
{
    const QString nomor = member.nomor.trimmed();
    // The member as loaded names the row, whatever the edited record holds.
    const qint64 id = loaded.id;
    platform::Transaction t(db);
    const auto stored = findMember(db, id);
    if (!stored)
        throw platform::RecordGone(QStringLiteral("Member ") + loaded.nomor.trimmed());
    platform::requireAsLoaded(stored, loaded, editedColumns, "member");
    // Members that already share a number (copies from reservations) stay
    // editable; only a change onto another member's number is refused.
    const bool changed = stored->nomor.trimmed().compare(nomor, Qt::CaseInsensitive) != 0;
    if (changed && memberNumberTaken(db, nomor, id))
        return MemberSave::NumberInUse;
    // The segment it names already cannot be deleted while it does
    // (records::segmentUse); one newly picked is read now.
    const bool newSegment = stored->segmen.trimmed().compare(member.segmen.trimmed(), Qt::CaseInsensitive) != 0;
    if (newSegment && segmentGone(db, member))
        return MemberSave::SegmentGone;
    QString sets = SavedColumns;
    sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
    Sql q(db, QStringLiteral("UPDATE member SET ") + sets + QStringLiteral(" = ? WHERE id = ?"));
    bindSaved(q, member, nomor);
    q.bind(id).exec();
    t.commit();
    return MemberSave::Saved;
}

records::RecordUse deleteMember(const QSqlDatabase &db, qint64 id)
{
    platform::Transaction t(db);
    const QVariant nomor = platform::scalarSql(db, QStringLiteral("SELECT nomor FROM member WHERE id = ?"), {id});
    const records::RecordUse use = records::memberUse(db, nomor.toString());
    if (use.inUse())
        return use;
    platform::execSql(db, QStringLiteral("DELETE FROM member WHERE id = ?"), {id});
    t.commit();
    return use;
}

bool noMembers(const QSqlDatabase &db)
{
    return !platform::exists(db, QStringLiteral("SELECT 1 FROM member"));
}

} // namespace setup
