#include "cashier/deposits.h"

#include "records/layoutbuilders.h"
#include "core/activitylog.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "platform/moneyceiling.h"
#include "platform/stalerow.h"
#include "records/amountwords.h"
#include "records/nightaudit.h"
#include "records/reservations.h"
#include "setup/hotelidentity.h"

#include <tuple>

namespace cashier {

using core::activity::DepositChange;

namespace {

bool forReservation(const QString &noreservasi)
{
    return noreservasi.trimmed() != records::NoReservation;
}

// What a person edits of a stored deposit in its entry window, and the
// reservation it stands for. Applied is a flag of the postings, never
// compared: a deposit applied meanwhile is refused on its own (DepositGone).
auto editedColumns(const records::Deposit &d)
{
    return std::tie(d.nama, d.alamat, d.kodetrav, d.namatrav, d.ci, d.co, d.pesan, d.jumlah, d.catatan, d.dp,
                    d.noreservasi);
}

// The stored deposit, read in the writing transaction: throws
// ChangedElsewhere when it is gone or no longer as the window loaded it;
// nullopt when it was applied meanwhile.
std::optional<records::Deposit> depositAsLoaded(const QSqlDatabase &db, const records::Deposit &loaded)
{
    const std::optional<records::Deposit> stored = records::findDeposit(db, loaded.nomor);
    platform::requireAsLoaded(stored, loaded, editedColumns, "deposit");
    if (stored->applied())
        return std::nullopt;
    return stored;
}

// The refusal of a reservation that takes no deposit as it now stands, or
// nullopt when it takes one (its row in `reservation`).
std::optional<DepositOutcome> refusedReservation(const QSqlDatabase &db, const QString &norsv,
                                                 std::optional<records::Reservation> &reservation)
{
    records::ReservationForDeposit found = records::reservationForDeposit(db, norsv);
    switch (found.state) {
    case records::DepositReservation::Open:
        reservation = std::move(found.reservation);
        return std::nullopt;
    case records::DepositReservation::Gone:
        return DepositOutcome::ReservationGone;
    case records::DepositReservation::CheckedIn:
        return DepositOutcome::ReservationOut;
    case records::DepositReservation::Closed:
        return DepositOutcome::ReservationClosed;
    }
    return DepositOutcome::ReservationGone;
}

void markReservationDeposit(const QSqlDatabase &db, const records::Reservation &reservation)
{
    platform::execSql(db, QStringLiteral("UPDATE reservasi SET Status = ? WHERE ID = ?"),
                      {records::ReservationStatus::Deposit, reservation.ID});
}

} // namespace

DepositOutcome saveNewDeposit(const QSqlDatabase &db, const core::Actor &actor, records::Deposit &deposit)
{
    const QString rsv = deposit.noreservasi.trimmed();
    const QString name = deposit.nama.trimmed();
    if (rsv.isEmpty() || rsv == QLatin1String("-") || name.isEmpty() || name == QLatin1String("-") ||
        deposit.dp.isZero() || deposit.jumlah < 1)
        return DepositOutcome::Incomplete;
    platform::requireWithinCeiling({deposit.dp});

    platform::Transaction tx(db);
    std::optional<records::Reservation> reservation;
    if (forReservation(rsv)) {
        if (const std::optional<DepositOutcome> refused = refusedReservation(db, rsv, reservation))
            return *refused;
    }
    deposit.tanggal = records::openPostingDate(db, platform::Clock::today());
    deposit.nomor = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::AV);
    deposit.noreservasi = rsv;
    deposit.Applied = QStringLiteral("N");
    deposit.ID = records::addDeposit(db, deposit);
    if (reservation)
        markReservationDeposit(db, *reservation);
    core::AppendActivityLog(db, actor, core::activity::depositChanged(DepositChange::New, deposit.nomor, rsv));
    tx.commit();
    return DepositOutcome::Done;
}

