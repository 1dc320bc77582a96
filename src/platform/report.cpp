#include "platform/report.h"

#include "platform/laidoutreport.h"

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

bool ReportRow::isBlank() const
{
    return std::all_of(m_values.begin(), m_values.end(),
                       [](const QVariant &v) { return v.isNull() || v.toString().isEmpty(); });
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
        case 'P': value = QString::number(ctx.pages); break;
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

QString aggregateText(const ReportControl &c, const ReportRows &rows, int first, int last)
{
    if (first < 0 || last < first)
        return c.aggregate == Aggregate::Count ? QStringLiteral("0") : QString();
    if (c.aggregate == Aggregate::Count) {
        int n = 0;
        for (int i = first; i <= last; ++i) {
            const QVariant v = rows[std::size_t(i)].value(c.field);
            if (c.field.isEmpty() || !(v.isNull() || v.toString().isEmpty()))
                ++n;
        }
        return QString::number(n);
    }
    // The row values themselves are added, never their printed text: a
    // sum is exact over the whole int64 range. A value that is no number
    // (text included: a report's rows carry their amounts as values) or
    // a total past the range prints the mark, never a part of the sum.
    MoneySum sum;
    const int column = first <= last ? rows[std::size_t(first)].indexOf(c.field) : -1;
    for (int i = first; i <= last; ++i) {
        const ReportRow &row = rows[std::size_t(i)];
        const QVariant &v = row.columnNames() == rows[std::size_t(first)].columnNames() && column >= 0
                                ? row.at(column)
                                : row.value(c.field);
        if (v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            continue;
        const std::optional<Money> amount = reportAmount(v);
        if (!amount)
            return MoneySum::BeyondRangeText;
        sum += *amount;
    }
    const std::optional<Money> total = sum.value();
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

struct Band {
    const ReportSection *section = nullptr;
    int page = 0;
    int top = 0;
    int row = -1;   // the row whose fields the band shows
    int first = -1; // rows that its sums and counts cover
    int last = -1;
    bool detail = false;
};

// Sets one side of the layout's margins, the others as they are.
void setMarginSide(ReportLayout &layout, int ReportMargins::*side, int twips)
{
    ReportMargins m = layout.margins();
    m.*side = twips;
    layout.setMargins(m);
}

// The smallest a figure, or a text that may shrink, is set to fit its
// room, against its own size.
constexpr double SmallestFigureShare = 0.6;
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

void Report::setRows(ReportRows rows)
{
    if (!rows.empty()) {
        const ReportRow &first = rows.front();
        QStringList missing;
        for (const ReportGroup &g : m_layout.groups())
            if (!first.has(g.field))
                missing << g.field;
        for (const ReportSection *s : m_layout.sections())
            for (const ReportControl &c : s->controls)
                if ((c.kind == ReportControlKind::Field || c.kind == ReportControlKind::Function)
                    && !c.field.isEmpty() && !first.has(c.field))
                    missing << QStringLiteral("%1 (%2)").arg(c.field, c.name);
        if (!missing.isEmpty())
            throw ReportError(QStringLiteral("Report layout %1: the rows have no field %2")
                                  .arg(m_layout.name(), missing.join(QStringLiteral(", "))));
    }
    m_rows = std::make_shared<const ReportRows>(std::move(rows));
}

void Report::setCaption(const QString &controlName, const QString &caption)
{
    control(controlName).caption = caption;
}

void Report::setLeft(const QString &controlName, int twips)
{
    control(controlName).box.left = twips;
}

void Report::setTop(const QString &controlName, int twips)
{
    control(controlName).box.top = twips;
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

void Report::setRightMargin(int twips)
{
    setMarginSide(m_layout, &ReportMargins::right, twips);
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

// Where a run of rows begins and ends. A key compares as the text it
// prints, whatever its column holds; its column is found once for the rows
// that share their names, not on every comparison.
class GroupKeys {
public:
    GroupKeys(const std::vector<ReportGroup> &groups, const ReportRows &rows)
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

    // The last row of the run that starts at `row` and keeps its keys of
    // every level down to `level`.
    int runEnd(int row, int level)
    {
        const int n = int(m_rows.size());
        int end = row;
        while (end + 1 < n) {
            bool keeps = true;
            for (int g = 0; g <= level && keeps; ++g)
                keeps = same(end + 1, row, g);
            if (!keeps)
                break;
            ++end;
        }
        return end;
    }

private:
    const QVariant &cell(int row, int level)
    {
        static const QVariant none;
        const ReportRow &r = m_rows[std::size_t(row)];
        if (r.columnNames().get() != m_names) {
            m_names = r.columnNames().get();
            for (std::size_t g = 0; g < m_groups.size(); ++g)
                m_column[g] = r.indexOf(m_groups[g].field);
        }
        const int column = m_column[std::size_t(level)];
        return column >= 0 ? r.at(column) : none;
    }

    const std::vector<ReportGroup> &m_groups;
    const ReportRows &m_rows;
    const std::vector<QString> *m_names = nullptr; // the names m_column was found in
    std::vector<int> m_column;
};

// The bands of the rows in print order, with no place yet: for each row the
// footers of the runs it ends (innermost first), the headers of the runs it
// opens (outermost first) and its detail band; after the last row the
// footers of the runs still open and the report footer. The walk's position
// is a few numbers, so a page can start it again where the page begins.
class BandWalk {
public:
    struct Position {
        int row = 0;
        int stage = 0;
        int group = 0;
        int level = 0; // the outermost level the row opens
    };

    // `runEnds`: whether a group header's band says where its run ends (its
    // sums and counts need it; the page count does not).
    BandWalk(const ReportLayout &layout, const ReportRows &rows, bool runEnds)
        : m_layout(layout), m_groups(layout.groups()), m_keys(m_groups, rows), m_rowCount(int(rows.size())),
          m_runStart(m_groups.size(), 0), m_runEnds(runEnds)
    {
    }

    const Position &position() const { return m_at; }
    const std::vector<int> &runStarts() const { return m_runStart; }

    // Puts the walk back where it was, its open runs starting where they did.
    void restart(const Position &at, const int *runStarts)
    {
        m_at = at;
        std::copy(runStarts, runStarts + m_runStart.size(), m_runStart.begin());
    }

    // The next band (its page and top not yet set); false after the report
    // footer.
    bool next(Band &band)
    {
        const int G = int(m_groups.size());
        const int n = m_rowCount;
        for (;;) {
            switch (m_at.stage) {
            case RowStart:
                if (m_at.row >= n) {
                    m_at.stage = n > 0 ? CloseAll : ReportFooter;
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
                band = make(m_groups[std::size_t(g)].header, m_at.row, m_at.row,
                            m_runEnds ? m_keys.runEnd(m_at.row, g) : m_at.row);
                return true;
            }
            case Detail:
                band = make(m_layout.detail(), m_at.row, m_at.row, m_at.row);
                band.detail = true;
                ++m_at.row;
                m_at.stage = RowStart;
                return true;
            case CloseAll:
                if (m_at.group < 0) {
                    m_at.stage = ReportFooter;
                    break;
                }
                band = footer(m_at.group--, n - 1);
                return true;
            case ReportFooter:
                band = make(m_layout.reportFooter(), n > 0 ? n - 1 : -1, 0, n - 1);
                m_at.stage = Done;
                return true;
            default:
                return false;
            }
        }
    }

private:
    enum Stage { RowStart, Close, Open, Detail, CloseAll, ReportFooter, Done };

    static Band make(const ReportSection &s, int row, int first, int last)
    {
        Band b;
        b.section = &s;
        b.row = row;
        b.first = first;
        b.last = last;
        return b;
    }

    Band footer(int g, int lastRow) const
    {
        return make(m_groups[std::size_t(g)].footer, lastRow, m_runStart[std::size_t(g)], lastRow);
    }

    const ReportLayout &m_layout;
    const std::vector<ReportGroup> &m_groups;
    GroupKeys m_keys;
    const int m_rowCount;
    std::vector<int> m_runStart; // the first row of the open run of each level
    const bool m_runEnds;
    Position m_at;
};

// Where a page after the first begins: the walk at the band that opens it
// (the first that did not fit on the page before), the last detail row
// placed before it, and the first rows of the runs open there.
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
    PageFlow(const ReportLayout &layout, int rowCount, int paperHeight)
        : m_layout(layout), m_rowCount(rowCount), m_top(layout.margins().top),
          m_footerTop(paperHeight - layout.margins().bottom
                      - (takesRoom(layout.pageFooter()) ? layout.pageFooter().height : 0))
    {
    }

    // From the top of the report to its end, or until the sink stops it.
    template <class Sink> int run(BandWalk &walk, Sink &sink)
    {
        m_page = 1;
        m_lastRow = -1;
        m_y = m_top;
        const int firstRow = m_rowCount > 0 ? 0 : -1;
        if (takesRoom(m_layout.reportHeader()))
            put(sink, m_layout.reportHeader(), {nullptr, 0, 0, firstRow, 0, m_rowCount - 1, false});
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
            put(sink, m_layout.pageHeader(), {nullptr, 0, 0, row, 0, m_rowCount - 1, false});
        m_fresh = true;
    }

    template <class Sink> void pageFooter(Sink &sink)
    {
        if (takesRoom(m_layout.pageFooter()))
            sink.band({&m_layout.pageFooter(), m_page, m_footerTop, m_lastRow, 0, m_rowCount - 1, false});
    }

    const ReportLayout &m_layout;
    const int m_rowCount;
    const int m_top;
    const int m_footerTop;
    int m_page = 1;
    int m_y = 0;
    bool m_fresh = true; // nothing but headers on the page yet
    int m_lastRow = -1;  // the last detail row placed so far
};

// Keeps every band of the report, in print order.
struct AllBands {
    std::vector<Band> bands;
    void band(const Band &b) { bands.push_back(b); }
    bool newPage(int, const PageStart &, const BandWalk &) { return true; }
};

// Keeps the bands of one page and stops at its foot.
struct OnePage {
    std::vector<Band> bands;
    void band(const Band &b) { bands.push_back(b); }
    bool newPage(int, const PageStart &, const BandWalk &) { return false; }
};

// Keeps no band: only where each page begins.
struct PageStarts {
    std::vector<PageStart> starts;   // pages 2 on
    std::vector<int> runStarts;      // the walk's runStarts() at each of them
    void band(const Band &) {}
    bool newPage(int, const PageStart &start, const BandWalk &walk)
    {
        starts.push_back(start);
        runStarts.insert(runStarts.end(), walk.runStarts().begin(), walk.runStarts().end());
        return true;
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

// The whole text a control shows in one band, before it is fitted to its box.
QString controlText(const ReportControl &c, const ReportFont &font, const Band &b, const ReportRows &rows,
                    const TokenContext &ctx)
{
    switch (c.kind) {
    case ReportControlKind::Label:
        return labelText(c, font, ctx);
    case ReportControlKind::Field:
        return b.row >= 0 ? formatReportValue(rows[std::size_t(b.row)].value(c.field), c.format) : QString();
    case ReportControlKind::Function:
        return aggregateText(c, rows, b.first, b.last);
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
// keeps its size; one that fits no size keeps it too, and is cut.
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
    ReportFont font = item.font;
    const double smallest = font.size * SmallestFigureShare;
    // Quarter points down from the size that would just fit.
    font.size = std::min(std::ceil(font.size * 4.0) / 4.0 - 0.25, std::floor(font.size * room / atSize * 4.0) / 4.0);
    for (; font.size >= smallest; font.size -= 0.25) {
        if (needed(font) <= room) {
            item.font = font;
            return;
        }
    }
}

// Whether a control's text in a band is a figure, never to be cut: a sum or
// count, a field with a number format or a value typed as a number or a
// date, a caption or a text that reads as a figure the program formats (an
// amount a print wrote as text). Free text made of digits (a phone, an
// identity number) is text.
bool holdsFigure(const ReportControl &c, const Band &b, const ReportRows &rows, const QString &text)
{
    switch (c.kind) {
    case ReportControlKind::Label: return isFigureCaption(text);
    case ReportControlKind::Field:
        return c.format != NumberFormat::None
               || (b.row >= 0 && isTypedFigure(rows[std::size_t(b.row)].value(c.field))) || isFigureCaption(text);
    case ReportControlKind::Function: return true;
    default: return false;
    }
}

// One control of a band as it lands on its page.
PlacedItem placedItem(const ReportControl &c, const Band &b, const ReportLayout &layout, const ReportRows &rows,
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
                const ReportRows &rows, TokenContext ctx)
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

// The report is held whole (its rows shared) and the grown layout apart,
// so that the bands' pointers into it stay good however the laid-out report
// is copied. Of the flow only where each page begins is kept: a page's bands
// are found again from there when the page is asked for.
struct LaidOutReport::Data {
    Report report;
    std::shared_ptr<const ReportLayout> layout;
    QSizeF paper;
    int pageCount = 1;
    PageStarts starts;
    TokenContext ctx;

    int paperHeight() const { return int(paper.height()); }
    int rowCount() const { return int(report.rows().size()); }
};

namespace {

std::vector<Band> wholeFlow(const LaidOutReport::Data &d)
{
    BandWalk walk(*d.layout, d.report.rows(), true);
    PageFlow flow(*d.layout, d.rowCount(), d.paperHeight());
    AllBands all;
    flow.run(walk, all);
    return std::move(all.bands);
}

} // namespace

int LaidOutReport::pageCount() const
{
    return m_data->pageCount;
}

QSizeF LaidOutReport::paper() const
{
    return m_data->paper;
}

std::vector<PlacedBand> LaidOutReport::bands() const
{
    std::vector<PlacedBand> out;
    for (const Band &b : wholeFlow(*m_data))
        out.push_back({b.page, b.section->name, b.top, b.section->height, b.detail ? b.row : -1});
    return out;
}

std::vector<PlacedItem> LaidOutReport::items() const
{
    std::vector<PlacedItem> out;
    const std::vector<Band> bands = wholeFlow(*m_data);
    placeBands(out, bands.data(), bands.data() + bands.size(), *m_data->layout, m_data->report.rows(), m_data->ctx);
    return out;
}

std::vector<PlacedItem> LaidOutReport::itemsOnPage(int page) const
{
    std::vector<PlacedItem> out;
    if (page < 1 || page > m_data->pageCount)
        return out;
    const Data &d = *m_data;
    BandWalk walk(*d.layout, d.report.rows(), true);
    PageFlow flow(*d.layout, d.rowCount(), d.paperHeight());
    OnePage one;
    if (page == 1) {
        flow.run(walk, one);
    } else {
        const std::size_t at = std::size_t(page - 2);
        walk.restart(d.starts.starts[at].at, d.starts.runStarts.data() + at * d.layout->groups().size());
        flow.runFrom(page, d.starts.starts[at], walk, one);
    }
    placeBands(out, one.bands.data(), one.bands.data() + one.bands.size(), *d.layout, d.report.rows(), d.ctx);
    return out;
}

void LaidOutReport::paint(QPainter &painter, const std::vector<PlacedItem> &items) const
{
    for (const PlacedItem &item : items)
        paintItem(painter, item, *m_data->layout);
}

LaidOutReport layOut(const Report &report, QSizeF paperTwips)
{
    auto data = std::make_shared<LaidOutReport::Data>(LaidOutReport::Data{report, nullptr, paperTwips, 1, {}, {}});
    data->layout = std::make_shared<const ReportLayout>(grown(report.layout()));
    // One pass down the rows settles every page break and so the page
    // count, keeping only where each page begins.
    BandWalk walk(*data->layout, data->report.rows(), false);
    PageFlow flow(*data->layout, data->rowCount(), data->paperHeight());
    data->pageCount = flow.run(walk, data->starts);
    data->ctx.pages = data->pageCount;
    data->ctx.now = Clock::now();
    data->ctx.title = report.layout().previewTitle();
    return LaidOutReport(std::move(data));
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
bool Report::render(QPagedPaintDevice &device, QSizeF paperTwips) const
{
    const LaidOutReport laid = layOut(*this, paperTwips);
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

bool Report::writePdf(const QString &path, QString *error) const
{
    QPdfWriter writer(path);
    writer.setPageSize(m_paper);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setTitle(m_layout.previewTitle());
    writer.setCreator(QStringLiteral("Corvantis Hotel"));
    const QSizeF paper = m_paper.size(QPageSize::Point) * double(TwipsPerPoint);
    if (!render(writer, paper)) {
        if (error)
            *error = QStringLiteral("The PDF file %1 cannot be written.").arg(path);
        return false;
    }
    return true;
}

} // namespace platform
