#pragma once

// What a list grid shows in a cell or a heading, read the way Qt's view
// reads it: the model's data under each role, the view's column widths and
// the header's data. Works on any QTableView (the program's grid and a
// plain QTableWidget alike).

#include "platform/twips.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTableView>
#include <QVariant>

namespace testsupport {

namespace detail {
inline QVariant cellData(const QTableView *view, int row, int column, int role)
{
    const QAbstractItemModel *model = view->model();
    return model ? model->index(row, column).data(role) : QVariant();
}
inline QColor colourOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QBrush>())
        return value.value<QBrush>().color();
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}
} // namespace detail

// The cell's painted ground and text colours; invalid where the cell takes
// the view's own.
inline QColor backColor(const QTableView *view, int row, int column)
{
    return detail::colourOf(detail::cellData(view, row, column, Qt::BackgroundRole));
}
inline QColor foreColor(const QTableView *view, int row, int column)
{
    return detail::colourOf(detail::cellData(view, row, column, Qt::ForegroundRole));
}

// The cell's font: its own, else the view's.
inline QFont cellFont(const QTableView *view, int row, int column)
{
    const QVariant font = detail::cellData(view, row, column, Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : view->font();
}

// The cell's alignment: its own, else left and centred vertically.
inline Qt::Alignment cellAlignment(const QTableView *view, int row, int column)
{
    const QVariant alignment = detail::cellData(view, row, column, Qt::TextAlignmentRole);
    return alignment.isValid() ? Qt::Alignment(alignment.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
}

// The column's shown width in twips; 0 for a hidden column.
inline int columnWidthTwips(const QTableView *view, int column)
{
    return view->isColumnHidden(column) ? 0 : platform::pixelsToTwips(view->columnWidth(column));
}

// The heading the column shows.
inline QString heading(const QTableView *view, int column)
{
    return view->model() ? view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

} // namespace testsupport
