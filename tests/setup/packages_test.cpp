// Packages composed in the revenue-account entry and stored by Submit.
#include "revenuetest.h"

#include "handoffs/Dperkiraan_sok.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "records/postingcodes.h"
#include "records/recorduse.h"
#include "setup/packages.h"
#include "setup/partners.h"
#include "setup/revenueaccounts.h"
#include "support/otherdesk.h"
#include "support/rows.h"
#include "support/workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace setup;
using namespace revenuetest;
using platform::Money;

namespace {

Money units(double v)
{
    return Money::fromDouble(v);
}

TEST(PackageItemSplit, SplitsByTheComponentsFlags)
{
    struct Case {
        const char *include, *tax, *service;
        double amount, base, taxShare, serviceShare;
    };
    // Inclusive 100000 is divided by 1.21, giving 82644.6 and a base of 82645. Tax at 11% and
    // service at 10% round to 9091 and 8264, and the three add back to 100000. An exclusive 50000
    // stays the base and gains 5500 and 5000. The flags S for tax and T for include both work with
    // a 10% tax and no service, so 110000 splits into 100000 and 10000.
    const Case cases[] = {
        {"Y", "N", "N", 100000, 82645, 9091, 8264},
        {"Y", "N", "N", 12100, 10000, 1100, 1000},
        {"N", "Y", "Y", 50000, 50000, 5500, 5000},
        {"N", "Y", "Y", 4567, 4567, 502.37, 456.7}, // exclusive shares stay unrounded
        {"N", "N", "N", 1002.5, 1002, 0, 0},         // the amount rounds half to even first
        {"N", "N", "N", 1003.5, 1004, 0, 0},
        {"N", "S", "N", 50000, 50000, 5000, 0},
        {"T", "N", "N", 110000, 100000, 10000, 0},
        {"N", "Y", "Y", -1000, -1000, -110, -100}, // a negative amount splits alike
    };
    for (const Case &c : cases) {
        const PackageItemSplit s = splitPackageItem(QString::fromLatin1(c.include), QString::fromLatin1(c.tax),
                                                    QString::fromLatin1(c.service), units(c.amount));
        EXPECT_EQ(s.base, units(c.base)) << c.amount;
        EXPECT_EQ(s.tax, units(c.taxShare)) << c.amount;
        EXPECT_EQ(s.service, units(c.serviceShare)) << c.amount;
        // The total is the sum of the rounded parts, not the amount typed. For an exclusive 50000
        // it is 60500.
        EXPECT_EQ(s.total, s.base + s.tax + s.service) << c.amount;
    }
}

class PackageWindowTest : public RevenueAccountsTest {
protected:
    void SetUp() override
    {
        RevenueAccountsTest::SetUp();
        // The two components cover both ways of pricing. RMP includes its tax and service and
        // counts as room revenue, while BFP has them added on top. The pendapatan flag, Y or F,
        // also decides how the window presets CheckPriority.
        addComponent(QStringLiteral("RMP"), QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("N"),
                     QStringLiteral("Y"), 100000);
        addComponent(QStringLiteral("BFP"), QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("Y"),
                     QStringLiteral("F"), 50000);
    }

    void addComponent(const QString &kode, const QString &include, const QString &tax, const QString &service,
                      const QString &pendapatan, qint64 nilai)
    {
        // The value S in paket marks a single code, which can be offered as a component. A stored
        // package carries P there instead.
        testsupport::insertPostingCode(db(), {.kode = kode, .keterangan = QStringLiteral("Name of ") + kode,
                                              .jenis = "+", .perkiraan = "4101", .deskripsi = "PENDAPATAN KAMAR",
                                              .tax = tax, .service = service, .aktif = "Y", .kas = "N",
                                              .include = include, .piutang = "N", .pos = "N", .lock = "N",
                                              .pendapatan = pendapatan, .paket = "S", .Type = "-", .travel = "",
                                              .nilai = Money::fromWhole(nilai).toSql(), .urut = "-"});
    }