DepositOutcome updateDeposit(const QSqlDatabase &db, const core::Actor &actor, const records::Deposit &loaded,
                             const QString &catatan, std::optional<platform::Money> dp)
{
    if (!dp || dp->isZero())
        return DepositOutcome::Incomplete;
    platform::requireWithinCeiling({*dp});
    platform::Transaction tx(db);
    const std::optional<records::Deposit> deposit = depositAsLoaded(db, loaded);
    if (!deposit)
        return DepositOutcome::DepositGone;
    const QString rsv = deposit->noreservasi.trimmed();
    platform::execSql(db, QStringLiteral("UPDATE deposito SET catatan = ?, dp = ? WHERE ID = ?"),
                      {catatan, dp->toSql(), deposit->ID});
    // Only a reservation still awaiting its guest is marked again: a checked-in,
    // cancelled, deleted or archived one keeps its status, while its deposit,
    // still in the deposit list, takes the change.
    if (forReservation(rsv)) {
        const records::ReservationForDeposit found = records::reservationForDeposit(db, rsv);
        if (found.state == records::DepositReservation::Open)
            markReservationDeposit(db, *found.reservation);
    }
    core::AppendActivityLog(db, actor, core::activity::depositChanged(DepositChange::Edit, deposit->nomor, rsv));
    tx.commit();
    return DepositOutcome::Done;
}

DepositOutcome deleteDeposit(const QSqlDatabase &db, const core::Actor &actor, const records::Deposit &loaded)
{
    platform::Transaction tx(db);
    const std::optional<records::Deposit> deposit = depositAsLoaded(db, loaded);
    if (!deposit)
        return DepositOutcome::DepositGone;
    platform::execSql(db, QStringLiteral("DELETE FROM deposito WHERE ID = ?"), {deposit->ID});
    const QString rsv = deposit->noreservasi.trimmed();
    if (forReservation(rsv))
        platform::execSql(db,
                          QStringLiteral("UPDATE reservasi SET Status = ? "
                                         "WHERE (Status IS NULL OR Status NOT IN (?, ?)) AND norsv = ?"),
                          {records::ReservationStatus::Confirmed, records::ReservationStatus::Cancel,
                           records::ReservationStatus::Deleted, rsv});
    core::AppendActivityLog(db, actor, core::activity::depositChanged(DepositChange::Delete, deposit->nomor, rsv));
    tx.commit();
    return DepositOutcome::Done;
}

namespace layouts {

using namespace records::layouts::build;

platform::ReportLayout ctk_trimadeposit()
{
    auto l = layout("ctk_trimadeposit", "Tanda Terima Deposit", 7250, {1440, 1440, 1440, 1440}, arial(9));
    // The amount in words wraps within its four lines, never cut: the rows
    // under it stand below the longest the money ceiling gives.
    setHeights(l, {105, 6285, 1440, 360, 360});
    l.add(S2, image("Image1", {144, 0, 3015, 1200}));
    // The hotel's name wraps onto a second line rather than be cut, set
    // smaller when two lines of its size do not hold it; its address and
    // telephone stand below the two lines, the address set smaller onto
    // two lines of its own where a long one needs them.
    l.add(S2, label("Label1", {3312, 144, 3888, 600}, "Label 1", Left, arial(12, Bold))).canShrink = true;
    l.add(S2, label("Label2", {3312, 744, 3885, 264}, "Label 2")).canShrink = true;
    l.add(S2, label("Label3", {3312, 1008, 3885, 240}, "Label 3"));
    l.add(S2, line("Line1", {144, 1296, 7050, 0}));
    l.add(S2, label("Label5", {144, 1296, 7065, 435}, "TANDA TERIMA DEPOSIT", Center, arial(14, Bold)));
    l.add(S2, line("Line2", {144, 1728, 7050, 0}));
    struct Row {
        const char *caption, *colon, *value;
        const char *text;
        int left, colonLeft, valueLeft, top, valueWidth;
        const char *valueCaption;
    };
    const Row rows[] = {
        {"Label25", "Label20", "Label4", "Nomor", 144, 1584, 1728, 1728, 3600, "Label 4"},
        {"Label6", "Label27", "Label32", "Nama", 144, 1584, 1728, 2016, 5475, "Label 32"},
        {"Label7", "Label28", "Label33", "Alamat", 144, 1584, 1728, 2304, 5475, "Label 33"},
        {"Label21", "Label29", "Label34", "Travel Agent", 144, 1584, 1728, 2592, 5475, "Label 34"},
        {"Label13", "Label30", "Label35", "Check In", 144, 1584, 1728, 2880, 1440, "Label 35"},
        {"Label26", "Label31", "Label36", "Check Out", 3312, 4176, 4320, 2880, 1440, "Label 36"},
        {"Label16", "Label23", "Label9", "Terbilang", 144, 1584, 1728, 3456, 5475, "Label 9"},
        {"Label15", "Label24", "Label10", "Catatan", 144, 1584, 1728, 4464, 5475, "Label 10"},
    };
    for (const Row &r : rows) {
        l.add(S2, label(r.caption, {r.left, r.top, 1440, 240}, r.text));
        l.add(S2, label(r.colon, {r.colonLeft, r.top, 150, 240}, ":", Center));
        l.add(S2, label(r.value, {r.valueLeft, r.top, r.valueWidth, 240}, r.valueCaption));
    }
    l.control(QStringLiteral("Label9")).canGrow = true;
    // The clerk's note on the two lines down to the rule below, set smaller,
    // marked where it goes on past them.
    platform::ReportControl &note = l.control(QStringLiteral("Label10"));
    note.box.height = 276;
    note.canShrink = true;
    l.add(S2, label("Label14", {144, 3168, 1440, 240}, "Sejumlah"));
    l.add(S2, label("Label22", {1584, 3168, 150, 240}, ":", Center));
    l.add(S2, label("Label19", {1728, 3168, 285, 240}, "Rp.", Right));
    l.add(S2, label("Label8", {2088, 3168, 3000, 240}, "Label 8", Left, arial(10, Bold)));
    l.add(S2, line("Line4", {144, 4752, 7050, 0}));
    l.add(S2, label("Label17", {144, 4896, 1440, 240}, "%d"));
    l.add(S2, label("Label18", {1728, 4896, 1290, 240}, "%t"));
    l.add(S2, label("Label12", {4752, 4896, 2448, 240}, "Penerima,", Center));
    // The clerk's name at its full length, centred under "Penerima,", set
    // smaller where a name of wide letters needs it.
    l.add(S2, label("Label11", {4752, 5904, 2448, 240}, "Label 11", Center)).canShrink = true;
    l.add(S2, line("Line3", {0, 6192, 7050, 0}));
    return l;
}
CORVANTIS_PRINTED_LAYOUT(ctk_trimadeposit, {"Label1", platform::Holds::HotelName},
                         {"Label2", platform::Holds::HotelAddress}, {"Label3", platform::Holds::HotelPhone},
                         {"Label4", platform::Holds::DocumentNumber}, {"Label32", platform::Holds::PersonName},
                         {"Label33", platform::Holds::Address}, {"Label34", platform::Holds::CompanyName},
                         {"Label35", platform::Holds::Date}, {"Label36", platform::Holds::Date},
                         {"Label8", platform::Holds::Amount}, {"Label9", platform::Holds::AmountInWords},
                         {"Label10", platform::Holds::Note}, {"Label11", platform::Holds::UserName})

} // namespace layouts

