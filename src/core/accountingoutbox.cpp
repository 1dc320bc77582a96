#include "core/accountingoutbox.h"

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/queries.h"

#include <QAtomicInt>
#include <QDataStream>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace core {

using platform::Money;
using platform::Sql;

namespace {

// The accounting file's tables rows are added to, with the columns a
// document may name: the stored rows are checked against these before any
// name goes into a statement.
const QHash<QString, QSet<QString>> &knownColumns()
{
    static const QHash<QString, QSet<QString>> known{
        {QStringLiteral("piutang"),
         {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("no_ref"),
          QStringLiteral("nama_pelanggan"), QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("sisa"),
          QStringLiteral("jatuh_tempo"), QStringLiteral("tanggal"), QStringLiteral("Status"),
          QStringLiteral("keterangan")}},
        {QStringLiteral("dtrpiutang"),
         {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("nama_pelanggan"),
          QStringLiteral("tgl_tagih"), QStringLiteral("no_ref"), QStringLiteral("keterangan"), QStringLiteral("debet"),
          QStringLiteral("tanggal")}},
        {QStringLiteral("hjurnal"),
         {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("keterangan"),
          QStringLiteral("Status")}},
        {QStringLiteral("djurnal"),
         {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"), QStringLiteral("deskripsi"),
          QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("valid")}},
    };
    return known;
}

// The kinds of step a document holds.
const QString AddRow = QStringLiteral("add");
const QString CustomerStatus = QStringLiteral("status");
const QString MoveAccount = QStringLiteral("move");
const QString MoveProfit = QStringLiteral("profit");

constexpr qint32 BlobVersion = 1;

[[noreturn]] void notRows(const QString &why)
{
    throw platform::DbError(QStringLiteral("bukti_akuntansi.baris"), QStringLiteral("AccountingRows"), why);
}

QString firstRowOfCode()
{
    return QStringLiteral("rowid = (SELECT rowid FROM coa WHERE perkiraan = ? ORDER BY rowid LIMIT 1)");
}

const QString Pending = QStringLiteral("N");
const QString Done = QStringLiteral("Y");

// Accounting files that passed the check in this session, by path.
QSet<QString> &checkedFiles()
{
    static QSet<QString> files;
    return files;
}

QString fileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString nextConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("accounting-%1").arg(serial.fetchAndAddRelaxed(1));
}

} // namespace

void AccountingRows::add(const QString &table, const QStringList &columns, const QVariantList &values)
{
    if (columns.size() != values.size())
        notRows(QStringLiteral("columns and values differ in number"));
    m_ops << QVariant(QVariantList{AddRow, table, columns, values});
}

void AccountingRows::setCustomerStatus(const QString &kode, const QString &status)
{
    m_ops << QVariant(QVariantList{CustomerStatus, kode, status});
}

void AccountingRows::moveAccount(const QString &perkiraan, Money debet1, Money kredit1, Money saldo1)
{
    m_ops << QVariant(QVariantList{MoveAccount, perkiraan, debet1.toSql(), kredit1.toSql(), saldo1.toSql()});
}

void AccountingRows::moveProfitAndLoss(const QString &perkiraan, Money amount)
{
    m_ops << QVariant(QVariantList{MoveProfit, perkiraan, amount.toSql()});
}

QStringList AccountingRows::tables() const
{
    QStringList tables;
    for (const QVariant &op : m_ops) {
        const QVariantList o = op.toList();
        if (o.value(0).toString() == AddRow && !tables.contains(o.value(1).toString()))
            tables << o.value(1).toString();
    }
    return tables;
}

QByteArray AccountingRows::toBlob() const
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << BlobVersion << m_ops;
    return blob;
}

AccountingRows AccountingRows::fromBlob(const QByteArray &blob)
{
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_6_0);
    qint32 version = 0;
    AccountingRows rows;
    in >> version >> rows.m_ops;
    if (in.status() != QDataStream::Ok || version != BlobVersion)
        notRows(QStringLiteral("the stored rows cannot be read"));
    for (const QVariant &op : std::as_const(rows.m_ops)) {
        const QVariantList o = op.toList();
        const QString kind = o.value(0).toString();
        if (kind == AddRow) {
            const auto table = knownColumns().constFind(o.value(1).toString());
            if (table == knownColumns().constEnd() || o.size() != 4)
                notRows(QStringLiteral("a row of an unknown table"));
            const QStringList columns = o.value(2).toStringList();
            if (columns.isEmpty() || columns.size() != o.value(3).toList().size())
                notRows(QStringLiteral("a row without its values"));
            for (const QString &c : columns)
                if (!table->contains(c))
                    notRows(QStringLiteral("an unknown column: ") + c);
        } else if (!((kind == CustomerStatus && o.size() == 3) || (kind == MoveAccount && o.size() == 5)
                     || (kind == MoveProfit && o.size() == 3))) {
            notRows(QStringLiteral("an unknown step: ") + kind);
        }
    }
    return rows;
}