    // The list's Add, then "Package (Paket)" with the header filled in.
    isipos *startPackage(const QString &kode, const QString &name, const QString &partner = QString())
    {
        // The partner decides which list the entry is opened from, and so whether the package and
        // its items are stored with that partner's code in travel.
        if (partner.isEmpty())
            openPublish();
        else
            openContract(partner, QStringLiteral("PARTNER"));
        list()->Command1->click();
        isipos *e = entry();
        e->Option12->click();
        e->Text1->setText(kode);
        e->Text2->setText(name);
        return e;
    }
    // The order matters: choosing a component fills in its stored amount and presets the checkbox,
    // so both are overwritten after the choice and before Add is clicked.
    void addItem(isipos *e, const QString &component, const QString &amount, bool fixed)
    {
        e->Combo1->setCurrentIndex(e->Combo1->findText(component));
        e->tnilai->setText(amount);
        e->CheckPriority->setChecked(fixed);
        e->Command5->click();
    }
    platform::Rows paket(const QString &kodePak)
    {
        // Ordering by rowid gives the items in the order they were stored. Tests address the
        // columns by position: 2 is nilai, 3 tax, 4 service and 6 travel.
        return platform::queryRows(db(),
                                   QStringLiteral("SELECT kode, Priority, nilai, tax, service, TOTAL, travel, perkiraan "
                                                  "FROM paket WHERE KodePak = ? ORDER BY rowid"),
                                   {kodePak});
    }
    int paketCount()
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket")).toInt();
    }
};

TEST_F(PackageWindowTest, PackageModeOffersTheActiveSingleCodesAndStartsEmpty)
{
    // A leftover row is planted before the window opens, so the zero count below proves that
    // entering package mode empties the work table.
    platform::execSql(db(), QStringLiteral("INSERT INTO paket_temp (KodePak, kode, TOTAL) VALUES ('OLD', 'X', 1)"));
    isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"));
    EXPECT_TRUE(e->Frame9->isVisible());
    EXPECT_TRUE(e->Command5->isVisible());
    EXPECT_TRUE(e->Command8->isVisible());
    EXPECT_TRUE(e->Command6->isHidden());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket_temp")).toInt(), 0);
    EXPECT_EQ(e->FlexGrid->rowCount(), 0);
    EXPECT_EQ(e->txttot->text(), QStringLiteral("0.00"));

    QStringList offered;
    for (int i = 0; i < e->Combo1->count(); ++i)
        offered << e->Combo1->itemText(i);
    // The list is in alphabetical order. ADPS is not added by this fixture's SetUp, so it has to
    // be in the data already when the window opens.
    EXPECT_EQ(offered, (QStringList{"ADPS", "BFP", "RMP"}));
    e->Combo1->setCurrentIndex(e->Combo1->findText(QStringLiteral("RMP")));
    EXPECT_EQ(e->tkode->text(), QStringLiteral("RMP"));
    EXPECT_EQ(e->tketerangan->text(), QStringLiteral("Name of RMP"));
    EXPECT_EQ(e->tnilai->text(), QStringLiteral("100,000.00"));
    EXPECT_FALSE(e->CheckPriority->isChecked()) << "room revenue is the remainder";
    e->Combo1->setCurrentIndex(e->Combo1->findText(QStringLiteral("BFP")));
    EXPECT_TRUE(e->CheckPriority->isChecked());

    e->Option11->click();
    EXPECT_TRUE(e->Frame9->isHidden());
}

