// Deleting a segment, a partner, a member, a room, a room type, a location
// or a posting code from its setup list while another desk puts a guest in
// house, saves a reservation, adds a room or a daily charge: the record
// stays, and the clerk is told what uses it.
#include "roomsetup.h"

#include "core/loginstate.h"
#include "records/recorduse.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "setup/daftarsegmen.h"
#include "setup/daftartravel.h"
#include "handoffs/pospendapatan.h"
#include "setup/locations.h"
#include "setup/members.h"
#include "setup/revenueaccounts.h"
#include "setup/roomtypes.h"
#include "support/rows.h"
#include "setup/partners.h"
#include "setup/rooms.h"
#include "setup/segments.h"
#include "setup/setupkamar.h"
#include "support/workstation.h"

#include <functional>

using namespace setup;
using namespace roomsetup;

namespace {

class MasterRecordDeletes : public SampleHotelWithRights {};

// What the other desk writes, through the records it writes them with.
records::Stay stayIn(const char *room, const char *segment, const char *partner, const QString &status)
{
    // The numbers are fixed because the refusals are compared word for word: a stay is named by
    // notamu, CI0001, and not by its bill TG0001. Two of these cannot be told apart in a message,
    // so a case writes one and clears it away.
    records::Stay s;
    s.notamu = QStringLiteral("CI0001");
    s.notagihan = QStringLiteral("TG0001");
    s.nama = QStringLiteral("Ani");
    s.nokamar = QString::fromLatin1(room);
    s.segmen = QString::fromLatin1(segment);
    s.idtravel = QString::fromLatin1(partner);
    // The status decides whether the stay counts as a use: an in-house one holds its segment,
    // partner and room, a checked-out one does not.
    s.status = status;
    s.tanggal_CI = QDate(2024, 3, 15);
    s.Tanggal_CO = QDate(2024, 3, 17);
    return s;
}

records::Reservation booked(const char *room, const char *segment, const char *partner, const char *status,
                            const char *checkedIn)
{
    // Like stayIn, with RV0001 as the number that the refusals name. Passing "-" as the room gives
    // a reservation that names no room.
    records::Reservation r;
    r.norsv = QStringLiteral("RV0001");
    r.nama = QStringLiteral("Budi");
    r.tanggal_CI = QDate(2024, 3, 15);
    r.Tanggal_CO = QDate(2024, 3, 17);
    r.nokamar = QString::fromLatin1(room);
    r.segmen = QString::fromLatin1(segment);
    r.idtravel = QString::fromLatin1(partner);
    r.Status = QString::fromLatin1(status);
    // "Y" marks a reservation whose guest has already arrived. It then no longer counts as a use,
    // even with the status Confirmed.
    r.Status_CI = QString::fromLatin1(checkedIn);
    return r;
}

// Crosses two kinds of use with three lists, six cases in all. In each one the clerk has the row
// in front of him before the use exists, so the delete must look at the database again and not
// rely on what the list loaded.
TEST_F(MasterRecordDeletes, ARecordStillUsedIsKeptAndTheClerkIsToldWhatUsesIt)
{
    using Write = std::function<void(const QSqlDatabase &)>;
    // Each use names segment CORP, partner CMP01 and room 105.
    const struct {
        const char *name;
        Write elsewhere;
        // The middle part of the refusal, from the verb to the number of the record that is in the
        // way.
        const char *by;
    } uses[] = {
        {"in-house stay",
         [](const QSqlDatabase &d) { records::addStay(d, stayIn("105", "CORP", "CMP01", records::InHouse)); },
         "masih dipakai tamu in house CI0001"},
        {"reservation to arrive",
         [](const QSqlDatabase &d) { records::addReservation(d, booked("105", "CORP", "CMP01", "Confirmed", "N")); },
         "masih dipakai reservasi RV0001"},
    };
    const struct {
        // The column is the grid's name for the one that holds the key, and the table is the text
        // after FROM, condition included, that count() uses to see whether the record is still
        // there.
        const char *list, *key, *column, *record, *table;
    } lists[] = {
        {"daftarsegmen", "CORP", "kode", "Segmen CORP", "segmen WHERE kode = 'CORP'"},
        {"daftartravel", "CMP01", "kode", "Travel CMP01", "travel WHERE kode = 'CMP01'"},
        {"setupkamar", "105", "nomor", "Kamar 105", "kamar WHERE nomor = '105'"},
    };
    // The sample's members name CORP and FIT: here only stays and
    // reservations use a segment.
    exec(QStringLiteral("UPDATE member SET segmen = '-'"));
    // A second connection to the same database file. Its writes reach the first desk through the
    // file alone, as those of a real second desk would.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    for (const auto &u : uses) {
        for (const auto &l : lists) {
            SCOPED_TRACE(std::string(u.name) + " / " + l.record);
            // The three lists are handled through their common base class, so the grid and the
            // delete button are looked up by object name. Renaming either in a window breaks this
            // loop.
            auto *w = open<platform::ListWindow>(QString::fromLatin1(l.list));
            ASSERT_NE(w, nullptr);
            auto *grid = w->findChild<platform::Grid *>(QStringLiteral("FlexGrid"));
            // Stays -1 when the key is not in the list, and the assertion below then stops the
            // test before a wrong row is chosen.
            int row = -1;
            for (int i = 0; i < grid->rowCount(); ++i)
                if (grid->text(i, QString::fromLatin1(l.column)) == QString::fromLatin1(l.key))
                    row = i;
            ASSERT_GE(row, 0);
            grid->goToRow(row);
            // Between this desk's choice and its delete, the other desk writes.
            u.elsewhere(other.db());
            messages.clear();
            messages.answerYes();
            w->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
            // Puts the message together from its parts, for example " Segmen CORP masih dipakai
            // reservasi RV0001, tidak bisa di hapus ... ". The question comes before it, so the
            // last message is the one to compare.
            EXPECT_EQ(messages.last().text, QLatin1Char(' ') + QString::fromLatin1(l.record) + QLatin1Char(' ') +
                                                QString::fromLatin1(u.by) +
                                                QStringLiteral(", tidak bisa di hapus ... "));
            EXPECT_EQ(count(QString::fromLatin1(l.table)), 1);
            platform::windows().close(QString::fromLatin1(l.list));
            // Clears the use away, so that the next case meets its own use alone and can write
            // CI0001 or RV0001 again.
            platform::execSql(other.db(), QStringLiteral("DELETE FROM tamu"));
            platform::execSql(other.db(), QStringLiteral("DELETE FROM reservasi"));
        }
    }
    // Nothing uses them any more: the deletes go through.
    EXPECT_EQ(setup::deleteSegment(db(), QStringLiteral("CORP")), records::RecordUse{});
    EXPECT_EQ(setup::deletePartner(db(), QStringLiteral("CMP01")), setup::PartnerDelete::Deleted);
    EXPECT_EQ(setup::deleteRoom(db(), QStringLiteral("105")), setup::RoomDeleteOutcome::Deleted);
    EXPECT_EQ(count(QStringLiteral("segmen WHERE kode = 'CORP'")), 0);
}

