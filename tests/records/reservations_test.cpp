/*
 * Writes reservations and stays into the test database and reads them back, pinning down how the
 * two record types map onto the tables reservasi and tamu. The column lists are compared with the
 * tables themselves, because code that reads a row by position depends on the index constants
 * matching that order. The other tests store a record, mostly through addReservation or addStay,
 * look it up by its number or folio and compare the fields, including what a field nobody set
 * reads back as.
 */
#include "records/reservations.h"
#include "records/stays.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/rows.h"
#include "records/recordsdb.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QSqlRecord>

using namespace records;
using platform::Money;

namespace {

// Takes the column names from the database driver's own record of the table, in table order.
// Comparing against this list therefore catches a column that is moved as well as one that is
// added or dropped. For a table the driver does not know, the record is empty and so is the list.
QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    const QSqlRecord record = db.record(table);
    QStringList out;
    for (int i = 0; i < record.count(); ++i)
        out << record.fieldName(i);
    return out;
}

class RecordsTest : public testsupport::HotelTest {};

TEST_F(RecordsTest, ColumnListsAreTheTablesInTheirOwnOrder)
{
    EXPECT_EQ(reservationColumns(), tableColumns(db(), QStringLiteral("reservasi")));
    EXPECT_EQ(stayColumns(), tableColumns(db(), QStringLiteral("tamu")));

    // Comparing the whole lists does not prove that the named constants point at the right places,
    // so each pair ties a constant to the column name expected there. A constant that slipped by
    // one would read a neighbouring column without any error.
    const std::pair<int, const char *> reservationPlaces[] = {
        {ReservationCol::norsv, "norsv"},     {ReservationCol::nama, "nama"},
        {ReservationCol::tanggal_CI, "tanggal_CI"}, {ReservationCol::Tanggal_CO, "Tanggal_CO"},
        {ReservationCol::tanggal_rs, "tanggal_rs"}, {ReservationCol::nokamar, "nokamar"},
        {ReservationCol::Status, "Status"},   {ReservationCol::pax, "pax"},
        {ReservationCol::namatravel, "namatravel"}, {ReservationCol::Status_CI, "Status_CI"},
    };
    // value() answers an index past the end with an empty string, so a wrong constant shows up as
    // a failed comparison and not as a crash.
    for (const auto &[at, name] : reservationPlaces)
        EXPECT_EQ(reservationColumns().value(at), QString::fromLatin1(name)) << at;

    const std::pair<int, const char *> stayPlaces[] = {
        {StayCol::nokamar, "nokamar"},   {StayCol::notamu, "notamu"},         {StayCol::nama, "nama"},
        {StayCol::status, "status"},     {StayCol::tanggal_CI, "tanggal_CI"}, {StayCol::Tanggal_CO, "Tanggal_CO"},
        {StayCol::notagihan, "notagihan"}, {StayCol::harian, "harian"},       {StayCol::totaltagihan, "totaltagihan"},
        {StayCol::waktuCO, "waktuCO"},   {StayCol::pax, "pax"},               {StayCol::noid, "noid"},
        {StayCol::idtravel, "idtravel"}, {StayCol::namatravel, "namatravel"}, {StayCol::catatan, "catatan"},
        {StayCol::lama, "lama"},         {StayCol::WaktuCI, "WaktuCI"},       {StayCol::tgllahir, "tgllahir"},
        {StayCol::nokey, "nokey"},       {StayCol::tagihke, "tagihke"},       {StayCol::tagihkekam, "tagihkekam"},
        {StayCol::tagihtamu, "tagihtamu"}, {StayCol::citime, "citime"},       {StayCol::cotime, "cotime"},
    };
    for (const auto &[at, name] : stayPlaces)
        EXPECT_EQ(stayColumns().value(at), QString::fromLatin1(name)) << at;
}

TEST_F(RecordsTest, AReservationIsWrittenAndFoundByItsNumber)
{
    // Fields not set here keep the defaults of the struct; the checks on them further down show
    // what those defaults are once stored.
    Reservation r;
    r.norsv = QStringLiteral("RV0324070001");
    r.nama = QStringLiteral("Budi Santoso");
    r.tanggal_rs = QDate(2024, 3, 10);
    r.tanggal_CI = QDate(2024, 3, 15);
    r.Tanggal_CO = QDate(2024, 3, 17);
    r.lama = 2;
    r.pax = 2;
    r.idtravel = QStringLiteral("T001");
    r.namatravel = QStringLiteral("D'Tours");
    const qint64 id = addReservation(db(), r);
    EXPECT_GT(id, 0);

    // Dates go in as "YYYY-MM-DD".
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT tanggal_CI FROM reservasi WHERE ID = ?"), {id}),
              QVariant(QStringLiteral("2024-03-15")));

    // Looked up in lower case although stored as "RV...": the number matches whatever its case,
    // and the record comes back with the stored spelling.
    const auto found = findReservation(db(), QStringLiteral("rv0324070001"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ID, id);
    EXPECT_EQ(found->norsv, r.norsv);
    EXPECT_EQ(found->nama, r.nama);
    EXPECT_EQ(found->tanggal_CI, r.tanggal_CI);
    EXPECT_EQ(found->Tanggal_CO, r.Tanggal_CO);
    EXPECT_EQ(found->tanggal_rs, r.tanggal_rs);
    EXPECT_EQ(found->pax, 2);
    EXPECT_EQ(found->lama, 2);
    // The apostrophe in the name has to survive both the insert and the read.
    EXPECT_EQ(found->namatravel, QStringLiteral("D'Tours"));
    // What nobody typed stays "-"; a new reservation is confirmed and not checked in.
    EXPECT_EQ(found->nokamar, Untouched);
    EXPECT_EQ(found->nokey, Untouched);
    EXPECT_EQ(found->Grup, Untouched);
    EXPECT_EQ(found->NoMember, Untouched);
    EXPECT_EQ(found->Status, ReservationStatus::Confirmed);
    EXPECT_EQ(found->Status_CI, NotCheckedIn);
    EXPECT_FALSE(found->checkedIn());
    // A birth date left unset comes back as an invalid QDate, not as some default day.
    EXPECT_FALSE(found->tgllahir.isValid());

    EXPECT_FALSE(findReservation(db(), QStringLiteral("RV0324070002")));
    // A number is one reservation's only.
    EXPECT_THROW(addReservation(db(), r), platform::DbError);
}