TEST_F(PackageWindowTest, AddSplitsTheItemIntoTheWorkTable)
{
    isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"));
    addItem(e, QStringLiteral("RMP"), QStringLiteral("100000"), true);
    EXPECT_EQ(e->tnilai->text(), QStringLiteral("82,645.00")) << "the base of an inclusive item";
    // With the checkbox off the item is a remainder. It is stored with Priority N and its whole
    // 100000 as nilai, without tax or service, although RMP's own flags would split it.
    addItem(e, QStringLiteral("RMP"), QStringLiteral("100000"), false);
    addItem(e, QStringLiteral("BFP"), QStringLiteral("4567"), true);
    // The half rounds to even, so 1002.5 becomes 1002. Tax of 110.22 and service of 100.20 then
    // make a total of 1212.42.
    addItem(e, QStringLiteral("BFP"), QStringLiteral("1002.5"), true);
    EXPECT_EQ(e->tnilai->text(), QStringLiteral("1,002.00"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    const platform::Rows work = platform::queryRows(
        db(), QStringLiteral("SELECT KodePak, Priority, nilai, tax, service, TOTAL, perkiraan FROM paket_temp"));
    ASSERT_EQ(work.count(), 4);
    // Gathers nilai, tax, service and TOTAL of one row, in that order, so a single comparison
    // covers the whole split.
    const auto amounts = [&](int r) {
        return QList<Money>{Money::fromSql(work.value(r, 2)), Money::fromSql(work.value(r, 3)),
                            Money::fromSql(work.value(r, 4)), Money::fromSql(work.value(r, 5))};
    };
    EXPECT_EQ(amounts(0), (QList<Money>{units(82645), units(9091), units(8264), units(100000)}));
    EXPECT_EQ(amounts(1), (QList<Money>{units(100000), units(0), units(0), units(100000)}));
    EXPECT_EQ(amounts(2), (QList<Money>{units(4567), units(502.37), units(456.7), units(5526.07)}));
    EXPECT_EQ(work.value(0, 0).toString(), QStringLiteral("PK1"));
    EXPECT_EQ(work.value(1, 1).toString(), QStringLiteral("N"));
    EXPECT_EQ(work.value(0, 6).toString(), QStringLiteral("4101"));

    EXPECT_EQ(e->FlexGrid->rowCount(), 4);
    // Grid row 2 is the third item added. Column 3 shows its base and column 5 its tax.
    EXPECT_EQ(e->FlexGrid->text(2, 3), QStringLiteral("4,567.00"));
    EXPECT_EQ(e->FlexGrid->text(2, 5), QStringLiteral("502.37"));
    EXPECT_EQ(e->txttot->text(), QStringLiteral("206,738.49")); // 100,000 + 100,000 + 5,526.07 + 1,212.42
    // A widget has focus only while its window is active, so the check lets an inactive window
    // pass.
    EXPECT_TRUE(e->Combo1->hasFocus() || !e->isActiveWindow());
}

TEST_F(PackageWindowTest, AddRefusesAnIncompleteItemWritingNothing)
{
    // A single dash counts as not filled in, for the code, the name and the amount alike.
    isipos *e = startPackage(QStringLiteral("-"), QStringLiteral("Honeymoon"));
    struct Case {
        QString kode, name, amount;
        bool chooseComponent;
        QString text, title;
    };
    const QString pkg = QStringLiteral(" Lengkapi data Kode package terlebih dahulu ... ");
    // Each case breaks one rule and leaves the rest valid. An empty amount or a dash gets a
    // different text and title from an amount of zero, so the two checks must stay distinct.
    const Case cases[] = {
        {"-", "Honeymoon", "100", true, pkg, platform::programTitle()},
        {"", "Honeymoon", "100", true, pkg, platform::programTitle()},
        {"PK1", "-", "100", true, pkg, platform::programTitle()},
        {"PK1", "Honeymoon", "", true, "Jumlah harus diisi !", "Pesan"},
        {"PK1", "Honeymoon", "-", true, "Jumlah harus diisi !", "Pesan"},
        {"PK1", "Honeymoon", "0.00", true, " jumlah harus diisi... ", platform::programTitle()},
        {"PK1", "Honeymoon", "100", false, " Lengkapi data terlebih dahulu ... ", platform::programTitle()},
    };
    for (const Case &c : cases) {
        messages.clear();
        e->Text1->setText(c.kode);
        e->Text2->setText(c.name);
        // The component is set before the amount because choosing one writes its own price into
        // tnilai, which would hide the amount under test.
        e->Combo1->setCurrentIndex(c.chooseComponent ? 0 : -1);
        // The code box is cleared by hand, so the case does not depend on whether deselecting the
        // component empties it.
        if (!c.chooseComponent)
            e->tkode->clear();
        e->tnilai->setText(c.amount);
        e->Command5->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.kode.toStdString() << c.amount.toStdString();
        if (!messages.shown.empty()) {
            EXPECT_EQ(messages.last().title, c.title);
        }
    }
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket_temp")).toInt(), 0);
}

TEST_F(PackageWindowTest, SubmitStoresOnlyTheItemsOfItsCode)
{
    // Rows an earlier package of the code left behind are no components.
    platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode, TOTAL) VALUES ('PK2', 'OLD', 1)"));
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "PARTNER", .Status = "Op"});
    isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"), QStringLiteral("TRV01"));
    addItem(e, QStringLiteral("BFP"), QStringLiteral("50000"), true);
    // Changing the code between two items leaves the first one in the work table under PK1. Submit
    // must then pick out the PK2 items and leave that one alone.
    e->Text1->setText(QStringLiteral("PK2"));
    addItem(e, QStringLiteral("RMP"), QStringLiteral("100000"), false);
    addItem(e, QStringLiteral("BFP"), QStringLiteral("50000"), true);
    EXPECT_EQ(e->FlexGrid->rowCount(), 2) << "the grid shows the items of the code in Text1";
    e->Text3->setText(QStringLiteral("9"));
    e->Command8->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});

    const platform::Rows rows = paket(QStringLiteral("PK2"));
    // Two rows means that the OLD row planted for PK2 has been replaced, not added to.
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), QStringLiteral("RMP"));
    EXPECT_EQ(Money::fromSql(rows.value(0, 2)), units(100000)) << "a remainder keeps its total as nilai";
    EXPECT_EQ(Money::fromSql(rows.value(0, 3)), Money());
    EXPECT_EQ(rows.value(1, 0).toString(), QStringLiteral("BFP"));
    EXPECT_EQ(Money::fromSql(rows.value(1, 3)), units(5500));
    EXPECT_EQ(Money::fromSql(rows.value(1, 4)), units(5000));
    EXPECT_EQ(rows.value(1, 6).toString(), QStringLiteral("TRV01"));
    EXPECT_EQ(paket(QStringLiteral("PK1")).count(), 0);

    const auto pos = records::findPostingCode(db(), QStringLiteral("PK2"));
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->paket, QStringLiteral("P"));
    // The price is the sum of the item totals: 100000 for the remainder plus 60500 for BFP, which
    // is 50000 with 5500 tax and 5000 service. That sum already holds the shares, so the package's
    // own ntax and nservice stay zero.
    EXPECT_EQ(pos->nilai, units(160500));
    EXPECT_EQ(pos->ntax, Money());
    EXPECT_EQ(pos->nservice, Money());
    EXPECT_EQ(pos->jenis, QStringLiteral("+"));
    EXPECT_EQ(pos->pendapatan, QStringLiteral("Y"));
    EXPECT_EQ(pos->aktif, QStringLiteral("Y"));
    EXPECT_EQ(pos->perkiraan, QStringLiteral("-"));
    EXPECT_EQ(pos->deskripsi, QStringLiteral("-"));
    // With these flags at N the package row asks for no tax or service of its own, which would
    // otherwise come on top of the shares held by its items.
    for (const QString &flag : {pos->tax, pos->service, pos->include, pos->kas, pos->piutang, pos->pos})
        EXPECT_EQ(flag, QStringLiteral("N"));
    EXPECT_EQ(pos->travel.toString(), QStringLiteral("TRV01"));
    EXPECT_EQ(pos->urut, QStringLiteral("9"));

    // Single mode and the reset; the list shows the new code.
    EXPECT_TRUE(e->Option11->isChecked());
    EXPECT_TRUE(e->Frame9->isHidden());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_TRUE(codes().contains(QStringLiteral("PK2")));
    // Submit leaves the work table as it is: one item for PK1 and two for PK2. It is emptied the
    // next time package mode starts.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket_temp")).toInt(), 3);
}