// The rows of a list whose cells hold the key, the first of them.
int rowOf(const platform::Grid *grid, const QString &key)
{
    // Goes through all cells of a row, because the lists here do not share one key column. The
    // whole trimmed cell must equal the key, so "ROYAL" does not pass for "ROY". A cell with the
    // same text in an earlier row would win.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->text(r, c).trimmed() == key)
                return r;
    // No row holds the key; callers must check for this before they move the grid.
    return -1;
}

// Carries the rule of the test above over to members, room types, locations and posting codes. The
// users here are stays, reservations, rooms, daily charges and, for a component, the package that
// contains it.
TEST_F(MasterRecordDeletes, AMemberTypeLocationOrCodeStillUsedIsKeptAndNamed)
{
    // Records nothing uses yet.
    exec(QStringLiteral("INSERT INTO member (nomor, nama) VALUES ('M0009', 'ANI')"));
    // Asserted because the cases below need the record: without it the list would have no row to
    // delete.
    ASSERT_EQ(setup::addRoomType(db(), {QStringLiteral("ROY"), QStringLiteral("ROYAL"), {}, QStringLiteral("-"),
                                        QStringLiteral("-"), QStringLiteral("ROYAL")}),
              platform::AddOutcome::Added);
    ASSERT_EQ(setup::addLocation(db(), {QStringLiteral("LT9"), QStringLiteral("LANTAI 9"), QStringLiteral("-")}),
              platform::AddOutcome::Added);
    // The code is given to the partner PBLS, and its list is opened below with publishRates set.
    testsupport::insertPostingCode(db(), {.kode = "XTRA", .keterangan = "EXTRA BED", .jenis = "+", .tax = "N",
                                          .service = "N", .aktif = "Y", .kas = "N", .include = "N", .piutang = "N",
                                          .paket = "S", .travel = "PBLS"});
    using Write = std::function<void(const QSqlDatabase &)>;
    // A charge of a guest in house uses the code through dept. Its bill number TG0001 is what the
    // refusal names.
    const Write dailyCharge = [](const QSqlDatabase &d) {
        testsupport::insertDailyCharge(d, {.notagihan = "TG0001", .dept = "XTRA", .Status = "CI", .KodePak = "-"});
    };
    // A charge line of a reservation, with the package code DLXBB in dept. The refusal names the
    // reservation's number, RV0001, as the bill.
    const Write packageLine = [](const QSqlDatabase &d) {
        testsupport::insertDailyCharge(d, {.notagihan = "RV0001", .dept = "DLXBB", .Status = "RV", .paket = "PACK",
                                           .KodePak = "-"});
    };
    // BFST is already part of the sample's package DLXBB, so the other desk has nothing to write.
    // A function that does nothing is needed all the same, since calling an empty std::function
    // throws.
    const Write nothing = [](const QSqlDatabase &) {};
    const struct {
        // Grid and delete button are named per case, because the member list calls them FlexGrid1
        // and Command7 where the others have FlexGrid and Command4.
        const char *list, *grid, *remove, *key;
        Write elsewhere;
        const char *text, *table;
    } cases[] = {
        {"MemberList", "FlexGrid1", "Command7", "M0009",
         [](const QSqlDatabase &d) {
             // The segment, partner and room are filled in as well, but the member number set next
             // is what ties this reservation to M0009.
             records::Reservation r = booked("105", "FIT", "TRV01", "Confirmed", "N");
             r.NoMember = QStringLiteral("M0009");
             records::addReservation(d, r);
         },
         " Member M0009 masih dipakai reservasi RV0001, tidak bisa di hapus ... ", "member WHERE nomor = 'M0009'"},
        {"MemberList", "FlexGrid1", "Command7", "M0009",
         [](const QSqlDatabase &d) {
             records::Stay s = stayIn("105", "FIT", "TRV01", records::InHouse);
             s.NoMember = QStringLiteral("M0009");
             records::addStay(d, s);
         },
         " Member M0009 masih dipakai tamu in house CI0001, tidak bisa di hapus ... ", "member WHERE nomor = 'M0009'"},
        {"tipekamar", "FlexGrid", "Command4", "ROY",
         [](const QSqlDatabase &d) { testsupport::insertRoom(d, {.nomor = "901", .tipe = "ROY", .lokasi = "LT3"}); },
         " Tipe ROY masih dipakai kamar 901, tidak bisa di hapus ... ", "tipekamar WHERE kode = 'ROY'"},
        {"lokasi", "FlexGrid", "Command4", "LT9",
         [](const QSqlDatabase &d) { testsupport::insertRoom(d, {.nomor = "902", .tipe = "STD", .lokasi = "LT9"}); },
         " Lokasi LT9 masih dipakai kamar 902, tidak bisa di hapus ... ", "lokasi WHERE kode = 'LT9'"},
        {"pospendapatan", "FlexGrid", "Command4", "XTRA", dailyCharge,
         " Kode XTRA masih dipakai tagihan harian TG0001, tidak bisa di hapus ... ", "pos WHERE kode = 'XTRA'"},
        {"pospendapatan", "FlexGrid", "Command4", "DLXBB", packageLine,
         " Kode DLXBB masih dipakai tagihan harian RV0001, tidak bisa di hapus ... ", "pos WHERE kode = 'DLXBB'"},
        {"pospendapatan", "FlexGrid", "Command4", "BFST", nothing,
         " Kode BFST masih dipakai paket DLXBB, tidak bisa di hapus ... ", "pos WHERE kode = 'BFST'"},
    };
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.key);
        const QString list = QString::fromLatin1(c.list);
        if (list == QLatin1String("pospendapatan"))
            platform::windows().show(list, handoffs::pospendapatanSetup{.publishRates = true});
        auto *w = open<platform::ListWindow>(list);
        ASSERT_NE(w, nullptr);
        if (list == QLatin1String("MemberList"))
            w->isi_data(); // the member list opens on its headings alone
        auto *grid = w->findChild<platform::Grid *>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        // Looked up before the other desk writes, so the clerk's choice is made on a list that
        // knows nothing of the use.
        const int row = rowOf(grid, QString::fromLatin1(c.key));
        ASSERT_GE(row, 0);
        grid->goToRow(row);
        // Between this desk's choice and its delete, the other desk writes.
        c.elsewhere(other.db());
        messages.clear();
        messages.answerYes();
        w->findChild<QPushButton *>(QString::fromLatin1(c.remove))->click();
        EXPECT_EQ(messages.last().text, QString::fromLatin1(c.text));
        // The message alone would not prove that the record was kept, so the table is asked too.
        EXPECT_EQ(count(QString::fromLatin1(c.table)), 1);
        platform::windows().close(list);
        // Both member cases use M0009. If the reservation of the first were left behind, the
        // second could be refused because of RV0001 instead of the stay CI0001.
        for (const char *table : {"tamu", "reservasi", "tagihanharian"})
            platform::execSql(other.db(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The rooms added by the other desk go as well, or ROY and LT9 would still be in use at
        // the deletes after the loop.
        platform::execSql(other.db(), QStringLiteral("DELETE FROM kamar WHERE nomor IN ('901', '902')"));
    }
    // Nothing uses them any more: the deletes go through (a package takes its components with it).
    const qint64 member = scalar(QStringLiteral("SELECT id FROM member WHERE nomor = 'M0009'")).toLongLong();
    EXPECT_EQ(setup::deleteMember(db(), member), records::RecordUse{});
    EXPECT_EQ(setup::deleteRoomType(db(), QStringLiteral("ROY")), records::RecordUse{});
    EXPECT_EQ(setup::deleteLocation(db(), QStringLiteral("LT9")), records::RecordUse{});
    EXPECT_EQ(setup::deleteRevenueAccount(db(), QStringLiteral("XTRA")), records::RecordUse{});
    // The package goes before its component. In the other order BFST would be refused, as in the
    // last case above, because DLXBB still contains it.
    EXPECT_EQ(setup::deleteRevenueAccount(db(), QStringLiteral("DLXBB")), records::RecordUse{});
    EXPECT_EQ(setup::deleteRevenueAccount(db(), QStringLiteral("BFST")), records::RecordUse{});
    // The last of these looks at the package's component lines: deleting the code DLXBB must not
    // leave them behind.
    for (const char *table : {"member WHERE nomor = 'M0009'", "tipekamar WHERE kode = 'ROY'",
                              "lokasi WHERE kode = 'LT9'", "pos WHERE kode IN ('XTRA', 'DLXBB', 'BFST')",
                              "paket WHERE KodePak = 'DLXBB'"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

// Which stays and reservations count as using a record: those in house or
// still to arrive, and for a room the block of one still to arrive.
TEST_F(MasterRecordDeletes, OnlyStaysInHouseAndReservationsStillToArriveUseARecord)
{
    using Kind = records::RecordUse::Kind;
    // Three kinds of end take a reservation out of use: cancelled, deleted and checked in. The
    // last differs from the confirmed case in Status_CI alone, so both fields have to be looked
    // at.
    const struct {
        const char *name;
        std::function<void()> write;
        Kind kind;
    } cases[] = {
        {"in house", [this] { records::addStay(db(), stayIn("105", "CORP", "CMP01", records::InHouse)); },
         Kind::InHouseStay},
        {"checked out", [this] { records::addStay(db(), stayIn("105", "CORP", "CMP01", records::CheckedOut)); },
         Kind::None},
        {"confirmed", [this] { records::addReservation(db(), booked("105", "CORP", "CMP01", "Confirmed", "N")); },
         Kind::Reservation},
        {"cancelled", [this] { records::addReservation(db(), booked("105", "CORP", "CMP01", "Cancel", "N")); },
         Kind::None},
        {"deleted", [this] { records::addReservation(db(), booked("105", "CORP", "CMP01", "Deleted", "N")); },
         Kind::None},
        {"checked in", [this] { records::addReservation(db(), booked("105", "CORP", "CMP01", "Confirmed", "Y")); },
         Kind::None},
    };
    // Members are a use of their own, below; here they name no segment.
    exec(QStringLiteral("UPDATE member SET segmen = '-'"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Is never committed, so what the case writes is undone at the end of the loop body. The
        // cases reuse CI0001 and RV0001, and a use left over from one would spoil those that
        // expect none.
        platform::Transaction restore(db());
        c.write();
        // What the check should report: nothing for Kind::None, otherwise the kind with the number
        // of the record, CI0001 for a stay and RV0001 for a reservation.
        const records::RecordUse want =
            c.kind == Kind::None ? records::RecordUse{}
                                 : records::RecordUse{c.kind, c.kind == Kind::InHouseStay ? "CI0001" : "RV0001"};
        // One record names segment, partner and room together, so the three checks must agree on
        // it.
        EXPECT_EQ(records::segmentUse(db(), QStringLiteral("CORP")), want);
        EXPECT_EQ(records::partnerUse(db(), QStringLiteral("CMP01")), want);
        EXPECT_EQ(records::roomUse(db(), QStringLiteral("105")), want);
        // Segment FIT and room 106 are not named by the record. They guard against a check that
        // finds some stay or reservation without comparing the key.
        EXPECT_EQ(records::segmentUse(db(), QStringLiteral("FIT")), records::RecordUse{});
        EXPECT_EQ(records::roomUse(db(), QStringLiteral("106")), records::RecordUse{});
    }
    // The room's own side of a block, for a reservation that names no room.
    for (const char *status : {"Confirmed", "Cancel"}) {
        SCOPED_TRACE(status);
        platform::Transaction restore(db());
        // The room is "-", so the reservation itself does not lead to room 105. The link is the
        // block field of the room, set on the next line.
        records::addReservation(db(), booked("-", "FIT", "TRV01", status, "N"));
        exec(QStringLiteral("UPDATE kamar SET block = 'RV0001' WHERE nomor = '105'"));
        const records::RecordUse use = records::roomUse(db(), QStringLiteral("105"));
        // A block counts as long as its reservation is still awaited. With Cancel the room still
        // carries RV0001 in block, yet it must be free to delete.
        const bool awaited = QString::fromLatin1(status) == QLatin1String("Confirmed");
        const records::RecordUse want = awaited ? records::RecordUse{Kind::Block, QStringLiteral("RV0001")}
                                                : records::RecordUse{};
        EXPECT_EQ(use, want);
        // The text is built just for the awaited case, since there is no use to describe in the
        // other. A block has its own wording, different from that of a reservation naming the
        // room.
        if (use.inUse()) {
            EXPECT_EQ(records::recordInUseText(QStringLiteral("Kamar 105"), use),
                      QStringLiteral(" Kamar 105 masih di block untuk reservasi RV0001, tidak bisa di hapus ... "));
        }
    }
    // A member that names the segment keeps it, whatever arrives or leaves.
    exec(QStringLiteral("UPDATE member SET segmen = 'CORP' WHERE nomor = 'M0002'"));
    // Outside the transactions above, so no stay or reservation of theirs is left and the member
    // is the use that is found. The result names the member, M0002, by its number.
    EXPECT_EQ(records::segmentUse(db(), QStringLiteral("CORP")), (records::RecordUse{Kind::Member, "M0002"}));
}

} // namespace
