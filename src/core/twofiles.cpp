/*
 * Finds and reports what a broken-off save leaves between the hotel file and the accounting file.
 * recordAccountingDocument writes evidence rows on the hotel side; the searches compare them with
 * piutang and hjurnal in both directions and return HalfPosting lists, which become one text for a
 * warning or a thrown error. The other half works on SQLite's own journals, so that a commit over
 * both files can still be rolled back. adoptMovedSuperJournal mends paths and belongs before the
 * files are opened; recoverBothFiles then needs an open hotel connection.
 */
#include "core/twofiles.h"

#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/dates.h"
#include "platform/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace core {

using platform::Money;
using platform::Sql;

namespace {

// A LIKE pattern, matching any no_ref that starts with Auto, whereas ExportRef is compared as a
// whole.
const QString ReceivableRef = QStringLiteral("Auto%");
const QString ExportRef = QStringLiteral("Export FO");

// Evidence is looked up by kind and number together, so a receivable's row does not vouch for a
// journal with the same number.
bool hasEvidence(const QSqlDatabase &hotel, const QString &jenis, const QString &nomor)
{
    Sql q(hotel, QStringLiteral("SELECT 1 FROM bukti_akuntansi WHERE jenis = ? AND nomor = ? LIMIT 1"));
    q.bind(jenis).bind(nomor).exec();
    return q.next();
}

// The accounting file's receivables of this program under the numbers the
// condition selects, with what the report names.
QList<HalfPosting> receivablesWhere(const FileTables &acc, const QString &condition, const QVariantList &values)
{
    // Table names can't be bound as parameters, so they are joined into the text. The values are
    // bound in the order of the condition's question marks.
    Sql q(acc.db, QStringLiteral("SELECT nomor, keterangan, tanggal, debet FROM ") + acc.table("piutang") +
                      QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY nomor"));
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    QList<HalfPosting> out;
    while (q.next())
        out << HalfPosting{ReceivableDocument, q.value(0).toString(), q.value(1).toString(),
                           platform::dateFromSql(q.value(2)), Money::fromSql(q.value(3)), false};
    return out;
}

// The counterpart of receivablesWhere for exported journals. The amount is the sum of the debit
// lines, 0 when the journal has no lines. The condition is joined after AND, so one containing OR
// needs its own parentheses.
QList<HalfPosting> journalsWhere(const FileTables &acc, const QString &condition, const QVariantList &values)
{
    Sql q(acc.db, QStringLiteral("SELECT h.nomor, h.keterangan, h.tanggal, (SELECT COALESCE(SUM(d.debet), 0) FROM ") +
                      acc.table("djurnal") + QStringLiteral(" d WHERE d.nomor = h.nomor) FROM ") +
                      acc.table("hjurnal") + QStringLiteral(" h WHERE h.no_ref = ? AND ") + condition +
                      QStringLiteral(" ORDER BY h.nomor"));
    // The reference fills the first question mark, so it must be bound before the condition's
    // values.
    q.bind(ExportRef);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    QList<HalfPosting> out;
    while (q.next())
        out << HalfPosting{JournalDocument, q.value(0).toString(), q.value(1).toString(),
                           platform::dateFromSql(q.value(2)), Money::fromSql(q.value(3)), false};
    return out;
}

// Every kind other than JournalDocument is looked up in piutang.
bool inAccounting(const FileTables &acc, const QString &jenis, const QString &nomor)
{
    Sql q(acc.db, QStringLiteral("SELECT 1 FROM ") + acc.table(jenis == JournalDocument ? "hjurnal" : "piutang") +
                      QStringLiteral(" WHERE nomor = ? LIMIT 1"));
    q.bind(nomor).exec();
    return q.next();
}

// The evidence rows (of one audit date for journals, when given) whose
// document the accounting file lacks.
QList<HalfPosting> evidenceMissing(const QSqlDatabase &hotel, const FileTables &acc, const QDate &auditDate)
{
    // The evidence is read to its end and its query closed before the accounting file is asked
    // about each row.
    QList<HalfPosting> noted;
    {
        Sql q(hotel, auditDate.isValid()
                         ? QStringLiteral("SELECT jenis, nomor, notagihan, tanggal, jumlah FROM bukti_akuntansi "
                                          "WHERE jenis = ? AND tanggal = ? ORDER BY ID")
                         : QStringLiteral("SELECT jenis, nomor, notagihan, tanggal, jumlah FROM bukti_akuntansi "
                                          "ORDER BY ID"));
        if (auditDate.isValid())
            q.bind(JournalDocument).bind(platform::sqlDate(auditDate));
        q.exec();
        // The kind is raised to upper case because inAccounting and halfLine compare it with
        // JournalDocument letter for letter.
        while (q.next())
            noted << HalfPosting{q.value(0).toString().toUpper(), q.value(1).toString(), q.value(2).toString(),
                                 platform::dateFromSql(q.value(3)), Money::fromSql(q.value(4)), true};
    }
    QList<HalfPosting> out;
    for (const HalfPosting &h : noted)
        if (!inAccounting(acc, h.jenis, h.nomor))
            out << h;
    return out;
}

// One of four sentences, chosen by the kind of document and by inHotel, the side that has it.
QString halfLine(const HalfPosting &h)
{
    const QString date = platform::shortDateText(h.tanggal);
    const QString amount = h.jumlah.standard();
    if (h.jenis == JournalDocument)
        return h.inHotel ? QStringLiteral("- Jurnal %1 (ekspor tanggal %2, debet %3): baris-barisnya sudah ditandai "
                                          "diekspor di data hotel, jurnalnya tidak ada di data akuntansi.")
                               .arg(h.nomor, date, amount)
                         : QStringLiteral("- Jurnal %1 (tanggal %2, debet %3): ada di data akuntansi, baris-barisnya "
                                          "belum ditandai diekspor di data hotel.")
                               .arg(h.nomor, date, amount);
    // For a receivable known from evidence, notagihan is the folio; for one read from piutang it
    // holds the keterangan. All texts go into one arg call, so a "%3" inside a description isn't
    // replaced in its turn.
    return h.inHotel ? QStringLiteral("- Piutang %1 (folio %2, tanggal %3, sebesar %4): baris pembayarannya ada di "
                                      "data hotel, piutangnya tidak ada di data akuntansi.")
                           .arg(h.nomor, h.notagihan, date, amount)
                     : QStringLiteral("- Piutang %1 (%2, tanggal %3, sebesar %4): ada di data akuntansi, baris "
                                      "pembayarannya tidak ada di data hotel.")
                           .arg(h.nomor, h.notagihan, date, amount);
}

// Runs `work` holding the hotel file's write lock, taken without waiting;
// false (nothing run) when another connection holds a lock of it.
template <class F>
bool withWriteLockAtOnce(const QSqlDatabase &db, F &&work)
{
    // The connection's own waiting time is remembered first, because it is set to 0 for the
    // attempt and must be put back whether or not the lock was gained.
    QSqlQuery q(db);
    const int wait = q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next() ? q.value(0).toInt()
                                                                              : platform::busyWaitMs();
    q.finish();
    sqlite3 *handle = platform::sqliteHandle(db);
    if (handle)
        sqlite3_busy_timeout(handle, 0);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. It also fails
    // when this connection is already in a transaction, and then work is not run.
    const bool locked = QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (locked) {
        work();
        // The transaction served only as a lock, so any database change made inside work would be
        // undone here.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    if (handle)
        sqlite3_busy_timeout(handle, wait);
    return locked;
}

// The end of a rollback journal that names a super-journal (SQLite's file
// format): the name, its length and checksum (4 bytes each, big-endian),
// and the 8 magic bytes.
constexpr unsigned char JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

quint32 bigEndian(const QByteArray &b, qsizetype at)
{
    // The cast to quint8 keeps bytes from 0x80 up from turning negative. The bytes 00 00 01 2c
    // give 256 + 44 = 300. The caller must make sure that four bytes follow at.
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8)
         | quint32(quint8(b[at + 3]));
}

QByteArray bigEndianBytes(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (24 - 8 * i)) & 0xff);
    return b;
}