TEST_F(PackageWindowTest, SubmitRefusesInOrderAndAFailureLeavesNothing)
{
    addRow(QStringLiteral("TAKEN"), QStringLiteral("CMP01"));
    isipos *e = startPackage(QStringLiteral("TAKEN"), QStringLiteral("Name"));
    // Each of these codes gets an item of its own, so that none of them is refused for an empty
    // package when its turn comes.
    for (const char *code : {"TAKEN", "PACK", "Pack"}) {
        e->Text1->setText(QLatin1String(code));
        addItem(e, QStringLiteral("BFP"), QStringLiteral("50000"), true);
    }
    struct Case {
        const char *kode, *name;
        QString text;
    };
    // The name is missing in every case, so each of the first three refusals also shows that its
    // check runs before the one for the name. The order is code taken, no items, reserved code,
    // incomplete data. PACK is refused as reserved but Pack is not, so that comparison depends on
    // case.
    const Case cases[] = {
        {"TAKEN", "-", QStringLiteral("KODE POS tersebut sudah ada,\n     ganti kode yang lain! ")},
        {"NONE", "-", QStringLiteral(" Isi dahulu daftar isi package... ")},
        {"PACK", "-", QStringLiteral(" Kode tersebut tidak boleh digunakan, silahkan pilih yang lain")},
        {"Pack", "-", QStringLiteral(" Lengkapi data terlebih dahulu ... ")},
        {"Pack", "", QStringLiteral(" Lengkapi data terlebih dahulu ... ")},
    };
    const int before = posCount();
    for (const Case &c : cases) {
        messages.clear();
        e->Text1->setText(QLatin1String(c.kode));
        e->Text2->setText(QLatin1String(c.name));
        e->Command8->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.kode;
    }
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_EQ(posCount(), before);
    EXPECT_EQ(paketCount(), 0);

    // The package's pos row cannot be written: no component stays either.
    platform::execSql(db(), QStringLiteral("CREATE TEMP TRIGGER nopos BEFORE INSERT ON pos "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    messages.clear();
    // With the name filled in, all the checks pass and Submit reaches the writes, where the
    // trigger aborts the insert into pos.
    e->Text2->setText(QStringLiteral("Pack Name"));
    e->Command8->click();
    EXPECT_EQ(messages.texts(), QStringList{"Masih ada data yang belum diisi!"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    // The items and the pos row are stored together or not at all. Items without a pos row would
    // belong to a package that does not exist.
    EXPECT_EQ(paketCount(), 0);
    EXPECT_TRUE(e->Frame9->isVisible()) << "the window stays in package mode";
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Pack"));
}

// Another desk (another process) deletes a component's code, or the
// partner, after the items were composed: the submit refuses with the code
// named and stores nothing. Submitted first, the package keeps the
// component from being deleted.
TEST_F(PackageWindowTest, ASubmitAfterAComponentOrThePartnerWasDeletedElsewhereStoresNothing)
{
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "PARTNER", .Status = "Op"});
    // Runs one statement through a separate connection to the same database. The result tells
    // whether the desk managed it, and the test asserts it so that a failed delete is not mistaken
    // for a missing refusal.
    const auto deleteElsewhere = [this](const char *sql) {
        return testsupport::onOtherDesk(db().databaseName(), [sql](const QSqlDatabase &desk) {
            platform::execSql(desk, QString::fromLatin1(sql));
        });
    };
    // The first case has no partner and loses a component, the second loses the partner itself.
    // Each message names the code that is gone.
    const struct {
        const char *elsewhere, *partner;
        QString text;
    } cases[] = {
        {"DELETE FROM pos WHERE kode = 'BFP'", "", QStringLiteral(" Kode BFP sudah tidak ada, data tidak disimpan ... ")},
        {"DELETE FROM travel WHERE kode = 'TRV01'", "TRV01",
         QStringLiteral(" Travel TRV01 sudah tidak ada, data tidak disimpan ... ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.elsewhere);
        // Closing the entry makes each round begin with a new window instead of the one that the
        // previous refusal left open in package mode.
        windows().close(isipos::Name);
        isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"), QString::fromLatin1(c.partner));
        addItem(e, QStringLiteral("RMP"), QStringLiteral("100000"), false);
        addItem(e, QStringLiteral("BFP"), QStringLiteral("50000"), true);
        // Counted before the other desk deletes anything. In the first case the count therefore
        // drops by one through that delete, while deleting the partner leaves pos unchanged.
        const int before = posCount();
        ASSERT_TRUE(deleteElsewhere(c.elsewhere));
        messages.clear();
        e = entry();
        e->Command8->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text});
        EXPECT_EQ(posCount(), before - (QString::fromLatin1(c.partner).isEmpty() ? 1 : 0));
        EXPECT_EQ(paketCount(), 0);
        EXPECT_TRUE(e->Frame9->isVisible()) << "the window stays in package mode";
        // Put back what the other desk deleted.
        if (!records::findPostingCode(db(), QStringLiteral("BFP")))
            addComponent(QStringLiteral("BFP"), QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("Y"),
                         QStringLiteral("F"), 50000);
        if (!setup::findPartner(db(), QStringLiteral("TRV01")))
            testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "PARTNER", .Status = "Op"});
        // The refused items are still in the work table, so they are removed before the next
        // round.
        platform::execSql(db(), QStringLiteral("DELETE FROM paket_temp"));
    }

    // The other order: stored first, the package keeps its component.
    windows().close(isipos::Name);
    isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"));
    addItem(e, QStringLiteral("RMP"), QStringLiteral("100000"), false);
    addItem(e, QStringLiteral("BFP"), QStringLiteral("50000"), true);
    messages.clear();
    e->Command8->click();
    ASSERT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});
    EXPECT_TRUE(testsupport::onOtherDesk(db().databaseName(), [](const QSqlDatabase &desk) {
        // The expectation is checked on the other desk, where the delete is tried. The refusal
        // must name PK1 as the package that uses BFP, and the count below confirms that the code
        // is still there.
        testsupport::deskExpects(setup::deleteRevenueAccount(desk, QStringLiteral("BFP")) ==
                                     records::RecordUse{records::RecordUse::Kind::PackageComponent,
                                                        QStringLiteral("PK1")},
                                 "component kept");
    }));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM pos WHERE kode = 'BFP'")).toInt(), 1);
}

