#pragma once

// The frame every catalogue, status-board and accounting report prints
// through: rows into a fresh report of its layout, the hotel's stamp, the
// modeless preview, and one failure policy chosen by the builder.

#include "core/reportwork.h"
#include "platform/report.h"
#include "platform/reportlayout.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

class QProgressBar;
class QWidget;

namespace records {

enum class OnFailure {
    PassOver, // a failed query prints no rows, a picture that does not load prints none
    Stop,     // the builder's own text, no preview
};

// A report that cannot go ahead under the Stop policy (nothing to print, a
// logo switched on whose file does not load).
class ReportFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the rows into the work table all or nothing (P1, when given, shown
// and counting while they are written and hidden afterwards, also after a
// failure) and returns a fresh report of the layout over the work rows in
// the order written. PassOver: a failed write prints no rows. Throws DbError
// under Stop.
platform::Report flatReport(const QSqlDatabase &db, const platform::ReportLayout &layout,
                            const QList<core::ReportWorkRow> &rows, OnFailure policy, QProgressBar *P1 = nullptr);

// The rows of one query with its values bound, one group per distinct value
// (or combination of values) of the `by` fields, groups in the order of
// their first row, each group's rows in the query's order. PassOver: a
// failed query prints no rows. Throws DbError under Stop.
platform::Report groupedReport(const QSqlDatabase &db, const platform::ReportLayout &layout, const QString &sql,
                               const QVariantList &values, const QStringList &by, OnFailure policy);

// The same reordering on rows already read (exposed for the status board's
// lists that read their own rows).
platform::ReportRows groupRows(platform::ReportRows rows, const QStringList &by);

// Label2 := the hotel's name, read now; the logo into `imageControl` by the
// hotel logo rule. Under Stop a logo switched on whose file does not load
// throws ReportFrameError; under PassOver it prints without one. Throws
// DbError (a failed read passes over under PassOver).
void stampReport(const QSqlDatabase &db, platform::Report &report, OnFailure policy,
                 const QString &imageControl = QStringLiteral("Image1"));

// Builds and previews (modeless, through the output step; several may be
// open). A failure under Stop shows `stopText` (OK, the program's title)
// and opens no preview; under PassOver it is reported the standard way.
// True when the preview opened.
bool runReport(QWidget *window, OnFailure policy, const QString &stopText,
               const std::function<platform::Report()> &build);

} // namespace records
