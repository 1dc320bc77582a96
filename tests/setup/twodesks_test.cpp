// Two desks on one hotel file, each with a setup entry open on the same
// record: desk A's window reads the record, desk B (a connection of its own)
// reads and saves it, then desk A saves. B's save is kept; A's is refused
// with the changed-elsewhere text, writes nothing and leaves A's entries on
// screen.
#include "core/connection.h"
#include "platform/database.h"
#include "platform/entrywindow.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "setup/billprint.h"
#include "setup/frmheader.h"
#include "setup/headerlayout.h"
#include "setup/hotelid.h"
#include "setup/hotelidentity.h"
#include "setup/isilokasi.h"
#include "setup/konfigurasispasi.h"
#include "setup/locations.h"
#include "setup/isikamar.h"
#include "setup/isimember.h"
#include "setup/isitipe.h"
#include "setup/isitravel.h"
#include "setup/members.h"
#include "setup/partners.h"
#include "setup/propertysettings.h"
#include "setup/registration.h"
#include "setup/rooms.h"
#include "setup/roomtypes.h"
#include "setup/salampisah.h"
#include "support/fixture.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace setup;
using platform::Money;
using platform::windows;

namespace {

// Desk A works on the fixture's own db(), desk B on a second connection to the same database. The
// order inside a test matters: desk A's window has to read its record before desk B saves. A
// window filled after that save would hold the current values, and there would be nothing stale to
// refuse.
class TwoDesks : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the second connection takes its database name from
        // db().
        HotelTest::SetUp();
        registerSetupWindows(windows());
        other = std::make_unique<testsupport::OtherWorkstation>(db().databaseName());
        // A fatal failure here keeps the test body from running, so the tests can use the second
        // connection without checking it again.
        ASSERT_TRUE(other->isOpen());
    }
    void TearDown() override
    {
        // The second connection is closed before the base fixture takes down the database they
        // share.
        other.reset();
        HotelTest::TearDown();
    }

    // Reads through desk A's connection, so a value saved by desk B is found only if it really
    // reached the database. The result is one value as text. Queries join several columns with '|'
    // to check them together, and a NULL in any of them makes the whole text NULL, which fails the
    // comparison.
    QString stored(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values).toString();
    }

    // Desk A's window in update mode on the record, as the list's Edit leaves it.
    template <class W, class R>
    W *edit(const QString &name, const R &record)
    {
        auto *w = windows().get<W>(name);
        EXPECT_TRUE(w);
        // The record passed in is the state the window takes as loaded. The caller reads it before
        // the other desk writes, and that is what makes the later save stale.
        w->setRecord(record);
        w->setUpdateMode();
        windows().show(name);
        return w;
    }

    // Desk A's save was refused and its window still shows what was typed.
    void expectRefused(QWidget *window, QLineEdit *typedBox, const QString &typed)
    {
        // The whole list is compared, so the refusal must be the one message shown since the last
        // clear. A test that goes on to a second save clears the messages first.
        EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_TRUE(window->isVisible()) << "the window stays open with the clerk's entries";
        EXPECT_EQ(typedBox->text(), typed);
    }

    std::unique_ptr<testsupport::OtherWorkstation> other;
};

TEST_F(TwoDesks, APartnersAccountingCustomerChangedElsewhereIsNotUndone)
{
    Partner p;
    p.kode = QStringLiteral("TRV1");
    p.nama = QStringLiteral("Sentosa Tour");
    p.kodepel = QStringLiteral("C001");
    p.namapel = QStringLiteral("Old Customer");
    ASSERT_EQ(addPartner(db(), p, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Saved);

    auto *a = edit<isitravel>(isitravel::Name, *findPartner(db(), QStringLiteral("TRV1")));
    // Desk B reads its own copy and hands it over beside the edited one. Its save succeeds because
    // the copy still matches the stored row.
    const Partner loadedB = *findPartner(other->db(), QStringLiteral("TRV1"));
    Partner b = loadedB;
    b.kodepel = QStringLiteral("C002");
    b.namapel = QStringLiteral("New Customer");
    ASSERT_EQ(updatePartner(other->db(), loadedB, b, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Saved);
    // A reservation counting nights meanwhile is no edit of the partner.
    partnerReserved(other->db(), QStringLiteral("TRV1"), 2);

    a->Text2->setText(QStringLiteral("Sentosa Tours"));
    a->Command3->click();
    expectRefused(a, a->Text2, QStringLiteral("Sentosa Tours"));
    // The old name shows that desk A wrote nothing, C002 is desk B's customer, and 2 is the nights
    // counted on top of a new partner's 0.
    EXPECT_EQ(stored(QStringLiteral("SELECT nama || '|' || kodepel || '|' || allotuse FROM travel WHERE kode = 'TRV1'")),
              QStringLiteral("Sentosa Tour|C002|2"));

    // Opened again, the window saves over the other desk's change and the nights counted.
    messages.clear();
    a = edit<isitravel>(isitravel::Name, *findPartner(db(), QStringLiteral("TRV1")));
    // This night is counted after the window has read the partner with 2 nights. The save must
    // still go through, and the stored count must end at 2 + 1 = 3. A save that wrote back the
    // count it had loaded would leave 2.
    partnerReserved(other->db(), QStringLiteral("TRV1"), 1);
    a->Text2->setText(QStringLiteral("Sentosa Tours"));
    a->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" data sudah di update ... "});
    EXPECT_EQ(stored(QStringLiteral("SELECT nama || '|' || kodepel || '|' || allotuse FROM travel WHERE kode = 'TRV1'")),
              QStringLiteral("Sentosa Tours|C002|3"));
}