// Each item and the package's price are amounts a folio posts: beyond the
// money ceiling they are refused with its message, nothing stored.
TEST_F(PackageWindowTest, AnItemOrAPackagePriceBeyondTheCeilingIsRefused)
{
    const QString ceiling = Money::ceiling().standard();
    isipos *e = startPackage(QStringLiteral("PKX"), QStringLiteral("Grand"));
    // Within the box, but its tax and service take its total beyond.
    messages.clear();
    // BFP adds 11% tax and 10% service, so an amount at the ceiling makes a total of 1.21 times
    // the ceiling. The total is what gets checked, not just the amount typed.
    addItem(e, QStringLiteral("BFP"), ceiling, true);
    EXPECT_EQ(messages.texts(), QStringList{platform::AmountCeilingText});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket_temp")).toInt(), 0);

    // Two items at the ceiling each: the package's price would be twice it.
    addItem(e, QStringLiteral("RMP"), ceiling, true);
    // RMP includes its shares, so the fixed item's total does not grow past the amount typed, and
    // the remainder is kept whole. Both are accepted on their own, which leaves their sum for
    // Submit to refuse.
    addItem(e, QStringLiteral("RMP"), ceiling, false);
    ASSERT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket_temp")).toInt(), 2);
    const int before = posCount();
    messages.clear();
    e->Command8->click();
    EXPECT_EQ(messages.texts(), QStringList{platform::AmountCeilingText});
    EXPECT_EQ(posCount(), before);
    EXPECT_EQ(paketCount(), 0);
    EXPECT_TRUE(e->Frame9->isVisible()) << "the window stays in package mode";
}

