// The Guest Folio window driven as the cashier uses it.
#include "cashier/tagihan.h"
#include "cashier/listpaket.h"

#include "cashier/cashiertexts.h"
#include "cashier/daftartamu.h"
#include "cashier/registration.h"
#include "cashier/tagihan_entry.h"
#include "core/loginstate.h"
#include "handoffs/tagihan.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "records/textlengths.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/rows.h"
#include "support/snapshot.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using cashier::tagihan;
using foliotest::addLine;
using foliotest::addStay;
using platform::Money;
using platform::windows;
using records::PackageMark;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

// One row of pos as a test wants it, its defaults giving an active charge without tax, service or
// lock. Most tests name the fields they change, but a few fill it by position, such as {"CSH",
// "-", "N", "N", "N", "Y"}, so the order of the members must stay as it is.
struct Code {
    const char *kode;
    // "+" adds to the guest's balance and "-" takes from it, as a payment does.
    const char *jenis = "+";
    // Says what the typed amount already contains: "Y" tax and service, "T" tax, "N" neither, in
    // which case they are worked out on top of it.
    const char *include = "N";
    const char *tax = "N";
    const char *service = "N";
    // "Y" puts the code in the Payment list; the Other Charge list shows codes of either kind. The
    // tests also get the question about printing a note after posting such a code.
    const char *kas = "N";
    const char *lock = "N";
    // "P" makes the code a package, which keeps its amount open to typing even under a lock and
    // takes tax and service from ntax and nservice.
    const char *paket = "S";
    const char *nilai = "0";
    const char *aktif = "Y";
    // Codes with PBLS or 0000 appear in the window's list; one with a travel value such as TRV1 is
    // left out.
    const char *travel = "PBLS";
};

// Drives the real window against a fresh hotel database. The usual path is open(), choose() a
// code, enterAmount() to have it split, then a click on Command1 to post. Tests may store stays,
// lines and codes beforehand, and what they change after open() shows once the window reloads.
class GuestFolioWindow : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
    }

    // Starts from the support library's ready row, which also supplies the description "Desc" plus
    // the code, and lays the fields of Code over it. The amounts ntax and nservice stand apart
    // because they matter for packages alone.
    void addCode(const Code &c, const char *ntax = "0", const char *nservice = "0")
    {
        testsupport::PostingCode row = testsupport::postingCode(c.kode);
        row.jenis = QString::fromLatin1(c.jenis);
        row.tax = QString::fromLatin1(c.tax);
        row.service = QString::fromLatin1(c.service);
        row.aktif = QString::fromLatin1(c.aktif);
        row.kas = QString::fromLatin1(c.kas);
        row.include = QString::fromLatin1(c.include);
        row.lock = QString::fromLatin1(c.lock);
        row.paket = QString::fromLatin1(c.paket);
        row.travel = QString::fromLatin1(c.travel);
        row.nilai = foliotest::money(c.nilai).toSql();
        row.ntax = foliotest::money(ntax).toSql();
        row.nservice = foliotest::money(nservice).toSql();
        testsupport::insertPostingCode(db(), row);
    }
    // With 0 the amount box rounds to whole units on Enter; with 1 it keeps decimals, so 1235.5
    // stays 1,235.50.
    void setDollar(int on)
    {
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'dollar'"), {on});
    }

    // Opens the folio of the stay in room 101 at 350,000 a night for three
    // nights, storing it first unless the test did.
    tagihan *open()
    {
        // A test that has stored the stay itself keeps its own balance and rate, because the
        // 350,000 is written only together with the stay made here. Calling open() again refills
        // the window that is already there.
        if (!records::findStay(db(), Stay)) {
            addStay(db(), Stay, Folio);
            platform::execSql(db(), QStringLiteral("UPDATE tamu SET harian = ? WHERE notamu = ?"),
                              {foliotest::money("350000").toSql(), Stay});
        }
        windows().show(tagihan::Name, handoffs::guestFolio(Folio));
        return windows().find<tagihan>(tagihan::Name);
    }
    static void choose(tagihan *w, const char *kode)
    {
        const int i = w->Combo1->findText(QString::fromLatin1(kode));
        ASSERT_GE(i, 0) << kode;
        w->Combo1->setCurrentIndex(i);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so it is sent by hand. Without it the window would not take up the code.
        emit w->Combo1->activated(i);
    }
    static void enterAmount(tagihan *w, const QString &text)
    {
        // setText() goes past the box's key filter and its read-only state, so any text can be
        // tried, commas included. The Return key is what makes the window split the amount.
        w->Text4->setText(text);
        QTest::keyClick(w->Text4, Qt::Key_Return);
    }
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    qint64 count(const QString &sql) const { return platform::scalarSql(db(), sql).toLongLong(); }
    // Counts the log entries of the recalculation alone, so other logged actions do not disturb
    // the number.
    int logRows() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp WHERE modul = 'Kasir' "
                                                        "AND submodul = 'Hitung Ulang'"))
            .toInt();
    }
};

