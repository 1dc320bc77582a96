#include "platform/reportspool.h"

#include "platform/money.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

const QString Prefix = QStringLiteral("corvantis-report-");

// How a value is written. The pass writes every row of a report, so the
// kinds its rows hold (texts, whole numbers, amounts, days) are written as
// plain bytes into one buffer kept from row to row; anything else as the
// stream writes a QVariant. A money amount goes by its raw value (the
// stream does not know the type), a text keeps whether it was null, and
// a null keeps its type.
enum Tag : quint8 { Invalid = 0, Amount = 1, Other = 2, Text = 3, Whole = 4, Int = 5, Day = 6, NullOf = 7 };

// The bytes of the row being written, in room kept from row to row (grown,
// never given back): a value is copied in at the end, and the room grows
// only when a row needs more than any row before it.
class RowBytes {
public:
    explicit RowBytes(std::vector<char> &room) : m_room(room) {}
    void put(const void *bytes, std::size_t size)
    {
        if (m_size + size > m_room.size())
            m_room.resize(std::max(m_room.size() * 2, m_size + size + 256));
        std::memcpy(m_room.data() + m_size, bytes, size);
        m_size += size;
    }
    char *data() { return m_room.data(); }
    std::size_t size() const { return m_size; }

private:
    std::vector<char> &m_room;
    std::size_t m_size = 0;
};

void putBytes(RowBytes &out, const void *bytes, std::size_t size)
{
    out.put(bytes, size);
}

template <class T> void put(RowBytes &out, T value)
{
    out.put(&value, sizeof value);
}

void writeValue(RowBytes &out, const QVariant &v)
{
    // The type asked once: every cell of every row comes here.
    const QMetaType type = v.metaType();
    const int id = type.id();
    if (id == QMetaType::UnknownType) {
        put(out, quint8(Invalid));
        return;
    }
    if (v.isNull()) {
        // A null of its type (an empty column of the hotel file).
        put(out, quint8(NullOf));
        put(out, qint32(id));
        return;
    }
    switch (id) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(v.constData());
        put(out, quint8(Text));
        put(out, qint32(text.isNull() ? -1 : text.size()));
        putBytes(out, text.constData(), std::size_t(text.size()) * sizeof(QChar));
        return;
    }
    case QMetaType::LongLong:
        put(out, quint8(Whole));
        put(out, *static_cast<const qlonglong *>(v.constData()));
        return;
    case QMetaType::Int:
        put(out, quint8(Int));
        put(out, qint32(*static_cast<const int *>(v.constData())));
        return;
    case QMetaType::QDate: {
        const QDate &day = *static_cast<const QDate *>(v.constData());
        if (!day.isValid())
            break;
        put(out, quint8(Day));
        put(out, qint64(day.toJulianDay()));
        return;
    }
    default:
        if (type == QMetaType::fromType<Money>()) {
            put(out, quint8(Amount));
            put(out, qint64(static_cast<const Money *>(v.constData())->raw()));
            return;
        }
        break;
    }
    QByteArray other;
    {
        QDataStream stream(&other, QIODevice::WriteOnly);
        stream << v;
    }
    put(out, quint8(Other));
    put(out, qint32(other.size()));
    putBytes(out, other.constData(), std::size_t(other.size()));
}

// Reads what writeValue wrote, from `at` on; false past the bytes.
class ValueReader {
public:
    explicit ValueReader(const QByteArray &bytes) : m_bytes(bytes) {}

    template <class T> bool take(T &value)
    {
        if (m_at + qsizetype(sizeof value) > m_bytes.size())
            return false;
        std::memcpy(&value, m_bytes.constData() + m_at, sizeof value);
        m_at += qsizetype(sizeof value);
        return true;
    }

    // The next value of its type, or zero where the bytes end.
    template <class T> T next()
    {
        T value{};
        take(value);
        return value;
    }