TEST_F(PackageWindowTest, EditShowsAStoredPackageAndUpdateKeepsItsItems)
{
    isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"));
    addItem(e, QStringLiteral("RMP"), QStringLiteral("100000"), true);
    addItem(e, QStringLiteral("BFP"), QStringLiteral("50000"), true);
    e->Command8->click();
    // Read before the edit, as the state that the items must still have after the update.
    const platform::Rows stored = paket(QStringLiteral("PK1"));
    windows().close(isipos::Name);

    goTo(QStringLiteral("PK1"));
    list()->Command2->click();
    e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Frame8->isHidden());
    EXPECT_TRUE(e->Frame9->isVisible());
    // Add and Submit are hidden and the code is read-only, so editing a stored package changes its
    // header and not its items or its key.
    EXPECT_TRUE(e->Command5->isHidden());
    EXPECT_TRUE(e->Command8->isHidden());
    EXPECT_TRUE(e->Command6->isVisible());
    EXPECT_TRUE(e->Command2->isVisible());
    EXPECT_TRUE(e->Check3->isVisible());
    EXPECT_TRUE(e->Text1->isReadOnly());
    EXPECT_EQ(e->FlexGrid->rowCount(), 2);
    EXPECT_EQ(e->FlexGrid->text(0, 1), QStringLiteral("RMP"));
    EXPECT_EQ(e->txttot->text(), QStringLiteral("160,500.00"));
    // The tax of both items: 9091 from RMP and 5500 from BFP.
    EXPECT_EQ(e->txttax->text(), QStringLiteral("14,591.00"));

    e->Text2->setText(QStringLiteral("Honeymoon Deluxe"));
    e->Check3->setChecked(false);
    e->Command6->click();
    EXPECT_EQ(entry(), nullptr) << "Update closes the window";
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("keterangan")).toString(),
              QStringLiteral("Honeymoon Deluxe"));
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("aktif")).toString(), QStringLiteral("N"));
    const platform::Rows after = paket(QStringLiteral("PK1"));
    // Compares every column that paket() reads, so a rewritten, reordered or lost item would show.
    EXPECT_EQ(after.data, stored.data);

    // Renamed on another desk since Edit: refused, and the other name stays.
    goTo(QStringLiteral("PK1"));
    list()->Command2->click();
    // The window has now loaded the old name. The rename that follows has to come after this
    // point, or Update would find nothing changed.
    e = entry();
    {
        testsupport::OtherWorkstation other(db().databaseName());
        ASSERT_TRUE(other.isOpen());
        PackageHeader renamed;
        renamed.kode = QStringLiteral("PK1");
        renamed.keterangan = QStringLiteral("Honeymoon Suite");
        renamed.urut = QStringLiteral("-");
        // Matches the N stored by the update above, so the rename does not also change whether the
        // package is active.
        renamed.aktif = false;
        // Takes the row as the other desk reads it now, together with the new header. That desk
        // has the current row, so its update goes through.
        updatePackageHeader(other.db(), *findRevenueAccount(other.db(), QStringLiteral("PK1")), renamed);
    }
    messages.clear();
    e->Check3->setChecked(true);
    e->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
    EXPECT_EQ(entry(), e);
    // The refusal keeps what the user had ticked in the window, while the database keeps the other
    // desk's name and the old aktif.
    EXPECT_TRUE(e->Check3->isChecked());
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("keterangan")).toString(), QStringLiteral("Honeymoon Suite"));
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("aktif")).toString(), QStringLiteral("N"));
    windows().close(isipos::Name);

    // A package that is gone is said so, and the window stays.
    goTo(QStringLiteral("PK1"));
    list()->Command2->click();
    e = entry();
    // Deleted while the entry is open. A row that is gone gets its own message, different from the
    // one for a row that was changed.
    platform::execSql(db(), QStringLiteral("DELETE FROM pos WHERE kode = 'PK1'"));
    messages.clear();
    e->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{" Kode PK1 sudah tidak ada, data tidak disimpan ... "});
    EXPECT_NE(entry(), nullptr);
}

} // namespace

