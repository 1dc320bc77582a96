// The accounting file's check against SQLite's own: a seeded set of files
// spoiled in the ways a file goes wrong (its free-page list, its pages
// overwritten, its indexes, its rows out of order, its schema, the file
// cut short), each one that SQLite's integrity_check calls damaged refused
// by the program with the clerk told so, and no file the check does not
// end on.
#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/queries.h"
#include "support/fixture.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <random>

namespace {

using platform::Money;

const QString Raw = QStringLiteral("filecheck-raw");

// A file's bytes, spoiled in place with no connection open on it.
class FileBytes {
public:
    explicit FileBytes(const QString &path) : m_path(path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        m_bytes = f.readAll();
        m_pageSize = (quint8(m_bytes.at(16)) << 8) | quint8(m_bytes.at(17));
    }
    void save() const
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(m_bytes);
    }
    int pageSize() const { return m_pageSize; }
    quint32 pages() const { return quint32(m_bytes.size() / m_pageSize); }
    qsizetype at(quint32 pgno, int offset = 0) const { return qsizetype(pgno - 1) * m_pageSize + offset; }
    quint32 get4(qsizetype at) const
    {
        return (quint32(quint8(m_bytes.at(at))) << 24) | (quint32(quint8(m_bytes.at(at + 1))) << 16) |
               (quint32(quint8(m_bytes.at(at + 2))) << 8) | quint8(m_bytes.at(at + 3));
    }
    quint32 get2(qsizetype at) const { return (quint32(quint8(m_bytes.at(at))) << 8) | quint8(m_bytes.at(at + 1)); }
    void put4(qsizetype at, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = char((v >> (24 - 8 * i)) & 0xff);
    }
    void put2(qsizetype at, quint32 v)
    {
        m_bytes[at] = char((v >> 8) & 0xff);
        m_bytes[at + 1] = char(v & 0xff);
    }
    QByteArray &bytes() { return m_bytes; }
    // The free-page list: its trunk pages and, for each, its leaves.
    QList<std::pair<quint32, QList<quint32>>> freeList() const
    {
        QList<std::pair<quint32, QList<quint32>>> list;
        QSet<quint32> seen;
        for (quint32 trunk = get4(32); trunk != 0 && trunk <= pages() && !seen.contains(trunk); trunk = get4(at(trunk))) {
            seen.insert(trunk);
            QList<quint32> leaves;
            const quint32 n = std::min<quint32>(get4(at(trunk, 4)), quint32(m_pageSize / 4 - 2));
            for (quint32 i = 0; i < n; ++i)
                leaves << get4(at(trunk, 8 + 4 * int(i)));
            list << std::pair{trunk, leaves};
        }
        return list;
    }
    // The b-tree page header's offset on a page.
    static int header(quint32 pgno) { return pgno == 1 ? 100 : 0; }

private:
    QString m_path;
    QByteArray m_bytes;
    int m_pageSize = 4096;
};

class AccountingFileCheck : public testsupport::HotelTest {
protected:
    void TearDown() override
    {
        core::stopAccountingFileChecks();
        QSqlDatabase::removeDatabase(Raw);
        HotelTest::TearDown();
    }

