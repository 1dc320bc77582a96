#include "platform/dates.h"

#include <QLocale>

#include <optional>

namespace platform {

namespace {
std::optional<QDateTime> &fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString MomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
} // namespace

QDateTime Clock::now()
{
    if (fixedMoment())
        return *fixedMoment();
    QDateTime n = QDateTime::currentDateTime();
    n.setTime(QTime(n.time().hour(), n.time().minute(), n.time().second()));
    return n;
}

void Clock::setFixed(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void Clock::advance(qint64 seconds)
{
    if (fixedMoment())
        fixedMoment() = fixedMoment()->addSecs(seconds);
}

void Clock::clearFixed()
{
    fixedMoment().reset();
}

bool Clock::isFixed()
{
    return fixedMoment().has_value();
}

QVariant sqlDate(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(DateFormat)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant sqlMoment(const QDateTime &moment)
{
    return moment.isValid() ? QVariant(moment.toString(MomentFormat)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant sqlTime(const QTime &time)
{
    return time.isValid() ? QVariant(time.toString(TimeFormat)) : QVariant(QMetaType(QMetaType::QString));
}

QDate dateFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString().trimmed();
    return QDate::fromString(s.left(10), DateFormat);
}

QDateTime momentFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString().trimmed();
    QDateTime m = QDateTime::fromString(s.left(19), MomentFormat);
    if (!m.isValid()) {
        const QDate d = QDate::fromString(s.left(10), DateFormat);
        if (d.isValid())
            m = QDateTime(d, QTime(0, 0));
    }
    return m;
}

QTime timeFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString().trimmed();
    QTime t = QTime::fromString(s.right(8), TimeFormat);
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("HH:mm"));
    return t;
}

QString shortDateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString longDateText(const QDate &date)
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

QString shortTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QString longTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace platform