namespace {

TEST_F(PackageWindowTest, ThePackageFramesKeys)
{
    isipos *e = startPackage(QStringLiteral("PK1"), QStringLiteral("Honeymoon"));
    // Key presses and focus changes need an active window, so this comes before the first
    // setFocus.
    activate(e);
    e->Text2->setFocus();
    QTest::keyClick(e->Text2, Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), e->Combo1) << "Enter in the name goes to the component";
    QTest::keyClick(e->Combo1, Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), e->tketerangan);
    // Lets events queued by the focus change run first, so the checks see the settled state:
    // nothing selected and the cursor at the end, where typing adds to the name.
    QApplication::processEvents();
    EXPECT_FALSE(e->tketerangan->hasSelectedText());
    EXPECT_EQ(e->tketerangan->cursorPosition(), e->tketerangan->text().size());
    QTest::keyClick(e->tketerangan, Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), e->tnilai);
    // The amount is selected as a whole instead, so typing replaces it.
    EXPECT_EQ(e->tnilai->selectedText(), e->tnilai->text());
    e->tnilai->clear();
    // The letter and the comma are dropped, while digits, the minus and the point get through,
    // even with the minus in the middle. The box filters single characters and does not check that
    // they form a number.
    QTest::keyClicks(e->tnilai, QStringLiteral("1a2,5-.3"));
    EXPECT_EQ(e->tnilai->text(), QStringLiteral("125-.3"));
    QTest::keyClick(e->tnilai, Qt::Key_Return);
    EXPECT_NE(e->focusWidget(), e->tnilai);
}

} // namespace
