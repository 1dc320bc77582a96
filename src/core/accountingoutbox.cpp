#include "core/accountingoutbox.h"

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/queries.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace core {

using platform::Money;
using platform::Sql;

namespace {

// What a column of the accounting file takes.
enum class Kind {
    Code,  // a number or a code: text of at most CodeLength
    Text,  // a name or a remark: text of at most TextLength
    Money, // a whole number of ten-thousandths: what the file's BIGINT column holds
    Date,  // YYYY-MM-DD
};
constexpr qsizetype CodeLength = AccountingCodeLength;
constexpr qsizetype TextLength = AccountingTextLength;
// The most steps one document holds: a journal has a line and a move or
// two for each account it touches.
constexpr qsizetype MaxSteps = 20000;

struct ColumnRule {
    QString name;
    Kind kind;
    QString label; // the field as the clerk knows it, for a refusal
};

// The accounting file's tables rows are added to, with the columns a
// document may name: the stored rows are checked against these before any
// name goes into a statement. The first is the number.
const QHash<QString, QList<ColumnRule>> &tableRules()
{
    static const QHash<QString, QList<ColumnRule>> rules{
        {QStringLiteral("piutang"),
         {{QStringLiteral("nomor"), Kind::Code, QStringLiteral("Nomor piutang")},
          {QStringLiteral("kode_pelanggan"), Kind::Code, QStringLiteral("Kode pelanggan")},
          {QStringLiteral("no_ref"), Kind::Text, QStringLiteral("No. referensi piutang")},
          {QStringLiteral("nama_pelanggan"), Kind::Text, QStringLiteral("Nama pelanggan")},
          {QStringLiteral("debet"), Kind::Money, QStringLiteral("Debet piutang")},
          {QStringLiteral("kredit"), Kind::Money, QStringLiteral("Kredit piutang")},
          {QStringLiteral("sisa"), Kind::Money, QStringLiteral("Sisa piutang")},
          {QStringLiteral("jatuh_tempo"), Kind::Date, QStringLiteral("Jatuh tempo piutang")},
          {QStringLiteral("tanggal"), Kind::Date, QStringLiteral("Tanggal piutang")},
          {QStringLiteral("Status"), Kind::Code, QStringLiteral("Status piutang")},
          {QStringLiteral("keterangan"), Kind::Text, QStringLiteral("Keterangan piutang")}}},
        {QStringLiteral("dtrpiutang"),
         {{QStringLiteral("nomor"), Kind::Code, QStringLiteral("Nomor piutang")},
          {QStringLiteral("kode_pelanggan"), Kind::Code, QStringLiteral("Kode pelanggan")},
          {QStringLiteral("nama_pelanggan"), Kind::Text, QStringLiteral("Nama pelanggan")},
          {QStringLiteral("tgl_tagih"), Kind::Date, QStringLiteral("Tanggal tagih")},
          {QStringLiteral("no_ref"), Kind::Text, QStringLiteral("No. referensi rincian piutang")},
          {QStringLiteral("keterangan"), Kind::Text, QStringLiteral("Keterangan rincian piutang")},
          {QStringLiteral("debet"), Kind::Money, QStringLiteral("Debet rincian piutang")},
          {QStringLiteral("tanggal"), Kind::Date, QStringLiteral("Tanggal rincian piutang")}}},
        {QStringLiteral("hjurnal"),
         {{QStringLiteral("nomor"), Kind::Code, QStringLiteral("Nomor jurnal")},
          {QStringLiteral("tanggal"), Kind::Date, QStringLiteral("Tanggal jurnal")},
          {QStringLiteral("no_ref"), Kind::Text, QStringLiteral("No. referensi jurnal")},
          {QStringLiteral("keterangan"), Kind::Text, QStringLiteral("Keterangan jurnal")},
          {QStringLiteral("Status"), Kind::Code, QStringLiteral("Status jurnal")}}},
        {QStringLiteral("djurnal"),
         {{QStringLiteral("nomor"), Kind::Code, QStringLiteral("Nomor jurnal")},
          {QStringLiteral("tanggal"), Kind::Date, QStringLiteral("Tanggal jurnal")},
          {QStringLiteral("perkiraan"), Kind::Code, QStringLiteral("Nomor perkiraan")},
          {QStringLiteral("deskripsi"), Kind::Text, QStringLiteral("Nama perkiraan")},
          {QStringLiteral("debet"), Kind::Money, QStringLiteral("Debet jurnal")},
          {QStringLiteral("kredit"), Kind::Money, QStringLiteral("Kredit jurnal")},
          {QStringLiteral("valid"), Kind::Code, QStringLiteral("Valid jurnal")}}},
    };
    return rules;
}

// The columns of a row that the accounting product does not change after
// it was written: a row under the document's number counts as the
// document's own only when these hold its values.
const QHash<QString, QStringList> &identityColumns()
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("piutang"),
         {QStringLiteral("kode_pelanggan"), QStringLiteral("no_ref"), QStringLiteral("debet"),
          QStringLiteral("tanggal")}},
        {QStringLiteral("dtrpiutang"),
         {QStringLiteral("kode_pelanggan"), QStringLiteral("no_ref"), QStringLiteral("debet"),
          QStringLiteral("tanggal")}},
        {QStringLiteral("hjurnal"), {QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("Status")}},
        {QStringLiteral("djurnal"), {QStringLiteral("tanggal"), QStringLiteral("perkiraan")}},
    };
    return columns;
}