TEST_F(GuestFolioWindow, ShowsCountedLinesNewestFirstWithThePackageGreen)
{
    addLine(db(), Folio, QStringLiteral("BL1"), "100");
    addLine(db(), Folio, QStringLiteral("BL2"), "300", PackageMark);
    addLine(db(), Folio, PackageMark, "200", QStringLiteral("BL2"));
    addLine(db(), Folio, PackageMark, "100", QStringLiteral("BL2"));
    addLine(db(), Folio, QStringLiteral("BL3"), "-50");
    addLine(db(), Folio, QStringLiteral("BL4"), "25");
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    platform::Grid *grid = w->FlexGrid;

    // Six rows are stored and four are shown: the two components of BL2 carry the mark as their
    // number and are left out of the grid.
    ASSERT_EQ(grid->rowCount(), 4);
    QStringList numbers;
    for (int r = 0; r < grid->rowCount(); ++r)
        numbers << grid->text(r, records::FolioCol::nobill);
    EXPECT_EQ(numbers, (QStringList{"BL4", "BL3", "BL2", "BL1"}));
    const QColor green = platform::bgrColor(0x80FF80);
    // Row 2 is BL2. The colour runs from column 1 to the last one and leaves column 0 as it was.
    EXPECT_EQ(testsupport::backColor(grid, 2, 1), green);
    EXPECT_EQ(testsupport::backColor(grid, 2, grid->columnCount() - 1), green);
    EXPECT_NE(testsupport::backColor(grid, 2, 0), green);
    EXPECT_NE(testsupport::backColor(grid, 1, 1), green);
    EXPECT_EQ(grid->text(1, records::FolioCol::TOTAL), QStringLiteral("-50.00"));
    EXPECT_EQ(grid->text(0, records::FolioCol::jam), QStringLiteral("09:05:07"));
    EXPECT_EQ(testsupport::heading(grid, records::FolioCol::nobill), QStringLiteral("Nomor"));
    EXPECT_EQ(testsupport::columnWidthTwips(grid, records::FolioCol::notagihan), 0);

    // They open as "-"; choosing a line shows its tax and service.
    EXPECT_EQ(w->txttax->text(), QStringLiteral("-"));
    EXPECT_EQ(w->txtservice->text(), QStringLiteral("-"));
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET tax = ?, service = ? WHERE nobill = 'BL3'"),
                      {foliotest::money("1234.5").toSql(), foliotest::money("10").toSql()});
    w->isi_data();
    // Row 1 is BL3, whose tax and service were changed in the table just before. The reload has to
    // come first, as the grid was filled with the old figures.
    emit grid->rowClicked(1);
    EXPECT_EQ(w->txttax->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(w->txtservice->text(), QStringLiteral("10.00"));
}

// The line's remark takes what the prints hold: the room of full length, a
// blank and a description of full length, which the window writes into it
// whole; a description stored longer shows whole too.
TEST_F(GuestFolioWindow, TheRemarkTakesTheRoomAndADescriptionOfFullLength)
{
    // With the template's codes gone, CASH1 is the only one listed, and the window chooses it by
    // itself on opening.
    platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    addCode({.kode = "CASH1", .jenis = "-", .kas = "Y", .nilai = "5000"});
    const QString description = QStringLiteral("DELUXE TWIN OCEAN VIEW SUPERIO");
    ASSERT_EQ(description.size(), records::DescriptionLength);
    platform::execSql(db(), QStringLiteral("UPDATE pos SET keterangan = ? WHERE kode = 'CASH1'"), {description});
    // Ten characters for the room, one blank and thirty for the description make 41, and the
    // remark has to show them whole.
    core::LoginState::instance().setLastGuestRoom(QStringLiteral("WISMA-1001"));
    tagihan *w = open();
    EXPECT_EQ(w->tketerangan->maxLength(), records::NoteLength);
    EXPECT_EQ(w->tketerangan->text(), QStringLiteral("WISMA-1001 ") + description);
    w->tketerangan->clear();
    // Five keys more than the box holds: the surplus is dropped and the earlier text stays.
    QTest::keyClicks(w->tketerangan, QString(records::NoteLength + 5, QLatin1Char('A')));
    EXPECT_EQ(w->tketerangan->text(), QString(records::NoteLength, QLatin1Char('A')));

    const QString longer = description + QStringLiteral(" WITH PRIVATE POOL");
    platform::execSql(db(), QStringLiteral("UPDATE pos SET keterangan = ? WHERE kode = 'CASH1'"), {longer});
    open();
    // QLineEdit cuts a text set beyond its maximum length, so the window must make room when the
    // stored description is longer than the usual limit.
    EXPECT_EQ(w->tketerangan->text(), QStringLiteral("WISMA-1001 ") + longer);
}

TEST_F(GuestFolioWindow, ALonePackageLineIsUnpainted)
{
    addLine(db(), Folio, QStringLiteral("BL2"), "300", PackageMark);
    addLine(db(), Folio, PackageMark, "200", QStringLiteral("BL2"));
    tagihan *w = open();
    // The same kind of line is painted green when it stands among others; as the one row of the
    // grid it keeps the normal background.
    ASSERT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_NE(testsupport::backColor(w->FlexGrid, 0, 1), platform::bgrColor(0x80FF80));
}

TEST_F(GuestFolioWindow, CodeListFollowsTheModeAndListsEachCodeOnce)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    addCode({.kode = "CASH1", .jenis = "-", .kas = "Y", .nilai = "5000"});
    // Each of these differs from CASH1 in what decides the listing: AROOM has no payment mark, OLD
    // is inactive, CONTR belongs to one travel value, and ZPAY has the travel value 0000, which
    // still counts as open to use.
    addCode({.kode = "AROOM", .nilai = "350000"});
    addCode({.kode = "OLD", .kas = "Y", .aktif = "N"});
    addCode({.kode = "CONTR", .kas = "Y", .travel = "TRV1"});
    addCode({.kode = "ZPAY", .jenis = "-", .kas = "Y", .travel = "0000"});
    // On opening, the remark starts with this last room, 202. Once a code is chosen by hand it
    // starts with the stay's own room, 101.
    core::LoginState::instance().setLastGuestRoom(QStringLiteral("202"));

    tagihan *w = open();
    open(); // a second Payment press refills the open window
    // The button names the mode it leads to, not the one in force: "Other Charge" on it means the
    // window is in Payment. The second open() must not add the codes to the list again.
    EXPECT_EQ(w->Command13->text(), QStringLiteral("Other Charge"));
    EXPECT_EQ(w->lblContractRate->text(), QStringLiteral("Contract Rate"));
    EXPECT_EQ(items(w->Combo1), (QStringList{"CASH1", "ZPAY"}));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("CASH1"));
    EXPECT_EQ(w->tketerangan->text(), QStringLiteral("202 Desc CASH1"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("5,000.00"));

    w->Combo1->setFocus();
    // Space in the code list switches the mode just as Command13 does.
    QTest::keyClick(w->Combo1, Qt::Key_Space);
    EXPECT_EQ(w->Command13->text(), QStringLiteral("Payment"));
    EXPECT_EQ(w->lblContractRate->text(), QStringLiteral("Other Charge"));
    EXPECT_EQ(items(w->Combo1), (QStringList{"AROOM", "CASH1", "ZPAY"}));

    // A refill keeps the mode; choosing a code describes it by the room.
    open();
    EXPECT_EQ(items(w->Combo1), (QStringList{"AROOM", "CASH1", "ZPAY"}));
    choose(w, "CASH1");
    EXPECT_EQ(w->tketerangan->text(), QStringLiteral("101 Desc CASH1"));
    EXPECT_TRUE(messages.shown.empty());

    w->Command13->click();
    EXPECT_EQ(items(w->Combo1), (QStringList{"CASH1", "ZPAY"}));
}

