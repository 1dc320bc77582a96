#include "platform/reportparts.h"

#include "platform/money.h"
#include "platform/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform {

using namespace detail;

namespace detail {

// Text is measured and painted in twips: a font of s points is 20 s twips
// high, and the painter scales twips to the device.
QFont qtFont(const ReportFont &f)
{
    QFont font(fontFamily(f.family));
    font.setPixelSize(std::max(1, int(f.size * TwipsPerPoint + 0.5)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

// The part of the text that fits the width, keeping its start.
QString fitted(const QString &text, const ReportFont &font, int width)
{
    if (text.isEmpty())
        return text;
    if (width <= 0)
        return QString();
    const QFontMetricsF fm(qtFont(font));
    if (fm.horizontalAdvance(text) <= width + 0.5)
        return text;
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= width + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

// A caption that reads as a figure as this program prints one: an amount or
// count (grouped by thousands, or of at most six digits, with its sign,
// brackets, decimals or percent sign), a date, a time, or a date and its
// time. Cutting one changes what it says. A phone or an identity number is
// made of digits too, but is free text: a run of seven digits or more, or
// groups a blank or a dash apart, are not an amount the program formats.
bool isFigureCaption(const QString &text)
{
    static const QRegularExpression figure(QStringLiteral(
        R"(^\s*(?:[-+]?\(?(?:\d{1,3}(?:,\d{3})+|\d{1,6})(?:\.\d+)?\)?%?)"
        R"(|\d{1,2}/\d{1,2}/\d{2,4}(?: \d{1,2}:\d{2}(?::\d{2})?)?)"
        R"(|\d{1,2}:\d{2}(?::\d{2})?)\s*$)"));
    return figure.match(text).hasMatch();
}

// Whether a value bound to a field is a number or a date by its type, not
// by how its text looks.
bool isTypedFigure(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<Money>();
    }
}

} // namespace detail

double textAdvance(const QString &text, const ReportFont &font)
{
    return QFontMetricsF(qtFont(font)).horizontalAdvance(text);
}

namespace {

// The smallest a figure, or a text that may shrink, is set to fit its
// room, against its own size.
constexpr double SmallestFigureShare = 0.6;

// A heading's word groups: its words apart by runs of two blanks or more.
QStringList headingGroups(const QString &caption)
{
    static const QRegularExpression apart(QStringLiteral(" {2,}"));
    return caption.trimmed().split(apart, Qt::SkipEmptyParts);
}

} // namespace

QString headingOverColumns(const QString &caption, const ReportFont &font, const std::vector<double> &lefts)
{
    const QStringList groups = headingGroups(caption);
    if (groups.isEmpty() || groups.size() != qsizetype(lefts.size()))
        return caption;
    const double blank = textAdvance(QStringLiteral(" "), font);
    QString text = groups.front();
    for (qsizetype i = 1; i < groups.size(); ++i) {
        const double at = textAdvance(text, font);
        const int blanks = std::max(1, int(std::lround((lefts[std::size_t(i)] - at) / blank)));
        text += QString(blanks, QLatin1Char(' ')) + groups.at(i);
    }
    return text;
}

void setHeadingOverColumns(ReportControl &heading, const ReportFont &layoutFont, const std::vector<double> &lefts)
{
    const QStringList groups = headingGroups(heading.caption);
    if (groups.isEmpty() || groups.size() != qsizetype(lefts.size()))
        return;
    // With a blank to spare, as a text set smaller sits in its box.
    auto fits = [&heading](const QString &text, const ReportFont &font) {
        return textAdvance(text + QLatin1Char(' '), font) <= heading.box.width + 0.5;
    };
    const ReportFont own = heading.font.value_or(layoutFont);
    ReportFont font = own;
    QString text = headingOverColumns(heading.caption, font, lefts);
    if (!fits(text, font)) {
        const double smallest = std::ceil(own.size * SmallestFigureShare * 4.0) / 4.0;
        for (font.size = std::ceil(own.size * 4.0) / 4.0 - 0.25; font.size > smallest; font.size -= 0.25) {
            text = headingOverColumns(heading.caption, font, lefts);
            if (fits(text, font))
                break;
        }
        font.size = std::max(font.size, smallest);
        text = headingOverColumns(heading.caption, font, lefts);
        const int lower = int(std::lround(QFontMetricsF(qtFont(own)).ascent() - QFontMetricsF(qtFont(font)).ascent()));
        heading.box.top += lower;
        heading.box.height = std::max(0, heading.box.height - lower);
        heading.font = font;
    }
    heading.caption = text;
}

TwipBox inkBox(const PlacedItem &item)
{
    if (item.kind == ReportControlKind::Line || item.kind == ReportControlKind::Image)
        return item.box;
    if (item.text.isEmpty())
        return {item.box.left, item.box.top, 0, 0};
    const QFontMetricsF fm(qtFont(item.font));
    const Qt::Alignment horizontal = item.align == TextAlign::Right    ? Qt::AlignRight
                                     : item.align == TextAlign::Center ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
    const QRectF box(item.box.left, item.box.top, item.box.width, item.box.height);
    QRectF ink;
    if (item.wraps) {
        ink = fm.boundingRect(box, int(Qt::AlignTop | horizontal) | Qt::TextWordWrap, item.text);
    } else {
        // The glyphs themselves, from the baseline of a top-aligned line.
        const QRectF glyphs = fm.tightBoundingRect(item.text);
        const double advance = fm.horizontalAdvance(item.text);
        const double start = horizontal == Qt::AlignRight     ? box.right() - advance
                             : horizontal == Qt::AlignHCenter ? box.left() + (box.width() - advance) / 2
                                                              : box.left();
        ink = glyphs.translated(start, box.top() + fm.ascent());
    }
    return {int(std::floor(ink.left())), int(std::floor(ink.top())), int(std::ceil(ink.width())),
            int(std::ceil(ink.height()))};
}

namespace detail {

// Grows every growing label to the height its wrapped text needs, and its
// section by as much as the label's bottom moves down.
ReportLayout grown(const ReportLayout &layout)
{
    ReportLayout out = layout;
    for (ReportSection *s : out.sections()) {
        int extra = 0;
        for (ReportControl &c : s->controls) {
            if (!c.canGrow || !c.visible || c.kind != ReportControlKind::Label || c.caption.isEmpty()
                || c.box.width <= 0)
                continue;
            const QFontMetricsF fm(qtFont(c.font.value_or(out.font())));
            const int needed = int(std::ceil(
                fm.boundingRect(QRectF(0, 0, c.box.width, 1e9), Qt::AlignLeft | Qt::TextWordWrap, c.caption)
                    .height()));
            if (needed > c.box.height) {
                extra = std::max(extra, c.box.top + needed - s->height);
                c.box.height = needed;
            }
        }
        if (extra > 0)
            s->height += extra;
    }
    return out;
}

} // namespace detail

namespace {

// What prints for a figure that fits nowhere: no reader takes it for one.
const QString NoFigureMark = QStringLiteral("###");

bool sharesRow(const TwipBox &a, const TwipBox &b)
{
    return a.top < b.top + b.height && b.top < a.top + a.height;
}

} // namespace

namespace detail {

// A figure is never printed in part. One that does not fit its box grows
// into the free room of its band beside it (a right-aligned one to the
// left, a left-aligned one to the right, a centred one to both sides),
// keeping a blank's width from its neighbours' ink and staying within
// [leftLimit, rightLimit]; failing that it is set smaller, down to a share
// of its size; failing that it prints NoFigureMark in its own box.
// `figure` says, item by item from `first`, which hold a figure.
void fitFigures(std::vector<PlacedItem> &items, std::size_t first, const std::vector<bool> &figure, int leftLimit,
                int rightLimit)
{
    for (std::size_t i = first; i < items.size(); ++i) {
        PlacedItem &item = items[i];
        const bool text = item.kind == ReportControlKind::Label || item.kind == ReportControlKind::Field
                          || item.kind == ReportControlKind::Function;
        // A box of no width prints nothing, as it always did.
        if (!text || item.wraps || item.box.width <= 0 || item.text == item.fullText || !figure[i - first])
            continue;
        const QFontMetricsF fm(qtFont(item.font));
        const double gap = fm.horizontalAdvance(QLatin1Char(' '));
        const TwipBox box = item.box;
        const double centre = box.left + box.width / 2.0;
        double left = leftLimit;
        double right = rightLimit;
        for (std::size_t j = first; j < items.size(); ++j) {
            const PlacedItem &other = items[j];
            if (j == i || other.page != item.page)
                continue;
            // A rule across the band is no neighbour; a rule down it is.
            if (other.kind == ReportControlKind::Line && other.box.height == 0)
                continue;
            const TwipBox ink = inkBox(other);
            const bool empty = other.kind != ReportControlKind::Line && ink.width <= 0;
            if (empty || !sharesRow(box, ink))
                continue;
            if (ink.left + ink.width / 2.0 < centre)
                left = std::max(left, ink.left + ink.width + gap);
            else
                right = std::min(right, ink.left - gap);
        }
        // A neighbour already inside the box does not shrink it further.
        left = std::min<double>(left, box.left);
        right = std::max<double>(right, box.left + box.width);
        double from = box.left;
        double to = box.left + box.width;
        switch (item.align) {
        case TextAlign::Right: from = left; break;
        case TextAlign::Left: to = right; break;
        case TextAlign::Center: {
            const double half = std::min(centre - left, right - centre);
            from = centre - half;
            to = centre + half;
            break;
        }
        }
        const int roomLeft = int(std::ceil(from));
        const int room = int(std::floor(to)) - roomLeft;
        const double needed = fm.horizontalAdvance(item.fullText);
        ReportFont font = item.font;
        const double smallest = font.size * SmallestFigureShare;
        bool fits = needed <= room + 0.5;
        if (!fits && room > 0) {
            // Quarter points down from the size that would just fit.
            font.size = std::floor(font.size * room / needed * 4.0) / 4.0;
            while (font.size >= smallest) {
                if (QFontMetricsF(qtFont(font)).horizontalAdvance(item.fullText) <= room + 0.5) {
                    fits = true;
                    break;
                }
                font.size -= 0.25;
            }
        }
        if (!fits) {
            item.text = fitted(NoFigureMark, item.font, box.width);
            continue;
        }
        item.font = font;
        item.box.left = roomLeft;
        item.box.width = room;
        item.text = item.fullText;
    }
}

// A text that may shrink, set smaller until it sits in its box with a blank
// of its own type to spare: the box beside it may stand a hair away, and
// two texts closer than a blank read as one. A text that already sits so
// keeps its size; one set smaller keeps its baseline. One too wide for a
// line even at the floor wraps at word
// breaks, at the largest size down to the floor whose lines all sit in the
// box's height (each with its blank to spare); failing that it is set at
// the floor on the lines the box holds there, as far as they take it, and
// ends with GoesOnMark, never cut at its full size nor without a word.
// True when it set the text that prints (so cut and marked).
bool shrinkToFit(PlacedItem &item, double leastSize)
{
    if (item.fullText.isEmpty() || item.box.width <= 0)
        return false;
    auto needed = [&item](const ReportFont &font) {
        const QFontMetricsF fm(qtFont(font));
        return fm.horizontalAdvance(item.fullText) + fm.horizontalAdvance(QLatin1Char(' '));
    };
    const double room = item.box.width + 0.5;
    const double atSize = needed(item.font);
    if (atSize <= room)
        return false;
    // On one line, on the baseline of its row as at its own size: the box
    // moves down by what the smaller letters rise less.
    auto setOnBaseline = [&item](const ReportFont &smaller) {
        const int lower =
            int(std::lround(QFontMetricsF(qtFont(item.font)).ascent() - QFontMetricsF(qtFont(smaller)).ascent()));
        item.box.top += lower;
        item.box.height = std::max(0, item.box.height - lower);
        item.font = smaller;
    };
    ReportFont font = item.font;
    const double smallest = std::min(font.size, std::max(font.size * SmallestFigureShare, leastSize));
    const double top = std::ceil(font.size * 4.0) / 4.0 - 0.25;
    // Quarter points down from the size that would just fit.
    font.size = std::min(top, std::floor(font.size * room / atSize * 4.0) / 4.0);
    for (; font.size >= smallest; font.size -= 0.25) {
        if (needed(font) <= room) {
            setOnBaseline(font);
            return false;
        }
    }
    for (font.size = top; font.size >= smallest; font.size -= 0.25) {
        const QFontMetricsF fm(qtFont(font));
        const double blank = fm.horizontalAdvance(QLatin1Char(' '));
        const QRectF lines = fm.boundingRect(QRectF(0, 0, item.box.width - blank, 1e9),
                                             Qt::AlignLeft | Qt::TextWordWrap, item.fullText);
        if (lines.width() + blank <= room && lines.height() <= item.box.height + 0.5) {
            item.font = font;
            item.wraps = true;
            return false;
        }
    }
    // A figure keeps its size: it is never cut, and finds its room beside
    // its box or its mark from its own size (fitFigures).
    if (isFigureCaption(item.fullText))
        return false;
    // At the floor, on as many lines as the box holds, as far as they take
    // it, and a mark that the text goes on.
    font.size = std::ceil(smallest * 4.0) / 4.0;
    const QFontMetricsF fm(qtFont(font));
    const double blank = fm.horizontalAdvance(QLatin1Char(' '));
    const bool onLines =
        fm.boundingRect(QRectF(0, 0, 1e9, 1e9), Qt::AlignLeft, QStringLiteral("M\nM")).height() <= item.box.height + 0.5;
    // In its box at the floor, if without a blank to spare.
    auto onOneLine = [&](const QString &text) { return fm.horizontalAdvance(text) <= room; };
    auto sits = [&](const QString &text) {
        if (!onLines)
            return onOneLine(text);
        const QRectF lines =
            fm.boundingRect(QRectF(0, 0, item.box.width - blank, 1e9), Qt::AlignLeft | Qt::TextWordWrap, text);
        return lines.width() + blank <= room && lines.height() <= item.box.height + 0.5;
    };
    // Whole at the floor: on one line, or on the lines the box holds.
    if (onOneLine(item.fullText)) {
        setOnBaseline(font);
        return false;
    }
    if (onLines && sits(item.fullText)) {
        item.font = font;
        item.wraps = true;
        return false;
    }
    auto marked = [&item](qsizetype kept) {
        while (kept > 0 && item.fullText.at(kept - 1).isSpace())
            --kept;
        return item.fullText.left(kept) + GoesOnMark;
    };
    qsizetype lo = 0, hi = item.fullText.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (sits(marked(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    if (onLines) {
        item.font = font;
        item.wraps = true;
    } else {
        setOnBaseline(font);
    }
    item.text = marked(lo);
    return true;
}

} // namespace detail

} // namespace platform
