// "Room Bill" and "Today's Bill" of the night-audit window, and their
// recaps on the placed items.
#include "audit/eodrecaps.h"
#include "audit/registration.h"
#include "audit/tutuphari.h"
#include "core/loginstate.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"
#include "support/worktable.h"

#include <QApplication>
#include <functional>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using audit::tutuphari;
using platform::Money;
using platform::windows;
using testsupport::texts;

namespace {

// The spaces at both ends belong to the text, since the tests compare whole message strings.
const QString NoGuests = QStringLiteral(" Tidak ada Guest In House ... ");
const QString EmptyDay = QStringLiteral(" Tidak ada data tagihan hari ini, tetap ingin ditutup? ");

// Turns an amount into the form bound to the database. The parse result is dereferenced unchecked,
// so the text must be a valid amount; both plain "-100000" and grouped "350,000.00" are used
// below.
QVariant amount(const char *text)
{
    return Money::parse(QString::fromLatin1(text))->toSql();
}

// Each test fills the tables through the helpers, opens the window, clicks Command1 for the room
// recap or Command6 for the recap of the day's lines, then reads the messages, the button states
// and the paginated preview. Some tests call the recap functions directly and need no window. The
// fixed clock and the last-close row from SetUp are shared by them all, and the dates in the
// helpers depend on both.
class EodRecaps : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        audit::registerAuditWindows(windows());
        // The stays of 12 to 20 March span this day, and the lines added by line() carry its date.
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(14, 0)));
        // This row holds the last close. The recaps print it back as 14/03/2024 and 21:15:00.
        exec(QStringLiteral("UPDATE posting SET tanggal = '2024-03-14', jam = '21:15:00' WHERE kode = 'CL'"));
    }
    void TearDown() override
    {
        // preview() takes the first visible preview it meets, so one left open here could be
        // mistaken for the result of the next test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<platform::ReportPreview *>(w))
                w->close();
        HotelTest::TearDown();
    }

public: // the case tables build their houses through these
    // Public access is needed because a TEST_F body is a member of a subclass, and C++ does not
    // let a subclass reach protected members through a plain EodRecaps pointer, which is what the
    // case lambdas receive.
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }

    // A stay in house on its own folio TG-<room> unless sent elsewhere.
    void stay(const char *room, const char *folio, const char *rate, const char *balance, const char *tagihke = nullptr,
              const char *status = "CI")
    {
        records::Stay s;
        s.notamu = QStringLiteral("S") + QString::fromLatin1(room);
        s.nokamar = QString::fromLatin1(room);
        s.nama = QStringLiteral("Guest ") + s.nokamar;
        s.status = QString::fromLatin1(status);
        s.notagihan = QString::fromLatin1(folio);
        s.tanggal_CI = QDate(2024, 3, 12);
        s.Tanggal_CO = QDate(2024, 3, 20);
        // The rate and balance are dereferenced unchecked, as in amount(), so a malformed text is
        // a mistake in the calling test.
        s.harian = *Money::parse(QString::fromLatin1(rate));
        s.totaltagihan = *Money::parse(QString::fromLatin1(balance));
        // A null tagihke means the stay pays on its own folio, while "" is stored as an empty
        // charge-to. The two must stay distinct, because one of the fault cases depends on the
        // empty value.
        s.tagihke = tagihke ? QString::fromLatin1(tagihke) : s.notagihan;
        records::addStay(db(), s);
    }
    void dailyCharge(const char *folio, const char *dept, const char *keterangan, const char *total,
                     const char *nobill = "RT1", const QVariant &paket = {})
    {
        // The amount goes into both jumlah and TOTAL, so no tax or service separates them. A
        // package is built by giving nobill and paket crosswise values on the package row and its
        // components.
        testsupport::insertDailyCharge(db(), {.notagihan = QString::fromLatin1(folio),
                                              .NoBill = QString::fromLatin1(nobill), .dept = QString::fromLatin1(dept),
                                              .jumlah = amount(total), .TOTAL = amount(total),
                                              .keterangan = QString::fromLatin1(keterangan), .paket = paket});
    }
    void line(const char *nobill, const char *dept, const char *total, const char *kas, const char *eod = "N",
              const QVariant &paket = {})
    {
        // The lines share folio TG1 and have zero tax and service, so a test varies just the
        // account, the amount and the flags. A kas of "Y" puts the amount among the payments, "N"
        // among the charges; an eod of "Y" keeps the line out of the day's bills.
        testsupport::insertFolioLine(db(), {.tanggal = "2024-03-15", .nobill = QString::fromLatin1(nobill),
                                            .notagihan = "TG1", .dept = QString::fromLatin1(dept),
                                            .keterangan = QStringLiteral("Line ") + nobill, .jumlah = amount(total),
                                            .tax = 0, .service = 0, .TOTAL = amount(total),
                                            .eod = QString::fromLatin1(eod), .paket = paket,
                                            .kas = QString::fromLatin1(kas)});
    }
    void code(const char *kode, const char *keterangan, const char *deskripsi)
    {
        testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(kode),
                                              .keterangan = QString::fromLatin1(keterangan),
                                              .deskripsi = QString::fromLatin1(deskripsi)});
    }

    tutuphari *open() { return testsupport::open<tutuphari>(); }

    // A closed preview may still exist as a widget, so visibility is checked too. Returns null
    // when none is showing, which the tests use as proof that no recap was opened.
    static platform::ReportPreview *preview()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
};

