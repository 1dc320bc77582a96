// The stored form of a document's rows (core::AccountingRows): what each
// column of the accounting file takes, the flat form written into the hotel
// file and the form of earlier versions read back, and the one check a
// document passes before its hotel commit and again before its write.
#include "core/accountingoutbox_parts.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace core {

using detail::CodeLength;
using detail::Kind;
using detail::kindOf;
using detail::TextLength;
using platform::Money;

namespace {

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

} // namespace

namespace detail {

QStringList documentTables()
{
    return tableRules().keys();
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

} // namespace detail

namespace {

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

} // namespace

DocumentRefused::DocumentRefused(WaitCause cause, const QString &detail)
    : platform::StatedDbError(QStringLiteral("bukti_akuntansi"), QStringLiteral("AccountingRows"), detail,
                              AccountingRowsRefusedText.arg(detail)),
      m_cause(cause), m_detail(detail)
{
}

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

namespace detail {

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

} // namespace detail

} // namespace core
