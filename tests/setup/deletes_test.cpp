// Deleting a segment, a partner or a room from its setup list while another
// desk puts a guest in house, saves a reservation or blocks the room for
// one: the record stays, and the clerk is told what uses it.
#include "roomsetup.h"

#include "core/loginstate.h"
#include "records/recorduse.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "setup/daftarsegmen.h"
#include "setup/daftartravel.h"
#include "setup/partners.h"
#include "setup/rooms.h"
#include "setup/segments.h"
#include "setup/setupkamar.h"
#include "support/workstation.h"

#include <functional>

using namespace setup;
using namespace roomsetup;

namespace {

class MasterRecordDeletes : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        useSampleHotel();
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
    }
    void TearDown() override
    {
        core::LoginState::instance().setFlag(QString());
        RoomSetupTest::TearDown();
    }
};

// What the other desk writes, through the records it writes them with.
records::Stay stayIn(const char *room, const char *segment, const char *partner, const QString &status)
{
    records::Stay s;
    s.notamu = QStringLiteral("CI0001");
    s.notagihan = QStringLiteral("TG0001");
    s.nama = QStringLiteral("Ani");
    s.nokamar = QString::fromLatin1(room);
    s.segmen = QString::fromLatin1(segment);
    s.idtravel = QString::fromLatin1(partner);
    s.status = status;
    s.tanggal_CI = QDate(2024, 3, 15);
    s.Tanggal_CO = QDate(2024, 3, 17);
    return s;
}

records::Reservation booked(const char *room, const char *segment, const char *partner, const char *status,
                            const char *checkedIn)
{
    records::Reservation r;
    r.norsv = QStringLiteral("RV0001");
    r.nama = QStringLiteral("Budi");
    r.tanggal_CI = QDate(2024, 3, 15);
    r.Tanggal_CO = QDate(2024, 3, 17);
    r.nokamar = QString::fromLatin1(room);
    r.segmen = QString::fromLatin1(segment);
    r.idtravel = QString::fromLatin1(partner);
    r.Status = QString::fromLatin1(status);
    r.Status_CI = QString::fromLatin1(checkedIn);
    return r;
}

TEST_F(MasterRecordDeletes, ARecordStillUsedIsKeptAndTheClerkIsToldWhatUsesIt)
{
    using Write = std::function<void(const QSqlDatabase &)>;
    // Each use names segment CORP, partner CMP01 and room 105.
    const struct {
        const char *name;
        Write elsewhere;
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
        const char *list, *key, *column, *record, *table;
    } lists[] = {
        {"daftarsegmen", "CORP", "kode", "Segmen CORP", "segmen WHERE kode = 'CORP'"},
        {"daftartravel", "CMP01", "kode", "Travel CMP01", "travel WHERE kode = 'CMP01'"},
        {"setupkamar", "105", "nomor", "Kamar 105", "kamar WHERE nomor = '105'"},
    };
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    for (const auto &u : uses) {
        for (const auto &l : lists) {
            SCOPED_TRACE(std::string(u.name) + " / " + l.record);
            auto *w = open<platform::ListWindow>(QString::fromLatin1(l.list));
            ASSERT_NE(w, nullptr);
            auto *grid = w->findChild<platform::Grid *>(QStringLiteral("FlexGrid"));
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
            EXPECT_EQ(messages.last().text, QLatin1Char(' ') + QString::fromLatin1(l.record) + QLatin1Char(' ') +
                                                QString::fromLatin1(u.by) +
                                                QStringLiteral(", tidak bisa di hapus ... "));
            EXPECT_EQ(count(QString::fromLatin1(l.table)), 1);
            platform::windows().close(QString::fromLatin1(l.list));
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

// Which stays and reservations count as using a record: those in house or
// still to arrive, and for a room the block of one still to arrive.
TEST_F(MasterRecordDeletes, OnlyStaysInHouseAndReservationsStillToArriveUseARecord)
{
    using Kind = records::RecordUse::Kind;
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::Transaction restore(db());
        c.write();
        const records::RecordUse want =
            c.kind == Kind::None ? records::RecordUse{}
                                 : records::RecordUse{c.kind, c.kind == Kind::InHouseStay ? "CI0001" : "RV0001"};
        EXPECT_EQ(records::segmentUse(db(), QStringLiteral("CORP")), want);
        EXPECT_EQ(records::partnerUse(db(), QStringLiteral("CMP01")), want);
        EXPECT_EQ(records::roomUse(db(), QStringLiteral("105")), want);
        EXPECT_EQ(records::segmentUse(db(), QStringLiteral("FIT")), records::RecordUse{});
        EXPECT_EQ(records::roomUse(db(), QStringLiteral("106")), records::RecordUse{});
    }
    // The room's own side of a block, for a reservation that names no room.
    for (const char *status : {"Confirmed", "Cancel"}) {
        SCOPED_TRACE(status);
        platform::Transaction restore(db());
        records::addReservation(db(), booked("-", "FIT", "TRV01", status, "N"));
        exec(QStringLiteral("UPDATE kamar SET block = 'RV0001' WHERE nomor = '105'"));
        const records::RecordUse use = records::roomUse(db(), QStringLiteral("105"));
        const bool awaited = QString::fromLatin1(status) == QLatin1String("Confirmed");
        const records::RecordUse want = awaited ? records::RecordUse{Kind::Block, QStringLiteral("RV0001")}
                                                : records::RecordUse{};
        EXPECT_EQ(use, want);
        if (use.inUse()) {
            EXPECT_EQ(records::recordInUseText(QStringLiteral("Kamar 105"), use),
                      QStringLiteral(" Kamar 105 masih di block untuk reservasi RV0001, tidak bisa di hapus ... "));
        }
    }
}

} // namespace