// Adds the bytes as signed values, wrapping at 32 bits: 0x61 (97) and 0xc3 (-61) give 36. It has
// to agree with SQLite's sum, or the name is taken as absent.
quint32 checksum(const QByteArray &name)
{
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(qint32(static_cast<signed char>(c)));
    return sum;
}

// The super-journal a journal names, and where that name starts; none when
// the journal names none.
struct SuperPointer {
    // The name as raw file-system bytes, to be decoded before use as a path. repoint cuts the
    // journal at the offset in at.
    QByteArray name;
    qint64 at = -1;
};

SuperPointer superPointerOf(const QString &journal)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
        return {};
    // The name lies just before the last 16 bytes. In a journal of 1000 bytes with a name of 40,
    // the tail starts at 984 and the name at 944.
    const qint64 size = f.size();
    f.seek(size - 16);
    const QByteArray tail = f.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, JournalMagic, 8) != 0)
        return {};
    const quint32 length = bigEndian(tail, 0);
    // The length comes from the file, so it is bounded before it is used to seek and read: not
    // zero, at most 4096, and no longer than what precedes the tail.
    if (length == 0 || length > 4096 || qint64(length) > size - 16)
        return {};
    f.seek(size - 16 - length);
    const QByteArray name = f.read(length);
    if (name.size() != qsizetype(length) || checksum(name) != bigEndian(tail, 4) || name.contains('\0'))
        return {};
    return {name, size - 16 - length};
}