std::optional<Kind> kindOf(const QString &table, const QString &column)
{
    for (const ColumnRule &r : tableRules().value(table))
        if (r.name == column)
            return r.kind;
    return std::nullopt;
}

QString labelOf(const QString &table, const QString &column)
{
    for (const ColumnRule &r : tableRules().value(table))
        if (r.name == column)
            return r.label;
    return column;
}

// A value that holds nothing: a null value, or a text that was never set
// (a QVariant holding a null QString is not null to Qt 6, but it is a
// missing text, stored as NULL, never as '').
bool missing(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull());
}

QString tooLong(const QString &label, qsizetype length)
{
    return QStringLiteral("%1 lebih panjang dari %2 karakter").arg(label).arg(length);
}

[[noreturn]] void unreadable(const QString &why)
{
    throw DocumentRefused(WaitCause::RowsUnreadable, why);
}

bool textFits(const QString &text, qsizetype length)
{
    return text.size() <= length;
}

const QRegularExpression &wholeNumber()
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,19}$"));
    return re;
}

const QRegularExpression &isoDate()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    return re;
}

// An amount as the accounting file's columns hold it, a count of
// ten-thousandths in the int64 range: from an integer, or from text that
// is one (never from a fraction, an exponent or letters). The money
// ceiling bounds what a clerk types, not a sum: a journal line adds every
// line of the day, so it may pass the ceiling and still be stored whole.
std::optional<qlonglong> amountOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::QString: {
        const QString t = v.toString();
        if (!wholeNumber().match(t).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        return ok ? std::optional<qlonglong>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString valueText(const QVariant &v)
{
    const QString t = v.toString();
    return t.size() > 20 ? t.left(20) + QStringLiteral("...") : t;
}

[[noreturn]] void badValue(const QString &table, const QString &column, const QVariant &v)
{
    unreadable(QStringLiteral("nilai \"%1\" tidak sah untuk kolom %2.%3").arg(valueText(v), table, column));
}

// The value as the column takes it, or DocumentRefused (RowsUnreadable).
QVariant checkedValue(const QString &table, const QString &column, Kind kind, const QVariant &v)
{
    const auto refuse = [&] { badValue(table, column, v); };
    switch (kind) {
    case Kind::Money: {
        if (v.isNull())
            refuse();
        const std::optional<qlonglong> n = amountOf(v);
        if (!n)
            badValue(table, column, v);
        return QVariant::fromValue<qlonglong>(*n);
    }
    case Kind::Date: {
        if (missing(v))
            return QVariant(QMetaType(QMetaType::QString));
        if (v.typeId() != QMetaType::QString)
            refuse();
        const QString t = v.toString();
        if (!isoDate().match(t).hasMatch() || !QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid())
            refuse();
        return t;
    }
    case Kind::Code:
    case Kind::Text: {
        if (missing(v))
            return QVariant(QMetaType(QMetaType::QString));
        if (v.typeId() != QMetaType::QString)
            refuse();
        const qsizetype length = kind == Kind::Code ? CodeLength : TextLength;
        if (!textFits(v.toString(), length))
            unreadable(tooLong(labelOf(table, column), length));
        return v.toString();
    }
    }
    badValue(table, column, v);
}

void checkKey(const QString &label, const QString &key)
{
    if (key.trimmed().isEmpty())
        unreadable(QStringLiteral("%1 kosong").arg(label));
    if (!textFits(key, CodeLength))
        unreadable(tooLong(label, CodeLength));
}

// The step as the accounting file takes it, its values checked and put in
// their stored types; DocumentRefused (RowsUnreadable) when it is not.
AccountingRows::Step checkedStep(AccountingRows::Step s)
{
    using K = AccountingRows::Step::Kind;
    switch (s.kind) {
    case K::Add: {
        if (!tableRules().contains(s.table))
            unreadable(QStringLiteral("tabel tidak dikenal"));
        if (s.columns.isEmpty() || s.columns.size() != s.values.size())
            unreadable(QStringLiteral("baris tanpa nilainya"));
        QSet<QString> seen;
        for (qsizetype i = 0; i < s.columns.size(); ++i) {
            const std::optional<Kind> kind = kindOf(s.table, s.columns.at(i));
            if (!kind)
                unreadable(QStringLiteral("kolom tidak dikenal"));
            if (seen.contains(s.columns.at(i)))
                unreadable(QStringLiteral("kolom %1 disebut dua kali").arg(s.columns.at(i)));
            seen.insert(s.columns.at(i));
            s.values[i] = checkedValue(s.table, s.columns.at(i), *kind, s.values.at(i));
        }
        if (!seen.contains(QStringLiteral("nomor")))
            unreadable(QStringLiteral("baris tanpa nomor"));
        break;
    }
    case K::CustomerStatus:
        checkKey(QStringLiteral("Kode pelanggan"), s.key);
        if (!textFits(s.status, CodeLength))
            unreadable(tooLong(QStringLiteral("Status pelanggan"), CodeLength));
        break;
    case K::MoveAccount:
    case K::MoveProfit:
        // Its amounts are Money, which holds nothing the file cannot.
        checkKey(QStringLiteral("Nomor perkiraan"), s.key);
        break;
    }
    return s;
}

// The number a row added carries.
QString numberOf(const AccountingRows::Step &s)
{
    return s.values.value(s.columns.indexOf(QStringLiteral("nomor"))).toString();
}

// The stored form of this version: a header line, then one line a step,
// its fields separated by tabs, each field percent-escaped (so no field
// holds a tab or a line end) and "!" for a missing value.
const QByteArray Magic = QByteArrayLiteral("CORVANTIS-ROWS 2");
const QByteArray NullField = QByteArrayLiteral("!");
const QByteArray AddTag = QByteArrayLiteral("add");
const QByteArray StatusTag = QByteArrayLiteral("status");
const QByteArray MoveTag = QByteArrayLiteral("move");
const QByteArray ProfitTag = QByteArrayLiteral("profit");

QByteArray field(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QByteArray field(const QVariant &value)
{
    if (missing(value))
        return NullField;
    if (value.typeId() == QMetaType::LongLong)
        return QByteArray::number(value.toLongLong());
    return field(value.toString());
}

QByteArray field(Money amount)
{
    return QByteArray::number(amount.toSql().toLongLong());
}

// A field's text, or nullopt for "!"; DocumentRefused for anything that is
// not a field of the stored form.
std::optional<QString> fieldText(const QByteArray &f)
{
    if (f == NullField)
        return std::nullopt;
    for (const char c : f) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '%';
        if (!plain)
            unreadable(QStringLiteral("bentuk penyimpanan tidak dikenal"));
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(f));
}

QString requiredText(const QByteArray &f)
{
    const std::optional<QString> t = fieldText(f);
    if (!t)
        unreadable(QStringLiteral("bentuk penyimpanan tidak dikenal"));
    return *t;
}

Money requiredAmount(const QByteArray &f)
{
    const std::optional<qlonglong> n = amountOf(requiredText(f));
    if (!n)
        unreadable(QStringLiteral("jumlah \"%1\" tidak sah").arg(valueText(QString::fromLatin1(f.left(30)))));
    return Money::fromSql(QVariant::fromValue<qlonglong>(*n));
}

QList<AccountingRows::Step> readFlat(const QByteArray &blob)
{
    using K = AccountingRows::Step::Kind;
    QList<AccountingRows::Step> steps;
    const QList<QByteArray> lines = blob.split('\n');
    // The header, the steps, and the empty piece after the last line end.
    if (lines.size() < 2 || lines.first() != Magic || !lines.last().isEmpty() || lines.size() - 2 > MaxSteps)
        unreadable(QStringLiteral("bentuk penyimpanan tidak dikenal"));
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> f = lines.at(i).split('\t');
        AccountingRows::Step s;
        const QByteArray &tag = f.first();
        if (tag == AddTag && f.size() >= 4 && f.size() % 2 == 0) {
            s.kind = K::Add;
            s.table = requiredText(f.at(1));
            for (qsizetype c = 2; c + 1 < f.size(); c += 2) {
                s.columns << requiredText(f.at(c));
                const std::optional<QString> v = fieldText(f.at(c + 1));
                s.values << (v ? QVariant(*v) : QVariant());
            }
        } else if (tag == StatusTag && f.size() == 3) {
            s.kind = K::CustomerStatus;
            s.key = requiredText(f.at(1));
            s.status = requiredText(f.at(2));
        } else if (tag == MoveTag && f.size() == 5) {
            s.kind = K::MoveAccount;
            s.key = requiredText(f.at(1));
            s.debet1 = requiredAmount(f.at(2));
            s.kredit1 = requiredAmount(f.at(3));
            s.saldo1 = requiredAmount(f.at(4));
        } else if (tag == ProfitTag && f.size() == 3) {
            s.kind = K::MoveProfit;
            s.key = requiredText(f.at(1));
            s.saldo1 = requiredAmount(f.at(2));
        } else {
            unreadable(QStringLiteral("langkah tidak dikenal"));
        }
        steps << s;
    }
    return steps;
}

// The form of earlier versions: a QDataStream (Qt 6.0) of the version 1
// and a list of lists, read here by hand, bounded by the bytes there are,
// taking only the types those versions wrote (a text, a list of texts, a
// list, an integer, nothing) and lists no deeper than they made them.
class EarlierForm {
public:
    explicit EarlierForm(const QByteArray &blob) : m_blob(blob) {}

    static bool looksLikeIt(const QByteArray &blob) { return blob.startsWith(QByteArray("\0\0\0\1", 4)); }

    QList<AccountingRows::Step> steps()
    {
        quint32 version = 0;
        QVariant ops;
        if (!u32(version) || version != 1 || !list(ops, 1) || m_pos != m_blob.size())
            fail();
        QList<AccountingRows::Step> steps;
        for (const QVariant &op : ops.toList())
            steps << stepOf(op);
        return steps;
    }

private:
    enum : quint32 { Unknown = 0, Int = 2, LongLong = 4, List = 9, Text = 10, TextList = 11 };

    [[noreturn]] static void fail() { unreadable(QStringLiteral("bentuk penyimpanan lama tidak dapat dibaca")); }

    qsizetype left() const { return m_blob.size() - m_pos; }

    bool u32(quint32 &v)
    {
        if (left() < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | quint8(m_blob.at(m_pos++));
        return true;
    }
    bool i64(qint64 &v)
    {
        quint32 hi = 0, lo = 0;
        if (!u32(hi) || !u32(lo))
            return false;
        v = qint64((quint64(hi) << 32) | lo);
        return true;
    }
    bool text(QString &out)
    {
        quint32 bytes = 0;
        if (!u32(bytes))
            return false;
        if (bytes == 0xffffffffu) {
            out = QString();
            return true;
        }
        if (bytes % 2 != 0 || bytes > quint32(left()))
            return false;
        out.resize(qsizetype(bytes / 2));
        for (qsizetype i = 0; i < out.size(); ++i) {
            out[i] = QChar(char16_t((quint8(m_blob.at(m_pos)) << 8) | quint8(m_blob.at(m_pos + 1))));
            m_pos += 2;
        }
        return true;
    }
    // A list of `depth` (the outer one 1); each item at least five bytes.
    bool list(QVariant &out, int depth)
    {
        quint32 n = 0;
        if (depth > 3 || !u32(n) || qint64(n) * 5 > left())
            return false;
        QVariantList items;
        for (quint32 i = 0; i < n; ++i) {
            QVariant item;
            if (!variant(item, depth))
                return false;
            items << item;
        }
        out = items;
        return true;
    }
    bool variant(QVariant &out, int depth)
    {
        quint32 type = 0;
        if (!u32(type) || left() < 1)
            return false;
        ++m_pos; // the null flag: the value that follows says it
        switch (type) {
        case Unknown:
            out = QVariant();
            return true;
        case Int: {
            quint32 v = 0;
            if (!u32(v))
                return false;
            out = QVariant::fromValue<qlonglong>(qint32(v));
            return true;
        }
        case LongLong: {
            qint64 v = 0;
            if (!i64(v))
                return false;
            out = QVariant::fromValue<qlonglong>(v);
            return true;
        }
        case Text: {
            QString t;
            if (!text(t))
                return false;
            out = t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
            return true;
        }
        case TextList: {
            quint32 n = 0;
            if (!u32(n) || qint64(n) * 4 > left())
                return false;
            QStringList texts;
            for (quint32 i = 0; i < n; ++i) {
                QString t;
                if (!text(t))
                    return false;
                texts << t;
            }
            out = texts;
            return true;
        }
        case List:
            return list(out, depth + 1);
        default:
            return false;
        }
    }

    static QString textOf(const QVariant &v)
    {
        if (v.typeId() != QMetaType::QString)
            fail();
        return v.toString();
    }
    static Money amountIn(const QVariant &v)
    {
        const std::optional<qlonglong> n = amountOf(v);
        if (!n)
            unreadable(QStringLiteral("jumlah \"%1\" tidak sah").arg(valueText(v)));
        return Money::fromSql(QVariant::fromValue<qlonglong>(*n));
    }
    static AccountingRows::Step stepOf(const QVariant &op)
    {
        using K = AccountingRows::Step::Kind;
        if (op.typeId() != QMetaType::QVariantList)
            fail();
        const QVariantList o = op.toList();
        AccountingRows::Step s;
        const QString kind = o.isEmpty() ? QString() : textOf(o.at(0));
        if (kind == QLatin1String("add") && o.size() == 4 && o.at(2).typeId() == QMetaType::QStringList &&
            o.at(3).typeId() == QMetaType::QVariantList) {
            s.kind = K::Add;
            s.table = textOf(o.at(1));
            s.columns = o.at(2).toStringList();
            for (const QVariant &v : o.at(3).toList()) {
                if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList)
                    fail();
                s.values << v;
            }
        } else if (kind == QLatin1String("status") && o.size() == 3) {
            s.kind = K::CustomerStatus;
            s.key = textOf(o.at(1));
            s.status = textOf(o.at(2));
        } else if (kind == QLatin1String("move") && o.size() == 5) {
            s.kind = K::MoveAccount;
            s.key = textOf(o.at(1));
            s.debet1 = amountIn(o.at(2));
            s.kredit1 = amountIn(o.at(3));
            s.saldo1 = amountIn(o.at(4));
        } else if (kind == QLatin1String("profit") && o.size() == 3) {
            s.kind = K::MoveProfit;
            s.key = textOf(o.at(1));
            s.saldo1 = amountIn(o.at(2));
        } else {
            unreadable(QStringLiteral("langkah tidak dikenal"));
        }
        return s;
    }

    const QByteArray &m_blob;
    qsizetype m_pos = 0;
};

QString firstRowOfCode()
{
    return QStringLiteral("rowid = (SELECT rowid FROM coa WHERE perkiraan = ? ORDER BY rowid LIMIT 1)");
}

const QString Pending = QStringLiteral("N");
const QString Done = QStringLiteral("Y");

QString fileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// What a check of an accounting file found.
struct FileCheck {
    enum class Outcome { Passed, Damaged, NotRun };
    Outcome outcome = Outcome::NotRun;
    QStringList problems;          // when damaged
    bool indexesVerified = false;  // every index of the tables documents use agrees with its table
};

// The session's checks of the accounting files, by file: those that passed
// (with whether their indexes were verified), those found damaged, and
// those running off the clerk's wait. Guarded by sessionMutex(): the check
// after the start runs on a thread of its own.
std::mutex &sessionMutex()
{
    static std::mutex m;
    return m;
}
QHash<QString, FileCheck> &passedFiles()
{
    static QHash<QString, FileCheck> files;
    return files;
}
struct RunningCheck {
    std::shared_future<FileCheck> result;
    std::shared_ptr<std::atomic<sqlite3 *>> handle; // while its statement runs
    std::shared_ptr<std::atomic<bool>> stop;
};
QHash<QString, RunningCheck> &runningChecks()
{
    static QHash<QString, RunningCheck> checks;
    return checks;
}
// Damage found, with what found it: remembered until the session ends, so
// that every posting of the session is refused with it, not only the
// first. A damaged file stays as it is until it is mended outside the
// program; checking it again would only pass what the first check failed.
QHash<QString, QStringList> &damagedFiles()
{
    static QHash<QString, QStringList> files;
    return files;
}

// Keeps what a check found (sessionMutex held): damage for the rest of the
// session; a pass, never lowering one whose indexes were verified.
void settleLocked(const QString &key, const FileCheck &check)
{
    switch (check.outcome) {
    case FileCheck::Outcome::Damaged:
        damagedFiles().insert(key, check.problems);
        passedFiles().remove(key);
        break;
    case FileCheck::Outcome::Passed:
        if (!damagedFiles().contains(key) && !passedFiles().value(key).indexesVerified)
            passedFiles().insert(key, check);
        break;
    case FileCheck::Outcome::NotRun:
        break;
    }
}

void settle(const QString &key, const FileCheck &check)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    settleLocked(key, check);
}