    // Runs `sql` statements on the file through a connection of the test's own.
    static void onFile(const QString &path, const QStringList &sql)
    {
        {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Raw);
            a.setDatabaseName(path);
            ASSERT_TRUE(a.open());
            for (const QString &s : sql)
                platform::execSql(a, s);
            a.close();
        }
        QSqlDatabase::removeDatabase(Raw);
    }
    // What SQLite's own check says of the file: "ok", or its first finding
    // (a file it cannot even read is damaged too).
    static QString integrity(const QString &path)
    {
        QString said;
        {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Raw);
            a.setDatabaseName(path);
            a.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!a.open()) {
                said = a.lastError().text();
            } else {
                QSqlQuery q(a);
                if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
                    said = q.lastError().text();
                else if (q.next())
                    said = q.value(0).toString();
                else
                    said = q.lastError().text();
                q.finish();
            }
            a.close();
        }
        QSqlDatabase::removeDatabase(Raw);
        return said.isEmpty() ? QStringLiteral("nothing said") : said;
    }
    // The rows of a table, read without its indexes (under `nomor` only, when given).
    static qint64 rowsOf(const QString &path, const QString &table, const QString &nomor = QString())
    {
        qint64 n = -1;
        {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Raw);
            a.setDatabaseName(path);
            if (a.open()) {
                QSqlQuery q(a);
                if (q.exec(QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED%2")
                               .arg(table, nomor.isEmpty() ? QString() : QStringLiteral(" WHERE nomor = '%1'").arg(nomor))) &&
                    q.next())
                    n = q.value(0).toLongLong();
            }
            a.close();
        }
        QSqlDatabase::removeDatabase(Raw);
        return n;
    }
    // The pages of a b-tree, by dbstat.
    static QList<quint32> pagesOf(const QString &path, const QString &name, const QString &type = QString())
    {
        QList<quint32> pages;
        {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Raw);
            a.setDatabaseName(path);
            EXPECT_TRUE(a.open());
            QSqlQuery q(a);
            // The names are the test's own.
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1'%2 ORDER BY pageno")
                                   .arg(name, type.isEmpty() ? QString()
                                                             : QStringLiteral(" AND pagetype = '%1'").arg(type))))
                << qPrintable(q.lastError().text());
            while (q.next())
                pages << q.value(0).toUInt();
            q.finish();
            a.close();
        }
        QSqlDatabase::removeDatabase(Raw);
        return pages;
    }

    // The sample accounting file grown to a few hundred pages: journal lines,
    // receivables, a few long remarks that overflow their page, and rows
    // deleted so the file keeps a free-page list.
    void grow(const QString &path, int lines)
    {
        onFile(path,
               {QStringLiteral("PRAGMA secure_delete = OFF"),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                               "SELECT printf('JU%07d', i / 4), '2023-01-01', '4101', CASE WHEN i % 97 = 0 THEN "
                               "printf('%.6000c', 'x') ELSE 'PENDAPATAN KAMAR' END, i, 0, 'Belum' FROM n")
                    .arg(lines),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO hjurnal (nomor, tanggal, no_ref, Status) "
                               "SELECT printf('JU%07d', i), '2023-01-01', 'Export FO', 'FO' FROM n")
                    .arg(lines / 4),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO piutang (nomor, kode_pelanggan, no_ref, debet, sisa, tanggal) "
                               "SELECT printf('PI%07d', i), 'C001', 'Auto-FO CITY', 7500000000, 7500000000, "
                               "'2023-01-01' FROM n")
                    .arg(lines / 4),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO dtrpiutang (nomor, kode_pelanggan, debet, tanggal) "
                               "SELECT printf('PI%07d', i), 'C001', 7500000000, '2023-01-01' FROM n")
                    .arg(lines / 4),
                QStringLiteral("DELETE FROM djurnal WHERE rowid % 3 = 0 AND rowid > %1").arg(lines / 2),
                QStringLiteral("DELETE FROM djurnal WHERE rowid > %1").arg(lines * 5 / 6)});
    }

    // A receivable of 750,000 as the folio posting notes it.
    static core::AccountingDocument receivable(const QString &nomor)
    {
        core::AccountingDocument d{core::ReceivableDocument, nomor, QStringLiteral("TG01250001"), QDate(2024, 3, 15),
                                   Money::fromWhole(750000), {}};
        d.rows.setCustomerStatus(QStringLiteral("C001"), QStringLiteral("p"));
        d.rows.add(QStringLiteral("piutang"),
                   {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                    QStringLiteral("sisa"), QStringLiteral("tanggal")},
                   {nomor, QStringLiteral("C001"), Money::fromWhole(750000).toSql(), Money::fromWhole(750000).toSql(),
                    QStringLiteral("2024-03-15")});
        d.rows.add(QStringLiteral("dtrpiutang"),
                   {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                    QStringLiteral("tanggal")},
                   {nomor, QStringLiteral("C001"), Money::fromWhole(750000).toSql(), QStringLiteral("2024-03-15")});
        return d;
    }
    static core::AccountingDocument journal(const QString &nomor)
    {
        core::AccountingDocument d{core::JournalDocument, nomor, QString(), QDate(2024, 3, 14), Money::fromWhole(100000),
                                   {}};
        d.rows.add(QStringLiteral("hjurnal"),
                   {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("Status")},
                   {nomor, QStringLiteral("2024-03-15"), QStringLiteral("Export FO"), QStringLiteral("FO")});
        d.rows.add(QStringLiteral("djurnal"),
                   {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"), QStringLiteral("kredit")},
                   {nomor, QStringLiteral("2024-03-15"), QStringLiteral("4101"), Money::fromWhole(100000).toSql()});
        return d;
    }
    void note(const core::AccountingDocument &d) const
    {
        platform::Transaction tx(db());
        core::notePendingDocument(db(), d);
        tx.commit();
    }
    // Until the session's check of the file has ended; false when it has
    // not within the time given.
    static bool checkEnds(const QString &path, int ms = 30000)
    {
        core::startAccountingFileCheck(path);
        for (int i = 0; i < ms / 2; ++i) {
            if (!core::accountingFileCheckProgress(path).running)
                return true;
            QThread::msleep(2);
        }
        return false;
    }
};

