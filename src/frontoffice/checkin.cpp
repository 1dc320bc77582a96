#include "frontoffice/checkin.h"

#include "core/activitylog.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/dailycharges.h"
#include "records/foliolines.h"
#include "records/postingcodes.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "setup/roomtypes.h"
#include "setup/rooms.h"

#include <QVariant>

#include <stdexcept>

namespace frontoffice {

namespace {

const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
const QString AlreadyIn = QStringLiteral("Tamu sudah Check In ");
const QString Gone = QStringLiteral(" Data sudah di hapus atau di canceled");
const QString RoomTaken = QStringLiteral(" Kamar tidak bisa di pilih, silahkan pilih kamar yang lain...");
const QString DirtyForbidden =
    QStringLiteral(" Tidak boleh men Check In kan tamu di kamar yang kotor, silahkan dibersihkan dahulu...");
const QString WrongArrival = QStringLiteral(" Tanggal Check In tidak sesuai,silahkan Unblock kamar lalu sesuaikan "
                                            "tanggal Check In dan Check Outnya terlebih dahulu ... ");
const QString NoDailyQuestion = QStringLiteral(
    "Tamu ini belum ada data TAGIHAN RUTIN HARIAN nya, apakah Anda ingin tetap men Check In kan '?");
const QString NoDaily = QStringLiteral(" Silahkan lengkapi TAGIHAN RUTIN HARIAN nya terlebih dahulu...");
const QString DepositNotice = QStringLiteral(" Reservasi ini terdapat ADVANCE DEPOSIT yang langsung akan dimasukkan "
                                             "sebagai pengurang tagihan tamu...");
const QString DepositDone = QStringLiteral(" Apply Advance Deposit Sukses ... ");
const QString Failed = QStringLiteral("Check In tidak berhasil ");
const QString DepositCode = QStringLiteral("ADPS");

bool is(const QString &a, const QString &b)
{
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

// The newest deposit of the reservation not yet applied: its ID, amount and number.
struct Deposit {
    qint64 id = 0;
    platform::Money dp;
    QString nomor;
};

std::optional<Deposit> openDeposit(const QSqlDatabase &db, const QString &norsv)
{
    const platform::Rows rows = platform::queryRows(
        db, QStringLiteral("SELECT ID, dp, nomor FROM deposito WHERE noreservasi = ? AND Applied = 'N' "
                           "ORDER BY ID DESC LIMIT 1"),
        {norsv});
    if (rows.isEmpty())
        return std::nullopt;
    return Deposit{rows.value(0, 0).toLongLong(), platform::Money::fromSql(rows.value(0, 1)),
                   rows.value(0, 2).toString()};
}

records::Stay stayOf(const records::Reservation &r, const CheckedIn &in)
{
    records::Stay s;
    s.notamu = in.stay;
    s.nama = r.nama;
    s.nokamar = in.room;
    s.notagihan = in.folio;
    s.alamat = r.alamat;
    s.kota = r.kota;
    s.identitas = r.identitas;
    s.noid = r.noid;
    s.tanggal_rs = r.tanggal_rs;
    s.tanggal_CI = r.tanggal_CI;
    s.Tanggal_CO = r.Tanggal_CO;
    s.pax = r.pax;
    s.status = records::InHouse;
    s.catatan = r.catatan;
    s.idtravel = r.idtravel;
    s.namatravel = r.namatravel;
    s.lama = r.lama;
    s.grup = r.Grup;
    s.NoMember = r.NoMember;
    s.WaktuCI = platform::Clock::time();
    s.telp = r.telp;
    s.email = r.email;
    s.tmplahir = r.tmplahir;
    s.tgllahir = r.tgllahir;
    s.kelamin = r.kelamin;
    s.agama = r.agama;
    s.kawin = r.kawin;
    s.warga = r.warga;
    s.segmen = r.segmen;
    s.nokey = r.nokey;
    // The stay is charged to itself.
    s.tagihke = in.folio;
    s.tagihkekam = in.room;
    s.tagihtamu = in.stay;
    return s;
}

// The postings, all or nothing. False when the reservation was checked in
// meanwhile (nothing written).
bool post(const QSqlDatabase &db, const QString &norsv, bool withDeposit, CheckedIn &in)
{
    platform::Transaction tx(db);
    const auto r = records::findReservation(db, norsv);
    if (!r)
        throw std::runtime_error("the reservation is gone");
    if (r->checkedIn())
        return false;
    const auto deposit = withDeposit ? openDeposit(db, r->norsv) : std::nullopt;
    in.room = r->nokamar.trimmed();
    in.stay = core::TakeDocumentNumber(db, core::DocPrefix::CI);
    in.folio = core::TakeDocumentNumber(db, core::DocPrefix::TG);
    const QString bill = deposit ? core::TakeDocumentNumber(db, core::DocPrefix::BL) : QString();

    platform::execSql(db,
                      QStringLiteral("UPDATE tagihanharian SET notamu = ?, notagihan = ?, status = 'CI' "
                                     "WHERE notamu = ?"),
                      {in.stay, in.folio, r->norsv});
    records::Stay stay = stayOf(*r, in);
    stay.harian = records::DailyChargeTotal(db, in.folio);
    records::addStay(db, stay);

    platform::Sql room(db, QStringLiteral("UPDATE kamar SET Status = 'OC', block = '' WHERE nomor = ?"));
    room.bind(in.room).exec();
    if (room.rowsAffected() != 1)
        throw std::runtime_error("the reservation's room is not on file");

    if (deposit) {
        const auto code = records::findPostingCode(db, DepositCode);
        if (!code)
            throw std::runtime_error("no posting code ADPS");
        const platform::Money credit = -setup::asStandard(deposit->dp);
        records::FolioLine line;
        line.tanggal = platform::Clock::today();
        line.nobill = bill;
        line.notagihan = in.folio;
        line.notamu = in.stay;
        line.dept = DepositCode;
        line.keterangan = in.room + QStringLiteral(" ADVANCE DEPOSIT");
        line.jumlah = line.TOTAL = line.saldo = credit;
        line.kasir = core::LoginState::instance().userId();
        line.jam = platform::Clock::time();
        line.kas = code->kas;
        records::AddToAccumulators(db, DepositCode, credit, platform::Money(), platform::Money());
        records::addFolioLine(db, line);
        platform::execSql(db, QStringLiteral("UPDATE tamu SET totaltagihan = ? WHERE notagihan = ?"),
                          {credit.toSql(), in.folio});
        platform::execSql(db, QStringLiteral("UPDATE deposito SET Applied = 'Y' WHERE ID = ?"), {deposit->id});
        core::AppendActivityLog(core::activity::depositAppliedAtCheckIn(deposit->nomor, in.folio));
    }
    platform::execSql(db, QStringLiteral("UPDATE reservasi SET Status_CI = 'Y' WHERE ID = ?"), {r->ID});
    tx.commit();
    return true;
}

} // namespace

std::optional<CheckedIn> CheckInReservation(QWidget *parent, const QString &norsv, const CheckInTexts &texts)
{
    const core::LoginState &state = core::LoginState::instance();
    if (!state.R11()) {
        platform::notice(NoRight, QString(), parent);
        return std::nullopt;
    }
    const QSqlDatabase db = core::hotelDb();
    std::optional<records::Reservation> r;
    std::optional<setup::StoredRoom> room;
    platform::Money daily;
    bool hasDaily = false;
    std::optional<Deposit> deposit;
    const auto read = [&](auto &&action) { return platform::guarded(parent, action, Failed); };

    if (!read([&] { r = records::findReservation(db, norsv.trimmed()); }))
        return std::nullopt;
    const QString nokamar = r ? r->nokamar.trimmed() : QString();
    if (!r || nokamar.isEmpty() || nokamar == records::Untouched || is(nokamar, QStringLiteral("Block Kamar"))) {
        platform::notice(texts.noRoom, QString(), parent);
        return std::nullopt;
    }
    if (r->checkedIn()) {
        platform::notice(AlreadyIn, QString(), parent);
        return std::nullopt;
    }
    if (is(r->Status, records::ReservationStatus::Cancel) || is(r->Status, records::ReservationStatus::Deleted)) {
        platform::notice(Gone, QString(), parent);
        return std::nullopt;
    }
    if (!platform::question(QStringLiteral("Check in kamar") + nokamar + QStringLiteral("?"),
                            platform::texts::Konfirmasi, parent))
        return std::nullopt;
    if (!read([&] { room = setup::findRoom(db, nokamar); }))
        return std::nullopt;
    const QString status = room ? room->status.trimmed().toUpper() : QString();
    if (status == QLatin1String("OC") || status == QLatin1String("OD") || status == QLatin1String("OOO") ||
        status == QLatin1String("ENR")) {
        platform::notice(RoomTaken, QString(), parent);
        return std::nullopt;
    }
    if (status == QLatin1String("VD")) {
        if (!platform::question(QStringLiteral("Status kamar : ") + nokamar +
                                    QStringLiteral(" KOTOR , apakah proses Check In masih ingin dilanjutan?"),
                                platform::texts::Konfirmasi, parent))
            return std::nullopt;
        if (state.Check4) {
            platform::notice(DirtyForbidden, QString(), parent);
            return std::nullopt;
        }
    }
    if (r->tanggal_CI != platform::Clock::today()) {
        platform::notice(WrongArrival, QString(), parent);
        return std::nullopt;
    }
    if (!read([&] {
            hasDaily = platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanharian WHERE notamu = ?"),
                                        {r->norsv});
            deposit = openDeposit(db, r->norsv);
        }))
        return std::nullopt;
    if (!hasDaily) {
        if (!platform::question(NoDailyQuestion, platform::texts::Konfirmasi, parent)) {
            platform::notice(NoDaily, QString(), parent);
            return std::nullopt;
        }
    }
    if (deposit)
        platform::notice(DepositNotice, QString(), parent);

    CheckedIn in;
    bool done = false;
    try {
        done = post(db, r->norsv, deposit.has_value(), in);
    } catch (const platform::ProgramEnded &) {
        throw;
    } catch (const std::exception &e) {
        platform::reportFailure(parent, e, Failed);
        return std::nullopt;
    }
    if (!done) {
        platform::notice(AlreadyIn, QString(), parent);
        return std::nullopt;
    }
    if (deposit)
        platform::notice(DepositDone, QString(), parent);
    return in;
}

} // namespace frontoffice