TEST_F(GuestFolioWindow, ShowsTheStoredStayAndOpensInTheModeAsked)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    addCode({.kode = "CASH1", .jenis = "-", .kas = "Y"});
    addCode({.kode = "AROOM"});
    tagihan *w = open();
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->txtDaily->text(), QStringLiteral("350,000"));

    // Another desk's posting: the next reload shows the stored balance.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET totaltagihan = ?, nama = 'Budi'"),
                      {foliotest::money("12345.675").toSql()});
    // isi_data() reads the stay again as well as the lines. The stored 12345.675 has more decimals
    // than the box, which shows it rounded to two.
    w->isi_data();
    EXPECT_EQ(w->Text5->text(), QStringLiteral("12,345.68"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Budi"));

    using Entry = handoffs::tagihanSetup::Entry;
    // The handoff may ask for a mode. Without one, as in the next call, a window that is already
    // open stays in the mode it has; Entry::Payment then switches it back.
    windows().show(tagihan::Name, handoffs::guestFolio(Folio, Entry::OtherCharge));
    EXPECT_EQ(w->Command13->text(), QStringLiteral("Payment"));
    EXPECT_EQ(items(w->Combo1), (QStringList{"AROOM", "CASH1"}));
    windows().show(tagihan::Name, handoffs::guestFolio(Folio));
    EXPECT_EQ(w->Command13->text(), QStringLiteral("Payment")) << "the mode as it is";
    windows().show(tagihan::Name, handoffs::guestFolio(Folio, Entry::Payment));
    EXPECT_EQ(items(w->Combo1), QStringList{"CASH1"});

    // A folio no stay holds: only its number, and nothing of the last stay.
    windows().show(tagihan::Name, handoffs::guestFolio(QStringLiteral("TG9")));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("TG9"));
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Text2->text(), QString());
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0"));
}

TEST_F(GuestFolioWindow, LockedCodesLockTheAmountUnlessPackages)
{
    addCode({.kode = "LOCKD", .lock = "Y", .nilai = "75000"});
    addCode({.kode = "PLOCK", .lock = "Y", .paket = "P"});
    addCode({.kode = "FREE"});
    tagihan *w = open();
    w->Command13->click();
    choose(w, "LOCKD");
    // The order of choices matters: a free code comes after a locked one each time, which shows
    // that the read-only state is lifted again and not merely left unset.
    EXPECT_TRUE(w->Text4->isReadOnly());
    EXPECT_EQ(w->Text4->text(), QStringLiteral("75,000.00"));
    choose(w, "PLOCK");
    EXPECT_FALSE(w->Text4->isReadOnly());
    choose(w, "LOCKD");
    choose(w, "FREE");
    EXPECT_FALSE(w->Text4->isReadOnly());
}

// The code, the text typed and the dollar setting go in; amount, tax and service are the exact
// texts the three boxes must show after Enter.
struct SplitCase {
    Code code;
    const char *typed;
    int dollar;
    const char *amount, *tax, *service;
};

TEST_F(GuestFolioWindow, AmountBoxSplitsOnEnter)
{
    // Service is 10% of the base and tax 10% of base plus service. INCY takes 121,000 apart into
    // 100,000 + 10,000 + 11,000. EXCL first rounds 1235.5 to 1236, then gets service 124 and tax
    // 10% of 1360 = 136. Halves go to the even unit, so 1234.5 becomes 1234. The package shows its
    // stored 12 and 3 unchanged, and "00" passes as an amount although "0" is refused elsewhere.
    const SplitCase cases[] = {
        {{.kode = "INCY", .include = "Y", .tax = "Y", .service = "Y"}, "121,000", 0, "100000", "11,000.00", "10,000.00"},
        {{.kode = "INCT", .include = "T", .tax = "Y"}, "110000", 0, "100000", "10,000.00", "0"},
        {{.kode = "EXCL", .tax = "Y", .service = "Y"}, "1235.5", 0, "1,236.00", "136.00", "124.00"},
        {{.kode = "EXCL"}, "1234.5", 0, "1,234.00", "0.00", "0.00"},
        {{.kode = "EXCL"}, "1235.5", 1, "1,235.50", "0.00", "0.00"},
        {{.kode = "PAKET", .paket = "P"}, "250000", 0, "250,000.00", "12", "3"},
        {{.kode = "EXCL"}, "00", 0, "0.00", "0.00", "0.00"},
    };
    addCode({.kode = "INCY", .include = "Y", .tax = "Y", .service = "Y"});
    addCode({.kode = "INCT", .include = "T", .tax = "Y"});
    addCode({.kode = "EXCL"});
    addCode({.kode = "PAKET", .paket = "P"}, "12", "3");
    tagihan *w = open();
    w->Command13->click();
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.typed);
        // EXCL serves several cases with and without tax and service, so its row is rewritten in
        // each round, before the code is chosen and the amount entered.
        platform::execSql(db(), QStringLiteral("UPDATE pos SET tax = ?, service = ? WHERE kode = 'EXCL'"),
                          {QString::fromLatin1(c.code.tax), QString::fromLatin1(c.code.service)});
        setDollar(c.dollar);
        choose(w, c.code.kode);
        // Choosing a code withdraws Add, so each round has to earn it again through Enter.
        EXPECT_FALSE(w->Command1->isEnabled());
        w->Text4->setFocus();
        enterAmount(w, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->Text4->text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(w->txttax->text(), QString::fromLatin1(c.tax));
        EXPECT_EQ(w->txtservice->text(), QString::fromLatin1(c.service));
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_FALSE(w->lblangka2->isVisible());
        EXPECT_TRUE(messages.shown.empty());
    }
    // Typing in the amount again withdraws Add until the next Enter.
    QTest::keyClicks(w->Text4, QStringLiteral("5"));
    EXPECT_FALSE(w->Command1->isEnabled());
}

