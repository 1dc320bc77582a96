// The outbox's runner: a document noted pending with the posting, written
// once into the accounting file and marked done (steps 2 and 3), and the
// clerk's texts for what was finished and what waits.
#include "core/accountingoutbox.h"

#include "core/accountingoutbox_parts.h"

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/queries.h"

#include <QSet>
#include <QSqlQuery>

#include <exception>
#include <optional>

namespace core {

using detail::checkedDocument;
using detail::CodeLength;
using detail::fileKey;
using detail::forget;
using detail::headerProblem;
using detail::identityColumns;
using detail::Kind;
using detail::kindOf;
using detail::rememberDamage;
using detail::StoredHeader;
using detail::tableThere;
using platform::Money;
using platform::Sql;

namespace {

QString firstRowOfCode()
{
    return QStringLiteral("rowid = (SELECT rowid FROM coa WHERE perkiraan = ? ORDER BY rowid LIMIT 1)");
}

const QString Pending = QStringLiteral("N");
const QString Done = QStringLiteral("Y");

// The clerk's text for a cause: %1-free, the file and the detail put in.
QString waitText(WaitCause cause, const QString &detail, const QString &path)
{
    switch (cause) {
    case WaitCause::None:
        return QString();
    case WaitCause::AccountingBusy:
        return QStringLiteral("File data akuntansi sedang dipakai komputer lain.");
    case WaitCause::AccountingMissing:
        return QStringLiteral("File data akuntansi %1 tidak ditemukan.").arg(path);
    case WaitCause::AccountingReadOnly:
        return QStringLiteral("File data akuntansi %1 hanya dapat dibaca (file atau foldernya).").arg(path);
    case WaitCause::AccountingDamaged:
        return QStringLiteral("File data akuntansi %1 rusak. Perbaiki atau pulihkan file itu dari cadangan, lalu buka "
                              "program lagi.")
            .arg(path);
    case WaitCause::AccountGone:
        return QStringLiteral("Perkiraan %1 tidak ada lagi di data akuntansi. Buat kembali perkiraan itu di data "
                              "akuntansi.")
            .arg(detail);
    case WaitCause::AccountBeyondRange:
        return QStringLiteral("Saldo perkiraan %1 di data akuntansi melebihi batas perhitungan. Hubungi petugas "
                              "sistem.")
            .arg(detail);
    case WaitCause::CustomerGone:
        return QStringLiteral("Pelanggan %1 tidak ada lagi di data akuntansi. Buat kembali pelanggan itu di data "
                              "akuntansi.")
            .arg(detail);
    case WaitCause::RowsUnreadable:
        return QStringLiteral("Rincian posting ini di data hotel tidak dapat dibaca: %1. Hubungi petugas sistem.")
            .arg(detail);
    case WaitCause::NumberTaken:
        return QStringLiteral("Nomor %1 sudah dipakai dokumen lain di data akuntansi. Hubungi petugas sistem.")
            .arg(detail);
    case WaitCause::WriteRefused:
        return QStringLiteral("File data akuntansi %1 menolak rincian posting ini.").arg(path);
    case WaitCause::HotelBusy:
        return QStringLiteral("File data hotel sedang dipakai komputer lain.");
    case WaitCause::HotelFailed:
        return QStringLiteral("File data hotel tidak dapat ditulisi.");
    case WaitCause::LookingUp:
        return QStringLiteral("Nomor %1 masih dicari di data akuntansi agar posting ini tidak tertulis dua kali. "
                              "Posting ini diselesaikan otomatis pada posting berikutnya.")
            .arg(detail);
    }
    return QString();
}

// An account's totals after a move: SQLite makes a sum past the int64
// range a REAL rather than failing, so a total that is no longer a whole
// count of ten-thousandths refuses the document (AccountBeyondRange).
void requireWholeTotals(const QSqlDatabase &db, const QString &perkiraan)
{
    try {
        platform::requireExactSums(db, QStringLiteral("coa"),
                                   {QStringLiteral("debet1"), QStringLiteral("kredit1"), QStringLiteral("saldo1")},
                                   firstRowOfCode(), {perkiraan});
    } catch (const platform::AmountOverflow &) {
        throw DocumentRefused(WaitCause::AccountBeyondRange, perkiraan);
    }
}

// Writes the rows on a connection of the accounting file, inside its
// transaction, checking each step changed what it names: throws
// DocumentRefused (AccountGone, AccountBeyondRange, CustomerGone,
// WriteRefused) when one did not, DbError when the file fails.
// Returns the rowid of the first row added.
qint64 writeRows(const QSqlDatabase &db, const AccountingRows &rows)
{
    using Step = AccountingRows::Step;
    qint64 first = 0;
    for (const Step &s : rows.steps()) {
        switch (s.kind) {
        case Step::Kind::Add: {
            // The names are the known ones (checkedStep), never stored text.
            QStringList marks;
            for (qsizetype i = 0; i < s.columns.size(); ++i)
                marks << QStringLiteral("?");
            Sql q(db, QStringLiteral("INSERT INTO ") + s.table + QStringLiteral(" (") +
                          s.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                          marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
            for (const QVariant &v : s.values)
                q.bind(v);
            q.exec();
            if (q.rowsAffected() != 1)
                throw DocumentRefused(WaitCause::WriteRefused, s.table);
            if (first == 0)
                first = q.lastInsertId().toLongLong();
            break;
        }
        case Step::Kind::CustomerStatus: {
            Sql q(db, QStringLiteral("UPDATE pelanggan SET Status = ? WHERE kode = ?"));
            q.bind(s.status).bind(s.key).exec();
            if (q.rowsAffected() < 1)
                throw DocumentRefused(WaitCause::CustomerGone, s.key);
            break;
        }
        case Step::Kind::MoveAccount: {
            Sql q(db, QStringLiteral("UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, "
                                     "saldo1 = saldo1 + ? WHERE ") +
                          firstRowOfCode());
            q.bind(s.debet1.toSql()).bind(s.kredit1.toSql()).bind(s.saldo1.toSql()).bind(s.key).exec();
            if (q.rowsAffected() < 1)
                throw DocumentRefused(WaitCause::AccountGone, s.key);
            requireWholeTotals(db, s.key);
            break;
        }
        case Step::Kind::MoveProfit: {
            // Both right-hand sides see the old saldo1, so kredit1 becomes the new one.
            Sql q(db, QStringLiteral("UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE ") +
                          firstRowOfCode());
            q.bind(s.saldo1.toSql()).bind(s.saldo1.toSql()).bind(s.key).exec();
            if (q.rowsAffected() < 1)
                throw DocumentRefused(WaitCause::AccountGone, s.key);
            requireWholeTotals(db, s.key);
            break;
        }
        }
    }
    return first;
}

} // namespace

void notePendingDocument(const QSqlDatabase &hotel, const AccountingDocument &d)
{
    const QByteArray blob = d.rows.toBlob();
    // What cannot be read back is never saved: the document would wait for good.
    checkedDocument({d.jenis.toUpper(), d.nomor, d.notagihan, true, true, blob.size()}, blob);
    platform::execSql(hotel,
                      QStringLiteral("INSERT INTO bukti_akuntansi (jenis, nomor, notagihan, tanggal, jumlah, selesai, "
                                     "baris) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {d.jenis, d.nomor, d.notagihan, platform::sqlDate(d.tanggal), d.jumlah.toSql(), Pending, blob});
    detail::notedHere(d.nomor);
}

namespace {

// Whether a table holds a row under the number: through the table's index
// by number, checked near the number first while the session's check has
// not verified it (requireIndexAgreesNear), so that the cost follows the
// document, never the file.
bool rowUnder(const QSqlDatabase &db, const QString &table, const QString &nomor)
{
    detail::requireIndexAgreesNear(db, table, nomor);
    return platform::exists(db, QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE nomor = ? LIMIT 1"),
                            {nomor});
}

} // namespace

bool documentNumberTaken(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &nomor)
{
    if (platform::exists(hotel, QStringLiteral("SELECT 1 FROM bukti_akuntansi WHERE nomor = ?"), {nomor}))
        return true;
    try {
        for (const QString &table : detail::documentTables())
            if (tableThere(accounting, table) && rowUnder(accounting, table, nomor))
                return true;
    } catch (const platform::DbError &e) {
        detail::refuseIfDamagedBy(accounting, e);
        throw;
    }
    return false;
}

namespace {

// A pending document as stored, its header checked; `problem` says why
// it cannot be read when it cannot.
struct Stored {
    qint64 id = 0;
    DocumentState state;
    StoredHeader header;
    QByteArray rows;
    QString problem;
};

QList<Stored> pendingDocuments(const QSqlDatabase &hotel)
{
    // Each text is cut one past its longest before it is read, and the rows
    // are read only when they are stored rows of a length that may be.
    Sql q(hotel, QStringLiteral("SELECT ID, upper(substr(jenis, 1, 20)), substr(nomor, 1, ?), substr(notagihan, 1, ?), "
                                "substr(tanggal, 1, 20), jumlah, typeof(jumlah), typeof(baris), length(baris), "
                                "CASE WHEN typeof(baris) = 'blob' AND length(baris) <= ? THEN baris END "
                                "FROM bukti_akuntansi WHERE selesai = ? ORDER BY ID"));
    q.bind(int(CodeLength + 1)).bind(int(CodeLength + 1)).bind(qlonglong(AccountingRows::MaxStoredBytes)).bind(Pending).exec();
    QList<Stored> out;
    while (q.next()) {
        Stored d;
        d.id = q.value(0).toLongLong();
        d.state.jenis = q.value(1).toString();
        d.state.nomor = q.value(2).toString();
        d.state.notagihan = q.value(3).toString();
        d.state.tanggal = platform::dateFromSql(q.value(4));
        const bool whole = q.value(6).toString() == QLatin1String("integer");
        if (whole)
            d.state.jumlah = Money::fromSql(q.value(5));
        d.rows = q.value(9).toByteArray();
        d.header = {d.state.jenis, d.state.nomor, d.state.notagihan, whole,
                    q.value(7).toString() == QLatin1String("blob"), q.value(8).toLongLong()};
        d.problem = headerProblem(d.header);
        if (d.state.nomor.size() > CodeLength)
            d.state.nomor = d.state.nomor.left(CodeLength) + QStringLiteral("...");
        out << d;
    }
    return out;
}

// Whether another document of the hotel file under the same number is done.
bool numberDoneByAnother(const QSqlDatabase &hotel, const Stored &d)
{
    return platform::exists(hotel,
                            QStringLiteral("SELECT 1 FROM bukti_akuntansi WHERE nomor = ? AND ID <> ? AND selesai = ?"),
                            {d.state.nomor, d.id, Done});
}

bool sameValue(const QVariant &stored, const QVariant &own, bool amount)
{
    if (stored.isNull() || own.isNull())
        return stored.isNull() && own.isNull();
    if (amount)
        return stored.toLongLong() == own.toLongLong();
    return stored.toString().compare(own.toString(), Qt::CaseInsensitive) == 0;
}

// What the accounting file holds under the document's number: nothing,
// the document's own rows (written before, by a run a crash cut short),
// or rows of another document.
enum class Under { Nothing, Own, Another };

struct Found {
    Under under = Under::Nothing;
    QString indexMissed; // a table whose look-up by number missed rows its whole read found
};

// `leftPending`: the document may have been written by a run before this
// one (a crash, a failed mark, another desk), so its first table, whose
// row is written in one transaction with all the others, is read for its
// number without the index once a session (rowidsReadWhole: what that read
// found is kept, so no later posting pays for it again), whatever this
// session's check found: an index gone wrong since must not make the
// document look unwritten. Rows that read found are read again by rowid
// beside those the index finds now (rows written since are the index's),
// and one the index misses is reported as damage; where it found none, the
// index is checked near the number (requireIndexAgreesNear). While that
// read still runs on its thread the document waits (LookingUp). Every other
// look-up goes through the index, checked near the number first (see
// rowUnder): a row it missed in a later table makes the document look
// another's, so it waits; it is never written twice for it.
Found rowsUnder(const QSqlDatabase &db, const AccountingRows &rows, const QString &nomor, bool leftPending)
{
    Found result;
    bool any = false, ownEverywhere = true;
    QSet<QString> compared;
    for (const AccountingRows::Step &s : rows.steps()) {
        if (s.kind != AccountingRows::Step::Kind::Add || compared.contains(s.table))
            continue;
        const bool whole = leftPending && compared.isEmpty();
        compared.insert(s.table);
        // The first row the document adds to the table, by the columns the
        // accounting product leaves as written.
        QStringList columns;
        QVariantList own;
        QList<bool> amounts;
        for (const QString &c : identityColumns().value(s.table)) {
            const qsizetype i = s.columns.indexOf(c);
            if (i < 0)
                continue;
            columns << c;
            own << s.values.at(i);
            amounts << (kindOf(s.table, c) == Kind::Money);
        }
        if (columns.isEmpty())
            columns << QStringLiteral("nomor");
        std::optional<QList<qint64>> kept;
        if (whole) {
            kept = detail::rowidsReadWhole(db, s.table, nomor);
            if (!kept)
                throw DocumentRefused(WaitCause::LookingUp, nomor);
        } else {
            detail::requireIndexAgreesNear(db, s.table, nomor);
        }
        const QString select =
            QStringLiteral("SELECT rowid, ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + s.table;
        bool found = false, own_ = false;
        QSet<qint64> seen;
        const auto compare = [&](Sql &q) {
            found = true;
            seen.insert(q.value(0).toLongLong());
            bool same = true;
            for (qsizetype i = 0; i < own.size() && same; ++i)
                same = sameValue(q.value(int(i) + 1), own.at(i), amounts.at(i));
            own_ = own_ || same;
        };
        {
            Sql q(db, select + QStringLiteral(" WHERE nomor = ? LIMIT 100"));
            q.bind(nomor).exec();
            while (q.next())
                compare(q);
        }
        for (const qint64 rowid : kept.value_or(QList<qint64>())) {
            if (seen.contains(rowid))
                continue;
            Sql q(db, select + QStringLiteral(" WHERE rowid = ? AND nomor = ?"));
            q.bind(rowid).bind(nomor).exec();
            if (!q.next())
                continue;
            compare(q);
            result.indexMissed = s.table;
        }
        // Nothing there: the index the later look-ups go through is asked
        // near the number all the same, so damage is found before a write.
        if (whole && !found)
            detail::requireIndexAgreesNear(db, s.table, nomor);
        any = any || found;
        ownEverywhere = ownEverywhere && own_;
    }
    if (any)
        result.under = ownEverywhere ? Under::Own : Under::Another;
    return result;
}

// Lifts the connection's read-only state for one transaction of the outbox.
class WriteWindow {
public:
    explicit WriteWindow(const QSqlDatabase &db) : m_db(db)
    {
        platform::execSql(m_db, QStringLiteral("PRAGMA query_only = 0"));
    }
    ~WriteWindow()
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("PRAGMA query_only = 1"));
    }
    WriteWindow(const WriteWindow &) = delete;
    WriteWindow &operator=(const WriteWindow &) = delete;

private:
    QSqlDatabase m_db;
};

// writeOnce's work inside its transaction: the look-up of what is there
// under the number, then the rows when nothing is.
void writeFound(const QSqlDatabase &accounting, const AccountingRows &rows, const Stored &d, bool leftPending)
{
    const Found found = rowsUnder(accounting, rows, d.state.nomor, leftPending);
    if (!found.indexMissed.isEmpty()) {
        qWarning("accounting file %s: the index of %s by nomor misses rows of the table",
                 qPrintable(accounting.databaseName()), qPrintable(found.indexMissed));
        rememberDamage(fileKey(accounting.databaseName()),
                       {QStringLiteral("the index of %1 by nomor misses rows of the table").arg(found.indexMissed)});
    }
    switch (found.under) {
    case Under::Own:
        return; // written before: by a run a crash cut short, or by another desk
    case Under::Another:
        throw DocumentRefused(WaitCause::NumberTaken, d.state.nomor);
    case Under::Nothing:
        break;
    }
    const qint64 first = writeRows(accounting, rows);
    // What a read without the index kept for the number now holds the row
    // written, whatever becomes of the index afterwards.
    for (const AccountingRows::Step &s : rows.steps())
        if (s.kind == AccountingRows::Step::Kind::Add) {
            detail::keepWritten(accounting, s.table, d.state.nomor, first);
            break;
        }
}

// Step 2 for one document: its rows, in one transaction of the accounting
// file, unless its own rows are there already (see rowsUnder for
// `leftPending`). An index found missing rows is remembered as the file's
// damage: the document found written is still marked done, and the file is
// refused from then on. Throws DocumentRefused (the document waits),
// StatedDbError (AccountingDamagedText: an index that disagrees with its
// table near the number, a read SQLite finds malformed; remembered),
// DbError (the file failed).
void writeOnce(const QSqlDatabase &accounting, const Stored &d, bool leftPending)
{
    const AccountingRows rows = checkedDocument(d.header, d.rows);
    // The session's check waits while the document is written: its long
    // reads would hold the file past the busy wait.
    const detail::CheckStepsAside aside(fileKey(accounting.databaseName()));
    const WriteWindow writing(accounting);
    platform::Transaction tx(accounting);
    try {
        writeFound(accounting, rows, d, leftPending);
    } catch (const platform::DbError &e) {
        detail::refuseIfDamagedBy(accounting, e);
        throw;
    }
    tx.commit();
}

void waits(OutboxRun &run, DocumentState state, WaitCause cause, const QString &detail, const QString &path)
{
    state.cause = cause;
    state.why = waitText(cause, detail, path);
    run.waiting << state;
}

} // namespace

DocumentState stateOf(const AccountingDocument &d)
{
    return {d.jenis, d.nomor, d.notagihan, d.tanggal, d.jumlah, WaitCause::None, QString()};
}

namespace {

// finishPendingDocuments, knowing the documents a posting has just noted
// (`fresh`, by number): no run can have written those yet, so only they
// may be looked up by the indexes the session's check verified.
OutboxRun finishPending(const QSqlDatabase &hotel, const AccountingConnection &accounting, const QStringList &fresh)
{
    OutboxRun run;
    QList<Stored> pending = pendingDocuments(hotel);
    // Another desk's documents still in its hands are no news here.
    {
        QList<std::pair<qint64, QString>> ids;
        for (const Stored &d : std::as_const(pending))
            ids << std::pair{d.id, d.state.nomor};
        const QSet<qint64> held = detail::inAnotherDesksHands(fileKey(hotel.databaseName()), ids);
        pending.removeIf([&](const Stored &d) { return held.contains(d.id); });
    }
    if (pending.isEmpty())
        return run;
    const QString path = accounting.path();
    const auto restWait = [&](qsizetype from, WaitCause cause, const QString &detail) {
        for (qsizetype i = from; i < pending.size(); ++i)
            waits(run, pending.at(i).state, cause, detail, path);
    };
    if (!accounting.isOpen()) {
        run.busy = accounting.busy();
        restWait(0,
                 run.busy                  ? WaitCause::AccountingBusy
                 : accounting.unreadable() ? WaitCause::AccountingDamaged
                                           : WaitCause::AccountingMissing,
                 QString());
        return run;
    }
    const QString key = fileKey(path);
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const Stored &d = pending.at(i);
        if (!d.problem.isEmpty()) {
            waits(run, d.state, WaitCause::RowsUnreadable, d.problem, path);
            continue;
        }
        bool taken = false;
        try {
            taken = numberDoneByAnother(hotel, d);
        } catch (const platform::DbError &e) {
            qWarning("accounting documents wait: %s", e.what());
            restWait(i, e.busy() ? WaitCause::HotelBusy : WaitCause::HotelFailed, QString());
            return run;
        }
        if (taken) {
            waits(run, d.state, WaitCause::NumberTaken, d.state.nomor, path);
            continue;
        }
        try {
            checkAccountingFile(accounting);
            writeOnce(accounting.db(), d, !fresh.contains(d.state.nomor, Qt::CaseInsensitive));
        } catch (const DocumentRefused &e) {
            // The document's own cause: the next one is tried.
            qWarning("accounting document %s waits: %s", qPrintable(d.state.nomor), e.what());
            if (e.cause() == WaitCause::WriteRefused)
                forget(key);
            waits(run, d.state, e.cause(), e.detail(), path);
            continue;
        } catch (const platform::StatedDbError &e) {
            // What the check found goes to the log; the clerk is told the file.
            qWarning("accounting documents wait: %s", e.what());
            forget(key);
            restWait(i, e.clerkText() == AccountingReadOnlyText.arg(path) ? WaitCause::AccountingReadOnly
                                                                         : WaitCause::AccountingDamaged,
                     QString());
            return run;
        } catch (const platform::DbError &e) {
            // A read SQLite finds malformed: the file's damage, kept.
            bool damaged = false;
            try {
                detail::refuseIfDamagedBy(accounting.db(), e);
            } catch (const platform::StatedDbError &) {
                damaged = true;
            }
            if (damaged) {
                qWarning("accounting documents wait: %s", e.what());
                restWait(i, WaitCause::AccountingDamaged, QString());
                return run;
            }
            // A failed write: the file is checked again before the next one.
            forget(key);
            qWarning("accounting document %s waits: %s", qPrintable(d.state.nomor), e.what());
            if (e.busy()) {
                run.busy = true;
                restWait(i, WaitCause::AccountingBusy, QString());
                return run;
            }
            waits(run, d.state, WaitCause::WriteRefused, QString(), path);
            continue;
        }
        // Step 3. A failure here leaves the document pending: the next run
        // finds its rows written and only marks it.
        try {
            platform::execSql(hotel, QStringLiteral("UPDATE bukti_akuntansi SET selesai = ? WHERE ID = ?"),
                              {Done, d.id});
        } catch (const platform::DbError &e) {
            qWarning("accounting document %s is not marked done: %s", qPrintable(d.state.nomor), e.what());
            restWait(i, e.busy() ? WaitCause::HotelBusy : WaitCause::HotelFailed, QString());
            return run;
        }
        run.finished << d.state;
    }
    return run;
}

} // namespace

OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const AccountingConnection &accounting)
{
    return finishPending(hotel, accounting, {});
}

OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const QString &accountingPath, int waitMs)
{
    if (pendingDocuments(hotel).isEmpty()) {
        // The session's look all the same: a document that appears from now
        // on is another desk's until it lets it go.
        detail::inAnotherDesksHands(fileKey(hotel.databaseName()), {});
        return {};
    }
    // Every accounting file has these: a file without them (the hotel file
    // named by mistake) is said as no accounting file, never written.
    const AccountingConnection accounting(
        accountingPath, {QStringLiteral("coa"), QStringLiteral("hjurnal"), QStringLiteral("pelanggan")}, waitMs);
    return finishPendingDocuments(hotel, accounting);
}