// The ways a file is spoiled, each drawn with its own details from the seed.
enum class Spoil {
    FreeLeafInUse,   // a leaf of the free-page list names a page a table or index uses
    FreeTrunkInUse,  // the list's first trunk, or a trunk's next, is a page in use
    FreeCount,       // the header's count of free pages
    PageCopied,      // a page overwritten with another page
    PageGarbage,     // a page, or a stretch of it, overwritten with noise
    PageHeader,      // bytes of a b-tree page's header or cell pointers: free blocks, fragments, cells
    IndexDamage,     // the five: an entry missing, an entry of another key, two roots swapped,
                     // entries out of order, an index rooted at a table
    RowidsOutOfOrder,
    SequenceRoot,    // the root page of sqlite_sequence
    SchemaCell,      // a byte of the schema's own cells
    FileCut,
};
constexpr int Spoils = 11;

const char *spoilName(Spoil s)
{
    static const char *names[] = {"free leaf in use", "free trunk in use", "free count", "page copied",
                                  "page garbage", "page header", "index damage", "rowids out of order",
                                  "sqlite_sequence root", "schema cell", "file cut"};
    return names[int(s)];
}

} // namespace

// Every file SQLite's own check calls damaged is refused, with the clerk
// told the file is damaged, and the program's check ends on each. A
// posting into a file both checks pass is written.
TEST_F(AccountingFileCheck, EveryFileSqliteCallsDamagedIsRefused)
{
    const QString base = file(QStringLiteral("base.db"));
    ASSERT_TRUE(QFile::copy(file(QStringLiteral("bohotel.db")), base));
    grow(base, 1600);
    ASSERT_EQ(integrity(base), QStringLiteral("ok"));
    ASSERT_FALSE(FileBytes(base).freeList().isEmpty());

    std::mt19937 rng(20241215);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, std::max(0, n - 1))(rng)); };
    // The pages in use, by b-tree: what a spoiled free-page list names.
    const QList<quint32> inUse = pagesOf(base, QStringLiteral("piutang")) + pagesOf(base, QStringLiteral("hjurnal")) +
                                 pagesOf(base, QStringLiteral("djurnal_nomor")) + pagesOf(base, QStringLiteral("coa"));
    const QList<quint32> tableLeaves = pagesOf(base, QStringLiteral("djurnal"), QStringLiteral("leaf")) +
                                       pagesOf(base, QStringLiteral("piutang"), QStringLiteral("leaf"));
    const QList<quint32> tableInterior = pagesOf(base, QStringLiteral("djurnal"), QStringLiteral("internal"));
    const QList<quint32> indexLeaves = pagesOf(base, QStringLiteral("djurnal_nomor"), QStringLiteral("leaf")) +
                                       pagesOf(base, QStringLiteral("piutang_nomor"), QStringLiteral("leaf"));
    const QList<quint32> sequence = pagesOf(base, QStringLiteral("sqlite_sequence"));
    ASSERT_FALSE(tableInterior.isEmpty());
    ASSERT_FALSE(sequence.isEmpty());
    const quint32 pages = FileBytes(base).pages();
    platform::execSql(db(), QStringLiteral("PRAGMA synchronous = OFF"));

    const int files = 1100;
    int damaged = 0, stricter = 0;
    QMap<QString, int> damagedBy;
    for (int i = 0; i < files; ++i) {
        const Spoil kind = Spoil(i % Spoils);
        const QString path = file(QStringLiteral("spoiled%1.db").arg(i));
        ASSERT_TRUE(QFile::copy(base, path));
        QString detail;
        if (kind == Spoil::IndexDamage) {
            const int variant = pick(5);
            detail = QStringLiteral("index damage %1").arg(variant);
            QStringList sql{QStringLiteral("PRAGMA writable_schema = ON")};
            switch (variant) {
            case 0: // an entry missing
                sql << QStringLiteral("DROP INDEX piutang_nomor")
                    << QStringLiteral("CREATE INDEX piutang_nomor ON piutang (nomor) WHERE nomor <> 'PI%1'")
                           .arg(1 + pick(600), 7, 10, QLatin1Char('0'))
                    << QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX piutang_nomor ON piutang (nomor)' "
                                      "WHERE name = 'piutang_nomor'");
                break;
            case 1: // entries of another key
                sql << QStringLiteral("DROP INDEX hjurnal_nomor")
                    << QStringLiteral("CREATE INDEX hjurnal_nomor ON hjurnal (no_ref)")
                    << QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX hjurnal_nomor ON hjurnal (nomor)' "
                                      "WHERE name = 'hjurnal_nomor'");
                break;
            case 2: // two indexes' roots swapped
                sql << QStringLiteral("UPDATE sqlite_master SET rootpage = CASE name WHEN 'piutang_nomor' THEN "
                                      "(SELECT rootpage FROM sqlite_master WHERE name = 'dtrpiutang_nomor') ELSE "
                                      "(SELECT rootpage FROM sqlite_master WHERE name = 'piutang_nomor') END "
                                      "WHERE name IN ('piutang_nomor', 'dtrpiutang_nomor')");
                break;
            case 3: // an extra entry: its row gone from the table behind the index's back
                sql << QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX x ON coa (perkiraan)', "
                                      "name = 'x', tbl_name = 'coa' WHERE name = 'piutang_nomor'")
                    << QStringLiteral("PRAGMA writable_schema = OFF");
                break;
            default: // an index rooted at a table
                sql << QStringLiteral("UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE "
                                      "name = 'piutang') WHERE name = 'dtrpiutang_nomor'");
                break;
            }
            if (variant != 3)
                sql << QStringLiteral("PRAGMA writable_schema = OFF");
            // The entries themselves out of order: two cell pointers of an index leaf swapped.
            onFile(path, sql);
        } else {
            FileBytes f(path);
            const int ps = f.pageSize();
            const auto other = [&](quint32 p) {
                quint32 q = p;
                while (q == p)
                    q = 1 + quint32(pick(int(pages)));
                return q;
            };
            switch (kind) {
            case Spoil::FreeLeafInUse: {
                const auto list = f.freeList();
                const int t = pick(int(list.size()));
                const quint32 named = inUse.at(pick(int(inUse.size())));
                if (!list.at(t).second.isEmpty()) {
                    const int leaf = pick(int(list.at(t).second.size()));
                    f.put4(f.at(list.at(t).first, 8 + 4 * leaf), named);
                } else {
                    f.put4(f.at(list.at(t).first, 4), 1);
                    f.put4(f.at(list.at(t).first, 8), named);
                }
                detail = QStringLiteral("page %1").arg(named);
                break;
            }
            case Spoil::FreeTrunkInUse: {
                const auto list = f.freeList();
                const quint32 named = inUse.at(pick(int(inUse.size())));
                if (pick(2) == 0)
                    f.put4(32, named);
                else
                    f.put4(f.at(list.last().first), named);
                detail = QStringLiteral("page %1").arg(named);
                break;
            }
            case Spoil::FreeCount: {
                const int delta = pick(2) ? 1 + pick(5) : -1 - pick(5);
                f.put4(36, quint32(qint64(f.get4(36)) + delta));
                detail = QString::number(delta);
                break;
            }
            case Spoil::PageCopied: {
                const quint32 to = 1 + quint32(pick(int(pages))), from = other(to);
                f.bytes().replace(f.at(to), ps, f.bytes().mid(f.at(from), ps));
                detail = QStringLiteral("%1 over %2").arg(from).arg(to);
                break;
            }
            case Spoil::PageGarbage: {
                const quint32 to = 1 + quint32(pick(int(pages)));
                const int from = pick(2) ? 0 : pick(ps - 16);
                const int length = pick(2) ? ps - from : 1 + pick(std::min(512, ps - from));
                for (int b = 0; b < length; ++b)
                    f.bytes()[f.at(to, from + b)] = char(pick(256));
                detail = QStringLiteral("page %1 bytes %2+%3").arg(to).arg(from).arg(length);
                break;
            }
            case Spoil::PageHeader: {
                const QList<quint32> &among = pick(2) ? tableLeaves : indexLeaves;
                const quint32 page = among.at(pick(int(among.size())));
                const int h = FileBytes::header(page);
                const int field = pick(4);
                if (field == 0) { // the fragment count
                    f.bytes()[f.at(page, h + 7)] = char(quint8(f.bytes().at(f.at(page, h + 7))) + 1 + pick(40));
                } else if (field == 1) { // the first free block
                    f.put2(f.at(page, h + 1), quint32(pick(ps)));
                } else if (field == 2) { // the cell content's start
                    f.put2(f.at(page, h + 5), f.get2(f.at(page, h + 5)) + 1 + quint32(pick(64)));
                } else { // a cell pointer
                    const int cells = int(f.get2(f.at(page, h + 3)));
                    f.put2(f.at(page, h + 8 + 2 * pick(cells)), quint32(pick(ps)));
                }
                detail = QStringLiteral("page %1 field %2").arg(page).arg(field);
                break;
            }
            case Spoil::RowidsOutOfOrder: {
                // Two cell pointers of a table page swapped: of a leaf, or
                // of an interior page (whole leaves out of order).
                const bool interior = pick(3) == 0;
                const QList<quint32> &among = interior ? tableInterior : tableLeaves;
                const quint32 page = among.at(pick(int(among.size())));
                const int h = FileBytes::header(page) + (interior ? 12 : 8);
                const int cells = int(f.get2(f.at(page, FileBytes::header(page) + 3)));
                const int a = pick(cells - 1), b = a + 1 + pick(cells - a - 1);
                const quint32 pa = f.get2(f.at(page, h + 2 * a)), pb = f.get2(f.at(page, h + 2 * b));
                f.put2(f.at(page, h + 2 * a), pb);
                f.put2(f.at(page, h + 2 * b), pa);
                detail = QStringLiteral("page %1 cells %2 and %3").arg(page).arg(a).arg(b);
                break;
            }
            case Spoil::SequenceRoot: {
                const quint32 root = sequence.first();
                const int how = pick(3);
                if (how == 0)
                    f.bytes().replace(f.at(root), ps, QByteArray(ps, '\0'));
                else if (how == 1)
                    f.bytes().replace(f.at(root), ps, f.bytes().mid(f.at(other(root)), ps));
                else
                    for (int b = 0; b < 8; ++b)
                        f.bytes()[f.at(root, pick(64))] = char(pick(256));
                detail = QStringLiteral("how %1").arg(how);
                break;
            }
            case Spoil::SchemaCell: {
                const int from = int(f.get2(100 + 5));
                const int at = from + pick(ps - from);
                f.bytes()[at] = char(quint8(f.bytes().at(at)) ^ (1 << pick(8)));
                detail = QStringLiteral("byte %1").arg(at);
                break;
            }
            case Spoil::FileCut: {
                const qsizetype to = pick(2) ? qsizetype(1 + pick(int(pages) - 1)) * ps
                                             : qsizetype(pick(int(f.bytes().size())));
                f.bytes().truncate(to);
                detail = QStringLiteral("to %1 bytes").arg(to);
                break;
            }
            case Spoil::IndexDamage:
                break;
            }
            f.save();
        }
        if (kind == Spoil::IndexDamage && pick(2) == 0) {
            // An index's entries out of order, as bytes: two cell pointers of an index leaf swapped.
            FileBytes f(path);
            const quint32 page = indexLeaves.at(pick(int(indexLeaves.size())));
            const int cells = int(f.get2(f.at(page, 3)));
            const int a = pick(cells - 1);
            const quint32 pa = f.get2(f.at(page, 8 + 2 * a)), pb = f.get2(f.at(page, 8 + 2 * (a + 1)));
            f.put2(f.at(page, 8 + 2 * a), pb);
            f.put2(f.at(page, 8 + 2 * (a + 1)), pa);
            f.save();
            detail += QStringLiteral(", page %1 cells %2 and %3 swapped").arg(page).arg(a).arg(a + 1);
        }
        const QString said = integrity(path);
        const bool sqliteDamaged = said != QLatin1String("ok");
        SCOPED_TRACE(qPrintable(QStringLiteral("file %1, %2 (%3): integrity_check says %4")
                                    .arg(i)
                                    .arg(QLatin1String(spoilName(kind)), detail, said)));

        // The program's check ends on the file.
        ASSERT_TRUE(checkEnds(path));
        // A receivable posted into it: noted with the posting's hotel
        // commit, then written on the posting's own connection.
        const core::AccountingDocument d = receivable(QStringLiteral("EX%1").arg(i, 8, 10, QLatin1Char('0')));
        note(d);
        const core::OutboxRun run = [&] {
            const core::AccountingConnection posting(
                path, {QStringLiteral("pelanggan"), QStringLiteral("piutang"), QStringLiteral("dtrpiutang")}, 0);
            // A thousand files: no file here outlives the test, so none is synced.
            if (posting.isOpen())
                platform::execSql(posting.db(), QStringLiteral("PRAGMA synchronous = OFF"));
            return core::finishAfterPosting(db(), posting, {}, {d});
        }();
        if (sqliteDamaged) {
            ++damaged;
            damagedBy[QLatin1String(spoilName(kind))]++;
            EXPECT_TRUE(run.finished.isEmpty());
            ASSERT_EQ(run.waiting.size(), 1);
            EXPECT_EQ(run.waiting.first().cause, core::WaitCause::AccountingDamaged);
            EXPECT_TRUE(run.waiting.first().why.startsWith(QStringLiteral("File data akuntansi %1 rusak").arg(path)))
                << qPrintable(run.waiting.first().why);
        } else if (!run.waiting.isEmpty()) {
            // Refused where SQLite's own check passes: the program's check is
            // stricter there (a schema statement naming a collation or column
            // SQLite cannot find, so the table cannot be read whole), never laxer.
            ++stricter;
            EXPECT_EQ(run.waiting.first().cause, core::WaitCause::AccountingDamaged);
            qInfo("refused though integrity_check passes: file %d, %s (%s): %s", i, spoilName(kind),
                  qPrintable(detail), qPrintable(run.waiting.first().why));
        } else {
            // Written: the posting's own document is no news to the clerk.
            EXPECT_TRUE(run.finished.isEmpty() && run.waiting.isEmpty()) << qPrintable(core::outboxText(run));
            EXPECT_EQ(rowsOf(path, QStringLiteral("piutang"), d.nomor), 1);
        }
        platform::execSql(db(), QStringLiteral("DELETE FROM bukti_akuntansi"));
        core::stopAccountingFileChecks();
        QFile::remove(path);
    }
    qInfo("%d of %d spoiled files damaged by integrity_check, all refused; %d more refused", damaged, files, stricter);
    for (auto it = damagedBy.cbegin(); it != damagedBy.cend(); ++it)
        qInfo("  %s: %d damaged", qPrintable(it.key()), it.value());
    EXPECT_GE(damaged, files / 2);
}