void AccountingRows::write(const QSqlDatabase &db) const
{
    for (const QVariant &op : m_ops) {
        const QVariantList o = op.toList();
        const QString kind = o.value(0).toString();
        if (kind == AddRow) {
            const QString table = o.value(1).toString();
            const QStringList columns = o.value(2).toStringList();
            if (!knownColumns().value(table).contains(QSet<QString>(columns.begin(), columns.end())))
                notRows(QStringLiteral("a row of an unknown table or column"));
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            Sql q(db, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                          QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
            for (const QVariant &v : o.value(3).toList())
                q.bind(v);
            q.exec();
        } else if (kind == CustomerStatus) {
            platform::execSql(db, QStringLiteral("UPDATE pelanggan SET Status = ? WHERE kode = ?"),
                              {o.value(2), o.value(1)});
        } else if (kind == MoveAccount) {
            Sql q(db, QStringLiteral("UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, "
                                     "saldo1 = saldo1 + ? WHERE ") +
                          firstRowOfCode());
            q.bind(o.value(2)).bind(o.value(3)).bind(o.value(4)).bind(o.value(1)).exec();
            if (q.rowsAffected() < 1)
                throw platform::DbError(QStringLiteral("UPDATE coa"), QStringLiteral("AccountingRows"),
                                        QStringLiteral("the account is gone: ") + o.value(1).toString());
        } else if (kind == MoveProfit) {
            // Both right-hand sides see the old saldo1, so kredit1 becomes the new one.
            Sql q(db, QStringLiteral("UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE ") +
                          firstRowOfCode());
            q.bind(o.value(2)).bind(o.value(2)).bind(o.value(1)).exec();
            if (q.rowsAffected() < 1)
                throw platform::DbError(QStringLiteral("UPDATE coa"), QStringLiteral("AccountingRows"),
                                        QStringLiteral("the profit-and-loss account is gone: ") +
                                            o.value(1).toString());
        } else {
            notRows(QStringLiteral("an unknown step: ") + kind);
        }
    }
}

void notePendingDocument(const QSqlDatabase &hotel, const AccountingDocument &d)
{
    platform::execSql(hotel,
                      QStringLiteral("INSERT INTO bukti_akuntansi (jenis, nomor, notagihan, tanggal, jumlah, selesai, "
                                     "baris) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {d.jenis, d.nomor, d.notagihan, platform::sqlDate(d.tanggal), d.jumlah.toSql(), Pending,
                       d.rows.toBlob()});
}

namespace {

bool tableThere(const QSqlDatabase &db, const QString &table)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {table});
}

// Whether a table holds a row under the number. The table is read whole,
// not through an index: a damaged index must never make a written
// document look unwritten.
bool rowUnder(const QSqlDatabase &db, const QString &table, const QString &nomor)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM ") + table +
                                    QStringLiteral(" NOT INDEXED WHERE nomor = ? LIMIT 1"),
                            {nomor});
}

} // namespace

bool documentNumberTaken(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &nomor)
{
    if (platform::exists(hotel, QStringLiteral("SELECT 1 FROM bukti_akuntansi WHERE nomor = ?"), {nomor}))
        return true;
    for (const QString &table : knownColumns().keys())
        if (tableThere(accounting, table) && rowUnder(accounting, table, nomor))
            return true;
    return false;
}

AccountingConnection::AccountingConnection(const QString &path, const QStringList &requiredTables, int waitMs)
    : m_name(nextConnectionName()), m_path(path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(waitMs));
        if (db.open()) {
            try {
                // Set again in so many words before the first read: a wait
                // of 0 must mean no wait at all.
                platform::execSql(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, waitMs)));
                int found = 0;
                for (const QString &table : requiredTables)
                    found += tableThere(db, table);
                if (requiredTables.isEmpty())
                    platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
                m_open = found == requiredTables.size();
                if (!m_open)
                    qWarning("%s is not an accounting file: tables missing", qPrintable(path));
            } catch (const platform::DbError &e) {
                m_busy = e.busy();
                qWarning("%s could not be read: %s", qPrintable(path), e.what());
            }
        } else {
            qWarning("%s could not be opened: %s", qPrintable(path), qPrintable(db.lastError().text()));
        }
        if (!m_open)
            db.close();
    }
    if (!m_open)
        QSqlDatabase::removeDatabase(m_name);
}