// Each house is expected to give exactly one message, no preview and a disabled Command6, even
// where it holds more than one fault.
TEST_F(EodRecaps, RoomBillReportsOnlyTheFirstFault)
{
    struct Case {
        const char *what;
        std::function<void(EodRecaps *)> house;
        QString message;
    };
    const Case cases[] = {
        {"charged to a checked-out folio, and no charges",
         [](EodRecaps *t) {
             // Room 099 has left, so room 101 charges to the folio of a checked-out stay. Room 205
             // also lacks a daily charge, but the message about 101 comes first and ends the
             // check.
             t->stay("099", "TG-099", "100000", "0", nullptr, "CO");
             t->stay("101", "TG-101", "100000", "0", "TG-099");
             t->stay("205", "TG-205", "100000", "0");
             t->dailyCharge("TG-101", "RM", "Room", "100000");
         },
         QStringLiteral("Kamar: 101 Tagihan Rutinnya salah charge nomor tagihan (CHARGE TO:)")},
        {"an empty charge-to",
         [](EodRecaps *t) {
             // The daily charge is present, so the empty charge-to is the one fault that can be
             // reported.
             t->stay("102", "TG-102", "100000", "0", "");
             t->dailyCharge("TG-102", "RM", "Room", "100000");
         },
         QStringLiteral("Kamar: 102 Tagihan Rutinnya salah charge nomor tagihan (CHARGE TO:)")},
        {"no daily charge",
         [](EodRecaps *t) { t->stay("205", "TG-205", "100000", "0"); },
         QStringLiteral("Kamar: 205  Belum ada tagihan rutinnya ")},
        {"two without charges: the lower folio first",
         [](EodRecaps *t) {
             // Folio order and room order are opposed on purpose: TG-1 sorts before TG-9, so room
             // 205 is named although 101 is the lower room number.
             t->stay("101", "TG-9", "100000", "0");
             t->stay("205", "TG-1", "100000", "0");
         },
         QStringLiteral("Kamar: 205  Belum ada tagihan rutinnya ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stays and charges of the previous case would add faults of their own, so both tables are
        // emptied before the next house is built.
        exec(QStringLiteral("DELETE FROM tamu"));
        exec(QStringLiteral("DELETE FROM tagihanharian"));
        c.house(this);
        // Closing comes before open() so that a case does not run on the window, and the button
        // states, of the case before it.
        windows().close(tutuphari::Name);
        tutuphari *w = open();
        // Cleared after opening, so that the comparison below covers just what the click reports.
        messages.clear();
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(messages.last().title, platform::programTitle());
        EXPECT_EQ(preview(), nullptr);
        EXPECT_FALSE(w->Command6->isEnabled());
    }
}

// Two opposite outcomes are checked: an empty house shows no recap yet enables Command6, while a
// good recap leaves it disabled as long as Command10 is enabled.
TEST_F(EodRecaps, TheGateOpensOnlyWithNoGuestToArriveOrLeave)
{
    tutuphari *w = open();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{NoGuests});
    EXPECT_EQ(preview(), nullptr);
    EXPECT_TRUE(w->Command6->isEnabled());

    windows().close(tutuphari::Name);
    stay("101", "TG-101", "500000", "0");
    dailyCharge("TG-101", "RM", "Room", "500000");
    w = open();
    messages.clear();
    // The stay leaves on 20 March, not on the fixed day, so the button state is set by hand. It
    // must be set before the click, which reads it.
    w->Command10->setEnabled(true); // a guest is due out
    w->Command1->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // An ASSERT, because the next line dereferences the preview.
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Rekap EOD"));
    EXPECT_FALSE(w->Command6->isEnabled());
}

// Room 102 has a package row of 300,000 and components of 200,000 and 100,000. Adding all three
// would give 600,000; the recap must show 300,000.
TEST_F(EodRecaps, TheRoomBillRecapCountsEachStayOnce)
{
    testsupport::logIn(QStringLiteral("Auditor"), QStringLiteral("07"));
    stay("101", "TG-101", "500000", "1250000");
    dailyCharge("TG-101", "RM", "Room Deluxe", "500000");
    stay("102", "TG-102", "300000", "0");
    // The package row and its components point at each other: its paket is their NoBill, PACK, and
    // their paket is its NoBill, RT9.
    dailyCharge("TG-102", "PKG", "Package", "300000", "RT9", QStringLiteral("PACK"));
    dailyCharge("TG-102", "RM", "Room part", "200000", "PACK", QStringLiteral("RT9"));
    dailyCharge("TG-102", "BF", "Breakfast part", "100000", "PACK", QStringLiteral("RT9"));

    tutuphari *w = open();
    // The boxes only show the last close: cleared or padded, the recap
    // prints the close as loaded.
    w->Text2->clear();
    w->Text6->setText(QStringLiteral(" 00:00:00 "));
    w->Command1->click();
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(w->Command6->isEnabled());
    const platform::ReportPages pages = preview()->report().paginate();

    EXPECT_EQ(texts(pages, "Text1"), (QStringList{"101", "102"}));
    // The components are listed in place of the package row, whose "Package" text does not appear.
    EXPECT_EQ(texts(pages, "Text5"), (QStringList{"Room Deluxe", "Room part", "Breakfast part"}));
    EXPECT_EQ(texts(pages, "Function1"), (QStringList{"500,000", "300,000"}));
    EXPECT_EQ(texts(pages, "Text10"), (QStringList{"1,250,000", "0"}));
    // The charges are 500,000 + 300,000 = 800,000 and the balances 1,250,000 + 0; Function4 adds
    // the two sums to 2,050,000.
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"800,000"});
    EXPECT_EQ(texts(pages, "Function3"), QStringList{"1,250,000"});
    EXPECT_EQ(texts(pages, "Function4"), QStringList{"2,050,000"});
    EXPECT_TRUE(texts(pages, "Function5").isEmpty());
    EXPECT_TRUE(texts(pages, "Label30").isEmpty());
    // The hotel name is read from the table, so the check does not depend on what the fixture
    // stores there.
    EXPECT_EQ(texts(pages, "Label2"), QStringList{platform::scalarSql(db(), "SELECT nama FROM hotelid").toString()});
    EXPECT_EQ(texts(pages, "Label19"), QStringList{"Auditor"});
    EXPECT_EQ(texts(pages, "Label25"), QStringList{"14/03/2024"});
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"21:15:00"});
}