TEST_F(TwoDesks, TheDollarAndDirtyRoomSwitchesChangedElsewhereAreNotUndone)
{
    auto *a = testsupport::open<SalamPisah>(SalamPisah::Name);
    ASSERT_TRUE(a);
    // Both switches must start off. Otherwise desk B's ticks would change nothing and the refusal
    // below would have no cause.
    ASSERT_FALSE(a->chkDollar->isChecked());
    ASSERT_FALSE(a->Check4->isChecked());
    const PropertySettingsForm loadedB = loadPropertySettings(other->db());
    PropertySettingsForm b = loadedB;
    b.dollar = true;
    b.cidirty = true;
    ASSERT_EQ(submitPropertySettings(other->db(), loadedB, b), SubmitOutcome::Saved);

    // Desk A edits only a closing line, yet its window still shows both switches unticked. Saving
    // the whole form would turn them off again.
    a->Text1->setText(QStringLiteral("Terima kasih"));
    a->Command1->click();
    expectRefused(a, a->Text1, QStringLiteral("Terima kasih"));
    EXPECT_EQ(stored(QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = 'dollar'")).toDouble(), 1.0);
    EXPECT_EQ(stored(QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = 'cidirty'")).toDouble(), 1.0);
    // The closing line sits in another table than the switches, so this shows that the refusal
    // covers the whole form and not just the rows that differ.
    EXPECT_NE(stored(QStringLiteral("SELECT b1 FROM salamCO")), QStringLiteral("Terima kasih"));

    // A new password alone is no change another desk's save would undo.
    messages.clear();
    // Read before desk B stores the new password, so this copy is older than that save. Desk A's
    // footer save from it must be accepted all the same.
    const PropertySettingsForm loadedA = loadPropertySettings(db());
    PropertySettingsForm password = loadPropertySettings(other->db());
    password.password = QStringLiteral("baru");
    // The same form is passed as the loaded and the edited state. Apart from the password there is
    // nothing in it that differs from what is stored.
    ASSERT_EQ(submitPropertySettings(other->db(), password, password), SubmitOutcome::Saved);
    PropertySettingsForm footer = loadedA;
    footer.b1 = QStringLiteral("Terima kasih");
    EXPECT_EQ(submitPropertySettings(db(), loadedA, footer), SubmitOutcome::Saved);
    EXPECT_EQ(stored(QStringLiteral("SELECT b1 FROM salamCO")), QStringLiteral("Terima kasih"));
}

TEST_F(TwoDesks, ARoomsRateAndTypeChangedElsewhereAreNotUndone)
{
    for (const char *type : {"STD", "DLX"})
        platform::execSql(db(), QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\")"
                                               " VALUES (?, ?, 0, '-', '-', ?)"),
                          {QString::fromLatin1(type), QString::fromLatin1(type), QString::fromLatin1(type)});
    platform::execSql(db(), QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('L1', 'LANTAI 1', '-')"));
    // The room starts as type STD at 300000 and non-smoking. Desk B then moves it to DLX at
    // 450000, a type inserted above beside STD.
    ASSERT_EQ(addRoom(db(), Room{QStringLiteral("101"), QStringLiteral("STD"), QStringLiteral("L1"),
                                 Money::fromWhole(300000), QStringLiteral("101"), false}),
              RoomAddOutcome::Added);
    auto *a = edit<isikamar>(isikamar::Name, findRoom(db(), QStringLiteral("101"))->room);
    const Room loadedB = findRoom(other->db(), QStringLiteral("101"))->room;
    Room b = loadedB;
    b.tipe = QStringLiteral("DLX");
    b.harga = Money::fromWhole(450000);
    ASSERT_EQ(updateRoom(other->db(), loadedB, b), RoomUpdateOutcome::Updated);

    // The typed rate equals the one desk A loaded, so from its side the rate is unchanged. Written
    // back, it would replace desk B's 450000 with the old 300000.
    a->Text3->setText(QStringLiteral("300000"));
    a->OptYes->setChecked(true);
    a->Command3->click();
    expectRefused(a, a->Text3, QStringLiteral("300000"));
    // The rate column holds the raw amount, 10,000 to the whole unit, so 450000 is stored as
    // 4500000000. Smoking stays N although desk A had chosen OptYes before its save was refused.
    EXPECT_EQ(stored(QStringLiteral("SELECT tipe || '|' || Harga || '|' || smoking FROM kamar WHERE nomor = '101'")),
              QStringLiteral("DLX|") + QString::number(Money::fromWhole(450000).raw()) + QStringLiteral("|N"));
}

TEST_F(TwoDesks, ARoomTypeChangedElsewhereIsNotUndone)
{
    ASSERT_EQ(addRoomType(db(), RoomType{QStringLiteral("DLX"), QStringLiteral("DELUXE"), Money::fromWhole(500000),
                                         QStringLiteral("King bed"), QStringLiteral("-"), QStringLiteral("DELUXE")}),
              platform::AddOutcome::Added);
    auto *a = edit<isitipe>(isitipe::Name, *findRoomType(db(), QStringLiteral("DLX")));
    const RoomType loadedB = *findRoomType(other->db(), QStringLiteral("DLX"));
    RoomType b = loadedB;
    b.fasilitas = QStringLiteral("Twin bed");
    b.group = QStringLiteral("DELUXE TWIN");
    // The result is not looked at here. The stored text at the end of the test proves that this
    // save went through.
    updateRoomType(other->db(), loadedB, b);

    // The two desks touch different fields: desk B the facilities and the group, desk A the type's
    // name. The save is refused all the same, since the record is compared as a whole and not
    // field by field.
    a->Text2->setText(QStringLiteral("DELUXE KING"));
    a->Command3->click();
    expectRefused(a, a->Text2, QStringLiteral("DELUXE KING"));
    EXPECT_EQ(stored(QStringLiteral("SELECT tipe || '|' || fasilitas || '|' || \"Group\" FROM tipekamar WHERE kode = 'DLX'")),
              QStringLiteral("DELUXE|Twin bed|DELUXE TWIN"));
}

TEST_F(TwoDesks, AMembersVisitCountedByAReservationMeanwhileIsNotUndone)
{
    Member m;
    m.nomor = QStringLiteral("M1");
    m.nama = QStringLiteral("Budi");
    m.telp = m.tgllahir = m.tanggalci = m.tanggalreg = QStringLiteral("-");
    ASSERT_EQ(addMember(db(), m), MemberSave::Saved);
    // findMember takes the row's id, which the database gave on insert, so it is looked up by the
    // member number first.
    const qint64 id = stored(QStringLiteral("SELECT id FROM member WHERE nomor = 'M1'")).toLongLong();
    auto *a = edit<isiMember>(isiMember::Name, *findMember(db(), id));
    // The window must have loaded the visit count as 0, so that the reservation's update to 1
    // makes its copy stale.
    ASSERT_EQ(a->Text3->text(), QStringLiteral("0"));
    // What a reservation's save writes to its member on the other desk.
    platform::execSql(other->db(),
                      QStringLiteral("UPDATE member SET tanggalci = '2024-03-20', jumlahci = jumlahci + 1, lama = 2, "
                                     "tlos = tlos + 2 WHERE nomor = 'M1'"));

    a->Text13->setText(QStringLiteral("0812"));
    a->Command3->click();
    // A visit counted elsewhere refuses the save, unlike the nights counted on a partner, which
    // let it pass. Here the kept row has the count 1 and the phone still at its first value.
    expectRefused(a, a->Text13, QStringLiteral("0812"));
    EXPECT_EQ(stored(QStringLiteral("SELECT jumlahci || '|' || telp FROM member WHERE nomor = 'M1'")),
              QStringLiteral("1|-"));
}

} // namespace

TEST_F(TwoDesks, ALocationChangedElsewhereIsNotUndone)
{
    ASSERT_EQ(addLocation(db(), Location{QStringLiteral("LT1"), QStringLiteral("Lantai 1"), QStringLiteral("-")}),
              platform::AddOutcome::Added);
    auto *a = edit<isilokasi>(isilokasi::Name, *findLocation(db(), QStringLiteral("LT1")));
    const Location loadedB = *findLocation(other->db(), QStringLiteral("LT1"));
    Location b = loadedB;
    b.file = QStringLiteral("denah1.jpg");
    // Desk B changes only the file and desk A only the name. The stored row must then combine the
    // first name with desk B's file.
    updateLocation(other->db(), loadedB, b);

    a->Text2->setText(QStringLiteral("Lantai Satu"));
    a->Command3->click();
    expectRefused(a, a->Text2, QStringLiteral("Lantai Satu"));
    EXPECT_EQ(stored(QStringLiteral("SELECT lokasi || '|' || file FROM lokasi WHERE kode = 'LT1'")),
              QStringLiteral("Lantai 1|denah1.jpg"));
}

// The hotel identity, the report header and the bill-print settings are
// each one record of several rows: the other desk's change to any of them
// refuses desk A's save of another.
TEST_F(TwoDesks, TheHotelIdentityChangedElsewhereIsNotUndone)
{
    // There is no list to pick from here: opening the window loads the one identity record. It has
    // to be open before desk B saves.
    auto *a = testsupport::open<hotelid>(hotelid::Name);
    ASSERT_TRUE(a);
    const HotelIdentity loadedB = *readHotelIdentity(other->db());
    HotelIdentity b = loadedB;
    b.telp = QStringLiteral("021-999");
    ASSERT_EQ(saveHotelIdentity(other->db(), loadedB, b), IdentitySaveOutcome::Saved);

    a->Text1->setText(QStringLiteral("HOTEL MAWAR"));
    a->Command1->click();
    expectRefused(a, a->Text1, QStringLiteral("HOTEL MAWAR"));
    const HotelIdentity kept = *readHotelIdentity(db());
    EXPECT_EQ(kept.telp, QStringLiteral("021-999"));
    // The name is compared with desk B's loaded copy, not with a fixed text, so the check does not
    // depend on what the template holds.
    EXPECT_EQ(kept.nama, loadedB.nama);
}

TEST_F(TwoDesks, TheReportHeaderChangedElsewhereIsNotUndone)
{
    auto *a = testsupport::open<frmHeader>(frmHeader::Name);
    ASSERT_TRUE(a);
    const HeaderForm loadedB = loadHeaderForm(other->db());
    HeaderForm b = loadedB;
    // The switch is flipped and not set to a fixed value, so desk B's save is a real change
    // whatever the template holds.
    b.items.at(0).shown = !b.items.at(0).shown;
    b.items.at(0).top = QStringLiteral("777");
    ASSERT_EQ(saveHeaderForm(other->db(), loadedB, b).outcome, HeaderSave::Saved);

    a->Text51->setText(QStringLiteral("Invoice"));
    a->Command1->click();
    expectRefused(a, a->Text51, QStringLiteral("Invoice"));
    // Both connections must read the same form, which shows that nothing of desk A's is pending on
    // its own connection. The title is compared with the one loaded at the start, as desk A had
    // typed another.
    EXPECT_EQ(loadHeaderForm(db()), loadHeaderForm(other->db()));
    EXPECT_EQ(loadHeaderForm(db()).items.at(0).top, QStringLiteral("777"));
    EXPECT_EQ(loadHeaderForm(db()).title, loadedB.title);
}

TEST_F(TwoDesks, TheBillPrintSettingsChangedElsewhereAreNotUndone)
{
    auto *a = testsupport::open<KonfigurasiSpasi>(KonfigurasiSpasi::Name);
    ASSERT_TRUE(a);
    const BillPrintForm loadedB = loadBillPrintForm(other->db());
    BillPrintForm b = loadedB;
    // Desk B changes the middle line and desk A the top, two settings of one form. After the
    // refusal the form must hold the new middle line and the old top.
    b.middleLine = QStringLiteral("12");
    ASSERT_EQ(saveBillPrintForm(other->db(), loadedB, b).outcome, BillPrintSave::Saved);

    a->TMA->setText(QStringLiteral("1200"));
    a->Command1->click();
    expectRefused(a, a->TMA, QStringLiteral("1200"));
    const BillPrintForm kept = loadBillPrintForm(db());
    EXPECT_EQ(kept.middleLine, QStringLiteral("12"));
    EXPECT_EQ(kept.top, loadedB.top);
}