AccountingConnection::~AccountingConnection()
{
    if (!m_open)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase AccountingConnection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

void checkAccountingFile(const AccountingConnection &accounting)
{
    if (!platform::schemaWritable(accounting.db()))
        throw platform::StatedDbError(QStringLiteral("open"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 cannot be written").arg(accounting.path()),
                                      AccountingReadOnlyText.arg(accounting.path()));
    const QString key = fileKey(accounting.path());
    if (checkedFiles().contains(key))
        return;
    QStringList problems;
    {
        Sql q(accounting.db(), QStringLiteral("PRAGMA quick_check(5)"));
        q.exec();
        while (q.next())
            problems << q.value(0).toString();
    }
    if (problems != QStringList{QStringLiteral("ok")})
        throw platform::StatedDbError(QStringLiteral("PRAGMA quick_check"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 is damaged: %2")
                                          .arg(accounting.path(), problems.join(QStringLiteral("; "))),
                                      AccountingDamagedText.arg(accounting.path(), problems.join(QStringLiteral("; "))));
    checkedFiles().insert(key);
}

namespace {

struct Stored {
    qint64 id = 0;
    DocumentState state;
    QByteArray rows;
};

QList<Stored> pendingDocuments(const QSqlDatabase &hotel)
{
    Sql q(hotel, QStringLiteral("SELECT ID, jenis, nomor, notagihan, tanggal, jumlah, baris FROM bukti_akuntansi "
                                "WHERE selesai = ? ORDER BY ID"));
    q.bind(Pending).exec();
    QList<Stored> out;
    while (q.next())
        out << Stored{q.value(0).toLongLong(),
                      {q.value(1).toString().toUpper(), q.value(2).toString(), q.value(3).toString(),
                       platform::dateFromSql(q.value(4)), Money::fromSql(q.value(5))},
                      q.value(6).toByteArray()};
    return out;
}

// Step 2 for one document: its rows, in one transaction of the accounting
// file, unless a row under its number is there already.
void writeOnce(const QSqlDatabase &accounting, const Stored &d)
{
    const AccountingRows rows = AccountingRows::fromBlob(d.rows);
    platform::Transaction tx(accounting);
    for (const QString &table : rows.tables())
        if (rowUnder(accounting, table, d.state.nomor))
            return; // written before: by a run a crash cut short, or by another desk
    rows.write(accounting);
    tx.commit();
}

} // namespace

OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const AccountingConnection &accounting)
{
    OutboxRun run;
    const QList<Stored> pending = pendingDocuments(hotel);
    if (pending.isEmpty())
        return run;
    for (const Stored &d : pending)
        run.waiting << d.state;
    if (!accounting.isOpen()) {
        run.busy = accounting.busy();
        if (!run.busy)
            run.cause = QStringLiteral("File data akuntansi %1 tidak ditemukan.").arg(accounting.path());
        return run;
    }
    const QString key = fileKey(accounting.path());
    for (const Stored &d : pending) {
        try {
            checkAccountingFile(accounting);
            writeOnce(accounting.db(), d);
        } catch (const platform::StatedDbError &e) {
            checkedFiles().remove(key);
            run.cause = e.clerkText();
            return run;
        } catch (const platform::DbError &e) {
            // A failed write: the file is checked again before the next one.
            checkedFiles().remove(key);
            run.busy = e.busy();
            if (!run.busy)
                run.cause = QStringLiteral("File data akuntansi %1 tidak dapat ditulisi: %2")
                                .arg(accounting.path(), e.driverText());
            qWarning("pending accounting documents wait: %s", e.what());
            return run;
        }
        // Step 3. A failure here leaves the document pending: the next run
        // finds its rows written and only marks it.
        platform::execSql(hotel, QStringLiteral("UPDATE bukti_akuntansi SET selesai = ? WHERE ID = ?"), {Done, d.id});
        run.finished << d.state;
        run.waiting.removeFirst();
    }
    return run;
}

OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const QString &accountingPath, int waitMs)
{
    if (pendingDocuments(hotel).isEmpty())
        return {};
    const AccountingConnection accounting(accountingPath, {}, waitMs);
    return finishPendingDocuments(hotel, accounting);
}

OutboxRun afterPosting(OutboxRun before, const OutboxRun &own, const QStringList &ownNumbers)
{
    for (const DocumentState &d : own.finished)
        if (!ownNumbers.contains(d.nomor, Qt::CaseInsensitive))
            before.finished << d;
    before.waiting = own.waiting;
    before.cause = own.cause;
    before.busy = own.busy;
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
        lines << QStringLiteral("Posting yang sudah tersimpan di data hotel dan belum masuk ke data akuntansi:");
        for (const DocumentState &d : run.waiting)
            lines << documentLine(d);
        lines << (run.cause.isEmpty() ? QStringLiteral("File data akuntansi sedang dipakai komputer lain.")
                                      : run.cause);
        lines << QStringLiteral("Posting itu ditulis otomatis (satu kali) sebelum posting berikutnya atau saat "
                                "program dibuka lagi.");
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