TEST_F(GuestFolioWindow, AmountBoxKeys)
{
    addCode({.kode = "EXCL"});
    tagihan *w = open();
    w->Command13->click();
    choose(w, "EXCL");
    w->Text4->setFocus();
    w->Text4->setText(QStringLiteral("7"));
    EXPECT_EQ(w->lblangka2->text(), QStringLiteral("7"));
    // The key fills in the daily rate times the nights, 350,000 * 3 = 1,050,000, with the grouped
    // form in the label beside it. It does not enable Add; Enter is still needed.
    QTest::keyClick(w->Text4, '=');
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1050000"));
    EXPECT_EQ(w->lblangka2->text(), QStringLiteral("1,050,000"));
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Text4->clear();
    // The key filter lets digits through here and drops letters and the comma. Commas can still
    // arrive by setText(), as in the next entry.
    QTest::keyClicks(w->Text4, QStringLiteral("12a,b3"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("123"));

    enterAmount(w, QStringLiteral("1,234,567"));
    EXPECT_FALSE(w->Label16->isHidden());
    EXPECT_EQ(w->Label16->text(),
              QStringLiteral("SATU JUTA DUA RATUS TIGA PULUH EMPAT RIBU LIMA RATUS ENAM PULUH TUJUH RUPIAH"));
}

TEST_F(GuestFolioWindow, EnterWalksThroughTheEntry)
{
    addCode({.kode = "EXCL", .nilai = "25000"});
    tagihan *w = open();
    // QApplication::focusWidget() reports nothing useful unless the window is active, so the test
    // waits for that before it follows the focus.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Command13->click();
    choose(w, "EXCL");
    w->Combo1->setFocus();
    QTest::keyClick(w->Combo1, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->tketerangan);
    // The cursor stands at the end with nothing selected, so further typing adds to the remark.
    // The amount box, by contrast, comes up fully selected, so typing replaces the default.
    EXPECT_EQ(w->tketerangan->cursorPosition(), w->tketerangan->text().size());
    EXPECT_FALSE(w->tketerangan->hasSelectedText());
    QTest::keyClick(w->tketerangan, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->Text4);
    EXPECT_EQ(w->Text4->selectedText(), QStringLiteral("25,000.00"));
    QTest::keyClick(w->Text4, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Command1);
}

TEST_F(GuestFolioWindow, RefusedAmountsAndAnEmptyCodeList)
{
    addCode({.kode = "EXCL"});
    tagihan *w = open();
    w->Command13->click();
    choose(w, "EXCL");
    // Empty, zero and malformed amounts all get the same message, and Add stays disabled. The
    // messages are cleared in each round so that exactly one can be demanded.
    for (const char *typed : {"", "0", "0.00", "-", "1.2.3", "."}) {
        SCOPED_TRACE(typed);
        messages.clear();
        enterAmount(w, QString::fromLatin1(typed));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("Jumlah harus diisi !"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_FALSE(w->Command1->isEnabled());
    }
    // With no amount to spell out, the words label is left with the currency word alone.
    EXPECT_EQ(w->Label16->text(), QStringLiteral("RUPIAH"));

    // A code gone from pos since it was listed.
    platform::execSql(db(), QStringLiteral("DELETE FROM pos WHERE kode = 'EXCL'"));
    // The list still shows the code, but Enter looks it up again and finds the row gone.
    messages.clear();
    enterAmount(w, QStringLiteral("100"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, cashier::NoCodeText);
    EXPECT_FALSE(w->Command1->isEnabled());

    // No payment code at all: only the code message, the words untouched.
    platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    // Two clicks go to Payment and back to Other Charge, so both lists are read anew from the
    // emptied table.
    w->Command13->click();
    w->Command13->click();
    EXPECT_EQ(w->Combo1->count(), 0);
    // A marker text: if Enter wrote the amount in words before checking for a code, it would be
    // overwritten.
    w->Label16->setText(QStringLiteral("earlier"));
    messages.clear();
    enterAmount(w, QStringLiteral("100"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kode Pendapatan Kosong, Silahkan dipilih terlebih dahulu"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Corvantis Hotel"));
    EXPECT_EQ(w->Label16->text(), QStringLiteral("earlier"));
}

TEST_F(GuestFolioWindow, RightsAndThePrintStartLine)
{
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Index 21 is K22 and index 29 is K30, the flags being counted from 0. The window opened under
    // this login has three buttons disabled and Command6 hidden.
    flag[21] = QLatin1Char('0'); // K22
    flag[29] = QLatin1Char('0'); // K30
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    tagihan *w = open();
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_FALSE(w->Command7->isEnabled());
    EXPECT_TRUE(w->Command6->isHidden());
    // Closed so that the next open() builds the window under the new login.
    windows().close(tagihan::Name);

    testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"));
    w = open();
    EXPECT_FALSE(w->Command6->isHidden());
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_FALSE(w->Label12->text().isEmpty());
    EXPECT_TRUE(w->txtnomor->text().startsWith(QStringLiteral("BL0324")));

    w->Command3->click();
    EXPECT_FALSE(w->Frame7->isHidden());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("1"));
    w->TBaris->clear();
    // The box drops the letter but takes digits, minus and point, so a text like this can stand in
    // it. Whether it is a usable line number is not decided while typing.
    QTest::keyClicks(w->TBaris, QStringLiteral("2x-.5"));
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("2-.5"));
    w->Command10->click();
    EXPECT_TRUE(w->Frame7->isHidden());
    EXPECT_TRUE(w->Command3->isEnabled());
}

TEST_F(GuestFolioWindow, RecalculateRebuildsTheShownFolio)
{
    // The stored balance of 999 and the saldo values below are wrong on purpose, so the right
    // figures afterwards can come only from the recalculation.
    addStay(db(), Stay, Folio, records::InHouse, "999");
    addLine(db(), Folio, QStringLiteral("BL1"), "100", QString(), "1");
    addLine(db(), Folio, QStringLiteral("BL2"), "-30", PackageMark, "1");
    addLine(db(), Folio, PackageMark, "20", QStringLiteral("BL2"), "7");
    addLine(db(), Folio, PackageMark, "10", QStringLiteral("BL2"), "8");
    addLine(db(), Folio, QStringLiteral("BL3"), "50", QString(), "1");
    tagihan *w = open();
    EXPECT_TRUE(w->cmdhitulap->isHidden());
    // The two recalculation buttons stay hidden until Label6 is double-clicked, and they hide
    // again after a run.
    QTest::mouseDClick(w->Label6, Qt::LeftButton);
    EXPECT_FALSE(w->cmdhitulap->isHidden());
    EXPECT_FALSE(w->Command14->isHidden());

    w->cmdhitulap->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" hitung ulang selesai !"));
    EXPECT_TRUE(w->cmdhitulap->isHidden());
    EXPECT_TRUE(w->Command14->isHidden());
    QStringList saldos;
    for (int r = 0; r < w->FlexGrid->rowCount(); ++r)
        saldos << w->FlexGrid->text(r, records::FolioCol::saldo);
    // Newest first, so read from the right: 100, then 100 - 30 = 70, then 70 + 50 = 120. The
    // components' 20 and 10 take no part.
    EXPECT_EQ(saldos, (QStringList{"120.00", "70.00", "100.00"}));
    EXPECT_EQ(platform::Money::fromSql(platform::scalarSql(
                  db(), QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {Stay})),
              foliotest::money("120"));
    // The component rows keep the saldo they had, 7 and 8; the rebuild passes over them.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE nobill = 'PACK' "
                                                       "AND saldo IN (?, ?)"),
                                  {foliotest::money("7").toSql(), foliotest::money("8").toSql()})
                  .toInt(),
              2);
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT keterangan FROM LogActivity_temp")).toString(),
              QStringLiteral("No Tagihan: TG0324070001 No Tamu : CI0324070001 "));
}