// Keeps the outcome of the check running on the file once it has ended
// (sessionMutex held); never waits.
void collectLocked(const QString &key)
{
    const auto it = runningChecks().find(key);
    if (it == runningChecks().end() || it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const FileCheck check = it->result.get();
    runningChecks().erase(it);
    settleLocked(key, check);
}

bool passed(const QString &key)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    return passedFiles().contains(key);
}

std::optional<QStringList> damageOf(const QString &key)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    const auto it = damagedFiles().constFind(key);
    return it == damagedFiles().cend() ? std::nullopt : std::optional<QStringList>(*it);
}

void rememberDamage(const QString &key, const QStringList &problems)
{
    FileCheck check;
    check.outcome = FileCheck::Outcome::Damaged;
    check.problems = problems;
    settle(key, check);
}

void forget(const QString &key)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    passedFiles().remove(key);
}

// Whether the existence look-ups on the file may go through its indexes:
// only when this session verified each index against its table.
bool indexesTrusted(const QSqlDatabase &db)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    return passedFiles().value(fileKey(db.databaseName())).indexesVerified;
}

QStringList pragmaRows(const QSqlDatabase &db, const QString &pragma)
{
    QStringList rows;
    Sql q(db, pragma);
    q.exec();
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

QString nextConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("accounting-%1").arg(serial.fetchAndAddRelaxed(1));
}

} // namespace

