#include "platform/dates.h"

#include <QLocale>

#include <array>
#include <optional>

namespace platform {

namespace {
std::optional<QDateTime> &fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
// The stored forms read by hand: lists read a date from every row, and
// parsing through a format string costs more than the reading itself.
// Anything else (other lengths, stray characters) goes to Qt's parser.
int digits(QStringView s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// Three numbers in fixed places, the first `width` digits long and the
// other two two digits, each after the separator: "yyyy-MM-dd" (width 4,
// '-') and "HH:mm:ss" (width 2, ':').
std::optional<std::array<int, 3>> threeNumbers(QStringView s, int width, char16_t separator)
{
    if (s.size() != width + 6 || s.at(width) != separator || s.at(width + 3) != separator)
        return std::nullopt;
    const std::array<int, 3> n = {digits(s, 0, width), digits(s, width + 1, 2), digits(s, width + 4, 2)};
    if (n[0] < 0 || n[1] < 0 || n[2] < 0)
        return std::nullopt;
    return n;
}

std::optional<QDate> plainDate(QStringView s)
{
    const auto n = threeNumbers(s, 4, u'-');
    if (!n)
        return std::nullopt;
    return QDate((*n)[0], (*n)[1], (*n)[2]); // invalid for a day that does not exist, as the parser
}

std::optional<QTime> plainTime(QStringView s)
{
    const auto n = threeNumbers(s, 2, u':');
    if (!n)
        return std::nullopt;
    return QTime((*n)[0], (*n)[1], (*n)[2]);
}

QDate parseDate(QStringView s)
{
    if (const std::optional<QDate> d = plainDate(s))
        return *d;
    return QDate::fromString(s.toString(), DateFormat);
}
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

QVariant sqlTime(const QTime &time)
{
    return time.isValid() ? QVariant(time.toString(TimeFormat)) : QVariant(QMetaType(QMetaType::QString));
}

QDate dateFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString().trimmed();
    return parseDate(QStringView(s).left(10));
}

QTime timeFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString s = value.toString().trimmed();
    if (const std::optional<QTime> plain = plainTime(QStringView(s).right(8)); plain && plain->isValid())
        return *plain;
    QTime t = QTime::fromString(s.right(8), TimeFormat);
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("HH:mm"));
    return t;
}

QString shortDateText(const QDate &date)
{
    // Lists and reports print this for every row: the digits are placed
    // directly, as the calendar's formatter would place them.
    int year = 0, month = 0, day = 0;
    if (date.isValid())
        date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t text[10] = {char16_t(u'0' + day / 10),           char16_t(u'0' + day % 10),
                               u'/',
                               char16_t(u'0' + month / 10),         char16_t(u'0' + month % 10),
                               u'/',
                               char16_t(u'0' + year / 1000),        char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),     char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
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

QString storedDateText(const QVariant &stored)
{
    const QDate date = dateFromSql(stored);
    return date.isValid() ? shortDateText(date) : stored.toString();
}

} // namespace platform
