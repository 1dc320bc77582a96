#include "platform/reportparts.h"

#include "platform/dates.h"
#include "platform/money.h"

namespace platform {

using namespace detail;

namespace {

QString expandTokens(const QString &caption, const TokenContext &ctx)
{
    if (!caption.contains(QLatin1Char('%')))
        return caption;
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != QLatin1Char('%') || i + 1 >= caption.size()) {
            out += c;
            continue;
        }
        const QChar t = caption.at(i + 1);
        QString value;
        bool known = true;
        switch (t.unicode()) {
        case 'p': value = QString::number(ctx.page); break;
        case 'P': value = ctx.pages > 0 ? QString::number(ctx.pages) : QString(); break; // none while counting
        case 'd':
            value = ctx.twoDigitYear ? ctx.now.date().toString(QStringLiteral("dd/MM/yy"))
                                     : shortDateText(ctx.now.date());
            break;
        case 'D': value = longDateText(ctx.now.date()); break;
        case 't': value = shortTimeText(ctx.now.time()); break;
        case 'T': value = longTimeText(ctx.now.time()); break;
        case 'i': value = ctx.title; break;
        case '%': value = QStringLiteral("%"); break;
        default: known = false;
        }
        if (known) {
            out += value;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

namespace detail {

// A function control's text over rows whose sums are known; none while they
// are not yet (a report still being laid out).
QString aggregateText(const ReportControl &c, const Sums *sums, const SumFields &fields)
{
    if (!sums)
        return QString();
    if (sums->rows == 0)
        return c.aggregate == Aggregate::Count ? QStringLiteral("0") : QString();
    const int f = fields.indexOf(c.field);
    if (c.aggregate == Aggregate::Count)
        return QString::number(c.field.isEmpty() ? sums->rows : f >= 0 ? sums->fields[std::size_t(f)].count : 0);
    if (f < 0)
        return formatReportValue(QVariant::fromValue(Money()), c.format);
    if (sums->fields[std::size_t(f)].bad)
        return MoneySum::BeyondRangeText;
    const std::optional<Money> total = sums->fields[std::size_t(f)].sum.value();
    return total ? formatReportValue(QVariant::fromValue(*total), c.format) : MoneySum::BeyondRangeText;
}

// A label's caption with its tokens filled in. A date that does not fit its
// box prints with a two-digit year rather than cut ("15/03/202"); a longer
// caption that is cut either way keeps its four digits.
QString labelText(const ReportControl &c, const ReportFont &font, const TokenContext &ctx)
{
    const QString text = expandTokens(c.caption, ctx);
    if (c.caption.contains(QStringLiteral("%d")) && fitted(text, font, c.box.width) != text) {
        TokenContext shortYear = ctx;
        shortYear.twoDigitYear = true;
        const QString shorter = expandTokens(c.caption, shortYear);
        if (c.caption == QStringLiteral("%d") || fitted(shorter, font, c.box.width) == shorter)
            return shorter;
    }
    return text;
}

// The whole text a control shows in one band, before it is fitted to its box.
QString controlText(const ReportControl &c, const ReportFont &font, const Band &b, BandValues &rows,
                    const TokenContext &ctx)
{
    switch (c.kind) {
    case ReportControlKind::Label:
        return labelText(c, font, ctx);
    case ReportControlKind::Field:
        return b.row >= 0 ? formatReportValue(rows.row(b.row).value(c.field), c.format) : QString();
    case ReportControlKind::Function:
        return aggregateText(c, rows.sums(b), rows.fields());
    case ReportControlKind::Line:
        return QString();
    case ReportControlKind::Image:
        return c.pictureFile;
    }
    return QString();
}

// Whether a control's text in a band is a figure, never to be cut: a sum or
// count, a field with a number format or a value typed as a number or a
// date, a caption or a text that reads as a figure the program formats (an
// amount a print wrote as text). Free text made of digits (a phone, an
// identity number) is text.
bool holdsFigure(const ReportControl &c, const Band &b, BandValues &rows, const QString &text)
{
    switch (c.kind) {
    case ReportControlKind::Label: return isFigureCaption(text);
    case ReportControlKind::Field:
        return c.format != NumberFormat::None
               || (b.row >= 0 && isTypedFigure(rows.row(b.row).value(c.field))) || isFigureCaption(text);
    case ReportControlKind::Function: return true;
    default: return false;
    }
}

} // namespace detail

} // namespace platform
