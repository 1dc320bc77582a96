#pragma once

#include "core/reportwork.h"
#include "platform/report.h"
#include "platform/reportsource.h"
#include "platform/reportlayout.h"
#include "platform/widgetsfwd.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <initializer_list>
#include <stdexcept>

class QAbstractButton;

namespace setup {

// When a list's printout shows the hotel logo, by the `tampil` of the header
// row 'logo' (compared exactly, as stored).
enum class LogoRule {
    UnlessN, // shown unless tampil is "n"; no 'logo' row or an unreadable file prints without it
    OnlyY,   // shown only when tampil is "y"
};

// A print that cannot go ahead: no hotel, no 'logo' row, a logo switched
// on whose file does not load, or nothing to print (a strict print only).
class ListPrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ListPrint {
    platform::ReportLayout layout;
    QList<core::ReportWorkRow> rows; // the list's rows, in its order
    QString filterKind;              // Label11
    QString filterValue;             // Label12
    LogoRule logo = LogoRule::UnlessN;
    // Refuses an empty list, a missing hotel or 'logo' row and a logo
    // switched on whose file does not load (ListPrintError).
    bool strict = false;
};

// The printout of a list window: empties the report work table and writes
// one row per listed row, all or nothing (telling `progress` the count
// written after each), then returns a fresh report of the layout over those
// rows with Label2 the hotel's name, Label11/Label12 the filter line and
// Image1 the hotel logo by the rule. Throws ListPrintError (a strict print
// checks before writing anything) or DbError; the work table then holds
// what it held before.
platform::Report printList(const QSqlDatabase &db, const ListPrint &print,
                           const std::function<void(int)> &progress = {});

// The same over rows read for the print, in its order (print.rows unused),
// under the names the layout binds: the report keeps them as given and the
// work table is not written, so the print costs the read of its rows.
platform::Report printList(const QSqlDatabase &db, const ListPrint &print, platform::ReportRows rows);
// The same over a source of those rows, read when the print is laid out and
// shown (reportsource.h); a strict print with no row is refused.
platform::Report printList(const QSqlDatabase &db, const ListPrint &print,
                           std::shared_ptr<const platform::ReportSource> source);

// The same with the window's progress bar: set to the number of rows, shown
// while they are written, hidden afterwards whatever happened.
platform::Report printList(const QSqlDatabase &db, const ListPrint &print, QProgressBar *bar);

// One filter option of a list window: its option button, the filter's name
// on the printout and the list holding the chosen value (none: "Data").
struct FilterOption {
    const QAbstractButton *option;
    const char *kind;
    const QComboBox *value;
};

// Names the filter line after the checked option; with none checked the
// line stays as the print was given.
void nameFilter(ListPrint &print, std::initializer_list<FilterOption> options);

} // namespace setup