// Whether the journal is one SQLite would roll back (its header synced,
// so its magic is there) and names a super-journal of that file name.
bool journalNames(const QString &journal, const QString &superJournalName)
{
    const SuperPointer p = superPointerOf(journal);
    // Only the file names are compared, not the folders, so a journal that still holds the path
    // from before a move counts as naming the super-journal.
    if (p.name.isEmpty() || QFileInfo(QFile::decodeName(p.name)).fileName() != superJournalName)
        return false;
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(8);
    return head.size() == 8 && std::memcmp(head.constData(), JournalMagic, 8) == 0;
}

// Cuts the journal where the old name began and writes the new name with its own length and
// checksum; the page records before it stay untouched. True only once the bytes are synced to
// disk.
bool repoint(const QString &journal, const SuperPointer &old, const QByteArray &name)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadWrite) || !f.resize(old.at) || !f.seek(old.at))
        return false;
    const QByteArray tail = name + bigEndianBytes(quint32(name.size())) + bigEndianBytes(checksum(name)) +
                            QByteArray(reinterpret_cast<const char *>(JournalMagic), 8);
    return f.write(tail) == tail.size() && f.flush() && ::fsync(f.handle()) == 0;
}

// Whether another process holds a lock byte of the database file (SQLite's
// locks on Unix: the pending, reserved and shared bytes from 1 GiB on).
bool lockedElsewhere(const QString &database)
{
    QFile f(database);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Asks about a write lock, which conflicts with readers' and writers' locks alike, without
    // taking it. F_GETLK does not report locks of this same process. Closing the file drops this
    // process's own fcntl locks on it, so no connection of this process should have the database
    // open.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    if (::fcntl(f.handle(), F_GETLK, &lock) != 0)
        return true; // unknown: leave it alone
    return lock.l_type != F_UNLCK;
}

} // namespace

// Journals name their super-journal by its full path. When the files have been moved, that path
// leads nowhere and SQLite takes the journal for a finished one, so a half-written commit would
// stay. This points the journals at the super-journal now lying beside the hotel file. It must run
// before SQLite opens either file.
void adoptMovedSuperJournal(const QString &hotelPath, const QString &accountingPath)
{
    const QFileInfo hotel(hotelPath.trimmed());
    if (!hotel.isFile())
        return;
    QStringList journals{hotel.absoluteFilePath() + QStringLiteral("-journal")};
    const QFileInfo acc(accountingPath.trimmed());
    if (acc.isFile())
        journals << acc.absoluteFilePath() + QStringLiteral("-journal");
    // Each journal whose super-journal is gone from its old path but lies
    // beside the hotel file.
    QList<std::pair<QString, SuperPointer>> moved;
    QString superJournal;
    for (const QString &journal : std::as_const(journals)) {
        const SuperPointer p = superPointerOf(journal);
        // A super-journal still found at its old path needs no help, and a journal without one is
        // rolled back by itself.
        if (p.name.isEmpty() || QFileInfo::exists(QFile::decodeName(p.name)))
            continue;
        const QString here = hotel.absoluteDir().filePath(QFileInfo(QFile::decodeName(p.name)).fileName());
        // One call deals with a single super-journal: the first one found decides, and a journal
        // naming a different one is passed over.
        if (!QFileInfo(here).isFile() || (!superJournal.isEmpty() && here != superJournal))
            continue;
        superJournal = here;
        moved.append({journal, p});
    }
    // A lock on either file means another process is using it, so its journals may belong to a
    // commit in progress and must not be edited.
    if (moved.isEmpty() || lockedElsewhere(hotel.absoluteFilePath()) || (acc.isFile() && lockedElsewhere(acc.absoluteFilePath())))
        return;
    // The super-journal's list of journals, each by its new path.
    QFile mj(superJournal);
    if (!mj.open(QIODevice::ReadWrite))
        return;
    // SQLite reads this list to decide whether any journal still needs the super-journal. With old
    // paths in it, the super-journal could be deleted after the first file's rollback, while the
    // second still depends on it. Entries that match neither journal by file name are kept as they
    // are.
    QByteArray list;
    for (const QByteArray &child : mj.readAll().split('\0')) {
        if (child.isEmpty())
            continue;
        QString now = QFile::decodeName(child);
        for (const QString &journal : std::as_const(journals))
            if (QFileInfo(now).fileName() == QFileInfo(journal).fileName())
                now = journal;
        list += QFile::encodeName(now) + '\0';
    }
    // The list has to be on disk before any journal is pointed at it. If that fails, the journals
    // are left alone.
    if (!mj.resize(0) || !mj.seek(0) || mj.write(list) != list.size() || !mj.flush() || ::fsync(mj.handle()) != 0)
        return;
    mj.close();
    const QByteArray name = QFile::encodeName(superJournal);
    for (const auto &[journal, p] : std::as_const(moved))
        if (!repoint(journal, p, name))
            qWarning("the journal %s could not be pointed at %s", qPrintable(journal), qPrintable(superJournal));
}