TEST_F(GuestFolioWindow, RecalculateAllWithNobodyInHouseStillReports)
{
    tagihan *w = open();
    QTest::mouseDClick(w->Label6, Qt::LeftButton);
    w->Command14->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Hitung ulang semua tamu selesai !"));
    EXPECT_TRUE(w->Command14->isHidden());
    // A run over all stays writes one log entry with a fixed text in place of folio and stay
    // numbers, even when there was nothing to rebuild.
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT keterangan FROM LogActivity_temp")).toString(),
              QStringLiteral("Hitung Ulang Semua"));
}

TEST_F(GuestFolioWindow, AFailedRecalculationSaysSoAndKeepsEveryRow)
{
    addStay(db(), Stay, Folio, records::InHouse, "999");
    addLine(db(), Folio, QStringLiteral("BL1"), "100", QString(), "1");
    tagihan *w = open();
    // The trigger makes the log insert fail. The saldo of 1 and the balance of 999 must both
    // survive, so the new figures and the log entry stand or fall together.
    platform::execSql(db(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON LogActivity_temp "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QTest::mouseDClick(w->Label6, Qt::LeftButton);
    w->cmdhitulap->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT saldo FROM tagihan")).toLongLong(),
              foliotest::money("1").raw());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT totaltagihan FROM tamu")).toLongLong(),
              foliotest::money("999").raw());
}

} // namespace

