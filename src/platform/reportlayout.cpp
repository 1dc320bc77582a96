/*
 * Builds report layouts as bands of controls and turns the values bound to them into printed text.
 * The free functions make single controls, and a ReportLayout takes them into its sections through
 * add(). Nearly every lookup goes through sections(), which works out the print order afresh from
 * the five fixed sections and the groups. Names match without regard to letter case; the find
 * functions return null for an unknown name, while section() and control() throw ReportError.
 * Apart from the layout, reportNumberText, reportAmount and formatReportValue hold no state and
 * work on one QVariant at a time.
 */
#include "platform/reportlayout.h"

#include "platform/dates.h"
#include "platform/money.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace platform {

// The message is kept as UTF-8, which is what toStdString gives, so what() has to be read back as
// UTF-8 for names outside ASCII.
ReportError::ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}

// An empty font means the control has none of its own; the fitting code then takes the layout's
// font.
ReportControl reportLabel(const QString &name, TwipBox box, const QString &caption, TextAlign align,
                          std::optional<ReportFont> font)
{
    ReportControl c;
    c.name = name;
    c.kind = ReportControlKind::Label;
    c.box = box;
    c.caption = caption;
    c.align = align;
    c.font = std::move(font);
    return c;
}

ReportControl reportField(const QString &name, TwipBox box, const QString &field, TextAlign align,
                          NumberFormat format, std::optional<ReportFont> font)
{
    ReportControl c;
    c.name = name;
    c.kind = ReportControlKind::Field;
    c.box = box;
    c.field = field;
    c.align = align;
    c.format = format;
    c.font = std::move(font);
    return c;
}

// Starts as a bound field and then changes kind, so the field name it sums is still picked up by
// boundFields().
ReportControl reportSum(const QString &name, TwipBox box, const QString &field, TextAlign align,
                        NumberFormat format, std::optional<ReportFont> font)
{
    ReportControl c = reportField(name, box, field, align, format, std::move(font));
    c.kind = ReportControlKind::Function;
    c.aggregate = Aggregate::Sum;
    return c;
}

// NumberFormat::None is fixed here, so an integer count prints its bare digits, without grouping
// or decimals.
ReportControl reportCount(const QString &name, TwipBox box, const QString &field, TextAlign align,
                          std::optional<ReportFont> font)
{
    ReportControl c = reportField(name, box, field, align, NumberFormat::None, std::move(font));
    c.kind = ReportControlKind::Function;
    c.aggregate = Aggregate::Count;
    return c;
}

ReportControl reportLine(const QString &name, TwipBox box, LineStyle style)
{
    ReportControl c;
    c.name = name;
    c.kind = ReportControlKind::Line;
    c.box = box;
    c.lineStyle = style;
    return c;
}

ReportControl reportImage(const QString &name, TwipBox box)
{
    ReportControl c;
    c.name = name;
    c.kind = ReportControlKind::Image;
    c.box = box;
    return c;
}