DocumentRefused::DocumentRefused(WaitCause cause, const QString &detail)
    : platform::StatedDbError(QStringLiteral("bukti_akuntansi"), QStringLiteral("AccountingRows"), detail,
                              AccountingRowsRefusedText.arg(detail)),
      m_cause(cause), m_detail(detail)
{
}

namespace {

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
    }
    return QString();
}

} // namespace

void AccountingRows::add(const QString &table, const QStringList &columns, const QVariantList &values)
{
    Step s;
    s.kind = Step::Kind::Add;
    s.table = table;
    s.columns = columns;
    s.values = values;
    m_steps << checkedStep(s);
}

void AccountingRows::setCustomerStatus(const QString &kode, const QString &status)
{
    Step s;
    s.kind = Step::Kind::CustomerStatus;
    s.key = kode;
    s.status = status;
    m_steps << s;
}

void AccountingRows::moveAccount(const QString &perkiraan, Money debet1, Money kredit1, Money saldo1)
{
    Step s;
    s.kind = Step::Kind::MoveAccount;
    s.key = perkiraan;
    s.debet1 = debet1;
    s.kredit1 = kredit1;
    s.saldo1 = saldo1;
    m_steps << s;
}

void AccountingRows::moveProfitAndLoss(const QString &perkiraan, Money amount)
{
    Step s;
    s.kind = Step::Kind::MoveProfit;
    s.key = perkiraan;
    s.saldo1 = amount;
    m_steps << s;
}