TEST_F(GuestFolioWindow, AddPostsThePaymentAndClearsTheEntry)
{
    addStay(db(), Stay, Folio);
    // By position: code CSH, "-" for a credit, no include, tax or service, and the payment mark
    // "Y" that puts it in the list shown on opening.
    addCode({"CSH", "-", "N", "N", "N", "Y"});
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "CSH");
    enterAmount(w, QStringLiteral("50000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    messages.clear();
    // Prepares the answer to the question about printing a note, which comes up while the click on
    // Command1 is still running.
    messages.answerNo();
    w->Command1->click();

    EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan", "Cetak Nota ?"}));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_FALSE(w->Command1->isEnabled());
    // A payment typed as a positive 50,000 takes the balance from 0 to -50,000. The box for the
    // next bill number moves on at once, from 0001 to 0002.
    EXPECT_EQ(w->Text5->text(), QStringLiteral("-50,000.00"));
    ASSERT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_EQ(w->FlexGrid->text(0, records::FolioCol::nobill), QStringLiteral("BL0324070001"));
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("BL0324070002"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->Label16->isHidden());
}

TEST_F(GuestFolioWindow, AddPostsOnlyTheSplitTheLastEnterConfirmed)
{
    addStay(db(), Stay, Folio);
    // A line already on the folio, needed so that a row can be clicked in the middle of an entry.
    // posted() leaves it out of its count.
    addLine(db(), Folio, QStringLiteral("BL9"), "-50");
    addCode({.kode = "SVC", .tax = "Y", .service = "Y", .kas = "Y", .nilai = "100000"});
    addCode({.kode = "XBED", .kas = "Y", .nilai = "100000"});
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    w->Command13->click(); // Other Charge: every code
    const auto posted = [this] {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE nobill <> 'BL9'")).toInt();
    };

    // The payment line's 0.00 / 0.00 replace the entry's tax and service.
    choose(w, "SVC");
    enterAmount(w, QStringLiteral("100000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    // The tax and service boxes serve both the entry and the chosen line. After this click they
    // show the line's figures, so Add must go, or it would post under figures that Enter did not
    // work out.
    testsupport::clickRow(w->FlexGrid, 0);
    EXPECT_EQ(w->txttax->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(posted(), 0);

    // Another code whose default amount is the text already in the box.
    enterAmount(w, QStringLiteral("100000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    // The text stays 100,000.00 when XBED is chosen, so the box reports no change. The withdrawal
    // of Add has to come from the choice of code itself.
    choose(w, "XBED");
    EXPECT_EQ(w->Text4->text(), QStringLiteral("100,000.00"));
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(posted(), 0);

    // Enter, then Add, posts what Enter showed.
    choose(w, "SVC");
    enterAmount(w, QStringLiteral("100000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    messages.clear();
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan", "Cetak Nota ?"}));
    const platform::Rows line =
        platform::queryRows(db(), QStringLiteral("SELECT jumlah, tax, service FROM tagihan WHERE dept = 'SVC'"));
    ASSERT_EQ(line.count(), 1);
    // For 100,000 the service is 10,000 and the tax 10% of 110,000 = 11,000, the same as Enter
    // showed. The posting code is found in the dept column.
    EXPECT_EQ(line.value(0, 0).toLongLong(), foliotest::money("100000").raw());
    EXPECT_EQ(line.value(0, 1).toLongLong(), foliotest::money("11000").raw());
    EXPECT_EQ(line.value(0, 2).toLongLong(), foliotest::money("10000").raw());
}

// A mode whose code list is empty leaves no code to post under: the split
// Enter made for the other mode's code goes with the list.
TEST_F(GuestFolioWindow, AModeSwitchToAnEmptyCodeListDropsTheSplit)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    addCode({.kode = "AROOM", .nilai = "350000"}); // an other charge; no payment code at all
    const struct {
        const char *by;
        std::function<void(tagihan *)> toggle;
    } switches[] = {
        {"button", [](tagihan *w) { w->Command13->click(); }},
        {"Space", [](tagihan *w) { QTest::keyClick(w->Combo1, Qt::Key_Space); }},
    };
    for (const auto &s : switches) {
        SCOPED_TRACE(s.by);
        tagihan *w = open();
        ASSERT_NE(w, nullptr);
        // The window may come up in Payment, where this table offers no code at all; the click
        // then brings the list with AROOM.
        if (w->Combo1->count() == 0)
            w->Command13->click(); // Other Charge
        choose(w, "AROOM");
        enterAmount(w, QStringLiteral("350000"));
        ASSERT_TRUE(w->Command1->isEnabled());
        messages.clear();

        w->Combo1->setFocus();
        s.toggle(w);
        ASSERT_EQ(w->Combo1->count(), 0);
        // The list is now empty while the amount box may still hold the old figure. A click on the
        // disabled button must post nothing, neither a line nor a sum in pos.
        EXPECT_FALSE(w->Command1->isEnabled());
        w->Command1->click();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT today FROM pos WHERE kode = 'AROOM'")), 0);
        // Each way of switching starts on a new window, free of what the previous round left.
        windows().close(tagihan::Name);
    }
}

TEST_F(GuestFolioWindow, APostingWhoseBalanceIsRebuiltShowsTheStoredFigures)
{
    // The stored balance drifted one unit from the lines: the payment of
    // the 100 leaves a saldo of 1, and the posting rebuilds the folio.
    addStay(db(), Stay, Folio, records::InHouse, "101");
    addLine(db(), Folio, QStringLiteral("BL1"), "100", QString(), "100");
    addCode({.kode = "CSH", .jenis = "-", .kas = "Y"});
    // The Cashier list is opened before the posting, so its row shows whether the window refreshes
    // it with the rebuilt balance.
    windows().show(cashier::DaftarTamu::Name);
    auto *list = windows().find<cashier::DaftarTamu>(cashier::DaftarTamu::Name);
    ASSERT_NE(list, nullptr);
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "CSH");
    enterAmount(w, QStringLiteral("100"));
    messages.answerNo();
    w->Command1->click();

    // 101 - 100 would leave 1, but the lines add up to 100 - 100 = 0. Line, stay, window and
    // Cashier list must all agree on the 0.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT saldo FROM tagihan WHERE nobill <> 'BL1'")).toLongLong(),
              0);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT totaltagihan FROM tamu")).toLongLong(), 0);
    ASSERT_EQ(w->FlexGrid->rowCount(), 2);
    EXPECT_EQ(w->FlexGrid->text(0, records::FolioCol::saldo), QStringLiteral("0.00"));
    EXPECT_EQ(w->FlexGrid->text(1, records::FolioCol::saldo), QStringLiteral("100.00"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));
    ASSERT_EQ(list->FlexGrid->rowCount(), 1);
    EXPECT_EQ(list->FlexGrid->text(0, records::StayCol::totaltagihan), QStringLiteral("0.00"));
}

// After a posting the Cashier list shows the stay's new balance in its row
// and in its totals as a reload shows them, the selection kept.
TEST_F(GuestFolioWindow, APostingRefreshesItsStaysRowAndTheTotalsOfTheCashierList)
{
    addStay(db(), QStringLiteral("CI0324070002"), QStringLiteral("TG0324070002"), records::InHouse, "250");
    addStay(db(), Stay, Folio, records::InHouse, "100");
    // A checked-out stay whose balance still counts in the list's total: 250 + 60 + 75 = 385 once
    // 40 of the 100 is paid.
    addStay(db(), QStringLiteral("CI0324070003"), QStringLiteral("TG0324070003"), records::CheckedOut, "75");
    addLine(db(), Folio, QStringLiteral("BL1"), "100", QString(), "100");
    addCode({.kode = "CSH", .jenis = "-", .kas = "Y"});
    windows().show(cashier::DaftarTamu::Name);
    auto *list = windows().find<cashier::DaftarTamu>(cashier::DaftarTamu::Name);
    ASSERT_NE(list, nullptr);
    // Takes down both totals, the selected row, and each cell's text with its background colour,
    // so one comparison covers everything the list displays.
    const auto shown = [list] {
        QStringList out{list->Text4->text(), list->Text10->text(), QString::number(list->FlexGrid->currentRow())};
        for (int r = 0; r < list->FlexGrid->rowCount(); ++r)
            for (int c = 0; c < list->FlexGrid->columnCount(); ++c)
                out << list->FlexGrid->text(r, c) + QLatin1Char('@') + testsupport::backColor(list->FlexGrid, r, c).name();
        return out;
    };
    testsupport::clickRow(list->FlexGrid, 2);
    const QStringList before = shown();
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "CSH");
    enterAmount(w, QStringLiteral("40"));
    messages.answerNo();
    w->Command1->click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), 2);

    const QStringList after = shown();
    // Without this, the comparison after the reload would also pass if the posting had left the
    // list untouched.
    EXPECT_NE(after, before);
    EXPECT_EQ(list->Text4->text(), QStringLiteral("385.00"));
    // The refresh after a posting must give exactly what a full reload gives, selection and
    // colours included.
    list->isi_data();
    EXPECT_EQ(after, shown());
}

// Amounts as a clerk may type or paste them: each is posted with its exact
// value, or refused with a message and nothing stored.
TEST_F(GuestFolioWindow, AmountsAreTakenExactlyOrRefusedUpToTheCeiling)
{
    addStay(db(), Stay, Folio);
    addCode({"MISC", "+", "N", "N", "N", "Y"});
    // With decimals kept, no rounding stands between the text typed and the amount stored.
    setDollar(1);
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    const QString notANumber = QStringLiteral("Jumlah harus diisi !");
    // The ceiling itself is taken and one unit more is refused. A comma is valid only where it
    // groups thousands: "1,500" is 1500, while "1,5" and "1.500,00" are refused, as are digits of
    // another script. A minus sign is accepted.
    const struct {
        QString text;
        std::optional<Money> posted; // nullopt: refused with `refusal`
        QString refusal;
    } cases[] = {
        {QStringLiteral("999,999,999,999"), Money::ceiling(), {}},
        {QStringLiteral("1,000,000,000,000"), std::nullopt, platform::AmountCeilingText},
        {QStringLiteral("12345678901234567890"), std::nullopt, platform::AmountCeilingText},
        {QStringLiteral("1,5"), std::nullopt, notANumber},
        {QStringLiteral("1,500"), Money::fromWhole(1500), {}},
        {QStringLiteral("1.500,00"), std::nullopt, notANumber},
        {QStringLiteral("\u0661\u0665\u0660\u0660"), std::nullopt, notANumber},
        {QStringLiteral("-50000"), Money::fromWhole(-50000), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Counted anew in each round, because accepted amounts stay on the folio and the table
        // grows from case to case.
        const qint64 lines = count(QStringLiteral("SELECT COUNT(*) FROM tagihan"));
        messages.clear();
        choose(w, "MISC");
        enterAmount(w, c.text);
        if (!c.posted) {
            EXPECT_EQ(messages.texts(), QStringList{c.refusal});
            EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
            EXPECT_FALSE(w->Command1->isEnabled());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), lines);
            continue;
        }
        ASSERT_TRUE(w->Command1->isEnabled()) << messages.texts().join('|').toStdString();
        messages.answerNo();
        w->Command1->click();
        EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan", "Cetak Nota ?"}));
        // The newest line must hold the amount exactly, compared as Money and not as displayed
        // text.
        EXPECT_EQ(Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT jumlah FROM tagihan ORDER BY ID DESC "
                                                                          "LIMIT 1"))),
                  *c.posted);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), lines + 1);
    }
}

