#include "platform/report.h"

#include "platform/laidoutreport.h"
#include "platform/reportsource.h"
#include "platform/reportspool.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/twips.h"
#include "platform/money.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

namespace platform {

// --- rows ----------------------------------------------------------------

ReportRow::ReportRow(std::initializer_list<std::pair<QString, QVariant>> cells)
{
    // The names are gathered once; a name given again (without regard to
    // case) takes the later value, as set() would.
    std::vector<QString> names;
    names.reserve(cells.size());
    m_values.reserve(cells.size());
    for (const auto &c : cells) {
        const auto same = std::find_if(names.begin(), names.end(), [&](const QString &n) {
            return n.compare(c.first, Qt::CaseInsensitive) == 0;
        });
        if (same != names.end()) {
            m_values[std::size_t(same - names.begin())] = c.second;
            continue;
        }
        names.push_back(c.first);
        m_values.push_back(c.second);
    }
    m_columns = columns(std::move(names));
}

ReportRow::Columns ReportRow::columns(std::vector<QString> names)
{
    return std::make_shared<const std::vector<QString>>(std::move(names));
}

int ReportRow::indexOf(const QString &column) const
{
    if (!m_columns)
        return -1;
    const std::vector<QString> &names = *m_columns;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void ReportRow::set(const QString &column, const QVariant &value)
{
    const int i = indexOf(column);
    if (i >= 0) {
        m_values[std::size_t(i)] = value;
        return;
    }
    // A new column: this row's names part from the rows it shared them with.
    std::vector<QString> names = m_columns ? *m_columns : std::vector<QString>();
    names.push_back(column);
    m_columns = columns(std::move(names));
    m_values.push_back(value);
}

QVariant ReportRow::value(const QString &column) const
{
    const int i = indexOf(column);
    return i >= 0 ? m_values[std::size_t(i)] : QVariant();
}

ReportRows snapshotRows(QSqlQuery &query)
{
    ReportRows rows;
    // The columns are resolved once: a name that comes again (without
    // regard to case) takes the place of the first, whose value it replaces.
    const QSqlRecord rec = query.record();
    std::vector<QString> names;
    std::vector<int> slotOf;
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        const auto same = std::find_if(names.begin(), names.end(),
                                       [&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        slotOf.push_back(same == names.end() ? int(names.size()) : int(same - names.begin()));
        if (same == names.end())
            names.push_back(name);
    }
    const ReportRow::Columns columns = ReportRow::columns(names);
    while (query.next()) {
        std::vector<QVariant> values(names.size());
        for (int i = 0; i < int(slotOf.size()); ++i)
            values[std::size_t(slotOf[std::size_t(i)])] = query.value(i);
        rows.emplace_back(columns, std::move(values));
    }
    return rows;
}

ReportRows snapshotRows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values)
{
    Sql q(db, sql);
    q.bindAll(values).exec();
    return snapshotRows(q.query());
}

std::vector<PlacedItem> ReportPages::itemsOf(const QString &control) const
{
    std::vector<PlacedItem> out;
    for (const auto &i : items)
        if (i.control.compare(control, Qt::CaseInsensitive) == 0)
            out.push_back(i);
    return out;
}

std::vector<PlacedItem> ReportPages::itemsOnPage(int page) const
{
    std::vector<PlacedItem> out;
    for (const auto &i : items)
        if (i.page == page)
            out.push_back(i);
    return out;
}

// --- fonts, tokens, text -------------------------------------------------

namespace {

constexpr double LinePenTwips = 15.0; // about one screen pixel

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

} // namespace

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

namespace {

struct TokenContext {
    int page = 1;
    int pages = 1;
    QDateTime now;
    QString title;
    bool twoDigitYear = false; // %d as "15/03/24"
};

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

// The sums and counts of a run of rows, for each field that a function
// control reads: carried as values, so a sum over rows no longer held is
// the sum they made when they were read.
struct Sums {
    struct Field {
        MoneySum sum;
        int count = 0;
        bool bad = false; // a value that is no amount: the sum prints the mark
    };
    int rows = 0;
    // One block for every field: a long report keeps a run's sums for each
    // page it crosses into.
    std::vector<Field> fields;
};

// The fields the function controls of a layout read, each once (without
// regard to case).
class SumFields {
public:
    explicit SumFields(const ReportLayout &layout)
    {
        for (const ReportSection *s : layout.sections())
            for (const ReportControl &c : s->controls)
                if (c.kind == ReportControlKind::Function && !c.field.isEmpty() && indexOf(c.field) < 0)
                    m_fields.push_back(c.field);
    }

    int indexOf(const QString &field) const
    {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    Sums none() const
    {
        Sums s;
        s.fields.resize(m_fields.size());
        return s;
    }

    // Adds a row: its values themselves, never their printed text, so a sum
    // is exact over the whole int64 range. A value that is no number (text
    // included: a report's rows carry their amounts as values) makes the
    // sum print the mark, never a part of the sum.
    void add(Sums &s, const ReportRow &row)
    {
        ++s.rows;
        if (row.columnNames() != m_names) {
            m_names = row.columnNames();
            m_column.clear();
            for (const QString &f : m_fields)
                m_column.push_back(row.indexOf(f));
        }
        static const QVariant missing;
        for (std::size_t f = 0; f < m_fields.size(); ++f) {
            const QVariant &v = m_column[f] >= 0 ? row.at(m_column[f]) : missing;
            if (v.isNull() || !v.isValid())
                continue; // neither counted nor added
            Sums::Field &field = s.fields[f];
            if (!v.toString().isEmpty())
                ++field.count;
            if (field.bad || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                continue;
            const std::optional<Money> amount = reportAmount(v);
            if (amount)
                field.sum += *amount;
            else
                field.bad = true;
        }
    }

private:
    std::vector<QString> m_fields;
    // The names m_column was found in, held: rows of a source come and go,
    // and a freed list's address may come back with other names.
    ReportRow::Columns m_names;
    std::vector<int> m_column;
};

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

bool takesRoom(const ReportSection &s)
{
    return s.visible && s.height > 0;
}

// The rows a band's sums and counts cover: every row, its own row, or the
// run of rows of one group level that starts at `first`.
constexpr int WholeReport = -1;
constexpr int OwnRow = -2;

struct Band {
    const ReportSection *section = nullptr;
    int page = 0;
    int top = 0;
    int row = -1;          // the row whose fields the band shows
    int over = WholeReport; // what its sums cover: WholeReport, OwnRow or a group level
    int first = -1;         // the first row of the level's run
    bool detail = false;
};

// Sets one side of the layout's margins, the others as they are.
void setMarginSide(ReportLayout &layout, int ReportMargins::*side, int twips)
{
    ReportMargins m = layout.margins();
    m.*side = twips;
    layout.setMargins(m);
}

// What prints for a figure that fits nowhere: no reader takes it for one.
const QString NoFigureMark = QStringLiteral("###");

bool sharesRow(const TwipBox &a, const TwipBox &b)
{
    return a.top < b.top + b.height && b.top < a.top + a.height;
}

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

} // namespace

// --- the report ----------------------------------------------------------

Report::Report(ReportLayout layout) : m_layout(std::move(layout)) {}

const ReportRows &Report::rows() const
{
    static const ReportRows none;
    return m_rows ? *m_rows : none; // a report moved from holds none
}

namespace {

// Throws ReportError when the first row lacks a field that a control binds.
void checkFields(const ReportLayout &layout, const std::function<bool(const QString &)> &has)
{
    QStringList missing;
    for (const ReportGroup &g : layout.groups())
        if (!has(g.field))
            missing << g.field;
    for (const ReportSection *s : layout.sections())
        for (const ReportControl &c : s->controls)
            if ((c.kind == ReportControlKind::Field || c.kind == ReportControlKind::Function) && !c.field.isEmpty()
                && !has(c.field))
                missing << QStringLiteral("%1 (%2)").arg(c.field, c.name);
    if (!missing.isEmpty())
        throw ReportError(QStringLiteral("Report layout %1: the rows have no field %2")
                              .arg(layout.name(), missing.join(QStringLiteral(", "))));
}

} // namespace

void Report::setRows(ReportRows rows)
{
    if (!rows.empty()) {
        const ReportRow &first = rows.front();
        checkFields(m_layout, [&](const QString &f) { return first.has(f); });
    }
    m_rows = std::make_shared<const ReportRows>(std::move(rows));
    m_source.reset();
}

void Report::setSource(std::shared_ptr<const ReportSource> source)
{
    if (!source) {
        setRows({});
        return;
    }
    const std::vector<QString> names = source->firstRowColumns();
    if (!names.empty())
        checkFields(m_layout, [&](const QString &f) {
            return std::any_of(names.begin(), names.end(),
                               [&](const QString &n) { return n.compare(f, Qt::CaseInsensitive) == 0; });
        });
    m_source = std::move(source);
    m_rows = std::make_shared<const ReportRows>();
}

ReportRows Report::readRows() const
{
    return m_source ? m_source->readAll() : rows();
}

void Report::setCaption(const QString &controlName, const QString &caption)
{
    control(controlName).caption = caption;
}

void Report::setVisible(const QString &controlName, bool visible)
{
    control(controlName).visible = visible;
}

bool Report::loadPicture(const QString &controlName, const QString &file)
{
    ReportControl &c = control(controlName);
    QImage image;
    const bool ok = !file.isEmpty() && image.load(file);
    c.picture = ok ? image : QImage();
    c.pictureFile = ok ? file : QString();
    return ok;
}

void Report::setLeftMargin(int twips)
{
    setMarginSide(m_layout, &ReportMargins::left, twips);
}

void Report::setTopMargin(int twips)
{
    setMarginSide(m_layout, &ReportMargins::top, twips);
}

void Report::setBottomMargin(int twips)
{
    setMarginSide(m_layout, &ReportMargins::bottom, twips);
}

void Report::setFontName(const QString &family)
{
    ReportFont f = m_layout.font();
    f.family = family;
    m_layout.setFont(f);
}

void Report::setFontSize(double points)
{
    ReportFont f = m_layout.font();
    f.size = points;
    m_layout.setFont(f);
}

ReportPages Report::paginate() const
{
    const QSizeF points = m_paper.size(QPageSize::Point);
    return paginate(points * double(TwipsPerPoint));
}

namespace {

// The rows of a report by their place in print order, as far as a layout
// reads them: every row of a snapshot, or a window of a source's rows read
// forward as they are asked for.
class RowWindow {
public:
    explicit RowWindow(int first = 0) : m_seen(first - 1) {}
    virtual ~RowWindow() = default;

    // Whether the row exists, reading up to it when needed. Each row read
    // goes to `onRow` once, in order.
    bool has(int row)
    {
        if (row < 0)
            return false;
        while (m_seen < row) {
            if (!load())
                return false;
            ++m_seen;
            if (onRow)
                onRow(m_seen, at(m_seen));
        }
        return true;
    }
    // A row that has() found (an empty row for any other).
    virtual const ReportRow &at(int row) const = 0;

    std::function<void(int, const ReportRow &)> onRow;

protected:
    // Reads the row after the last one read; false at the end.
    virtual bool load() = 0;
    int m_seen; // the last row read
};

class SnapshotWindow final : public RowWindow {
public:
    explicit SnapshotWindow(const ReportRows &rows) : m_rows(rows) {}
    const ReportRow &at(int row) const override
    {
        static const ReportRow none;
        return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)] : none;
    }

private:
    bool load() override { return m_seen + 1 < int(m_rows.size()); }
    const ReportRows &m_rows;
};

// The rows of a source from a given row on, holding those not yet let go.
// With a spool (the pass's reading) each row is written there as it is
// read, and a row the reading gave already is passed over.
class SourceWindow final : public RowWindow {
public:
    SourceWindow(const ReportSource &source, int first, const QVariantList &from, int stepRows = 0,
                 RowSpool *spool = nullptr)
        : RowWindow(first), m_first(first), m_reading(source.read(from, first, stepRows)), m_spool(spool)
    {
        if (m_spool)
            m_reading->passOverRowsReadAgain();
    }
    const ReportRow &at(int row) const override
    {
        static const ReportRow none;
        return row >= m_first && row <= m_seen ? m_rows[std::size_t(row - m_first)] : none;
    }
    // Where the row begins in the spool.
    qint64 placeOf(int row) const
    {
        return row >= m_first && row <= m_seen ? m_places[std::size_t(row - m_first)] : 0;
    }
    // Lets go of the rows before `row`.
    void dropBefore(int row)
    {
        while (m_first < row && !m_rows.empty()) {
            m_rows.pop_front();
            m_places.pop_front();
            ++m_first;
        }
    }

private:
    bool load() override
    {
        if (!m_reading->next())
            return false;
        m_rows.push_back(m_reading->row());
        m_places.push_back(m_spool ? m_spool->append(m_rows.back()) : 0);
        return true;
    }
    int m_first;
    std::unique_ptr<ReportSource::Reading> m_reading;
    RowSpool *m_spool;
    std::deque<ReportRow> m_rows;
    std::deque<qint64> m_places;
};

// The rows the pass wrote to the spool, from a given row (which begins at
// `place`) on: what a page of a source shows, so that it holds exactly the
// rows its break, sums and count were found from.
class SpoolWindow final : public RowWindow {
public:
    SpoolWindow(const RowSpool &spool, int first, qint64 place)
        : RowWindow(first), m_first(first), m_spool(spool), m_place(place)
    {
    }
    const ReportRow &at(int row) const override
    {
        static const ReportRow none;
        return row >= m_first && row <= m_seen ? m_rows[std::size_t(row - m_first)] : none;
    }

private:
    bool load() override
    {
        if (m_place >= m_spool.end())
            return false;
        m_rows.push_back(m_spool.read(m_place));
        return true;
    }
    int m_first;
    const RowSpool &m_spool;
    qint64 m_place;
    std::deque<ReportRow> m_rows;
};

// Where a run of rows begins and ends. A key compares as the text it
// prints, whatever its column holds; its column is found once for the rows
// that share their names, not on every comparison.
class GroupKeys {
public:
    GroupKeys(const std::vector<ReportGroup> &groups, RowWindow &rows)
        : m_groups(groups), m_rows(rows), m_column(groups.size(), -1)
    {
    }

    // Whether rows a and b hold the same key of the given level.
    bool same(int a, int b, int level)
    {
        const QVariant &x = cell(a, level);
        const QVariant &y = cell(b, level);
        if (x.metaType().id() == QMetaType::QString && y.metaType().id() == QMetaType::QString)
            return *static_cast<const QString *>(x.constData()) == *static_cast<const QString *>(y.constData());
        return x.toString() == y.toString();
    }

    // The outermost level whose key changes from the row before; the number
    // of levels when none does.
    int firstChangedLevel(int row)
    {
        const int G = int(m_groups.size());
        for (int g = 0; g < G; ++g)
            if (!same(row, row - 1, g))
                return g;
        return G;
    }

    // Whether `row` keeps the keys of `first` at every level down to `level`.
    bool keeps(int row, int first, int level)
    {
        for (int g = 0; g <= level; ++g)
            if (!same(row, first, g))
                return false;
        return true;
    }

private:
    const QVariant &cell(int row, int level)
    {
        static const QVariant none;
        const ReportRow &r = m_rows.at(row);
        if (r.columnNames() != m_names) {
            m_names = r.columnNames();
            for (std::size_t g = 0; g < m_groups.size(); ++g)
                m_column[g] = r.indexOf(m_groups[g].field);
        }
        const int column = m_column[std::size_t(level)];
        return column >= 0 ? r.at(column) : none;
    }

    const std::vector<ReportGroup> &m_groups;
    RowWindow &m_rows;
    ReportRow::Columns m_names; // the names m_column was found in (held: rows come and go)
    std::vector<int> m_column;
};

// The bands of the rows in print order, with no place yet: for each row the
// footers of the runs it ends (innermost first), the headers of the runs it
// opens (outermost first) and its detail band; after the last row the
// footers of the runs still open and the report footer. The walk's position
// is a few numbers, so a page can start it again where the page begins. It
// reads a row only when it comes to it, and never looks ahead.
class BandWalk {
public:
    struct Position {
        int row = 0;
        int stage = 0;
        int group = 0;
        int level = 0; // the outermost level the row opens
    };

    BandWalk(const ReportLayout &layout, RowWindow &rows)
        : m_layout(layout), m_groups(layout.groups()), m_rows(rows), m_keys(m_groups, rows),
          m_runStart(m_groups.size(), 0)
    {
    }

    const Position &position() const { return m_at; }
    const std::vector<int> &runStarts() const { return m_runStart; }

    // Puts the walk back where it was, its open runs starting where they did.
    void restart(const Position &at, const std::vector<int> &runStarts)
    {
        m_at = at;
        m_runStart = runStarts;
    }

    // The next band (its page and top not yet set); false after the report
    // footer.
    bool next(Band &band)
    {
        const int G = int(m_groups.size());
        for (;;) {
            switch (m_at.stage) {
            case RowStart:
                if (!m_rows.has(m_at.row)) {
                    // Past the last row: the row number is the count of rows.
                    m_at.stage = m_at.row > 0 ? CloseAll : ReportFooter;
                    m_at.group = G - 1;
                    break;
                }
                m_at.level = m_at.row == 0 ? 0 : m_keys.firstChangedLevel(m_at.row);
                m_at.stage = m_at.row > 0 ? Close : Open;
                m_at.group = m_at.row > 0 ? G - 1 : m_at.level;
                break;
            case Close:
                if (m_at.group < m_at.level) {
                    m_at.stage = Open;
                    m_at.group = m_at.level;
                    break;
                }
                band = footer(m_at.group, m_at.row - 1);
                --m_at.group;
                return true;
            case Open: {
                if (m_at.group >= G) {
                    m_at.stage = Detail;
                    break;
                }
                const int g = m_at.group++;
                m_runStart[std::size_t(g)] = m_at.row;
                band = make(m_groups[std::size_t(g)].header, m_at.row, g, m_at.row);
                return true;
            }
            case Detail:
                band = make(m_layout.detail(), m_at.row, OwnRow, m_at.row);
                band.detail = true;
                ++m_at.row;
                m_at.stage = RowStart;
                return true;
            case CloseAll:
                if (m_at.group < 0) {
                    m_at.stage = ReportFooter;
                    break;
                }
                band = footer(m_at.group--, m_at.row - 1);
                return true;
            case ReportFooter:
                band = make(m_layout.reportFooter(), m_at.row > 0 ? m_at.row - 1 : -1, WholeReport, 0);
                m_at.stage = Done;
                return true;
            default:
                return false;
            }
        }
    }

private:
    enum Stage { RowStart, Close, Open, Detail, CloseAll, ReportFooter, Done };

    static Band make(const ReportSection &s, int row, int over, int first)
    {
        Band b;
        b.section = &s;
        b.row = row;
        b.over = over;
        b.first = first;
        return b;
    }

    Band footer(int g, int lastRow) const
    {
        return make(m_groups[std::size_t(g)].footer, lastRow, g, m_runStart[std::size_t(g)]);
    }

    const ReportLayout &m_layout;
    const std::vector<ReportGroup> &m_groups;
    RowWindow &m_rows;
    GroupKeys m_keys;
    std::vector<int> m_runStart; // the first row of the open run of each level
    Position m_at;
};

// Where a page after the first begins: the walk at the band that opens it
// (the first that did not fit on the page before) and the last detail row
// placed before it.
struct PageStart {
    BandWalk::Position at;
    int lastRow = -1;
};

// The flow of bands down the pages: each band goes where the last one ended,
// with the page header on top of every page and the page footer at its foot.
// A band that would cross into the page footer starts a new page, unless the
// page holds nothing yet (it could never fit anywhere).
//
// The flow hands each band to a sink as it lands: `band(const Band &)`, and
// `newPage(page, start, walk)` before page `page` (2 or more) opens, which
// returns false to stop there. Nothing is kept here, so the flow of a report
// of millions of rows holds no more than the sink does.
class PageFlow {
public:
    PageFlow(const ReportLayout &layout, int paperHeight)
        : m_layout(layout), m_top(layout.margins().top),
          m_footerTop(paperHeight - layout.margins().bottom
                      - (takesRoom(layout.pageFooter()) ? layout.pageFooter().height : 0))
    {
    }

    // From the top of the report to its end, or until the sink stops it.
    template <class Sink> int run(BandWalk &walk, RowWindow &rows, Sink &sink)
    {
        m_page = 1;
        m_lastRow = -1;
        m_y = m_top;
        const int firstRow = rows.has(0) ? 0 : -1;
        if (takesRoom(m_layout.reportHeader()))
            put(sink, m_layout.reportHeader(), {nullptr, 0, 0, firstRow, WholeReport, 0, false});
        pageHeader(sink, firstRow);
        return flow(walk, sink, false);
    }

    // From the top of the given page, the walk put back where it began, to
    // the foot of the page or further.
    template <class Sink> int runFrom(int page, const PageStart &start, BandWalk &walk, Sink &sink)
    {
        m_page = page;
        m_lastRow = start.lastRow;
        m_y = m_top;
        return flow(walk, sink, true);
    }

private:
    template <class Sink> int flow(BandWalk &walk, Sink &sink, bool opening)
    {
        Band b;
        for (;;) {
            const BandWalk::Position before = walk.position();
            if (!walk.next(b))
                break;
            const ReportSection &s = *b.section;
            if (!takesRoom(s))
                continue;
            if (opening) {
                pageHeader(sink, b.row >= 0 ? b.row : m_lastRow);
                opening = false;
            } else if (!m_fresh && m_y + s.height > m_footerTop) {
                pageFooter(sink);
                if (!sink.newPage(m_page + 1, PageStart{before, m_lastRow}, walk))
                    return m_page;
                ++m_page;
                m_y = m_top;
                pageHeader(sink, b.row >= 0 ? b.row : m_lastRow);
            }
            put(sink, s, b);
            m_fresh = false;
            if (b.detail)
                m_lastRow = b.row;
        }
        pageFooter(sink);
        return m_page;
    }

    template <class Sink> void put(Sink &sink, const ReportSection &s, Band b)
    {
        b.section = &s;
        b.page = m_page;
        b.top = m_y;
        sink.band(b);
        m_y += s.height;
    }

    template <class Sink> void pageHeader(Sink &sink, int row)
    {
        if (takesRoom(m_layout.pageHeader()))
            put(sink, m_layout.pageHeader(), {nullptr, 0, 0, row, WholeReport, 0, false});
        m_fresh = true;
    }

    template <class Sink> void pageFooter(Sink &sink)
    {
        if (takesRoom(m_layout.pageFooter()))
            sink.band({&m_layout.pageFooter(), m_page, m_footerTop, m_lastRow, WholeReport, 0, false});
    }

    const ReportLayout &m_layout;
    const int m_top;
    const int m_footerTop;
    int m_page = 1;
    int m_y = 0;
    bool m_fresh = true; // nothing but headers on the page yet
    int m_lastRow = -1;  // the last detail row placed so far
};

// Keeps the bands of one page and stops at its foot.
struct OnePage {
    std::vector<Band> bands;
    void band(const Band &b) { bands.push_back(b); }
    bool newPage(int, const PageStart &, const BandWalk &) { return false; }
};

// Where a page after the first begins, and what it carries from the pages
// before: the runs open there (their first rows) and, once their last row
// has been read, their sums. Where the row its reading starts from (the row
// before its first, which its first band may close) lies in the spool
// stands for the rows, which are read from there when the page is placed.
struct PageInfo {
    PageStart start;
    int from = 0;     // the first row the page reads
    qint64 place = 0; // where that row begins in the spool (a report from a source)
};

// Pages 2 on, as far as the pass has come, with what each carries of every
// group level. The levels of all pages stand in two lists of their own, a
// page's one after another, rather than in two small blocks per page: a
// year's report keeps tens of thousands of pages, and a block each costs
// more than what it holds. The lists are deques, which grow in blocks: the
// page list never stands twice in memory while it grows.
class PageList {
public:
    void setLevels(std::size_t levels) { m_levels = levels; }
    std::size_t size() const { return m_pages.size(); }
    const PageInfo &operator[](std::size_t page) const { return m_pages[page]; }
    const PageInfo &back() const { return m_pages.back(); }

    // The first row of the run of level g open where the page begins.
    int runStart(std::size_t page, std::size_t g) const { return m_runStarts[page * m_levels + g]; }
    std::vector<int> runStarts(std::size_t page) const
    {
        const auto first = m_runStarts.begin() + std::ptrdiff_t(page * m_levels);
        return {first, first + std::ptrdiff_t(m_levels)};
    }
    // Its sums, none until its last row has been read.
    const Sums *runSums(std::size_t page, std::size_t g) const { return m_runSums[page * m_levels + g].get(); }
    void setRunSums(std::size_t page, std::size_t g, const std::shared_ptr<const Sums> &sums)
    {
        m_runSums[page * m_levels + g] = sums;
    }

    // A page more, with the first rows of its open runs (one per level).
    void push_back(const PageInfo &info, const std::vector<int> &runStarts)
    {
        m_pages.push_back(info);
        m_runStarts.insert(m_runStarts.end(), runStarts.begin(), runStarts.end());
        m_runSums.resize(m_runSums.size() + m_levels);
    }

private:
    std::size_t m_levels = 0;
    std::deque<PageInfo> m_pages;
    std::deque<int> m_runStarts;
    std::deque<std::shared_ptr<const Sums>> m_runSums;
};

// The one pass down the rows that finds where each page begins: it keeps no
// band and no row but the few the walk still needs, and carries the sums of
// the runs open and of the whole report as values.
struct Pass {
    std::unique_ptr<RowWindow> rows;
    SourceWindow *source = nullptr; // rows, when they come from a source
    std::unique_ptr<BandWalk> walk;
    std::unique_ptr<PageFlow> flow;
    std::unique_ptr<GroupKeys> keys;
    std::vector<Sums> open;   // per level, the run being read
    std::vector<int> openFrom; // its first row
    std::vector<std::pair<int, std::shared_ptr<const Sums>>> lastClosed; // per level
    Sums total;
    int page = 1; // the page the next part of the pass lays out
};

// Records each page start and stops there, so the pass goes a page at a time.
struct PassSink {
    bool stopped = false;
    PageStart start;
    std::vector<int> runStarts;
    void band(const Band &) {}
    bool newPage(int, const PageStart &s, const BandWalk &walk)
    {
        stopped = true;
        start = s;
        runStarts = walk.runStarts();
        return false;
    }
};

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

// What the bands of a page read: the rows they show and the sums their
// function controls print.
class BandValues {
public:
    virtual ~BandValues() = default;
    virtual const ReportRow &row(int row) = 0;
    // None while the sums are not yet known.
    virtual const Sums *sums(const Band &band) = 0;
    virtual const SumFields &fields() const = 0;
};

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

// A text that may shrink, set smaller until it sits in its box with a blank
// of its own type to spare: the box beside it may stand a hair away, and
// two texts closer than a blank read as one. A text that already sits so
// keeps its size; one set smaller keeps its baseline. One too wide for a
// line even at the floor wraps at word
// breaks, at the largest size down to the floor whose lines all sit in the
// box's height (each with its blank to spare); failing that it is set at
// the floor and cut there, never cut at its full size.
void shrinkToFit(PlacedItem &item)
{
    if (item.fullText.isEmpty() || item.box.width <= 0)
        return;
    auto needed = [&item](const ReportFont &font) {
        const QFontMetricsF fm(qtFont(font));
        return fm.horizontalAdvance(item.fullText) + fm.horizontalAdvance(QLatin1Char(' '));
    };
    const double room = item.box.width + 0.5;
    const double atSize = needed(item.font);
    if (atSize <= room)
        return;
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
    const double smallest = font.size * SmallestFigureShare;
    const double top = std::ceil(font.size * 4.0) / 4.0 - 0.25;
    // Quarter points down from the size that would just fit.
    font.size = std::min(top, std::floor(font.size * room / atSize * 4.0) / 4.0);
    for (; font.size >= smallest; font.size -= 0.25) {
        if (needed(font) <= room) {
            setOnBaseline(font);
            return;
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
            return;
        }
    }
    // A figure keeps its size: it is never cut, and finds its room beside
    // its box or its mark from its own size (fitFigures).
    if (!isFigureCaption(item.fullText)) {
        font.size = std::ceil(smallest * 4.0) / 4.0;
        setOnBaseline(font);
    }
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

// One control of a band as it lands on its page.
PlacedItem placedItem(const ReportControl &c, const Band &b, const ReportLayout &layout, BandValues &rows,
                      const TokenContext &ctx)
{
    PlacedItem item;
    item.page = b.page;
    item.section = b.section->name;
    item.control = c.name;
    item.kind = c.kind;
    item.box = {layout.margins().left + c.box.left, b.top + c.box.top, c.box.width, c.box.height};
    item.font = c.font.value_or(layout.font());
    item.align = c.align;
    item.lineStyle = c.lineStyle;
    item.fullText = controlText(c, item.font, b, rows, ctx);
    item.wraps = c.canGrow && c.kind == ReportControlKind::Label;
    if (c.canShrink && !item.wraps && c.kind != ReportControlKind::Image && c.kind != ReportControlKind::Line)
        shrinkToFit(item);
    item.text = (c.kind == ReportControlKind::Image || item.wraps) ? item.fullText
                                                                   : fitted(item.fullText, item.font, c.box.width);
    return item;
}

// The items of the visible controls of bands [first, last), band by band,
// with each band's figures set to fit beside each other.
void placeBands(std::vector<PlacedItem> &out, const Band *first, const Band *last, const ReportLayout &layout,
                BandValues &rows, TokenContext ctx)
{
    const int left = layout.margins().left;
    for (const Band *b = first; b != last; ++b) {
        const std::size_t firstOfBand = out.size();
        ctx.page = b->page;
        std::vector<bool> figure;
        for (const ReportControl &c : b->section->controls)
            if (c.visible) {
                out.push_back(placedItem(c, *b, layout, rows, ctx));
                figure.push_back(holdsFigure(c, *b, rows, out.back().fullText));
            }
        fitFigures(out, firstOfBand, figure, left, left + layout.width());
    }
}

void paintItem(QPainter &p, const PlacedItem &item, const ReportLayout &layout)
{
    const QRectF box(item.box.left, item.box.top, item.box.width, item.box.height);
    switch (item.kind) {
    case ReportControlKind::Label:
    case ReportControlKind::Field:
    case ReportControlKind::Function: {
        if (item.text.isEmpty())
            break;
        Qt::Alignment align = Qt::AlignTop;
        align |= item.align == TextAlign::Right    ? Qt::AlignRight
                 : item.align == TextAlign::Center ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
        p.setFont(qtFont(item.font));
        p.setPen(Qt::black);
        p.drawText(box, int(align) | (item.wraps ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::TextDontClip,
                   item.text);
        break;
    }
    case ReportControlKind::Line: {
        QPen pen(Qt::black);
        pen.setWidthF(LinePenTwips);
        pen.setStyle(item.lineStyle == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(box.topLeft(), box.bottomRight());
        break;
    }
    case ReportControlKind::Image: {
        const ReportControl *c = layout.findControl(item.control);
        if (!c || c->picture.isNull() || box.width() <= 0 || box.height() <= 0)
            break;
        const QSizeF size = QSizeF(c->picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(box.topLeft(), size), c->picture);
        break;
    }
    }
}

} // namespace

// The report is held whole (its rows, or its source, shared) and the grown
// layout apart, so that the bands' pointers into it stay good however the
// laid-out report is copied. Of the flow only where each page begins is
// kept, with the sums carried there: a page's bands are found again from
// there, its rows read again (a source's from the spool the pass wrote),
// when the page is asked for.
struct LaidOutReport::Data {
    explicit Data(const Report &r) : report(r) {}

    Report report;
    std::shared_ptr<const ReportLayout> layout;
    QSizeF paper;
    TokenContext ctx;
    std::unique_ptr<SumFields> fields;
    PageList pages; // pages 2 on, as far as the pass has come
    std::shared_ptr<const Sums> total; // once the pass has read every row
    bool complete = false;
    int pageCount = 0; // once complete
    std::unique_ptr<Pass> pass;
    // A source's rows as the pass read them, which its pages show.
    std::unique_ptr<RowSpool> spool;

    int paperHeight() const { return int(paper.height()); }
    const ReportSource *source() const { return report.source().get(); }
    // Pages whose every band has its place: those before the last page start
    // found, and all once the pass has ended.
    int pagesKnown() const { return complete ? pageCount : int(pages.size()); }
};

namespace {

using Data = LaidOutReport::Data;

void closeRun(Data &d, int g)
{
    Pass &p = *d.pass;
    const int from = p.openFrom[std::size_t(g)];
    // Runs close from the innermost level out, so the next level in closed
    // just now. Begun on the same row, it covered the same rows, and every
    // level adds the same fields of each row: its sums are these, and the
    // pages share the one copy (a report grouped per stay on seven keys
    // would otherwise keep seven alike for every stay a page begins in).
    std::shared_ptr<const Sums> sums;
    if (std::size_t(g) + 1 < p.lastClosed.size() && p.lastClosed[std::size_t(g) + 1].first == from)
        sums = p.lastClosed[std::size_t(g) + 1].second;
    else
        sums = std::make_shared<const Sums>(std::move(p.open[std::size_t(g)]));
    p.lastClosed[std::size_t(g)] = {from, sums};
    // The pages that began while the run was open carry its sums.
    for (std::size_t page = d.pages.size(); page > 0 && d.pages.runStart(page - 1, std::size_t(g)) == from; --page)
        d.pages.setRunSums(page - 1, std::size_t(g), sums);
}

// Each row read by the pass, once, in order: the runs it ends are closed
// with their sums, the runs it opens start, and it adds to every open run
// and to the report.
void passRow(Data &d, int row, const ReportRow &values)
{
    Pass &p = *d.pass;
    const int G = int(d.layout->groups().size());
    const int level = row == 0 ? 0 : p.keys->firstChangedLevel(row);
    if (row > 0)
        for (int g = G - 1; g >= level; --g)
            closeRun(d, g);
    for (int g = level; g < G; ++g) {
        p.open[std::size_t(g)] = d.fields->none();
        p.openFrom[std::size_t(g)] = row;
    }
    for (int g = 0; g < G; ++g)
        d.fields->add(p.open[std::size_t(g)], values);
    d.fields->add(p.total, values);
}

void startPass(Data &d)
{
    auto p = std::make_unique<Pass>();
    if (const ReportSource *source = d.source()) {
        if (!d.spool)
            d.spool = std::make_unique<RowSpool>();
        auto window = std::make_unique<SourceWindow>(*source, 0, QVariantList(), 0, d.spool.get());
        p->source = window.get();
        p->rows = std::move(window);
    } else {
        p->rows = std::make_unique<SnapshotWindow>(d.report.rows());
    }
    const std::size_t G = d.layout->groups().size();
    p->walk = std::make_unique<BandWalk>(*d.layout, *p->rows);
    p->flow = std::make_unique<PageFlow>(*d.layout, d.paperHeight());
    p->keys = std::make_unique<GroupKeys>(d.layout->groups(), *p->rows);
    p->open.resize(G);
    p->openFrom.resize(G, 0);
    p->lastClosed.resize(G, {-1, nullptr});
    p->total = d.fields->none();
    Data *data = &d;
    p->rows->onRow = [data](int row, const ReportRow &values) { passRow(*data, row, values); };
    d.pass = std::move(p);
}

void endPass(Data &d, int lastPage)
{
    Pass &p = *d.pass;
    for (int g = int(d.layout->groups().size()) - 1; g >= 0; --g)
        if (p.rows->has(0))
            closeRun(d, g);
    d.total = std::make_shared<const Sums>(std::move(p.total));
    d.pageCount = lastPage;
    d.ctx.pages = lastPage;
    d.complete = true;
    d.pass.reset();
}

// Lays out the next page of the pass; false once the pass has ended.
bool passPage(Data &d)
{
    Pass &p = *d.pass;
    PassSink sink;
    int last;
    if (p.page == 1) {
        last = p.flow->run(*p.walk, *p.rows, sink);
    } else {
        const PageInfo &info = d.pages.back();
        p.walk->restart(info.start.at, d.pages.runStarts(d.pages.size() - 1));
        last = p.flow->runFrom(p.page, info.start, *p.walk, sink);
    }
    if (!sink.stopped) {
        endPass(d, last);
        return false;
    }
    PageInfo info;
    info.start = sink.start;
    info.from = std::max(0, sink.start.at.row - 1);
    if (p.source)
        info.place = p.source->placeOf(info.from);
    d.pages.push_back(info, sink.runStarts);
    const std::size_t added = d.pages.size() - 1;
    for (std::size_t g = 0; g < sink.runStarts.size(); ++g)
        if (p.lastClosed[g].first == sink.runStarts[g])
            d.pages.setRunSums(added, g, p.lastClosed[g].second);
    if (p.source)
        p.source->dropBefore(d.pages.back().from);
    ++p.page;
    return true;
}

// The rows and sums of one page, read again from where the page begins.
class PageValues final : public BandValues {
public:
    PageValues(const Data &d, RowWindow &rows, int page) : m_d(d), m_rows(rows), m_page(page), m_keys(d.layout->groups(), rows) {}

    const ReportRow &row(int row) override
    {
        m_rows.has(row); // a page that opens past the last row shows the row before
        return m_rows.at(row);
    }
    const SumFields &fields() const override { return *m_d.fields; }

    const Sums *sums(const Band &b) override
    {
        if (b.over == WholeReport)
            return m_d.total.get();
        m_scratch = m_d.fields->none();
        if (b.over == OwnRow) {
            if (m_rows.has(b.row))
                m_d.fields->add(m_scratch, m_rows.at(b.row));
            return &m_scratch;
        }
        // A run open where this page or the next begins carries its sums
        // from the pass; any other lies on this page, read here.
        const std::size_t g = std::size_t(b.over);
        for (int at : {m_page - 2, m_page - 1}) {
            if (at < 0 || at >= int(m_d.pages.size()))
                continue;
            if (m_d.pages.runStart(std::size_t(at), g) == b.first)
                return m_d.pages.runSums(std::size_t(at), g);
        }
        for (int r = b.first; m_rows.has(r) && m_keys.keeps(r, b.first, b.over); ++r)
            m_d.fields->add(m_scratch, m_rows.at(r));
        return &m_scratch;
    }

private:
    const Data &m_d;
    RowWindow &m_rows;
    int m_page;
    GroupKeys m_keys;
    Sums m_scratch;
};

// The bands of one page and, when asked, its items.
void placePage(const Data &d, int page, std::vector<PlacedItem> *items, std::vector<PlacedBand> *bands)
{
    if (page < 1 || page > d.pagesKnown())
        return;
    std::unique_ptr<RowWindow> rows;
    if (d.spool) {
        // The rows the pass read, whatever other desks did since: the page
        // holds the rows its break was found from, and the sums carried
        // from the pass are the sums of the rows printed.
        const PageInfo *info = page > 1 ? &d.pages[std::size_t(page - 2)] : nullptr;
        rows = std::make_unique<SpoolWindow>(*d.spool, info ? info->from : 0, info ? info->place : 0);
    } else {
        rows = std::make_unique<SnapshotWindow>(d.report.rows());
    }
    BandWalk walk(*d.layout, *rows);
    PageFlow flow(*d.layout, d.paperHeight());
    OnePage one;
    if (page == 1) {
        flow.run(walk, *rows, one);
    } else {
        const PageInfo &info = d.pages[std::size_t(page - 2)];
        walk.restart(info.start.at, d.pages.runStarts(std::size_t(page - 2)));
        flow.runFrom(page, info.start, walk, one);
    }
    if (bands)
        for (const Band &b : one.bands)
            bands->push_back({b.page, b.section->name, b.top, b.section->height, b.detail ? b.row : -1});
    if (items) {
        // SumFields caches the columns of the rows it last added.
        PageValues values(d, *rows, page);
        placeBands(*items, one.bands.data(), one.bands.data() + one.bands.size(), *d.layout, values, d.ctx);
    }
}

} // namespace

int LaidOutReport::pageCount() const
{
    return m_data->pagesKnown();
}

bool LaidOutReport::isComplete() const
{
    return m_data->complete;
}

QSizeF LaidOutReport::paper() const
{
    return m_data->paper;
}

bool LaidOutReport::layOutMore() const
{
    Data &d = *m_data;
    if (d.complete)
        return true;
    if (!d.pass)
        startPass(d);
    const ReportSource *source = d.source();
    const int steps = source ? source->steps() : 0;
    // A source's rows a step at a time; a snapshot's all at once.
    while (passPage(d))
        if (source && source->steps() != steps)
            return false;
    return true;
}

void LaidOutReport::finish() const
{
    while (!layOutMore()) {
    }
}

std::vector<PlacedBand> LaidOutReport::bands() const
{
    finish();
    std::vector<PlacedBand> out;
    for (int page = 1; page <= pageCount(); ++page)
        placePage(*m_data, page, nullptr, &out);
    return out;
}

std::vector<PlacedItem> LaidOutReport::items() const
{
    finish();
    std::vector<PlacedItem> out;
    for (int page = 1; page <= pageCount(); ++page)
        placePage(*m_data, page, &out, nullptr);
    return out;
}

std::vector<PlacedItem> LaidOutReport::itemsOnPage(int page) const
{
    std::vector<PlacedItem> out;
    placePage(*m_data, page, &out, nullptr);
    return out;
}

void LaidOutReport::paint(QPainter &painter, const std::vector<PlacedItem> &items) const
{
    for (const PlacedItem &item : items)
        paintItem(painter, item, *m_data->layout);
}

LaidOutReport beginLayOut(const Report &report, QSizeF paperTwips)
{
    auto data = std::make_shared<LaidOutReport::Data>(report);
    data->paper = paperTwips;
    data->layout = std::make_shared<const ReportLayout>(grown(report.layout()));
    data->fields = std::make_unique<SumFields>(*data->layout);
    data->pages.setLevels(data->layout->groups().size());
    data->ctx.pages = 0; // not known until the pass ends
    data->ctx.now = Clock::now();
    data->ctx.title = report.layout().previewTitle();
    const LaidOutReport laid(std::move(data));
    Data &d = *laid.m_data;
    if (!d.source()) {
        // A snapshot's every page: its rows are in memory already.
        laid.finish();
        return laid;
    }
    // The first page alone: the rest is laid out while it is shown.
    startPass(d);
    while (d.pagesKnown() < 1 && passPage(d)) {
    }
    return laid;
}

LaidOutReport layOut(const Report &report, QSizeF paperTwips)
{
    LaidOutReport laid = beginLayOut(report, paperTwips);
    laid.finish();
    return laid;
}

ReportPages Report::paginate(QSizeF paperTwips) const
{
    const LaidOutReport laid = layOut(*this, paperTwips);
    ReportPages out;
    out.pageCount = laid.pageCount();
    out.paper = paperTwips;
    out.bands = laid.bands();
    out.items = laid.items();
    return out;
}

// One page placed at a time: a print of any length holds one page's items.
bool Report::render(QPagedPaintDevice &device, QSizeF paperTwips, const LaidOutReport *laidOut) const
{
    const LaidOutReport laid = laidOut && laidOut->paper() == paperTwips ? *laidOut : layOut(*this, paperTwips);
    laid.finish();
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double sx = device.logicalDpiX() / double(TwipsPerInch);
    const double sy = device.logicalDpiY() / double(TwipsPerInch);
    for (int page = 1; page <= laid.pageCount(); ++page) {
        if (page > 1 && !device.newPage()) {
            p.end();
            return false;
        }
        p.resetTransform();
        p.scale(sx, sy);
        p.setClipRect(QRectF(QPointF(0, 0), paperTwips));
        laid.paint(p, laid.itemsOnPage(page));
    }
    return p.end();
}

bool Report::writePdf(const QString &path, QString *error, const LaidOutReport *laidOut) const
{
    QPdfWriter writer(path);
    writer.setPageSize(m_paper);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setTitle(m_layout.previewTitle());
    writer.setCreator(QStringLiteral("Corvantis Hotel"));
    const QSizeF paper = m_paper.size(QPageSize::Point) * double(TwipsPerPoint);
    if (!render(writer, paper, laidOut)) {
        if (error)
            *error = QStringLiteral("The PDF file %1 cannot be written.").arg(path);
        return false;
    }
    return true;
}

} // namespace platform