QStringList AccountingRows::tables() const
{
    QStringList tables;
    for (const Step &s : m_steps)
        if (s.kind == Step::Kind::Add && !tables.contains(s.table))
            tables << s.table;
    return tables;
}

QByteArray AccountingRows::toBlob() const
{
    QByteArray blob = Magic + '\n';
    for (const Step &s : m_steps) {
        QList<QByteArray> f;
        switch (s.kind) {
        case Step::Kind::Add:
            f << AddTag << field(s.table);
            for (qsizetype i = 0; i < s.columns.size(); ++i)
                f << field(s.columns.at(i)) << field(s.values.at(i));
            break;
        case Step::Kind::CustomerStatus:
            f << StatusTag << field(s.key) << field(s.status);
            break;
        case Step::Kind::MoveAccount:
            f << MoveTag << field(s.key) << field(s.debet1) << field(s.kredit1) << field(s.saldo1);
            break;
        case Step::Kind::MoveProfit:
            f << ProfitTag << field(s.key) << field(s.saldo1);
            break;
        }
        blob += f.join('\t') + '\n';
    }
    return blob;
}

// Reads the stored form (or the form of earlier versions) of the document
// numbered `nomor`: throws DocumentRefused (RowsUnreadable, the detail in
// the clerk's words) when it is too long, not rows of this kind, names a
// table, column or value the accounting file does not take, or adds a row
// under another number.
struct StoredRows {
    static AccountingRows read(const QByteArray &blob, const QString &nomor);
};