// A posting whose figures would pass the int64 range: refused with the
// reason, and every row as it was.
TEST_F(GuestFolioWindow, APostingThatWouldPassTheRangeFailsAndWritesNothing)
{
    addStay(db(), Stay, Folio);
    addCode({"MISC", "+", "N", "N", "N", "Y"});
    // These are the tables a posting might touch; the snapshots compare them before and after the
    // click.
    const QStringList tables = {QStringLiteral("tagihan"), QStringLiteral("tamu"), QStringLiteral("pos"),
                                QStringLiteral("hitung")};
    const auto snapshot = [&] { return testsupport::snapshot(db(), tables); };
    // The start value lies 807 below the largest int64, which is less than a tenth of one unit of
    // money. Any real amount added to it would overflow, first in the code's yearly figure and
    // then in the stay's balance.
    for (const char *near : {"UPDATE pos SET ytd = 9223372036854775000 WHERE kode = 'MISC'",
                             "UPDATE tamu SET totaltagihan = 9223372036854775000"}) {
        SCOPED_TRACE(near);
        // Both figures go back to 0 first, so each round has just one of them near the limit.
        platform::execSql(db(), QStringLiteral("UPDATE pos SET ytd = 0"));
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET totaltagihan = 0"));
        platform::execSql(db(), QString::fromLatin1(near));
        tagihan *w = open();
        ASSERT_NE(w, nullptr);
        const QStringList before = snapshot();
        choose(w, "MISC");
        enterAmount(w, QStringLiteral("999,999,999,999"));
        // The amount is within the ceiling for one entry, so Enter accepts it. The overflow comes
        // to light when it is added to the stored figures.
        ASSERT_TRUE(w->Command1->isEnabled());
        messages.clear();
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{platform::AmountOverflowText});
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(snapshot(), before);
        windows().close(tagihan::Name);
    }
}

TEST_F(GuestFolioWindow, AddOfTheAdvanceDepositCodeWritesNothing)
{
    addStay(db(), Stay, Folio);
    // ADPS is already in the template's table; it only has to be made active and marked as a
    // payment to be listed.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET aktif = 'Y', kas = 'Y' WHERE kode = 'ADPS'"));
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "ADPS");
    enterAmount(w, QStringLiteral("50000"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{" Gunakan Fasilitas Advance Deposit.... "}));
    // The refusal leaves the entry as it stands, with Add still enabled.
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt(), 0);
}