// Notes in the hotel file that an accounting document was made. From then on evidenceMissing
// reports the document for as long as the accounting file lacks it, so the row and the document
// belong in one commit.
void recordAccountingDocument(const QSqlDatabase &hotel, const QString &jenis, const QString &nomor,
                              const QString &notagihan, const QDate &tanggal, Money jumlah)
{
    platform::execSql(hotel,
                      QStringLiteral("INSERT INTO bukti_akuntansi (jenis, nomor, notagihan, tanggal, jumlah) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {jenis, nomor, notagihan, platform::sqlDate(tanggal), jumlah.toSql()});
}

// Searches both ways: first evidence whose document is missing, then documents without evidence.
// The second search reports only a number that the user's counter would give again;
// halfUnderNumber finds one by its number whatever the counter says.
QList<HalfPosting> findHalfPostings(const QSqlDatabase &hotel, const FileTables &acc)
{
    QList<HalfPosting> halves = evidenceMissing(hotel, acc, QDate());
    // A lost hotel side took its EX number back with it (and a user's
    // first number the user's counter row too): the number is the one the
    // counter gives next. Numbers carry the month they were taken in: this
    // month's and those of the year before are read, through the index.
    QHash<QString, qint64> counters;
    {
        Sql q(hotel, QStringLiteral("SELECT user_id, ") + counterColumn(DocPrefix::EX) + QStringLiteral(" FROM hitung"));
        q.exec();
        while (q.next())
            counters.insert(q.value(0).toString().toUpper(), q.value(1).toLongLong());
    }
    const QDate today = platform::Clock::today();
    // Thirteen passes, from this month back to the same month a year ago.
    for (int back = 0; back <= 12; ++back) {
        const QDate month = today.addMonths(-back);
        // The first six characters are the same for all EX numbers of a month. The upper bound
        // adds 0x7f, which sorts after the printable ASCII characters, so the range covers
        // whatever follows those six.
        const QString from = FormatDocumentNumber(DocPrefix::EX, month, QString(), 0).left(6);
        const QVariantList range{from, from + QChar(0x7f)};
        QList<HalfPosting> found =
            receivablesWhere(acc, QStringLiteral("nomor >= ? AND nomor < ? AND no_ref LIKE ?"),
                             range + QVariantList{ReceivableRef});
        found += journalsWhere(acc, QStringLiteral("h.nomor >= ? AND h.nomor < ?"), range);
        for (const HalfPosting &h : std::as_const(found)) {
            // A number is six leading characters, the user and four closing ones, so below 11
            // there is no room for a user. In a number of 13 characters the user is the three from
            // position 6.
            if (h.nomor.size() < 11)
                continue;
            const QString user = h.nomor.mid(6, h.nomor.size() - 10);
            // A user without a counter row counts from 0. Users are keyed in upper case, and the
            // numbers are compared without regard to case.
            const QString next = FormatDocumentNumber(DocPrefix::EX, month, user, counters.value(user.toUpper(), 0));
            if (h.nomor.compare(next, Qt::CaseInsensitive) == 0 && !hasEvidence(hotel, h.jenis, h.nomor))
                halves << h;
        }
    }
    return halves;
}

// Looks at receivables first, then at exported journals, and returns the first without evidence.
// Unlike findHalfPostings it does not filter receivables by no_ref.
std::optional<HalfPosting> halfUnderNumber(const QSqlDatabase &hotel, const FileTables &acc, const QString &nomor)
{
    QList<HalfPosting> found = receivablesWhere(acc, QStringLiteral("nomor = ?"), {nomor});
    found += journalsWhere(acc, QStringLiteral("h.nomor = ?"), {nomor});
    for (const HalfPosting &h : std::as_const(found))
        if (!hasEvidence(hotel, h.jenis, h.nomor))
            return h;
    return std::nullopt;
}

// Needs a valid date: with an invalid one evidenceMissing drops the filter and returns receivables
// too.
QList<HalfPosting> journalsMissingFor(const QSqlDatabase &hotel, const FileTables &acc, const QDate &auditDate)
{
    return evidenceMissing(hotel, acc, auditDate);
}

// The heading and the closing advice appear even for an empty list, so callers should test the
// list first.
QString halfPostingText(const QList<HalfPosting> &halves)
{
    QStringList lines{QStringLiteral("Ada posting yang hanya tersimpan di salah satu file (penyimpanan terputus):")};
    for (const HalfPosting &h : halves)
        lines << halfLine(h);
    lines << QStringLiteral("Posting itu tidak ditulis ulang. Periksa dan betulkan bersama bagian akuntansi "
                            "sebelum memposting lagi.");
    return lines.join(QLatin1Char('\n'));
}

// Throws in every case, for an empty list too, so it may be called only when there are halves. The
// exception carries the bare numbers as well as the full text.
void refuseHalfPostings(const QList<HalfPosting> &halves, const QString &function)
{
    QStringList numbers;
    for (const HalfPosting &h : halves)
        numbers << h.nomor;
    throw platform::StatedDbError(QString(), function,
                                  QStringLiteral("half postings between the files: ") +
                                      numbers.join(QStringLiteral(", ")),
                                  halfPostingText(halves));
}

// Deletes super-journals beside the hotel file that no journal refers to any more, and returns how
// many. When another connection holds a lock, nothing is deleted and the result is 0.
int removeStaleSuperJournals(const QSqlDatabase &hotel, const QStringList &journals)
{
    const QFileInfo main(hotel.databaseName());
    QDir folder = main.absoluteDir();
    const QStringList found =
        folder.entryList({main.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
    if (found.isEmpty())
        return 0;
    int removed = 0;
    // While the write lock is held, no commit of another desk is between
    // making its super-journal and naming it in the journals.
    withWriteLockAtOnce(hotel, [&] {
        for (const QString &name : found) {
            const QString path = folder.filePath(name);
            // Three sources tell which journals might need this one: the caller's list, the hotel
            // file's own journal and the names inside the super-journal. The last also covers a
            // file the caller did not mention.
            QStringList candidates = journals;
            candidates << hotel.databaseName() + QStringLiteral("-journal");
            QFile mj(path);
            if (mj.open(QIODevice::ReadOnly)) {
                for (const QByteArray &child : mj.readAll().split('\0'))
                    if (!child.isEmpty())
                        candidates << QFile::decodeName(child);
                mj.close();
            }
            bool named = false;
            for (const QString &journal : std::as_const(candidates))
                named = named || journalNames(journal, name);
            // One journal naming it is enough to keep it. Without its super-journal SQLite would
            // take that journal as finished and not roll it back.
            if (!named && QFile::remove(path))
                ++removed;
        }
    });
    return removed;
}

// The order matters: reading both files lets SQLite roll back first, so the search sees settled
// data, and super-journals are cleared only after the rollback that may need them.
void recoverBothFiles(const QSqlDatabase &hotel, const QString &accountingPath)
{
    QList<HalfPosting> halves;
    QString accountingJournal;
    try {
        const AttachedFile acc(hotel, accountingPath, QStringLiteral("acc"),
                               {QStringLiteral("piutang"), QStringLiteral("hjurnal"), QStringLiteral("djurnal")});
        if (acc.isOpen()) {
            // Reading both (the attach has read the accounting file) rolls
            // back a journal left hot by a crash in their commit.
            platform::scalarSql(hotel, QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master"));
            accountingJournal = QFileInfo(accountingPath.trimmed()).absoluteFilePath() + QStringLiteral("-journal");
            halves = findHalfPostings(hotel, acc.tables());
        }
    } catch (const platform::DbError &e) {
        qWarning("the accounting file %s was not checked at start: %s", qPrintable(accountingPath), e.what());
    }
    // The accounting journal is passed on only if that file was opened; otherwise the hotel's
    // journal and the super-journal's own list have to do.
    removeStaleSuperJournals(hotel, accountingJournal.isEmpty() ? QStringList() : QStringList{accountingJournal});
    if (!halves.isEmpty())
        platform::warning(halfPostingText(halves));
}

} // namespace core