AccountingRows StoredRows::read(const QByteArray &blob, const QString &nomor)
{
    using Step = AccountingRows::Step;
    if (blob.size() > AccountingRows::MaxStoredBytes)
        unreadable(QStringLiteral("terlalu besar"));
    QList<Step> steps;
    if (EarlierForm::looksLikeIt(blob))
        steps = EarlierForm(blob).steps();
    else
        steps = readFlat(blob);
    if (steps.size() > MaxSteps)
        unreadable(QStringLiteral("terlalu banyak langkah"));
    AccountingRows rows;
    for (const Step &s : std::as_const(steps)) {
        const Step checked = checkedStep(s);
        if (checked.kind == Step::Kind::Add && numberOf(checked).compare(nomor, Qt::CaseInsensitive) != 0)
            unreadable(QStringLiteral("sebuah baris bernomor %1, bukan %2").arg(numberOf(checked).left(CodeLength), nomor));
        rows.m_steps << checked;
    }
    if (rows.isEmpty())
        unreadable(QStringLiteral("tidak ada baris"));
    return rows;
}

namespace {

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
void writeRows(const QSqlDatabase &db, const AccountingRows &rows)
{
    using Step = AccountingRows::Step;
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
}

} // namespace

namespace {

// A document's header as the outbox reads it back from the hotel file.
struct StoredHeader {
    QString jenis; // in capitals
    QString nomor, notagihan;
    bool wholeAmount = true; // jumlah is an integer (BIGINT ten-thousandths)
    bool rowsStored = true;  // baris is a blob
    qint64 rowsLength = 0;
};

// Why a document's header cannot be written, in the clerk's words; empty
// when it can.
QString headerProblem(const StoredHeader &h)
{
    if (h.jenis != ReceivableDocument && h.jenis != JournalDocument)
        return QStringLiteral("jenis dokumen tidak dikenal");
    if (h.nomor.trimmed().isEmpty() || h.nomor.size() > CodeLength)
        return QStringLiteral("nomor dokumen tidak sah");
    if (h.notagihan.size() > CodeLength)
        return QStringLiteral("nomor folio tidak sah");
    if (!h.wholeAmount)
        return QStringLiteral("jumlah dokumen tidak sah");
    if (!h.rowsStored)
        return QStringLiteral("rincian tidak tersimpan");
    if (h.rowsLength > AccountingRows::MaxStoredBytes)
        return QStringLiteral("terlalu besar");
    return QString();
}

// The one check of a document, the same when the posting notes it (before
// its hotel commit) and when the outbox reads it back to write it, so the
// hotel side never commits a document the outbox would refuse: its header,
// then its stored rows. The rows as read; throws DocumentRefused
// (RowsUnreadable, the cause in the clerk's words).
AccountingRows checkedDocument(const StoredHeader &h, const QByteArray &rows)
{
    const QString problem = headerProblem(h);
    if (!problem.isEmpty())
        unreadable(problem);
    return StoredRows::read(rows, h.nomor);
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
}

namespace {

bool tableThere(const QSqlDatabase &db, const QString &table)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {table});
}