TEST_F(RecordsTest, AReservationWithoutPaxOrFlagReadsSo)
{
    // The row is put in by the test helper and not by addReservation, so it can lack a pax and an
    // arrival date and carry blanks around the flag. The missing pax reads as no value, which is
    // different from 0, and " Y " still counts as checked in.
    testsupport::insertReservation(db(), {.norsv = "RV1", .Status_CI = " Y "});
    const auto found = findReservation(db(), QStringLiteral("RV1"));
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->pax.has_value());
    EXPECT_FALSE(found->tanggal_CI.isValid());
    EXPECT_TRUE(found->checkedIn());
}

TEST_F(RecordsTest, AStayIsFoundByItsNumberAndByItsFolio)
{
    Stay s;
    s.notamu = QStringLiteral("CI0324070001");
    s.notagihan = QStringLiteral("TG0324070001");
    s.nokamar = QStringLiteral("101");
    s.nama = QStringLiteral("Budi Santoso");
    s.tanggal_CI = QDate(2024, 3, 15);
    s.Tanggal_CO = QDate(2024, 3, 17);
    s.harian = recordstest::money("450000");
    s.WaktuCI = QTime(10, 0, 5);
    // The charge-to fields name the stay's own folio, room and number: this guest pays his own
    // bill.
    s.tagihke = s.notagihan;
    s.tagihkekam = s.nokamar;
    s.tagihtamu = s.notamu;
    const qint64 id = addStay(db(), s);

    // Both lookups must lead to the same row, so one set of checks runs on either result. The
    // guest number is again given in lower case.
    for (const auto &found : {findStay(db(), QStringLiteral("ci0324070001")),
                              findStayByFolio(db(), QStringLiteral("TG0324070001"))}) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id, id);
        EXPECT_EQ(found->notamu, s.notamu);
        EXPECT_EQ(found->status, InHouse);
        EXPECT_EQ(found->harian, recordstest::money("450000"));
        EXPECT_FALSE(found->totaltagihan.has_value()) << "no balance before the first folio line";
        EXPECT_FALSE(found->waktuCO.isValid());
        EXPECT_EQ(found->WaktuCI, QTime(10, 0, 5));
        EXPECT_EQ(found->Tanggal_CO, QDate(2024, 3, 17));
    }
    // The two finders are not interchangeable: a folio number given as a guest number finds
    // nothing, and the other way round.
    EXPECT_FALSE(findStay(db(), QStringLiteral("TG0324070001")));
    EXPECT_FALSE(findStayByFolio(db(), QStringLiteral("CI0324070001")));

    // The lists that read by position find the charge-to folio and room at 38 and 39.
    platform::Sql q(db(), QStringLiteral("SELECT ") + stayColumnList() + QStringLiteral(" FROM tamu"));
    q.exec();
    const platform::Rows rows = platform::readRows(q);
    EXPECT_EQ(rows.value(0, StayCol::tagihke), QVariant(QStringLiteral("TG0324070001")));
    EXPECT_EQ(rows.value(0, StayCol::tagihkekam), QVariant(QStringLiteral("101")));
    // The column holds the raw integer of Money, so a reader by position gets that integer and not
    // the amount 450000 itself.
    EXPECT_EQ(rows.value(0, StayCol::harian).toLongLong(), recordstest::money("450000").raw());
}

// The counterpart of the stay in house, where balance and check-out time were unset: here both are
// set and must come back unchanged.
TEST_F(RecordsTest, ACheckedOutStayKeepsItsBalanceAndTime)
{
    Stay s;
    s.notamu = QStringLiteral("CI1");
    s.notagihan = QStringLiteral("TG1");
    s.status = CheckedOut;
    // A negative balance keeps its sign through the store and the read.
    s.totaltagihan = -recordstest::money("250000");
    s.waktuCO = QTime(11, 30, 0);
    addStay(db(), s);
    const auto found = findStay(db(), QStringLiteral("CI1"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, CheckedOut);
    EXPECT_EQ(found->totaltagihan, -recordstest::money("250000"));
    EXPECT_EQ(found->waktuCO, QTime(11, 30, 0));
}

} // namespace