// The pointer leads to the section's own control, not to a copy, so changes made through it change
// the layout.
ReportControl *ReportSection::find(const QString &controlName)
{
    for (auto &c : controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ReportControl *ReportSection::find(const QString &controlName) const
{
    // The cast only selects the other overload, whose search writes nothing; the result becomes
    // const again on return.
    return const_cast<ReportSection *>(this)->find(controlName);
}

namespace {

ReportSection makeSection(const QString &name, SectionRole role, int height = 0)
{
    ReportSection s;
    s.name = name;
    s.role = role;
    s.height = height;
    return s;
}

} // namespace

// The order of this list is a rule, not a convenience: sections() addresses the five by index. The
// numbers in the names do not follow it; Section1 is the detail band at index 2, and Section4
// comes first. Each starts with a height of 0.
ReportLayout::ReportLayout(const QString &name, const QString &previewTitle, int width, ReportMargins margins,
                           ReportFont font)
    : m_name(name), m_previewTitle(previewTitle), m_width(width), m_margins(margins), m_font(std::move(font)),
      m_sections{makeSection(QStringLiteral("Section4"), SectionRole::ReportHeader),
                 makeSection(QStringLiteral("Section2"), SectionRole::PageHeader),
                 makeSection(QStringLiteral("Section1"), SectionRole::Detail),
                 makeSection(QStringLiteral("Section3"), SectionRole::PageFooter),
                 makeSection(QStringLiteral("Section5"), SectionRole::ReportFooter)}
{
}

void ReportLayout::setSectionHeight(const QString &sectionName, int height)
{
    section(sectionName).height = height;
}

// Both names are checked before anything is stored, so a throw leaves the layout as it was. A
// group added later nests inside those added before it.
ReportGroup &ReportLayout::addGroup(const QString &field, const QString &headerName, int headerHeight,
                                    const QString &footerName, int footerHeight)
{
    for (const QString &n : {headerName, footerName})
        if (n.isEmpty() || findSection(n))
            throw ReportError(QStringLiteral("Report layout %1 already has a section named %2").arg(m_name, n));
    // The loop above compares each name with the stored sections only, so it cannot see that the
    // two new ones are equal, as "Band" and "band" are.
    if (headerName.compare(footerName, Qt::CaseInsensitive) == 0)
        throw ReportError(QStringLiteral("Report layout %1: a group needs two band names").arg(m_name));
    ReportGroup g;
    g.field = field;
    g.header = makeSection(headerName, SectionRole::GroupHeader, headerHeight);
    g.footer = makeSection(footerName, SectionRole::GroupFooter, footerHeight);
    m_groups.push_back(std::move(g));
    return m_groups.back();
}

// Gives the bands in print order, headers outermost first and footers innermost first. With groups
// A and B added in that order: report header, page header, A header, B header, detail, B footer, A
// footer, page footer, report footer.
std::vector<ReportSection *> ReportLayout::sections()
{
    std::vector<ReportSection *> out{&m_sections[0], &m_sections[1]};
    for (auto &g : m_groups)
        out.push_back(&g.header);
    out.push_back(&m_sections[2]);
    // Walking backwards closes the group opened last first, so that each footer pairs with its
    // header around the detail.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        out.push_back(&it->footer);
    out.push_back(&m_sections[3]);
    out.push_back(&m_sections[4]);
    return out;
}

std::vector<const ReportSection *> ReportLayout::sections() const
{
    std::vector<const ReportSection *> out;
    for (ReportSection *s : const_cast<ReportLayout *>(this)->sections())
        out.push_back(s);
    return out;
}

// Lists each field once, group fields ahead of those of the controls. The first spelling met is
// the one kept: a group on "Region" and a control on "region" give just "Region".
QStringList ReportLayout::boundFields() const
{
    QStringList out;
    const auto take = [&](const QString &field) {
        if (!field.isEmpty() && !out.contains(field, Qt::CaseInsensitive))
            out << field;
    };
    for (const ReportGroup &g : m_groups)
        take(g.field);
    // Only fields and functions read data; a field name set on another kind of control is passed
    // over.
    for (const ReportSection *s : sections())
        for (const ReportControl &c : s->controls)
            if (c.kind == ReportControlKind::Field || c.kind == ReportControlKind::Function)
                take(c.field);
    return out;
}

ReportSection *ReportLayout::findSection(const QString &sectionName)
{
    for (ReportSection *s : sections())
        if (s->name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

ReportSection &ReportLayout::section(const QString &sectionName)
{
    if (ReportSection *s = findSection(sectionName))
        return *s;
    throw ReportError(QStringLiteral("Report layout %1 has no section named %2").arg(m_name, sectionName));
}

const ReportSection &ReportLayout::section(const QString &sectionName) const
{
    return const_cast<ReportLayout *>(this)->section(sectionName);
}

// Ordinals count from 1 in the order of sections(), so they shift as groups are added: the detail
// is 3 with no group, 4 with one and 5 with two.
ReportSection &ReportLayout::section(int ordinal)
{
    const auto all = sections();
    if (ordinal < 1 || ordinal > int(all.size()))
        throw ReportError(QStringLiteral("Report layout %1 has no section %2").arg(m_name).arg(ordinal));
    return *all[std::size_t(ordinal - 1)];
}

const ReportSection &ReportLayout::section(int ordinal) const
{
    return const_cast<ReportLayout *>(this)->section(ordinal);
}

// A control name must be unique in the whole layout, not just in its band, because findControl()
// stops at the first match in any section. All the checks, and the lookup of the section, come
// before the push, so a refused control changes nothing.
ReportControl &ReportLayout::add(const QString &sectionName, ReportControl control)
{
    if (control.name.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Report layout %1: a control needs a name").arg(m_name));
    if (findControl(control.name))
        throw ReportError(QStringLiteral("Report layout %1 already has a control named %2").arg(m_name, control.name));
    ReportSection &s = section(sectionName);
    s.controls.push_back(std::move(control));
    return s.controls.back();
}

ReportControl *ReportLayout::findControl(const QString &controlName)
{
    for (ReportSection *s : sections())
        if (ReportControl *c = s->find(controlName))
            return c;
    return nullptr;
}

const ReportControl *ReportLayout::findControl(const QString &controlName) const
{
    return const_cast<ReportLayout *>(this)->findControl(controlName);
}

ReportControl &ReportLayout::control(const QString &controlName)
{
    if (ReportControl *c = findControl(controlName))
        return *c;
    throw ReportError(QStringLiteral("Report layout %1 has no control named %2").arg(m_name, controlName));
}

const ReportControl &ReportLayout::control(const QString &controlName) const
{
    return const_cast<ReportLayout *>(this)->control(controlName);
}

// Searches one band only, so a control that exists in another band still throws.
ReportControl &ReportLayout::control(const QString &sectionName, const QString &controlName)
{
    ReportSection &s = section(sectionName);
    if (ReportControl *c = s.find(controlName))
        return *c;
    throw ReportError(QStringLiteral("Report layout %1 has no control named %2 in %3")
                          .arg(m_name, controlName, s.name));
}

// --- numbers ---------------------------------------------------------------

std::optional<QString> reportNumberText(const QVariant &value)
{
    // An empty result means "not a number", which callers must tell apart from "0".
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.userType() == qMetaTypeId<Money>()) {
        const qint64 raw = value.value<Money>().raw();
        // The magnitude is taken in unsigned arithmetic because the lowest qint64 has no positive
        // counterpart to negate into. A raw value of -12345 gives 12345, and below it "-1.2345".
        const quint64 mag = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
        // The remainder is padded to four digits to keep its place value: raw 50 gives "0.0050",
        // where without padding it would read "0.50".
        QString digits = QString::number(mag / 10000) + QLatin1Char('.')
                         + QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
        return raw < 0 ? QLatin1Char('-') + digits : digits;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // Shortest digits that read back as the same double, never in exponent form, which
        // formatDecimalText could not split. So 2.675 arrives as "2.675" and rounds to 2.68,
        // though the stored binary value lies slightly below it.
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    default:
        // Text is never read back as a number: rows carry their figures as
        // values, and a text under a number format prints as it is.
        return std::nullopt;
    }
}

// Turns a numeric value into Money; null, text and other types give no amount rather than zero.
std::optional<Money> reportAmount(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>();
    // An amount too large for Money is reported by AmountOverflow, and ends here as no amount
    // instead of stopping the caller.
    try {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return Money::fromWhole(value.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort: {
            const qulonglong n = value.toULongLong();
            // A larger value would turn negative in the cast to qint64 below.
            if (n > qulonglong(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return Money::fromWhole(qint64(n));
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            // Infinity and NaN have no amount, so they are kept away from the conversion.
            if (!std::isfinite(d))
                return std::nullopt;
            return Money::fromDouble(d);
        }
        default:
            return std::nullopt;
        }
    } catch (const AmountOverflow &) {
        return std::nullopt;
    }
}

namespace {

// Rounds decimal text half away from zero to `decimals` places and writes it
// with ',' grouping. A result of zero carries no sign.
QString formatDecimalText(const QString &number, int decimals)
{
    // The sign is set aside so that rounding works on the magnitude: -2.5 to no decimals becomes
    // -3, not -2.
    const bool negative = number.startsWith(QLatin1Char('-'));
    const QString body = negative ? number.mid(1) : number;
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? body : body.left(dot);
    QString frac = dot < 0 ? QString() : body.mid(dot + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");

    // Keep `decimals` digits; round up in magnitude when the first dropped
    // digit is 5 or more.
    const bool roundUp = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    // The rounding digit has been read by now, so the rest can be dropped. Short fractions are
    // filled up: "5" becomes "50" for two decimals.
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    // Whole and fraction are joined so that a carry can pass the decimal point. "9.995" to two
    // places has the digits "999"; rounding up makes "000", the carry runs off the front and a 1
    // is put there, giving "1000" and so "10.00".
    QString digits = whole + frac;
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    // Counting from the right keeps the split correct even when the carry has added a digit in
    // front.
    QString intPart = digits.left(digits.size() - decimals);
    const QString fracPart = digits.right(decimals);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // Tested after rounding, so "-0.004" to two places prints "0.00" and not "-0.00".
    const bool zero = !(intPart + fracPart).contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = groupThousands(intPart);
    if (decimals > 0)
        out += QLatin1Char('.') + fracPart;
    return negative && !zero ? QLatin1Char('-') + out : out;
}

} // namespace

// The order of the tests decides the result: null prints nothing, a QDate prints as a date under
// any format, ShortDate comes before the number formats, and what no branch takes prints as its
// own text.
QString formatReportValue(const QVariant &value, NumberFormat format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? shortDateText(value.toDate()) : QString();
    if (format == NumberFormat::ShortDate)
        return storedDateText(value);
    if (format != NumberFormat::None) {
        // An amount formats straight from its value, at any size.
        if (value.userType() == qMetaTypeId<Money>()) {
            const Money m = value.value<Money>();
            if (format == NumberFormat::TwoDecimals)
                return m.standard();
            // Every format left at this point prints the whole grouped amount; an empty text from
            // grouped() becomes "0", so a present amount is not left blank.
            const QString whole = m.grouped();
            return whole.isEmpty() ? QStringLiteral("0") : whole;
        }
        // Whole drops the decimals, any other format left here shows two: 1234.5 prints as "1,235"
        // or "1,234.50". Text and non-finite numbers give no number and fall through to the last
        // line.
        if (const auto number = reportNumberText(value))
            return formatDecimalText(*number, format == NumberFormat::Whole ? 0 : 2);
    } else if (value.userType() == qMetaTypeId<Money>()) {
        // A money value without a format prints as its plain decimal text.
        QString text = *reportNumberText(value);
        // Money text has four decimals, so the point stops this loop before it reaches the whole
        // part: "100.0000" becomes "100." and then "100", not "1".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    }
    return value.toString();
}

} // namespace platform