OutboxRun finishAfterPosting(const QSqlDatabase &hotel, const AccountingConnection &accounting, OutboxRun before,
                             const QList<AccountingDocument> &own)
{
    QStringList ownNumbers;
    for (const AccountingDocument &d : own)
        ownNumbers << d.nomor;
    OutboxRun run;
    try {
        run = finishPending(hotel, accounting, ownNumbers);
    } catch (const std::exception &e) {
        // The hotel file could not even be read: the posting is saved, and
        // its documents wait for the next run.
        const platform::DbError *db = dynamic_cast<const platform::DbError *>(&e);
        qWarning("the posting's accounting documents wait: %s", e.what());
        run = OutboxRun();
        for (const AccountingDocument &d : own)
            waits(run, stateOf(d), db && db->busy() ? WaitCause::HotelBusy : WaitCause::HotelFailed, QString(),
                  accounting.path());
    }
    for (const DocumentState &d : std::as_const(run.finished))
        if (!ownNumbers.contains(d.nomor, Qt::CaseInsensitive))
            before.finished << d;
    before.waiting = run.waiting;
    before.busy = run.busy;
    return before;
}

namespace {

QString documentLine(const DocumentState &d)
{
    const QString date = platform::shortDateText(d.tanggal);
    if (d.jenis == JournalDocument)
        return QStringLiteral("- Jurnal %1 (ekspor tanggal %2, debet %3)").arg(d.nomor, date, d.jumlah.standard());
    return QStringLiteral("- Piutang %1 (folio %2, tanggal %3, sebesar %4)")
        .arg(d.nomor, d.notagihan, date, d.jumlah.standard());
}

} // namespace