// A balance is a sum and passes the money ceiling; both recaps add the
// values themselves and print the sums whole.
TEST_F(EodRecaps, TheRecapsAddSumsPastTheCeilingWhole)
{
    // The exact balance sum is 999,999,999,999.00 + 6,912,345.67 = 1,000,006,912,344.67, printed
    // as 1,000,006,912,345. With the charges of 700,000 it becomes 1,000,007,612,344.67, printed
    // as 1,000,007,612,345.
    stay("102", "TG-102", "350000", "999,999,999,999.00");
    dailyCharge("TG-102", "RM", "Room Deluxe", "350000");
    stay("103", "TG-103", "350000", "6,912,345.67");
    dailyCharge("TG-103", "RM", "Room Deluxe", "350000");

    tutuphari *w = open();
    w->Command1->click();
    ASSERT_NE(preview(), nullptr);
    platform::ReportPages pages = preview()->report().paginate();
    EXPECT_EQ(texts(pages, "Text10"), (QStringList{"999,999,999,999", "6,912,346"}));
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"700,000"});
    EXPECT_EQ(texts(pages, "Function3"), QStringList{"1,000,006,912,345"});  // Guest Ledger
    EXPECT_EQ(texts(pages, "Function4"), QStringList{"1,000,007,612,345"});  // Guest Ledger EOD
    preview()->close();

    // These add up to 1,000,000,349,999.01. The single cent shows that the total keeps its
    // decimals at this size, as this recap prints two places where the room recap prints none.
    line("B1", "ZRM", "999,999,999,999.00", "N");
    line("B2", "ZRM", "350,000.00", "N");
    line("B3", "ZRM", "0.01", "N");
    // The fill must come before the recap, which takes the totals it returns.
    const audit::TodaysBills t = audit::fillTodaysBills(db());
    pages = audit::todaysBillRecap(db(), t, "14/03/2024", "21:15:00").paginate();
    EXPECT_EQ(texts(pages, "Function1"), QStringList{"1,000,000,349,999.01"});
    EXPECT_EQ(texts(pages, "Function4"), QStringList{"1,000,000,349,999.01"});
    EXPECT_EQ(texts(pages, "Label29"), QStringList{"1,000,000,349,999.01"});
}