std::optional<platform::Report> depositReceipt(const QSqlDatabase &db, const QString &nomor,
                                               const QString &userName)
{
    platform::ReportRows rows = platform::snapshotRows(
        db, QStringLiteral("SELECT * FROM deposito WHERE nomor = ? ORDER BY ID"), {nomor.trimmed()});
    const std::optional<records::Deposit> deposit = records::findDeposit(db, nomor);
    if (rows.empty() || !deposit)
        return std::nullopt;
    platform::Report report(layouts::ctk_trimadeposit());
    std::optional<setup::HotelIdentity> hotel = setup::readHotelIdentity(db);
    if (hotel) {
        report.setCaption(QStringLiteral("Label1"), hotel->nama);
        report.setCaption(QStringLiteral("Label2"), hotel->alamat);
        report.setCaption(QStringLiteral("Label3"), hotel->telp);
    }
    report.setCaption(QStringLiteral("Label4"), deposit->nomor);
    report.setCaption(QStringLiteral("Label32"), deposit->nama);
    report.setCaption(QStringLiteral("Label33"), deposit->alamat);
    report.setCaption(QStringLiteral("Label34"), deposit->namatrav);
    report.setCaption(QStringLiteral("Label35"), platform::shortDateText(deposit->ci));
    report.setCaption(QStringLiteral("Label36"), platform::shortDateText(deposit->co));
    report.setCaption(QStringLiteral("Label8"), deposit->dp.standard());
    report.setCaption(QStringLiteral("Label9"),
                      QStringLiteral("# ") + records::konversi1(deposit->dp) + QStringLiteral(" #"));
    report.setCaption(QStringLiteral("Label10"), deposit->catatan);
    report.setCaption(QStringLiteral("Label11"), userName);
    // This receipt takes the logo whenever the hotel names a readable file.
    if (hotel && setup::hasLogo(hotel->logo))
        report.loadPicture(QStringLiteral("Image1"), hotel->logo);
    report.setRows(std::move(rows));
    return report;
}

} // namespace cashier
