#pragma once

// The frame every catalogue, status-board and accounting report is built
// by: rows into a fresh report of its layout, the hotel's stamp, and one
// failure policy chosen by the builder. The windows preview what it builds
// with platform::runReport (platform/reportoutput.h).

#include "core/reportwork.h"
#include "platform/progress.h"
#include "platform/report.h"
#include "platform/reportlayout.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace records {

using platform::OnFailure;

// A report that cannot go ahead under the Stop policy (nothing to print, a
// logo switched on whose file does not load).
class ReportFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the rows into the work table all or nothing (told to `progress`
// row by row, and finished afterwards, also after a failure) and returns a fresh report of the layout over the work rows in
// the order written. PassOver: a failed write prints no rows. Throws DbError
// under Stop.
platform::Report flatReport(const QSqlDatabase &db, const platform::ReportLayout &layout,
                            const QList<core::ReportWorkRow> &rows, OnFailure policy, const platform::Progress &progress = {});

// The rows regrouped: one group per distinct value (or combination of
// values) of the `by` fields, groups in the order of their first row, each
// group's rows in their given order.
platform::ReportRows groupRows(platform::ReportRows rows, const QStringList &by);

// Label2 := the hotel's name, read now; the logo into `imageControl` by the
// hotel logo rule. Under Stop a logo switched on whose file does not load
// throws ReportFrameError; under PassOver it prints without one. Throws
// DbError (a failed read passes over under PassOver).
void stampReport(const QSqlDatabase &db, platform::Report &report, OnFailure policy,
                 const QString &imageControl = QStringLiteral("Image1"));

} // namespace records
