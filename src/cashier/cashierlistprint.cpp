/*
 * Turns the given stays into one numbered row of nine texts each for the printout. The texts are
 * filled by position, so their order in the list is what puts each value in its T field.
 */
#include "cashier/cashierlistprint.h"

#include "cashier/cashierlist.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "records/stays.h"

namespace cashier {

QList<core::ReportWorkRow> cashierListPrintRows(const platform::Rows &stays)
{
    using namespace records::StayCol;
    QList<core::ReportWorkRow> rows;
    for (int r = 0; r < stays.count(); ++r) {
        core::ReportWorkRow row;
        row.texts = {stays.value(r, nokamar).toString(),
                     stays.value(r, notamu).toString(),
                     stays.value(r, nama).toString(),
                     platform::storedDateText(stays.value(r, tanggal_CI)),
                     platform::storedDateText(stays.value(r, Tanggal_CO)),
                     stays.value(r, notagihan).toString(),
                     amountText(stays.value(r, harian)),
                     amountText(stays.value(r, totaltagihan)),
                     stays.value(r, waktuCO).toString()};
        // The printed number starts at 1 while r starts at 0, so the third stay, r = 2, gets 3.
        row.numbers = {platform::Money::fromWhole(r + 1)};
        rows << row;
    }
    return rows;
}

} // namespace cashier
