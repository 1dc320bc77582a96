/*
 * Holds a report's layout and data and turns them into placed items, painted pages or a PDF. Rows
 * come from a snapshot or from a source, and setting either puts the other aside. The outputs all
 * go through layOut(), which works in twips; render() scales these to the device, and writePdf()
 * is render() on a PDF writer.
 */
#include "platform/report.h"

#include "platform/laidoutreport.h"
#include "platform/reportsource.h"

#include "platform/twips.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>

namespace platform {

std::vector<PlacedItem> ReportPages::itemsOf(const QString &control) const
{
    std::vector<PlacedItem> out;
    for (const auto &i : items)
        if (i.control.compare(control, Qt::CaseInsensitive) == 0)
            out.push_back(i);
    return out;
}

// Keeps the order of `items`, which is their paint order.
std::vector<PlacedItem> ReportPages::itemsOnPage(int page) const
{
    std::vector<PlacedItem> out;
    for (const auto &i : items)
        if (i.page == page)
            out.push_back(i);
    return out;
}

namespace {

// Sets one side of the layout's margins, the others as they are.
void setMarginSide(ReportLayout &layout, int ReportMargins::*side, int twips)
{
    // The side is chosen by a pointer to member, so the three margin setters share this one read,
    // change and write back.
    ReportMargins m = layout.margins();
    m.*side = twips;
    layout.setMargins(m);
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
    // Gathers every missing field before throwing, so one message names them all.
    QStringList missing;
    for (const ReportGroup &g : layout.groups())
        if (!has(g.field))
            missing << g.field;
    // A control without a field name binds nothing and is passed over.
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
    // The check comes before any change, so when it throws the report keeps the rows or source it
    // had.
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
        // A null source leaves an empty report, as an empty snapshot does.
        setRows({});
        return;
    }
    const std::vector<QString> names = source->firstRowColumns();
    // No names means there is no first row to check against.
    if (!names.empty())
        checkFields(m_layout, [&](const QString &f) {
            return std::any_of(names.begin(), names.end(),
                               [&](const QString &n) { return n.compare(f, Qt::CaseInsensitive) == 0; });
        });
    m_source = std::move(source);
    // The old snapshot is dropped, so rows() gives none while a source is set.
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
    // Looked up before the file is tried, so an unknown name throws even when the file name is
    // empty.
    ReportControl &c = control(controlName);
    QImage image;
    const bool ok = !file.isEmpty() && image.load(file);
    // A failed load clears the picture and its file name, so an earlier picture does not print in
    // its place.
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
    // The font is copied, changed and set whole, so its size and other traits stay.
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
    // A twip is a twentieth of a point: A4, 595 by 842 points, becomes 11900 by 16840 twips.
    const QSizeF points = m_paper.size(QPageSize::Point);
    return paginate(points * double(TwipsPerPoint));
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
    // Pages laid out for another paper would break in the wrong places, so they are reused only
    // when the sizes agree.
    const LaidOutReport laid = laidOut && laidOut->paper() == paperTwips ? *laidOut : layOut(*this, paperTwips);
    // Called before the first pageCount(), which bounds the loop below.
    laid.finish();
    QPainter p;
    if (!p.begin(&device))
        return false;
    // Device dots per twip: at 1200 dots per inch, 1200 / 1440, about 0.83.
    const double sx = device.logicalDpiX() / double(TwipsPerInch);
    const double sy = device.logicalDpiY() / double(TwipsPerInch);
    for (int page = 1; page <= laid.pageCount(); ++page) {
        // The painter opens on the first page, so a new one is asked for from page 2 on.
        if (page > 1 && !device.newPage()) {
            p.end();
            return false;
        }
        // Without the reset each page would be scaled on top of the one before: 0.83, then 0.69.
        p.resetTransform();
        p.scale(sx, sy);
        p.setClipRect(QRectF(QPointF(0, 0), paperTwips));
        laid.paint(p, laid.itemsOnPage(page));
    }
    // Ending may fail as well, and that counts as a failed print.
    return p.end();
}

bool Report::writePdf(const QString &path, QString *error, const LaidOutReport *laidOut) const
{
    QPdfWriter writer(path);
    writer.setPageSize(m_paper);
    // Item positions already include the layout's margins, measured from the paper's edge, so the
    // writer adds none.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setTitle(m_layout.previewTitle());
    writer.setCreator(QStringLiteral("Corvantis Hotel"));
    // Worked out as in paginate(), so pages laid out on this paper match in render() and are
    // reused.
    const QSizeF paper = m_paper.size(QPageSize::Point) * double(TwipsPerPoint);
    if (!render(writer, paper, laidOut)) {
        if (error)
            *error = QStringLiteral("The PDF file %1 cannot be written.").arg(path);
        return false;
    }
    return true;
}

} // namespace platform