// How a look-up by number reads a table: through its index only once this
// session verified the table's indexes against its rows; else the table is
// read whole. A damaged index must never make a written document look
// unwritten.
QString byNumber(const QSqlDatabase &db)
{
    return indexesTrusted(db) ? QStringLiteral(" WHERE nomor = ?") : QStringLiteral(" NOT INDEXED WHERE nomor = ?");
}

// Whether a table holds a row under the number.
bool rowUnder(const QSqlDatabase &db, const QString &table, const QString &nomor)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM ") + table + byNumber(db) + QStringLiteral(" LIMIT 1"),
                            {nomor});
}

} // namespace

bool documentNumberTaken(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &nomor)
{
    if (platform::exists(hotel, QStringLiteral("SELECT 1 FROM bukti_akuntansi WHERE nomor = ?"), {nomor}))
        return true;
    for (auto it = tableRules().cbegin(); it != tableRules().cend(); ++it)
        if (tableThere(accounting, it.key()) && rowUnder(accounting, it.key(), nomor))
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
                // Only the outbox writes the file, lifting this for its steps.
                platform::execSql(db, QStringLiteral("PRAGMA query_only = 1"));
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

namespace {

// The check of one accounting file on a connection of its own: the file's
// PRAGMA quick_check, then each table documents write checked whole with
// its indexes (PRAGMA integrity_check of the table), so that the look-ups
// by number may go through those indexes. `handle` holds the connection
// while it runs, so that stopAccountingFileChecks can interrupt it.
FileCheck runFileCheck(const QString &path, const std::shared_ptr<std::atomic<sqlite3 *>> &handle,
                       const std::shared_ptr<std::atomic<bool>> &stop)
{
    FileCheck check;
    static QAtomicInt serial;
    const QString name = QStringLiteral("accounting-check-%1").arg(serial.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(platform::busyWaitMs()));
        if (db.open()) {
            handle->store(platform::sqliteHandle(db));
            try {
                if (!stop->load()) {
                    check.problems = pragmaRows(db, QStringLiteral("PRAGMA quick_check(5)"));
                    check.outcome = check.problems == QStringList{QStringLiteral("ok")} ? FileCheck::Outcome::Passed
                                                                                         : FileCheck::Outcome::Damaged;
                }
                if (check.outcome == FileCheck::Outcome::Passed) {
                    check.indexesVerified = true;
                    for (auto it = tableRules().cbegin(); it != tableRules().cend() && check.indexesVerified; ++it) {
                        if (stop->load()) {
                            check.indexesVerified = false;
                            break;
                        }
                        if (!tableThere(db, it.key()))
                            continue;
                        const QStringList rows =
                            pragmaRows(db, QStringLiteral("PRAGMA integrity_check(%1)").arg(it.key()));
                        check.indexesVerified = rows == QStringList{QStringLiteral("ok")};
                        if (!check.indexesVerified) {
                            check.outcome = FileCheck::Outcome::Damaged;
                            check.problems = rows.mid(0, 5);
                        }
                    }
                }
            } catch (const platform::DbError &e) {
                // Busy or interrupted: the posting checks the file itself.
                qWarning("the check of %s did not run: %s", qPrintable(path), e.what());
                check = FileCheck();
            }
            handle->store(nullptr);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

} // namespace

void startAccountingFileCheck(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    // A start that finished a pending document ran the quick check on the
    // clerk's wait; the indexes are verified here all the same.
    if (passedFiles().value(key).indexesVerified || damagedFiles().contains(key) || runningChecks().contains(key))
        return;
    RunningCheck running{{}, std::make_shared<std::atomic<sqlite3 *>>(nullptr),
                         std::make_shared<std::atomic<bool>>(false)};
    running.result = std::async(std::launch::async, runFileCheck, path, running.handle, running.stop).share();
    runningChecks().insert(key, running);
}

void stopAccountingFileChecks()
{
    QList<RunningCheck> checks;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        checks = runningChecks().values();
        runningChecks().clear();
        passedFiles().clear();
        damagedFiles().clear();
    }
    for (const RunningCheck &c : std::as_const(checks)) {
        c.stop->store(true);
        if (sqlite3 *h = c.handle->load())
            sqlite3_interrupt(h);
        c.result.wait();
    }
}

bool accountingFileChecked(const QString &path)
{
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    collectLocked(key);
    return passedFiles().value(key).indexesVerified;
}

void checkAccountingFile(const AccountingConnection &accounting)
{
    if (!platform::schemaWritable(accounting.db()))
        throw platform::StatedDbError(QStringLiteral("open"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 cannot be written").arg(accounting.path()),
                                      AccountingReadOnlyText.arg(accounting.path()));
    const QString key = fileKey(accounting.path());
    std::optional<RunningCheck> running;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        collectLocked(key);
        if (!damagedFiles().contains(key) && !passedFiles().contains(key) && runningChecks().contains(key))
            running = runningChecks().take(key);
    }
    // The check the start began: its outcome, waited for when it still runs.
    if (running)
        settle(key, running->result.get());
    if (!passed(key) && !damageOf(key)) {
        FileCheck check;
        check.problems = pragmaRows(accounting.db(), QStringLiteral("PRAGMA quick_check(5)"));
        check.outcome = check.problems == QStringList{QStringLiteral("ok")} ? FileCheck::Outcome::Passed
                                                                             : FileCheck::Outcome::Damaged;
        settle(key, check);
    }
    if (const std::optional<QStringList> problems = damageOf(key))
        throw platform::StatedDbError(QStringLiteral("PRAGMA quick_check"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 is damaged: %2")
                                          .arg(accounting.path(), problems->join(QStringLiteral("; "))),
                                      AccountingDamagedText.arg(accounting.path()));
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
// row is written in one transaction with all the others, is read whole,
// never through an index, whatever this session's check found: an index
// gone wrong since must not make the document look unwritten. Where that
// read finds rows, the look-up by the index is asked as well, and a miss
// is reported as damage.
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
        Sql q(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + s.table +
                      (whole ? QStringLiteral(" NOT INDEXED WHERE nomor = ?") : byNumber(db)) +
                      QStringLiteral(" LIMIT 100"));
        q.bind(nomor).exec();
        bool found = false, own_ = false;
        while (q.next()) {
            found = true;
            bool same = true;
            for (qsizetype i = 0; i < own.size() && same; ++i)
                same = sameValue(q.value(int(i)), own.at(i), amounts.at(i));
            own_ = own_ || same;
        }
        if (whole && found &&
            !platform::exists(db, QStringLiteral("SELECT 1 FROM ") + s.table + QStringLiteral(" WHERE nomor = ? LIMIT 1"),
                              {nomor}))
            result.indexMissed = s.table;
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

// Step 2 for one document: its rows, in one transaction of the accounting
// file, unless its own rows are there already (see rowsUnder for
// `leftPending`). An index found missing rows is remembered as the file's
// damage: the document found written is still marked done, and the file is
// refused from then on. Throws DocumentRefused (the document waits),
// DbError (the file failed).
void writeOnce(const QSqlDatabase &accounting, const Stored &d, bool leftPending)
{
    const AccountingRows rows = checkedDocument(d.header, d.rows);
    const WriteWindow writing(accounting);
    platform::Transaction tx(accounting);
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
    writeRows(accounting, rows);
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
    const QList<Stored> pending = pendingDocuments(hotel);
    if (pending.isEmpty())
        return run;
    const QString path = accounting.path();
    const auto restWait = [&](qsizetype from, WaitCause cause, const QString &detail) {
        for (qsizetype i = from; i < pending.size(); ++i)
            waits(run, pending.at(i).state, cause, detail, path);
    };
    if (!accounting.isOpen()) {
        run.busy = accounting.busy();
        restWait(0, run.busy ? WaitCause::AccountingBusy : WaitCause::AccountingMissing, QString());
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
            const bool readOnly = !platform::schemaWritable(accounting.db());
            restWait(i, readOnly ? WaitCause::AccountingReadOnly : WaitCause::AccountingDamaged, QString());
            return run;
        } catch (const platform::DbError &e) {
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
    if (pendingDocuments(hotel).isEmpty())
        return {};
    const AccountingConnection accounting(accountingPath, {}, waitMs);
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