// Of the eight lines, six count. B5 is audited already and B6 is replaced by its two components,
// which leaves payments of 150,000 and charges of 400,000 + 250,000 + 1,000.50 + 2,000.50 =
// 653,001.
TEST_F(EodRecaps, TodaysBillSumsExactlyAndGroupsByAccount)
{
    code("ZCASH", "Cash", "Kas");
    code("ZRM", "Room", "Kamar");
    line("B1", "ZCASH", "-100000", "Y");
    line("B2", "ZCASH", "-50000", "Y");
    line("B3", "ZRM", "400000", "N");
    line("B4", "ZRM", "250000", "N");
    line("B5", "ZRM", "999", "N", "Y");                                    // audited already
    line("B6", "ZPK", "650000", "N", "N", QStringLiteral("PACK"));         // the package line
    // ZNOCODE has no posting code row on purpose: its lines must still be kept and summed, with
    // empty descriptions.
    line("PACK", "ZNOCODE", "1000.50", "N", "N", QStringLiteral("B6"));   // its components
    line("PACK", "ZNOCODE", "2000.50", "N", "N", QStringLiteral("B6"));

    tutuphari *w = open();
    // The boxes are changed to show that the recap ignores them; Label12 below still prints the
    // close as loaded.
    w->Text2->setText(QStringLiteral(" 01/01/2000 "));
    w->Text6->clear();
    // Room Bill was not run here, so the button is enabled by hand.
    w->Command6->setEnabled(true);
    w->Command6->click();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Rekap Export"));
    EXPECT_TRUE(w->command30->isEnabled());

    const QList<core::ReportWorkRow> work = testsupport::workTableRows(db());
    // The size is asserted because rows are read by index further down.
    ASSERT_EQ(work.size(), 6);
    QStringList order, t5;
    for (const auto &r : work) {
        order << r.T(1) + "/" + r.n(1)->grouped();
        t5 << r.T(5) + "|" + r.T(6);
    }
    // Rows are ordered by account code, ZCASH, ZNOCODE, ZRM, and numbered in that order, so the
    // PACK components come before B3 although they were inserted after it.
    EXPECT_EQ(order, (QStringList{"B1/1", "B2/2", "PACK/3", "PACK/4", "B3/5", "B4/6"}));
    EXPECT_EQ(t5, (QStringList{"Cash|Kas", "Cash|Kas", "|", "|", "Room|Kamar", "Room|Kamar"}));
    EXPECT_EQ(work.at(0).T(10), QStringLiteral("15/03/2024"));
    // B1 was inserted with kas "Y" and eod "N", so this value is its kas flag.
    EXPECT_EQ(work.at(0).T(9), QStringLiteral("Y"));

    const platform::ReportPages pages = preview()->report().paginate();
    EXPECT_EQ(texts(pages, "Text11"), (QStringList{"ZCASH", "ZNOCODE", "ZRM"}));
    EXPECT_EQ(texts(pages, "Text12"), (QStringList{"Cash", "", "Room"}));
    EXPECT_EQ(texts(pages, "Label4"), QStringList{"Closing End Of Day (EOD)"});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{"EOD Lalu : 14/03/2024 21:15:00"});
    // Payments are stored as negative amounts and printed with the sign turned. The net figure is
    // 653,001 - 150,000 = 503,001.
    EXPECT_EQ(texts(pages, "Label32"), QStringList{"150,000.00"});
    EXPECT_EQ(texts(pages, "Label33"), QStringList{"653,001.00"});
    EXPECT_EQ(texts(pages, "Label29"), QStringList{"503,001.00"});
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"503,001.00"});
}