QString outboxText(const OutboxRun &run)
{
    QStringList lines;
    if (!run.finished.isEmpty()) {
        lines << QStringLiteral("Posting yang tertunda sudah diselesaikan ke data akuntansi:");
        for (const DocumentState &d : run.finished)
            lines << documentLine(d);
    }
    if (!run.waiting.isEmpty()) {
        lines << QStringLiteral("Posting yang sudah tersimpan di data hotel dan belum selesai masuk ke data "
                                "akuntansi:");
        for (const DocumentState &d : run.waiting) {
            lines << documentLine(d);
            if (!d.why.isEmpty())
                lines << QStringLiteral("  Sebab: ") + d.why;
        }
        lines << QStringLiteral("Posting itu ditulis otomatis (satu kali) setelah sebabnya diatasi: sebelum posting "
                                "berikutnya ke data akuntansi, saat Night Audit atau Export dibuka, atau saat program "
                                "dibuka lagi.");
    }
    return lines.join(QLatin1Char('\n'));
}

void finishPendingAtStart(const QSqlDatabase &hotel, const QString &accountingPath)
{
    OutboxRun run;
    try {
        run = finishPendingDocuments(hotel, accountingPath, 0);
    } catch (const platform::DbError &e) {
        qWarning("pending accounting documents were not finished at start: %s", e.what());
        return;
    }
    // A busy accounting file is no news: the documents are finished before
    // the next posting.
    if (run.busy && run.finished.isEmpty())
        return;
    tellOutbox(run);
}

void reviewPendingDocuments(const QSqlDatabase &hotel, const QString &accountingPath, QWidget *parent)
{
    OutboxRun run;
    try {
        run = finishPendingDocuments(hotel, accountingPath, 0);
    } catch (const std::exception &e) {
        qWarning("pending accounting documents could not be read: %s", e.what());
        return;
    }
    tellOutbox(run, parent);
}

void tellOutbox(const OutboxRun &run, QWidget *parent)
{
    const QString text = outboxText(run);
    if (text.isEmpty())
        return;
    if (run.waiting.isEmpty())
        platform::information(text, QString(), parent);
    else
        platform::warning(text, QString(), parent);
}

} // namespace core
