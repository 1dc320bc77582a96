// The Cashier list's hand-offs: Payment, Check Out, Bill Transfer and Daily
// Rate, driven from the list as the cashier uses it.
#include "cashier/cashierhandoffs.h"
#include "cashier/daftartamu.h"
#include "cashier/lunas.h"
#include "cashier/registration.h"
#include "cashier/split.h"
#include "cashier/tagihan.h"
#include "cashier/tagihanrutin.h"
#include "core/loginstate.h"
#include "handoffs/tagihanrutin.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/grid.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/windows.h"
#include "users/passmanager.h"
#include "users/registration.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cashier::DaftarTamu;
using platform::Money;
using platform::windows;
using namespace records::StayCol;

namespace {

// The text must be a valid amount, because the parsed result is unwrapped without a check.
Money money(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// The spaces at both ends belong to the message; the tests compare the whole text.
const QString NoGuestChosen = QStringLiteral(" Pilih Tamu terlebih dahulu... ");
const QString AlreadyCheckedOut = QStringLiteral(" Tamu sudah Check Out ... ");

// A stay in the room from the 10th to the 13th of March 2024.
records::Stay stay(const char *room, const char *rate = "350000", const char *balance = "0")
{
    records::Stay s;
    s.nokamar = QString::fromLatin1(room);
    // The keys follow from the room: "101" gives stay TG101, folio BL101 and the name Guest 101.
    // Tests can therefore name the expected values directly, but two stays for the same room in
    // one test would share their keys.
    s.notamu = QStringLiteral("TG") + s.nokamar;
    s.notagihan = QStringLiteral("BL") + s.nokamar;
    s.nama = QStringLiteral("Guest ") + s.nokamar;
    s.tanggal_CI = QDate(2024, 3, 10);
    s.Tanggal_CO = QDate(2024, 3, 13);
    s.harian = money(rate);
    s.totaltagihan = money(balance);
    s.idtravel = QStringLiteral("T01");
    s.namatravel = QStringLiteral("Sunny Tours");
    return s;
}

// Looks for an edit box first and then for a label, so one table of expected values can cover both
// kinds. A missing control is reported as a failure, since the empty text returned would otherwise
// pass where an empty value is expected.
QString textOf(QWidget *window, const char *name)
{
    if (auto *box = window->findChild<QLineEdit *>(QString::fromLatin1(name)))
        return box->text();
    if (auto *caption = window->findChild<QLabel *>(QString::fromLatin1(name)))
        return caption->text();
    ADD_FAILURE() << "no control " << name;
    return {};
}

// Drives the real list window against the fixture's database and then looks at which windows
// opened, what they show and what was stored. Stays are added before open(); one added later needs
// a reload of the list.
class CashierHandoffs : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        useSampleHotel();
        cashier::registerCashierWindows(windows());
        if (withPasswordWindow())
            users::registerUsersWindows(windows());
    }
    // SetUp asks this while the test object is fully built, so a derived fixture's override takes
    // effect and decides whether the supervisor window is registered.
    virtual bool withPasswordWindow() const { return true; }

    void add(const records::Stay &s) { records::addStay(db(), s); }

    DaftarTamu *open()
    {
        windows().show(DaftarTamu::Name);
        auto *l = windows().find<DaftarTamu>(DaftarTamu::Name);
        testsupport::activate(l);
        return l;
    }
    // Clicks the row of the room: that stay is selected.
    static int rowOf(DaftarTamu *l, const QString &room)
    {
        // Searches the room column, so tests do not depend on the list's order. An unlisted room
        // is reported as a failure and row 0 is returned, which lets the test run on with a valid
        // index when the list has rows.
        for (int r = 0; r < l->FlexGrid->rowCount(); ++r) {
            if (l->FlexGrid->text(r, nokamar) == room)
                return r;
        }
        ADD_FAILURE() << "room not listed: " << room.toStdString();
        return 0;
    }
    static void choose(DaftarTamu *l, const QString &room) { testsupport::clickRow(l->FlexGrid, rowOf(l, room)); }
    static bool isOpen(const QString &name) { return windows().isOpen(name); }
    // Covers the windows that the list's actions can lead to in these tests, the supervisor window
    // included. A hand-off to a further window has to be added here, or the checks that nothing
    // opened would miss it.
    static bool noneOpen()
    {
        for (const QString &name : {cashier::tagihan::Name, cashier::lunas::Name, cashier::TagihanRutin::Name,
                                    cashier::split::Name, QStringLiteral("PassManager")}) {
            if (isOpen(name))
                return false;
        }
        return true;
    }
};

