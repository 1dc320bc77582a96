#pragma once

// The check every printed layout passes: laid out with the widest values a
// hotel prints, no figure or word prints in part and no two inks print
// against each other, or a clerk reads a cashier id inside a balance, a bill
// number that names another bill, or words that state another amount.
//
// A fault reads "Label9 cut on page 1" (a text printed in part),
// "tNo / tTanggal touch on page 2" (two inks closer than a blank of either's
// font), "tJam outside on page 2" (ink past the layout's width) or
// "Text5 prints ### on page 1" (a value no reader learns).

#include "platform/layoutregistry.h"
#include "platform/report.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace testsupport {

// The text items and rules of a laid-out report, checked against each other.
// Every text prints whole: a name, an address or a remark as well as a
// code or a figure, at the most its entry box takes; but for the controls
// named in `notes` (a clerk's note), which may end with the mark that the
// note goes on past the lines of its box, after a remark of one line's
// length at least (never cut without the mark).
QStringList printFaults(const platform::Report &report, const QSet<QString> &notes = {});

// The controls of the layout that hold a clerk's note (a note, a line's
// remark), by the registration or by the field they show.
QSet<QString> noteControls(const platform::RegisteredLayout &entry, const platform::ReportLayout &layout);

// The widest value of the hotel's data of that kind, as a print puts it in a
// control of that number format (amounts formatted by the layer itself).
QString widestValue(platform::Holds holds);

// The longest amount in words the money ceiling gives, as the prints frame it.
QString longestAmountInWords();

// A registered layout filled with the widest values: two detail rows (the
// money ceiling and an amount that takes their totals past it, either sign
// by `negative`), every bound field from what its name holds, and every
// caption the print fills from the layout's registration. Every control
// hidden in the layout is shown and filled as the print shows it at run
// time, but for one registered as kept hidden. Free text (a name, an
// address, a remark) is as long as its entry box takes it
// (records/textlengths.h). `faults` gets the controls whose value the check
// cannot tell.
platform::Report widestReport(const platform::RegisteredLayout &entry, bool negative, QStringList *faults);

// What a bound field holds, by its name; nullopt for a name the check does
// not know (a new field says what it holds in the table behind this).
std::optional<platform::Holds> fieldHolds(const QString &field);

} // namespace testsupport