TEST_F(EodRecaps, TodaysBillTotalsOfTheTwoExamples)
{
    line("B1", "ZCASH", "-100000", "Y");
    line("B2", "ZCASH", "-50000", "Y");
    line("B3", "ZRM", "400000", "N");
    line("B4", "ZRM", "250000", "N");
    audit::TodaysBills t = audit::fillTodaysBills(db());
    EXPECT_EQ(t.lines, 4);
    // The payments total keeps its negative sign in the struct, so charges and payments add up to
    // the total: 650,000 - 150,000 = 500,000.
    EXPECT_EQ((-t.payments).standard(), QStringLiteral("150,000.00"));
    EXPECT_EQ(t.charges.standard(), QStringLiteral("650,000.00"));
    EXPECT_EQ(t.total.standard(), QStringLiteral("500,000.00"));

    // Without this the four earlier lines would be counted again in the second example.
    exec(QStringLiteral("DELETE FROM tagihan"));
    line("B1", "ZRM", "1000.50", "N");
    line("B2", "ZRM", "2000.50", "N");
    t = audit::fillTodaysBills(db());
    const platform::ReportPages pages = audit::todaysBillRecap(db(), t, "14/03/2024", "21:15:00").paginate();
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"3,001.00"});
}

// The one line is audited already, so the day counts as empty. Answering no must leave command30
// disabled and show no preview; answering yes enables it.
TEST_F(EodRecaps, AnEmptyDayAsksBeforeOpeningTheWayToPosting)
{
    // A leftover row shows that the work table is emptied even when there is nothing to put in it.
    core::FillReportWorkTable(db(), {core::ReportWorkRow{{"old"}, {}}});
    line("B1", "ZRM", "100", "N", "Y");
    tutuphari *w = open();
    w->Command6->setEnabled(true);
    // The answer is set before the click because the question is asked while the click is being
    // handled.
    messages.answerNo();
    w->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{EmptyDay});
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.last().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_FALSE(w->command30->isEnabled());
    EXPECT_TRUE(testsupport::workTableRows(db()).isEmpty());
    EXPECT_EQ(preview(), nullptr);

    messages.answerYes();
    w->Command6->click();
    EXPECT_TRUE(w->command30->isEnabled());
}

// The picture in Image1 must be present when the 'logo' row of header has tampil "y" and absent
// when it has "n", in both recaps.
TEST_F(EodRecaps, BothRecapsFollowTheLogoRule)
{
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Asserted, because with no image file the "y" pass would fail for a reason unrelated to the
    // rule.
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    stay("101", "TG-101", "500000", "0");
    dailyCharge("TG-101", "RM", "Room", "500000");
    line("B1", "ZRM", "100", "N");
    // The totals are filled once; between the passes just the header row changes, so a difference
    // in the picture comes from tampil. Each report is built anew inside the loop to pick up the
    // change.
    const audit::TodaysBills totals = audit::fillTodaysBills(db());
    for (const char *tampil : {"y", "n"}) {
        SCOPED_TRACE(tampil);
        exec(QStringLiteral("UPDATE header SET tampil = ? WHERE keterangan = 'logo'"), {QString::fromLatin1(tampil)});
        const bool on = QLatin1String(tampil) == QLatin1String("y");
        const platform::Report rekap = audit::roomBillRecap(db(), "A", "", "");
        EXPECT_EQ(!rekap.layout().control(QStringLiteral("Image1")).picture.isNull(), on);
        const platform::Report today = audit::todaysBillRecap(db(), totals, "", "");
        EXPECT_EQ(!today.layout().control(QStringLiteral("Image1")).picture.isNull(), on);
    }
}

} // namespace
