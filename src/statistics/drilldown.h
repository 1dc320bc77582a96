#pragma once

// The printed lists behind the counter boxes of the status board: a click
// on a box lists the rows it counts through the report work table, with the
// hotel's name and logo, in a modeless preview beside the board.

#include "core/reportwork.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace statistics {

class statistik;

// Makes each counter box with a list open it on a click.
void attachDrillDowns(statistik &board);

} // namespace statistics