    QVariant value()
    {
        quint8 tag = Invalid;
        take(tag);
        switch (tag) {
        case Text: {
            qint32 size = -1;
            if (!take(size) || size < 0)
                return QVariant(QString());
            const qsizetype bytes = qsizetype(size) * qsizetype(sizeof(QChar));
            if (m_at + bytes > m_bytes.size())
                return QVariant(QString());
            QString text(reinterpret_cast<const QChar *>(m_bytes.constData() + m_at), size);
            m_at += bytes;
            return QVariant(std::move(text));
        }
        case NullOf:
            return QVariant(QMetaType(next<qint32>()));
        case Whole:
            return QVariant(qlonglong(next<qint64>()));
        case Int:
            return QVariant(int(next<qint32>()));
        case Day:
            return QVariant(QDate::fromJulianDay(next<qint64>()));
        case Amount:
            return QVariant::fromValue(Money::fromRaw(next<qint64>()));
        case Other: {
            qint32 size = 0;
            if (!take(size) || size < 0 || m_at + size > m_bytes.size())
                return QVariant();
            QDataStream stream(QByteArray::fromRawData(m_bytes.constData() + m_at, size));
            m_at += size;
            QVariant v;
            stream >> v;
            return v;
        }
        default:
            return QVariant();
        }
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

bool processLives(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString tempFolder()
{
    // Qt's own answer is empty for a folder that is not there, and a file
    // made from it would land in the root folder.
    const QString set = qEnvironmentVariable("TMPDIR");
    return set.isEmpty() ? QDir::tempPath() : QDir::cleanPath(set);
}

ScratchCause scratchCause(const QString &folder, int sqliteCode, int errorNumber)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return ScratchCause::Missing;
    if (!info.isDir())
        return ScratchCause::NotAFolder;
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    struct statvfs disk {};
    const bool known = ::statvfs(path.constData(), &disk) == 0;
    // A read-only disk refuses root too; the rights refuse everyone else.
    if ((known && (disk.f_flag & ST_RDONLY)) || ::access(path.constData(), W_OK | X_OK) != 0)
        return ScratchCause::ReadOnly;
    // The program holds as many files open as it may: each open report
    // keeps its scratch file open.
    if (errorNumber == EMFILE || errorNumber == ENFILE)
        return ScratchCause::TooManyReports;
    constexpr int SqliteFull = 13;
    if ((sqliteCode & 0xff) == SqliteFull || errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG)
        return ScratchCause::Full;
    // Less room than one page of a work file's cache takes at a time.
    constexpr qint64 NearlyFull = 64 * 1024;
    if (known && qint64(disk.f_bavail) * qint64(disk.f_frsize) < NearlyFull)
        return ScratchCause::Full;
    return ScratchCause::Unknown;
}

QString scratchFileText(ScratchCause cause, const QString &folder)
{
    const QString where = QDir::toNativeSeparators(folder);
    switch (cause) {
    case ScratchCause::Missing:
        return QStringLiteral("Laporan tidak dapat dibuat: folder sementara %1 tidak ada. Buat folder itu atau "
                              "periksa pengaturan folder sementara, lalu coba lagi.")
            .arg(where);
    case ScratchCause::NotAFolder:
        return QStringLiteral("Laporan tidak dapat dibuat: %1, tempat berkas kerja sementara, bukan sebuah folder. "
                              "Periksa pengaturan folder sementara, lalu coba lagi.")
            .arg(where);
    case ScratchCause::ReadOnly:
        return QStringLiteral("Laporan tidak dapat dibuat: folder sementara %1 tidak dapat ditulisi (hanya baca). "
                              "Periksa hak tulis folder itu, lalu coba lagi.")
            .arg(where);
    case ScratchCause::Full:
        return QStringLiteral("Laporan tidak dapat dibuat: folder sementara %1 sudah penuh. Kosongkan sebagian "
                              "ruang disk itu, lalu coba lagi.")
            .arg(where);
    case ScratchCause::TooManyReports:
        return TooManyReportsText;
    case ScratchCause::Damaged:
        return QStringLiteral("Laporan tidak dapat dilanjutkan: berkas kerja sementara laporan ini di folder %1 "
                              "terpotong atau ditimpa program lain. Tutup pratinjau laporan ini, lalu buat laporannya "
                              "lagi.")
            .arg(where);
    case ScratchCause::Unknown:
        break;
    }
    return QStringLiteral("Laporan tidak dapat dibuat: berkas kerja sementara tidak dapat dibuat di folder %1. "
                          "Periksa apakah folder itu dapat ditulisi dan masih ada ruang kosong, lalu coba lagi.")
        .arg(where);
}

QString scratchFileText()
{
    const QString folder = tempFolder();
    return scratchFileText(scratchCause(folder), folder);
}

int sqliteFileCode(const QString &driverText)
{
    // SQLite's own words for a file it could not grow, write, open or
    // write at all (its messages for SQLITE_FULL, SQLITE_IOERR,
    // SQLITE_CANTOPEN, SQLITE_READONLY and SQLITE_PERM).
    static const struct {
        const char *words;
        int code;
    } faults[] = {{"database or disk is full", 13},
                  {"disk I/O error", 10},
                  {"unable to open database file", 14},
                  {"attempt to write a readonly database", 8},
                  {"access permission denied", 3}};
    for (const auto &f : faults)
        if (driverText.contains(QLatin1String(f.words), Qt::CaseInsensitive))
            return f.code;
    return 0;
}

ScratchFileError ScratchFileError::of(const QString &file, const QString &reason, int sqliteCode, int errorNumber)
{
    const QString folder = QFileInfo(file).absolutePath();
    return ScratchFileError(file, reason, scratchFileText(scratchCause(folder, sqliteCode, errorNumber), folder));
}

std::optional<ScratchFileError> scratchFailureOf(const DbError &error, const QString &file)
{
    if (error.busy())
        return std::nullopt;
    const QString folder = QFileInfo(file).absolutePath();
    const int code = sqliteFileCode(error.driverText());
    const ScratchCause cause = scratchCause(folder, code);
    // Neither the folder nor SQLite names a fault of a file: the failure is
    // another's (a damaged hotel file, a table gone).
    if (cause == ScratchCause::Unknown && code == 0)
        return std::nullopt;
    return ScratchFileError(error.query(), error.driverText(), scratchFileText(cause, folder));
}

QString scratchFileTemplate(const QString &suffix)
{
    return tempFolder() + QLatin1Char('/') + Prefix + QString::number(QCoreApplication::applicationPid())
           + QStringLiteral("-XXXXXX") + suffix;
}

int removeLeftScratchFiles(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? tempFolder() : folder);
    static const QRegularExpression name(QStringLiteral("^corvantis-report-(\\d+)-"));
    int removed = 0;
    for (const QString &file : dir.entryList({Prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = name.match(file);
        if (!m.hasMatch() || processLives(m.captured(1).toLongLong()))
            continue;
        if (QFile::remove(dir.filePath(file)))
            ++removed;
    }
    return removed;
}

RowSpool::RowSpool() : m_file(std::make_unique<QTemporaryFile>(scratchFileTemplate(QStringLiteral(".rows"))))
{
    errno = 0;
    if (!m_file->open())
        throw ScratchFileError::of(m_file->fileTemplate(), m_file->errorString(), 0, errno);
}

RowSpool::~RowSpool() = default;

QString RowSpool::fileName() const
{
    return m_file->fileName();
}

qint64 RowSpool::append(const ReportRow &row)
{
    qint32 names = -1;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == row.columnNames())
            names = qint32(i);
    if (names < 0) {
        names = qint32(m_columns.size());
        m_columns.push_back(row.columnNames());
    }
    // The row's size first, filled in once the row is written; the buffer
    // keeps its room from row to row.
    RowBytes bytes(m_buffer);
    const qint32 count = row.columnNames() ? qint32(row.columnNames()->size()) : 0;
    put(bytes, qint32(0));
    put(bytes, names);
    put(bytes, count);
    for (qint32 i = 0; i < count; ++i)
        writeValue(bytes, row.at(i));
    const qint32 size = qint32(bytes.size() - sizeof(qint32));
    std::memcpy(bytes.data(), &size, sizeof size);
    const qint64 at = m_end;
    errno = 0;
    if ((m_file->pos() != at && !m_file->seek(at)) ||
        m_file->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw ScratchFileError::of(m_file->fileName(), m_file->errorString(), 0, errno);
    m_end = m_file->pos();
    return at;
}

ReportRow RowSpool::read(qint64 &at) const
{
    qint32 size = 0;
    // A seek writes out what the file still buffers: a full disk shows here.
    errno = 0;
    if ((m_file->pos() != at && !m_file->seek(at))
        || m_file->read(reinterpret_cast<char *>(&size), sizeof size) != sizeof size || size < 0)
        throw ScratchFileError::of(m_file->fileName(), m_file->errorString(), 0, errno);
    const QByteArray bytes = m_file->read(size);
    if (bytes.size() != size)
        throw ScratchFileError::of(m_file->fileName(), m_file->errorString(), 0, errno);
    at = m_file->pos();
    ValueReader in(bytes);
    qint32 names = -1, count = 0;
    in.take(names);
    in.take(count);
    std::vector<QVariant> values;
    values.reserve(std::size_t(std::max(0, count)));
    for (qint32 i = 0; i < count; ++i)
        values.push_back(in.value());
    const ReportRow::Columns columns =
        names >= 0 && std::size_t(names) < m_columns.size() ? m_columns[std::size_t(names)] : ReportRow::Columns();
    return ReportRow(columns, std::move(values));
}

} // namespace platform
