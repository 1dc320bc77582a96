#include "platform/reportspool.h"

#include "platform/money.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

const QString Prefix = QStringLiteral("corvantis-report-");

// How a value is written: a money amount by its raw value (the stream does
// not know the type), anything else as the stream writes a QVariant.
enum Tag : quint8 { Invalid = 0, Amount = 1, Other = 2 };

void writeValue(QDataStream &out, const QVariant &v)
{
    if (!v.isValid()) {
        out << quint8(Invalid);
    } else if (v.metaType() == QMetaType::fromType<Money>()) {
        out << quint8(Amount) << qint64(v.value<Money>().raw());
    } else {
        out << quint8(Other) << v;
    }
}

QVariant readValue(QDataStream &in)
{
    quint8 tag = 0;
    in >> tag;
    if (tag == Amount) {
        qint64 raw = 0;
        in >> raw;
        return QVariant::fromValue(Money::fromRaw(raw));
    }
    QVariant v;
    if (tag == Other)
        in >> v;
    return v;
}

bool processLives(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString scratchFileText()
{
    return QStringLiteral("Laporan tidak dapat dibuat: berkas kerja sementara tidak dapat dibuat di folder %1. "
                          "Periksa apakah folder itu dapat ditulisi dan masih ada ruang kosong, lalu coba lagi.")
        .arg(QDir::toNativeSeparators(QDir::tempPath()));
}

QString scratchFileTemplate(const QString &suffix)
{
    return QDir::tempPath() + QLatin1Char('/') + Prefix + QString::number(QCoreApplication::applicationPid())
           + QStringLiteral("-XXXXXX") + suffix;
}

int removeLeftScratchFiles(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? QDir::tempPath() : folder);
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
    if (!m_file->open())
        throw ScratchFileError(m_file->fileName(), m_file->errorString());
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
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        const qint32 count = row.columnNames() ? qint32(row.columnNames()->size()) : 0;
        out << names << count;
        for (qint32 i = 0; i < count; ++i)
            writeValue(out, row.at(i));
    }
    const qint64 at = m_end;
    const qint32 size = qint32(bytes.size());
    if ((m_file->pos() != at && !m_file->seek(at))
        || m_file->write(reinterpret_cast<const char *>(&size), sizeof size) != sizeof size
        || m_file->write(bytes) != bytes.size())
        throw ScratchFileError(m_file->fileName(), m_file->errorString());
    m_end = m_file->pos();
    return at;
}

ReportRow RowSpool::read(qint64 &at) const
{
    qint32 size = 0;
    if ((m_file->pos() != at && !m_file->seek(at))
        || m_file->read(reinterpret_cast<char *>(&size), sizeof size) != sizeof size || size < 0)
        throw ScratchFileError(m_file->fileName(), m_file->errorString());
    const QByteArray bytes = m_file->read(size);
    if (bytes.size() != size)
        throw ScratchFileError(m_file->fileName(), m_file->errorString());
    at = m_file->pos();
    QDataStream in(bytes);
    qint32 names = 0, count = 0;
    in >> names >> count;
    std::vector<QVariant> values;
    values.reserve(std::size_t(std::max(0, count)));
    for (qint32 i = 0; i < count; ++i)
        values.push_back(readValue(in));
    const ReportRow::Columns columns =
        names >= 0 && std::size_t(names) < m_columns.size() ? m_columns[std::size_t(names)] : ReportRow::Columns();
    return ReportRow(columns, std::move(values));
}

} // namespace platform
