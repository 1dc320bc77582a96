/*
 * Turns the controls of laid-out bands into positioned items and draws such items with a QPainter.
 * placeBands walks the bands, has placedItem build an item for each visible control, then passes
 * the band's items to fitFigures together. paintItem works later from the finished item, going
 * back to the layout only for pictures. Boxes are measured from the paper's corner, with the left
 * margin already added.
 */
#include "platform/reportparts.h"

#include <QPainter>
#include <QPen>

namespace platform {

using namespace detail;

namespace {

// Scaled with the painter: at 96 dots per inch, 15 of 1440 twips come to 1 pixel.
constexpr double LinePenTwips = 15.0; // about one screen pixel

} // namespace

namespace detail {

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
    // Success returns at once, bypassing the cut to the box width below; wrapping labels, images
    // and lines never try to shrink.
    if (c.canShrink && !item.wraps && c.kind != ReportControlKind::Image && c.kind != ReportControlKind::Line
        && shrinkToFit(item, c.leastSize))
        return item;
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
        // out may already hold earlier bands, so figure[i] belongs to out[firstOfBand + i]: with 7
        // items before, figure[2] describes out[9]. Hidden controls must add to neither.
        const std::size_t firstOfBand = out.size();
        // ctx is a by-value copy, so the caller's page is unaffected.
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
        // Qt's default square cap would lengthen the line by half the pen width at each end.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(box.topLeft(), box.bottomRight());
        break;
    }
    case ReportControlKind::Image: {
        // The item carries no picture, so layout must still hold a control of this name.
        const ReportControl *c = layout.findControl(item.control);
        if (!c || c->picture.isNull() || box.width() <= 0 || box.height() <= 0)
            break;
        // A 200 by 100 picture in a 1000 by 1000 box becomes 1000 by 500, drawn from the top left.
        const QSizeF size = QSizeF(c->picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(box.topLeft(), size), c->picture);
        break;
    }
    }
}

} // namespace detail

} // namespace platform