TEST_F(GuestFolioWindow, APackageLineOpensItsComponentsToView)
{
    addLine(db(), Folio, QStringLiteral("BL1"), "100");
    addLine(db(), Folio, QStringLiteral("BL2"), "300", PackageMark);
    addLine(db(), Folio, PackageMark, "200", QStringLiteral("BL2"));
    addLine(db(), Folio, PackageMark, "100", QStringLiteral("BL2"));
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    // Newest first, so row 0 is the package BL2 and row 1 the plain BL1. The plain line is tried
    // first, while the components window is known to be closed.
    testsupport::doubleClickRow(w->FlexGrid, 1); // BL1 opens nothing
    EXPECT_FALSE(windows().isOpen(cashier::ListPaket::Name));
    testsupport::doubleClickRow(w->FlexGrid, 0);
    auto *v = windows().find<cashier::ListPaket>(cashier::ListPaket::Name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Text3->text(), QStringLiteral("BL2"));
    EXPECT_EQ(v->Text4->text(), QStringLiteral("300.00"));
    EXPECT_EQ(v->FlexGrid->rowCount(), 2);
    // The components add up to 200 + 100 = 300, the amount of the package line itself. The
    // disabled controls below show that this way in is for viewing.
    EXPECT_EQ(v->txttot->text(), QStringLiteral("300.00"));
    EXPECT_FALSE(v->Option1->isEnabled());
    EXPECT_FALSE(v->Frame7->isEnabled());
}

namespace {

// Two desks on one hotel file: what another desk changes between this
// desk's Enter and its Add is never posted as Enter showed it.
TEST_F(GuestFolioWindow, ACodeOrPackageChangedElsewhereBetweenEnterAndAddIsRefused)
{
    addStay(db(), Stay, Folio);
    addCode({.kode = "SVC", .tax = "Y", .service = "Y", .nilai = "100000"});
    addCode({.kode = "ROOM"});
    addCode({.kode = "BKF"});
    addCode({.kode = "PKG", .paket = "P"});
    // ROOM at 500,000 and BKF at 200,000 make the 700,000 that is later entered for the package.
    const char *insertComponent = "INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, tax, service, TOTAL) "
                                  "VALUES ('PKG', ?, ?, 'Y', ?, 0, 0, ?)";
    for (const auto &[kode, amount] : {std::pair{"ROOM", "500000"}, std::pair{"BKF", "200000"}})
        platform::execSql(db(), QString::fromLatin1(insertComponent),
                          {QString::fromLatin1(kode), QString::fromLatin1(kode), foliotest::money(amount).toSql(),
                           foliotest::money(amount).toSql()});
    tagihan *w = open();
    ASSERT_NE(w, nullptr);
    w->Command13->click(); // Other Charge: every code
    // A second connection to the same database file, so its changes arrive without this window
    // being told.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());

    // The rounds build on one another: the second sets jenis back to "+" and drops the tax
    // instead. The third raises ROOM to 700,000, so the components come to 900,000 against the
    // 700,000 entered.
    const struct {
        const char *name, *kode, *amount, *elsewhere;
        QString text;
    } cases[] = {
        {"charge turned credit", "SVC", "100000", "UPDATE pos SET jenis = '-' WHERE kode = 'SVC'",
         QStringLiteral(" Kode SVC sudah diubah dari komputer lain, data tidak disimpan. Tekan Enter pada jumlah "
                        "sekali lagi ... ")},
        {"tax dropped", "SVC", "100000", "UPDATE pos SET jenis = '+', tax = 'N' WHERE kode = 'SVC'",
         QStringLiteral(" Kode SVC sudah diubah dari komputer lain, data tidak disimpan. Tekan Enter pada jumlah "
                        "sekali lagi ... ")},
        {"package raised to 900,000", "PKG", "700000",
         "UPDATE paket SET nilai = 7000000000, TOTAL = 7000000000 WHERE KodePak = 'PKG' AND kode = 'ROOM'",
         cashier::texts::PackageUnbalanced},
    };
    for (const auto &c : cases) {
        choose(w, c.kode);
        enterAmount(w, QString::fromLatin1(c.amount));
        ASSERT_TRUE(w->Command1->isEnabled()) << c.name;
        // The change falls between Enter, which has enabled Add, and the click on it. Add must
        // compare with the stored rows again and not rely on what Enter read.
        platform::execSql(other.db(), QString::fromLatin1(c.elsewhere));
        messages.clear();
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.name;
        // Nothing may be half written: no line, no sum in pos and no change of the balance.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("SELECT COALESCE(SUM(today), 0) FROM pos")), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("SELECT COALESCE(totaltagihan, 0) FROM tamu")), 0) << c.name;
    }
    // Split again with the code as it now stands, the entry posts.
    choose(w, "SVC");
    enterAmount(w, QStringLiteral("100000"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});
    // The tax was dropped in the second round, so the total is 100,000 plus 10,000 service. SVC
    // has no payment mark here, which is why no question about a note follows and no answer is
    // prepared.
    EXPECT_EQ(count(QStringLiteral("SELECT TOTAL FROM tagihan")), foliotest::money("110000").raw());
}

// "=": the rate as the header shows it (whole units) times the nights,
// from the values; no product for a rate shown as nothing, without nights,
// or past what an amount holds.
TEST(FolioEquals, TheShownRateTimesTheNights)
{
    // Rates are raw values in ten-thousandths, so 3'500'000'000 is 350,000. A half rounds up here,
    // 350,004.50 to 350,005, unlike the amount box, which rounds halves to even. The product may
    // exceed the ceiling for one amount, as nine nights at the ceiling do, but a million nights
    // would no longer fit the stored form and give no product.
    const struct {
        qint64 rateRaw;
        std::optional<qint64> nights;
        std::optional<QString> product;
    } cases[] = {
        {3'500'000'000, 3, QStringLiteral("1050000")},
        {3'500'004'900, 2, QStringLiteral("700000")}, // 350,000.49 shows as 350,000
        {3'500'045'000, 2, QStringLiteral("700010")}, // 350,004.50 shows as 350,005
        {Money::ceiling().raw(), 9, QStringLiteral("8999999999991")}, // past the ceiling, whole
        {Money::ceiling().raw(), 1'000'000, std::nullopt},
        {4'900, 3, std::nullopt}, // 0.49 shows as nothing
        {3'500'000'000, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cashier::dailyTimesNights(Money::fromRaw(c.rateRaw), c.nights), c.product) << c.rateRaw;
}

} // namespace