// The free-page list's leaves rewritten to name leaf pages of piutang (or
// hjurnal): the file is refused, and the next postings overwrite nothing:
// both tables keep every row.
TEST_F(AccountingFileCheck, AFreePageListNamingPagesInUseIsRefusedAndEveryRowKept)
{
    for (const QString &table : {QStringLiteral("piutang"), QStringLiteral("hjurnal")}) {
        SCOPED_TRACE(qPrintable(table));
        const QString path = file(QStringLiteral("free-%1.db").arg(table));
        ASSERT_TRUE(QFile::copy(file(QStringLiteral("bohotel.db")), path));
        grow(path, 4000);
        const QList<quint32> leaves = pagesOf(path, table, QStringLiteral("leaf"));
        const qint64 piutang = rowsOf(path, QStringLiteral("piutang")), hjurnal = rowsOf(path, QStringLiteral("hjurnal"));
        {
            FileBytes f(path);
            const auto list = f.freeList();
            ASSERT_FALSE(list.isEmpty());
            int k = 0;
            for (const auto &[trunk, freeLeaves] : list)
                for (int l = 0; l < freeLeaves.size(); ++l)
                    f.put4(f.at(trunk, 8 + 4 * l), leaves.at(k++ % leaves.size()));
            f.save();
        }
        ASSERT_NE(integrity(path), QStringLiteral("ok"));
        ASSERT_TRUE(checkEnds(path));
        // Receivables and journals posted, each written (or refused) by its
        // own posting after its hotel commit.
        for (int posting = 1; posting <= 40; ++posting) {
            for (const core::AccountingDocument &d : {receivable(QStringLiteral("EX%1%2").arg(table).arg(posting)),
                                                      journal(QStringLiteral("JX%1%2").arg(table).arg(posting))}) {
                note(d);
                const core::AccountingConnection file(path, {}, platform::busyWaitMs());
                const core::OutboxRun run = core::finishAfterPosting(db(), file, {}, {d});
                ASSERT_EQ(run.waiting.size(), 1);
                EXPECT_EQ(run.waiting.first().cause, core::WaitCause::AccountingDamaged);
                EXPECT_EQ(rowsOf(path, d.jenis == core::JournalDocument ? QStringLiteral("hjurnal")
                                                                        : QStringLiteral("piutang"),
                                 d.nomor),
                          0);
                platform::execSql(db(), QStringLiteral("DELETE FROM bukti_akuntansi"));
            }
        }
        EXPECT_EQ(rowsOf(path, QStringLiteral("piutang")), piutang);
        EXPECT_EQ(rowsOf(path, QStringLiteral("hjurnal")), hjurnal);
        platform::execSql(db(), QStringLiteral("DELETE FROM bukti_akuntansi"));
        core::stopAccountingFileChecks();
    }
}
