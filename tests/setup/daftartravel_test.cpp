// The partner list daftartravel with its entry isitravel, and the list as
// the partner picker of the reservation entry.
#include "roomsetup.h"

#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "handoffs/dpelanggan2.h"
#include "setup/daftartravel.h"
#include "setup/isitravel.h"
#include "platform/dates.h"

#include <QDateEdit>

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace setup;
using namespace roomsetup;

namespace {

// The reservation entry: the partner's code and name, then the focus on.
class PartnerCaller : public Caller {
public:
    PartnerCaller()
    {
        Text7 = box(this, "Text7", "-");
        Text11 = box(this, "Text11", "-");
        Text8 = box(this, "Text8", "");
        onHandoff<handoffs::daftartravelChosen>([this](const handoffs::daftartravelChosen &c) {
            Text7->setText(c.kode);
            Text11->setText(c.nama);
            Text8->setFocus();
        });
    }
    QLineEdit *Text7, *Text11, *Text8;
};

class PartnerListTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        useSampleHotel();
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
        windows().add(QStringLiteral("isireservasi"), [] { return new PartnerCaller; }, platform::Placement::OnTop);
    }
    void TearDown() override
    {
        core::LoginState::instance().setFlag(QString());
        RoomSetupTest::TearDown();
    }
    daftartravel *list() { return find<daftartravel>(daftartravel::Name); }
    isitravel *entry() { return find<isitravel>(isitravel::Name); }
};

TEST_F(PartnerListTest, TheListSearchesEveryPartnerAndPicksForItsCaller)
{
    exec(QStringLiteral("INSERT INTO travel (jenis, kode, nama, tampil) VALUES ('Tr', 'HID', 'HIDDEN 100%', 'N')"));
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Contract Rate List"));
    EXPECT_EQ(column(l->FlexGrid, 2), (QStringList{"CMP01", "PBLS", "TRV01"}));
    EXPECT_EQ(headings(l->FlexGrid).mid(0, 4), (QStringList{"", "Type", "Id", "Name"}));
    EXPECT_EQ(headings(l->FlexGrid).mid(12, 2), (QStringList{"Allotment", "Used"}));
    expectWidths(l->FlexGrid, {0, 900, 2500, 6350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(l->Command8->isHidden());

    const struct {
        const char *text;
        QStringList codes;
    } searches[] = {{"tour", {"TRV01"}}, {"%", {"HID"}}, {"hidden", {"HID"}}};
    for (const auto &s : searches) {
        l->Text1->setText(QString::fromLatin1(s.text));
        l->Command6->click();
        EXPECT_EQ(column(l->FlexGrid, 2), s.codes) << s.text;
    }
    messages.clear();
    l->Text1->setText(QStringLiteral("zzz"));
    QTest::keyClick(l->Text1, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{"Data Tidak Ditemukan!"});
    EXPECT_EQ(column(l->FlexGrid, 2), QStringList{"HID"});
    EXPECT_EQ(l->Text1->selectedText(), QStringLiteral("zzz"));

    // From the menu a double-click hands nothing; Reset shows.
    windows().show(daftartravel::Name, handoffs::daftartravelSetup{true});
    EXPECT_TRUE(l->Command8->isVisible());
    l->pressSelect();
    EXPECT_TRUE(l->isVisible());

    auto *caller = open<PartnerCaller>(QStringLiteral("isireservasi"));
    windows().close(daftartravel::Name);
    l = open<daftartravel>(daftartravel::Name);
    windows().show(daftartravel::Name, platform::PickFor{QStringLiteral("isireservasi")});
    EXPECT_TRUE(l->Command5->isVisible());
    EXPECT_TRUE(l->Command7->isHidden());
    l->Text1->setText(QStringLiteral("tour"));
    l->Command6->click();
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(caller->Text7->text(), QStringLiteral("TRV01"));
    EXPECT_EQ(caller->Text11->text(), QStringLiteral("PT NUSANTARA TOUR & TRAVEL"));
}

TEST_F(PartnerListTest, DeleteAsksAndTakesTheContractRatesOrRefusesAUsedPartner)
{
    exec(QStringLiteral("UPDATE travel SET Status = 'Cl' WHERE kode = 'CMP01'"));
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    const int publish = count(QStringLiteral("pos WHERE travel = 'PBLS'"));

    l->FlexGrid->goToRow(0); // CMP01
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin menghapus data ini beserta contract rate nya?",
                                             " Data sudah pernah di pakai, tidak bisa di hapus ... :"}));
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'CMP01'")), 3);

    messages.clear();
    l->FlexGrid->goToRow(2); // TRV01
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(count(QStringLiteral("pos WHERE kode IN ('TASTD', 'TASUP', 'TADLX')")), 0);
    EXPECT_EQ(column(l->FlexGrid, 2), (QStringList{"CMP01", "PBLS"}));

    l->FlexGrid->goToRow(1); // PBLS: the partner alone
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'PBLS'")), publish);
    EXPECT_EQ(count(QStringLiteral("pos WHERE kode = 'ADPS'")), 1);

    exec(QStringLiteral("UPDATE travel SET Status = 'Op'"));
    l->isi_data();
    messages.clear();
    l->FlexGrid->goToRow(0);
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada data ! "));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
}

