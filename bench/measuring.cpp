// The benchmark's measuring parts: timing, the rows and the table they
// make, the bare SQL beside the program, and the page cache made warm or cold.

#include "bench/benchparts.h"
#include "core/corewindows.h"
#include "core/frmuser.h"
#include "core/loginstate.h"
#include "app/windows.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench::detail {

// --rows NAMES: only the report rows whose name holds one of the names
// (empty: every row).
QStringList &reportRowFilter()
{
    static QStringList names;
    return names;
}

bool reportRowWanted(const QString &name)
{
    const QStringList &names = reportRowFilter();
    return names.isEmpty()
           || std::any_of(names.begin(), names.end(), [&](const QString &n) { return name.contains(n); });
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

Timing summarise(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], int(ms.size()), first};
}

double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

Timing timeRuns(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(elapsedMs(t));
    }
    return summarise(std::move(ms));
}

std::vector<Row> table;
QString currentHotel;

void report(Row row)
{
    row.hotel = currentHotel;
    out() << QStringLiteral("  %1: %2 ms (min %3, first %6, %4 runs)%5\n")
                 .arg(row.operation)
                 .arg(row.program.median, 0, 'f', 1)
                 .arg(row.program.min, 0, 'f', 1)
                 .arg(row.program.runs)
                 .arg(row.failure.isEmpty() ? QString() : QStringLiteral(" FAILED: ") + row.failure)
                 .arg(row.program.first, 0, 'f', 1);
    // The bare read and the verdict as the row ends, so a run stopped
    // early still says what it measured.
    if (row.bare)
        out() << QStringLiteral("    bare %1 ms, %2x\n").arg(row.bare->median, 0, 'f', 1).arg(row.ratio(), 0, 'f', 2);
    for (const Row::Condition &c : row.conditions)
        out() << QStringLiteral("    %1 %2\n").arg(c.held ? QStringLiteral("yes") : QStringLiteral("NO "), c.text);
    out().flush();
    table.push_back(std::move(row));
}

void registerAll()
{
    app::registerProgramWindows(windows());
}

void closeAll()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        open << w;
    for (const QPointer<QWidget> &w : open)
        delete w.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windows().clear();
    registerAll();
}

// Waits until what was written to the file is on the disk.
void flushToDisk(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A copy of a hotel to spend on a run that writes, in place of the last one.
// The copy is on the disk before it is used: the gigabytes it leaves to be
// written would otherwise be flushed during the timed work, whose own
// writes the system then holds back, and the run would time the copy.
void freshCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
    flushToDisk(to);
}

// A program folder whose Lokasi.txt names the hotel file.
bool pointAt(const QTemporaryDir &dir, const QString &hotelFile)
{
    const QDir program(QStringLiteral(CORVANTIS_PROGRAM_DIR));
    QDir(dir.path()).mkpath(QStringLiteral("New"));
    for (const char *f : {"New/hotelbaru.db", "bohotel.db", "hotel.db"}) {
        const QString name = QString::fromLatin1(f);
        if (!QFileInfo::exists(dir.filePath(name)))
            QFile::copy(program.filePath(name), dir.filePath(name));
    }
    for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
        QFile(dir.filePath(f)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    platform::setProgramFolder(dir.path());
    return platform::writeLocationFile(dir.filePath(QStringLiteral("Lokasi.txt")), hotelFile) &&
           platform::writeLocationFile(dir.filePath(QStringLiteral("Lokasi2.txt")), dir.filePath(QStringLiteral("bohotel.db")));
}

void login()
{
    core::closeDatabases();
    // Logged out: the login below sets the user, the rights and the switches.
    core::LoginState::instance().setLoginUser(QString(), QString());
    core::LoginState::instance().setFlag(QString());
    core::OpenHotelDatabase();
    core::startProgram();
    auto *w = windows().find<core::frmuser>(core::frmuser::Name);
    if (!w) {
        out() << "login window missing\n";
        return;
    }
    w->txtuser->setText(BenchUser);
    w->txtpassword->setText(BenchPassword);
    w->Command1->click();
    QApplication::processEvents();
    if (!windows().isOpen(QStringLiteral("MDIForm1")))
        out() << "login did not reach the main window\n";
}

// The memory the process holds, in MB (its own, not mapped files).
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // Resident pages less those backed by a file: the hotel file's pages
    // that a read through the memory map touched are the system's file
    // cache, which it takes back when it needs them, not the program's.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 2 ? (fields.at(1).toDouble() - fields.at(2).toDouble()) * 4096 / (1024 * 1024) : 0;
}