TEST_F(CashierHandoffs, WithoutASelectionOnlyBillTransferOpens)
{
    add(stay("101"));
    DaftarTamu *l = open();
    // Opening the list must not select a stay by itself, or the refusals below would not be put to
    // the test.
    ASSERT_FALSE(l->hasSelection());
    for (QPushButton *b : {l->Command1, l->Command2, l->Command9}) {
        // Cleared for each button, so the comparison also proves that one click gives exactly one
        // message.
        messages.clear();
        b->click();
        EXPECT_EQ(messages.texts(), QStringList{NoGuestChosen}) << b->objectName().toStdString();
    }
    EXPECT_TRUE(noneOpen());

    messages.clear();
    // Bill Transfer differs from the other three: it opens with no stay chosen and says nothing.
    l->Command5->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(windows().find(cashier::split::Name)->isVisible());
}

TEST_F(CashierHandoffs, PaymentFillsTheGuestFolioFromTheStoredStay)
{
    add(stay("101", "350000", "1234567.5"));
    // A rate of zero and a departure on the 11th, one night after arrival, give the second
    // hand-off values that differ from the first: an empty rate and a stay of 1 instead of 3.
    records::Stay free = stay("102", "0");
    free.Tanggal_CO = QDate(2024, 3, 11);
    add(free);
    DaftarTamu *l = open();
    choose(l, QStringLiteral("101"));
    l->Command1->click();
    ASSERT_TRUE(messages.shown.empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    auto *folio = windows().find<cashier::tagihan>(cashier::tagihan::Name);
    ASSERT_TRUE(folio && folio->isVisible());
    // The expected dates go through the program's own formatter, so the test does not fix a date
    // format.
    const QString in = platform::shortDateText(QDate(2024, 3, 10));
    const QString out = platform::shortDateText(QDate(2024, 3, 13));
    // The balance is shown with two decimals, 1234567.5 as 1,234,567.50, while the whole rate is
    // shown without them, as 350,000. The length of stay is the days between the two dates: the
    // 10th to the 13th gives 3.
    const std::pair<const char *, QString> expected[] = {
        {"Text1", "101"},           {"Text2", "Guest 101"},     {"Text3", "TG101"},     {"Text6", "BL101"},
        {"Text5", "1,234,567.50"},  {"Text7", "CI"},            {"Text8", ""},          {"Text9", in},
        {"Text10", out},            {"Text11", "Sunny Tours"},  {"Text13", "T01"},      {"txtCi", in},
        {"txtCo", out},             {"txtDaily", "350,000"},    {"txtLos", "3"},        {"Label26", "STANDARD"}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(textOf(folio, name), value) << name;
    EXPECT_FALSE(isOpen(QStringLiteral("PassManager")));

    // A rate of nothing shows nothing; a double-click does the same.
    testsupport::doubleClickRow(l->FlexGrid, rowOf(l, QStringLiteral("102")));
    EXPECT_EQ(textOf(folio, "Text1"), QStringLiteral("102"));
    EXPECT_EQ(textOf(folio, "txtDaily"), QString());
    EXPECT_EQ(textOf(folio, "txtLos"), QStringLiteral("1"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CashierHandoffs, ACheckedOutStayOffersToCancelItsCheckOutAndNothingElse)
{
    records::Stay s = stay("101");
    s.status = records::CheckedOut;
    s.waktuCO = QTime(10, 15);
    add(s);
    DaftarTamu *l = open();
    choose(l, QStringLiteral("101"));

    // Answers are queued before the click that asks. With No, the question is the single message
    // and no window opens.
    messages.answerNo();
    l->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Tamu sudah Check Out, Anda ingin Membatalkan Check Out ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_TRUE(noneOpen());

    messages.answerYes();
    l->Command1->click();
    auto *pass = windows().find<users::PassManager>(QStringLiteral("PassManager"));
    ASSERT_TRUE(pass && pass->isVisible());
    // isVisibleTo asks whether a button would show within its window, which tells the
    // cancel-check-out button from the one hidden for this use.
    EXPECT_TRUE(pass->Command11->isVisibleTo(pass));
    EXPECT_FALSE(pass->Command1->isVisibleTo(pass));
    EXPECT_EQ(pass->Text8->text(), QString());
    EXPECT_EQ(pass->Text1->text(), QStringLiteral("TG101"));
    EXPECT_EQ(pass->Text2->text(), QStringLiteral("101"));
    EXPECT_EQ(pass->Text6->text(), QStringLiteral("BL101"));
    EXPECT_FALSE(isOpen(cashier::tagihan::Name)) << "the folio is not touched";

    // Check Out and Daily Rate refuse a departed guest outright, with no offer to cancel the
    // check-out.
    for (QPushButton *b : {l->Command2, l->Command9}) {
        messages.clear();
        b->click();
        EXPECT_EQ(messages.texts(), QStringList{AlreadyCheckedOut}) << b->objectName().toStdString();
    }
    EXPECT_FALSE(isOpen(cashier::lunas::Name));
    EXPECT_FALSE(isOpen(cashier::TagihanRutin::Name));
    // Daily Rate stores a charge target for a stay that has none, so an empty tagihke shows that
    // the refusal came before that write.
    EXPECT_EQ(records::findStay(db(), QStringLiteral("TG101"))->tagihke, QString()) << "nothing written";

    // Bill Transfer needs no stay in house.
    messages.clear();
    l->Command5->click();
    EXPECT_TRUE(isOpen(cashier::split::Name));
}

// A program without the supervisor-password window cannot cancel a check-out.
class CashierHandoffsWithoutPasswordWindow : public CashierHandoffs {
protected:
    // Leaves the supervisor window unregistered, and Payment must then fall back to the plain
    // refusal.
    bool withPasswordWindow() const override { return false; }
};

TEST_F(CashierHandoffsWithoutPasswordWindow, PaymentOnACheckedOutStayOnlySaysSo)
{
    records::Stay s = stay("101");
    // The status keeps its default here; the check-out time alone is enough for the stay to count
    // as checked out.
    s.waktuCO = QTime(10, 15);
    add(s);
    DaftarTamu *l = open();
    choose(l, QStringLiteral("101"));
    l->Command1->click();
    // No answer is queued, and the exact comparison shows that the refusal came without the
    // question about cancelling.
    EXPECT_EQ(messages.texts(), QStringList{AlreadyCheckedOut});
    EXPECT_TRUE(noneOpen());
}

TEST_F(CashierHandoffs, CheckOutIsAllowedOnlyForABalanceStrictlyBetweenMinusTwoAndTwo)
{
    // The limit applies to the balance as shown, rounded to two decimals. 1.99 passes, while 1.996
    // is shown as 2.00 and is refused although the stored amount is below two. The negative side
    // mirrors this.
    const std::pair<const char *, bool> cases[] = {
        {"1.99", true},  {"-1.99", true},  {"0", true},     {"2.00", false}, {"-2.00", false},
        {"2.01", false}, {"-5.00", false}, {"1.996", false}, {"-1.996", false}};
    for (const auto &[balance, allowed] : cases) {
        records::Stay s = stay("101", "350000", balance);
        EXPECT_EQ(cashier::checkOutAllowed(cashier::shownBalance(s)), allowed) << balance;
    }
    records::Stay none = stay("101");
    // A stay with no stored balance at all may check out, just like one with a balance of zero.
    none.totaltagihan.reset();
    EXPECT_TRUE(cashier::checkOutAllowed(cashier::shownBalance(none)));

    // Through the window: the fields, the switch and the enabled button.
    add(stay("101", "350000", "1.99"));
    // A balance of exactly two lies outside the limit, so this stay opens the window with its
    // check-out button disabled.
    add(stay("102", "275000.5", "2"));
    // The setting lives in the shared login state and must be in place before the click, as the
    // hand-off decides then whether Command8 shows.
    core::LoginState::instance().setInvoiceInOnePass(true);
    DaftarTamu *l = open();
    choose(l, QStringLiteral("101"));
    l->Command2->click();
    auto *w = windows().find<cashier::lunas>(cashier::lunas::Name);
    ASSERT_TRUE(w && w->isVisible());
    const std::pair<const char *, QString> expected[] = {
        {"Text1", "TG101"}, {"Text2", "101"}, {"Text3", "Guest 101"},
        {"Text4", platform::shortDateText(QDate(2024, 3, 10))}, {"Text5", "1.99"}, {"Text6", "BL101"},
        {"Text7", platform::shortDateText(QDate(2024, 3, 13))}, {"txtRate", "350,000.00"}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(textOf(w, name), value) << name;
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command8->isVisibleTo(w));

    // Switched while the window is open: the second hand-off must read the setting again and hide
    // the button it showed before.
    core::LoginState::instance().setInvoiceInOnePass(false);
    choose(l, QStringLiteral("102"));
    l->Command2->click();
    EXPECT_EQ(textOf(w, "Text5"), QStringLiteral("2.00"));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command8->isVisibleTo(w));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CashierHandoffs, DailyRateGivesAStayWithoutChargeToItsOwnFolioAndOpensInStayMode)
{
    add(stay("101", "350000"));
    records::Stay charged = stay("102", "275000");
    // Stay 102 already charges to folio BL101 of room 101. The hand-off must keep that target
    // instead of resetting it to the stay's own folio BL102.
    charged.tagihke = QStringLiteral("BL101");
    charged.tagihkekam = QStringLiteral("101");
    charged.tagihtamu = QStringLiteral("TG101");
    add(charged);
    records::DailyCharge line;
    // The line lies on the stay's own folio BL102 although its charges go to BL101. The total of
    // 275,000.00 expected later has to come from this line, since the stay's stored balance is 0.
    line.notagihan = QStringLiteral("BL102");
    line.NoBill = QStringLiteral("RT0001");
    line.notamu = QStringLiteral("TG102");
    line.dept = QStringLiteral("RM");
    line.jumlah = line.TOTAL = money("275000");
    line.Status = records::DailyInHouse;
    line.paket = QStringLiteral("-");
    line.KodePak = records::NoPackageCode;
    records::addDailyCharge(db(), line);

    // Left in reservation mode by the reservation window.
    windows().show(cashier::TagihanRutin::Name,
                   handoffs::dailyRateOfReservationEntry(QStringLiteral("RV0324070001"), {}));
    auto *w = windows().find<cashier::TagihanRutin>(cashier::TagihanRutin::Name);
    // Confirms the leftover reservation mode first; without it the unchecked box after the
    // hand-off would prove nothing.
    ASSERT_TRUE(w->Check1->isChecked());

    DaftarTamu *l = open();
    choose(l, QStringLiteral("101"));
    l->Command9->click();
    ASSERT_TRUE(messages.shown.empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    // The row is read back from the database after the click, because the hand-off writes the
    // charge target as well as showing it. For room 101 the stay's own folio and room become the
    // target.
    const records::Stay stored = *records::findStay(db(), QStringLiteral("TG101"));
    EXPECT_EQ(stored.tagihke, QStringLiteral("BL101"));
    EXPECT_EQ(stored.tagihkekam, QStringLiteral("101"));
    EXPECT_EQ(stored.tagihtamu, QString()) << "the charge-to stay is left";
    // Text10 is empty because the charge-to stay is not filled in, and the total is 0.00 because
    // this stay has no daily lines yet.
    const std::pair<const char *, QString> expected[] = {
        {"Text1", "101"},   {"Text2", "Guest 101"}, {"Text3", "TG101"},  {"Text6", "BL101"},
        {"Text9", "BL101"}, {"Text8", "101"},       {"Text10", ""},      {"Text11", "T01"},
        {"Text15", "STANDARD"}, {"txtGroupType", "STANDARD"}, {"Text5", "0.00"}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(textOf(w, name), value) << name;
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->lblRes->text(), QStringLiteral("-"));
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);

    // A stay charged elsewhere keeps its target; its lines give the total.
    choose(l, QStringLiteral("102"));
    l->Command9->click();
    EXPECT_EQ(records::findStay(db(), QStringLiteral("TG102"))->tagihke, QStringLiteral("BL101"));
    EXPECT_EQ(textOf(w, "Text9"), QStringLiteral("BL101"));
    // Unlike room 101, this stay has a stored charge-to stay, and the window shows it.
    EXPECT_EQ(textOf(w, "Text10"), QStringLiteral("TG101"));
    EXPECT_EQ(textOf(w, "Text5"), QStringLiteral("275,000.00"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// Selection and highlight are two separate things in the list: a click sets the selection, and the
// actions follow it even when the highlight sits elsewhere.
TEST_F(CashierHandoffs, TheActionsTakeTheSelectedStayNotTheCurrentRow)
{
    add(stay("103"));
    DaftarTamu *l = open();
    choose(l, QStringLiteral("103"));

    // Another window adds a stay listed first and reloads the list; the
    // highlight is then moved to it without a click.
    records::Stay other = stay("101");
    other.Tanggal_CO = QDate(2024, 3, 11);
    add(other);
    ASSERT_TRUE(windows().reload(DaftarTamu::Name));
    l->FlexGrid->goToRow(0);
    // Makes sure the highlight is now on a different stay from the selected one, or the check
    // below would pass either way.
    ASSERT_EQ(l->FlexGrid->text(0, nokamar), QStringLiteral("101"));
    l->Command1->click();
    auto *folio = windows().find<cashier::tagihan>(cashier::tagihan::Name);
    ASSERT_TRUE(folio);
    EXPECT_EQ(textOf(folio, "Text6"), QStringLiteral("BL103"));
    EXPECT_EQ(textOf(folio, "Text1"), QStringLiteral("103"));
    // Closed so that the final check can tell that the refused click did not open the folio again.
    windows().close(cashier::tagihan::Name);

    // A stay gone since it was listed is no longer selected.
    platform::execSql(db(), QStringLiteral("DELETE FROM tamu WHERE notamu = 'TG103'"));
    l->Command1->click();
    // The messages were not cleared before, so this also shows that the earlier Payment ran
    // without one.
    EXPECT_EQ(messages.texts(), QStringList{NoGuestChosen});
    EXPECT_FALSE(l->hasSelection());
    EXPECT_FALSE(isOpen(cashier::tagihan::Name));
}

TEST_F(CashierHandoffs, RightsHoldAtTheAction)
{
    add(stay("101"));
    // The flag holds one character per right. Rights are numbered from 1 and the string from 0, so
    // right 21 is the character at index 20.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    for (int right : {21, 23, 24, 25})
        flag[right - 1] = QLatin1Char('0');
    // The rights are in place before the list opens, and its buttons are then expected to be
    // disabled from the start.
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    DaftarTamu *l = open();
    for (QPushButton *b : {l->Command1, l->Command2, l->Command5, l->Command9})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    testsupport::doubleClickRow(l->FlexGrid, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ")});
    // The buttons' actions refuse alike when reached another way.
    l->OpenCheckOutWindow();
    l->OpenBillTransfer();
    l->OpenDailyRate();
    // One message from the double-click and one from each of the three direct calls.
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(noneOpen());
}

} // namespace
