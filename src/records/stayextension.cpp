/*
 * Loads a stay for the window that moves its check-out date, and later writes the new date. The
 * loaded stay doubles as a snapshot: the write takes it back, reads the row again with the same
 * query inside its transaction, and goes on only if departure and room still match. Both functions
 * read cells by position, so the column order of that query must stay in step with their indexes.
 */
#include "records/stayextension.h"

#include "core/activitylog.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/stalerow.h"

namespace records {

namespace {

const QString StayByNumber = QStringLiteral(
    "SELECT notamu, nokamar, nama, status, tanggal_CI, Tanggal_CO FROM tamu WHERE notamu = ?");

bool checkedOut(const QVariant &status)
{
    // Blanks and case are ignored, so " co " counts as checked out; a null status reads as empty
    // text and does not.
    return status.toString().trimmed().compare(QStringLiteral("CO"), Qt::CaseInsensitive) == 0;
}

} // namespace

ExtensionStay extensionStay(const QSqlDatabase &db, const QString &notamu, const QDate &today)
{
    ExtensionStay out;
    const platform::Rows rows = platform::queryRows(db, StayByNumber, {notamu.trimmed()});
    if (rows.isEmpty())
        return out;
    if (checkedOut(rows.value(0, 3))) {
        out.opening = ExtensionOpening::CheckedOut;
        return out;
    }
    out.notamu = rows.value(0, 0).toString();
    out.nokamar = rows.value(0, 1).toString();
    out.nama = rows.value(0, 2).toString();
    out.checkIn = platform::dateFromSql(rows.value(0, 4));
    out.checkOut = platform::dateFromSql(rows.value(0, 5));
    // The names and dates are already filled in here while opening still has its default
    // NoSuchStay, so callers must go by opening.
    if (!out.checkIn.isValid() || !out.checkOut.isValid())
        return out;
    // With today the 10th and check-out on the 12th, daysTo gives 2 and the counter 1; a check-out
    // today gives -1.
    out.dayCounter = int(today.daysTo(out.checkOut)) - 1;
    out.opening = ExtensionOpening::Ready;
    return out;
}

DepartureOutcome moveDeparture(const QSqlDatabase &db, const core::Actor &actor, const ExtensionStay &shown,
                               const QDate &newCheckOut, bool earlier)
{
    platform::Transaction transaction(db);
    const platform::Rows rows = platform::queryRows(db, StayByNumber, {shown.notamu.trimmed()});
    if (rows.isEmpty())
        return DepartureOutcome::NoSuchStay;
    if (checkedOut(rows.value(0, 3)))
        return DepartureOutcome::CheckedOut;
    const QDate checkIn = platform::dateFromSql(rows.value(0, 4));
    if (!checkIn.isValid() || !newCheckOut.isValid())
        return DepartureOutcome::NoSuchStay;
    // The move counts from the departure the window showed, in the room it
    // showed: another desk's extension or transfer since then stands.
    if (platform::dateFromSql(rows.value(0, 5)) != shown.checkOut
        || rows.value(0, 1).toString().trimmed().compare(shown.nokamar.trimmed(), Qt::CaseInsensitive) != 0)
        throw platform::ChangedElsewhere("stay");
    // A check-in on the 3rd moved to a check-out on the 7th stores lama 4.
    platform::execSql(db,
                      QStringLiteral("UPDATE tamu SET Tanggal_CO = ?, lama = ?, citime = '', cotime = '' "
                                     "WHERE notamu = ?"),
                      {platform::sqlDate(newCheckOut), qlonglong(checkIn.daysTo(newCheckOut)),
                       rows.value(0, 0)});
    // Logged before the commit, so the new date and its log row are saved together.
    core::AppendActivityLog(db, actor,
                            core::activity::stayExtended(earlier, shown.nokamar, platform::shortDateText(shown.checkOut),
                                                         platform::shortDateText(newCheckOut)));
    transaction.commit();
    return DepartureOutcome::Saved;
}

} // namespace records