// The memory the process holds once what closed previews let go has gone
// back: their deferred deletes run, then the events they left (the
// allocator's trim among them). Measured any earlier, a preview closed just
// before still counts, and what the next one adds hides in it.
double settledMb()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return residentMb();
}

// The share of the file's pages the system holds in its cache (0 to 1).
double cachedShare(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return 1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    double share = 1;
    if (size > 0) {
        void *map = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> resident(size_t((size + page - 1) / page));
            if (::mincore(map, size_t(size), resident.data()) == 0)
                share = double(std::count_if(resident.begin(), resident.end(), [](unsigned char c) { return c & 1; })) /
                        double(resident.size());
            ::munmap(map, size_t(size));
        }
    }
    ::close(fd);
    return share;
}

// Drops the file's pages from the system's cache, written out first: the
// next read comes from the disk, as for a file no one has read for a
// while. Needs no privilege. A page some connection has mapped stays.
void evictFromCache(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Reads the whole file once, so that its pages stand in the system's cache
// as a day's work on the machine leaves a file it has the memory for; the
// file it was copied from is dropped first, so that the copy has the room.
// Returns the share of the file cached afterwards.
double warmInCache(const QString &file, const QString &copiedFrom)
{
    evictFromCache(copiedFrom);
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return 0;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<char> buffer(1 << 20);
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
    return cachedShare(file);
}

// The hotel file out of the system's cache for the timed work that follows,
// as at the first open of a session: every connection that maps the file
// (the program's and the bare ones) is closed, the file dropped from the
// cache, the program's connection opened again (its opening reads come
// back, as at a session's start) and the file dropped once more. Returns the
// share of the file still cached. The previews and windows on the old
// connection close first.
double goCold(const QString &file)
{
    closePreviews();
    for (Bare *b : Bare::live())
        b->close();
    core::closeDatabases();
    evictFromCache(file);
    core::OpenHotelDatabase();
    for (Bare *b : Bare::live())
        b->open();
    evictFromCache(file);
    return cachedShare(file);
}

// The day's work may not cost more for a longer history: each operation
// timed on a hotel and on its twin with the longer history holds only when
// the longer history takes at most twice the time (medians, and 5 ms more
// for the noise of operations of a few milliseconds).
void checkFlat(const QString &shortHistory, const QString &longHistory, int times)
{
    for (Row &row : table) {
        if (row.hotel != longHistory)
            continue;
        for (const Row &r : table) {
            if (r.hotel != shortHistory || r.operation != row.operation)
                continue;
            row.require(QStringLiteral("flat at %1x the history (<= 2x + 5 ms of 1x)").arg(times),
                        row.program.median <= 2 * r.program.median + 5,
                        QStringLiteral("the day's work reading the history (a query without its index, an archive "
                                       "table scanned)"));
        }
    }
}

void printTable()
{
    const auto line = [](const QStringList &cells) {
        return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    };
    const auto ms = [](double v) { return QString::number(v, 'f', 1); };
    out() << "\n"
          << line({QStringLiteral("hotel"), QStringLiteral("operation"), QStringLiteral("rows"), QStringLiteral("runs"),
                   QStringLiteral("cold ms"), QStringLiteral("first ms"), QStringLiteral("min ms"),
                   QStringLiteral("median ms"), QStringLiteral("bare min"), QStringLiteral("bare median"),
                   QStringLiteral("ratio"), QStringLiteral("target"), QStringLiteral("holds"),
                   QStringLiteral("turns NO if")})
          << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|---|\n";
    int failing = 0;
    for (const Row &r : table) {
        const bool holds = r.holds();
        failing += !holds;
        const QString dash = QStringLiteral("–");
        out() << line({r.hotel, r.operation + (r.failure.isEmpty() ? QString() : QStringLiteral(" FAILED: ") + r.failure),
                       QString::number(r.rows), QString::number(r.program.runs), r.cold ? ms(*r.cold) : dash,
                       ms(r.program.first), ms(r.program.min), ms(r.program.median),
                       r.bare ? ms(r.bare->min) : dash, r.bare ? ms(r.bare->median) : dash,
                       r.bare ? QString::number(r.ratio(), 'f', 1) : dash, r.target(),
                       holds ? QStringLiteral("yes") : QStringLiteral("NO"),
                       r.failure.isEmpty() ? r.turnsNoIf()
                                           : QStringLiteral("(fails now: %1) ").arg(r.failure) + r.turnsNoIf()});
    }
    out() << "\n" << (failing ? QStringLiteral("%1 target(s) do not hold\n").arg(failing)
                              : QStringLiteral("every target holds\n"));
    out().flush();
}

} // namespace bench::detail