TEST_F(PartnerListTest, ResetNeedsNoRightButAddEditDeleteDo)
{
    exec(QStringLiteral("UPDATE travel SET allotuse = 9"));
    core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('0')));
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    windows().show(daftartravel::Name, handoffs::daftartravelSetup{true});
    for (QPushButton *b : {l->Command1, l->Command3, l->Command4})
        EXPECT_TRUE(b->isHidden());
    l->Command4->click(); // refused where it runs: no question
    EXPECT_TRUE(messages.texts().isEmpty());
    messages.clear();
    messages.answerYes();
    l->Command8->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin me-Reset (mengkosongkan) allotment terpakai ?",
                                             " Reset Selesai... "}));
    EXPECT_EQ(count(QStringLiteral("travel WHERE allotuse <> 0")), 0);
}

TEST_F(PartnerListTest, TheEntryAddsAPartnerForThePickedCustomerAndEditKeepsTheCounters)
{
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    l->Command1->click();
    isitravel *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text15->text(), platform::shortDateText(platform::Clock::today()));
    EXPECT_FALSE(e->Command5->isEnabled());
    EXPECT_TRUE(e->Text12->isHidden());

    e->Text1->setText(QStringLiteral("TRV02"));
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Isi Data terlebih dahulu ... "});

    windows().deliver(isitravel::Name, handoffs::Dpelanggan2Chosen{"C003", "CV MITRA ABADI", "1121", "PIUTANG USAHA"});
    e->Option3->setChecked(true);
    e->Text2->setText(QStringLiteral("General"));
    e->DTPicker1->setDate(QDate(2031, 5, 1));
    messages.clear();
    messages.answerNo();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan",
                                             "Apakah ingin melanjutkan mengisi Contract Rate nya?"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT jenis || Status || tampil || kodepel || namapel || noperkiraan || berlaku"
                                    " || allotuse || nytd FROM travel WHERE kode = 'TRV02'")),
              QStringLiteral("UmOpYC003CV MITRA ABADI11212031-05-0100"));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text5->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text11->text(), QStringLiteral("0"));
    EXPECT_EQ(e->Text6->text(), QStringLiteral("CV MITRA ABADI"));
    EXPECT_TRUE(e->Option3->isChecked());
    EXPECT_EQ(column(l->FlexGrid, 2), (QStringList{"CMP01", "PBLS", "TRV01", "TRV02"}));

    // The same code again is refused by the key.
    e->Text1->setText(QStringLiteral("TRV02"));
    e->Text5->setText(QStringLiteral("C003"));
    messages.clear();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Penyimpanan Gagal!"});
    EXPECT_EQ(count(QStringLiteral("travel WHERE kode = 'TRV02'")), 1);
    windows().close(isitravel::Name);

    exec(QStringLiteral("UPDATE travel SET allotuse = 4, Status = 'Cl', ytd = 700 WHERE kode = 'CMP01'"));
    l->FlexGrid->goToRow(0);
    l->Command3->click();
    e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Option2->isChecked());
    EXPECT_TRUE(e->Text12->isVisible());
    EXPECT_TRUE(e->Command5->isEnabled());
    EXPECT_TRUE(e->Text1->isReadOnly());
    e->Text2->setText(QStringLiteral("PT BANK SEJAHTERA TBK"));
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" data sudah di update ... "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama || allotuse || Status || ytd FROM travel WHERE kode = 'CMP01'")),
              QStringLiteral("PT BANK SEJAHTERA TBK4Cl700"));
    EXPECT_FALSE(windows().isOpen(isitravel::Name));
}

} // namespace
