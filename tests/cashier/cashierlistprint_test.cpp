// The cashier list's Print: the listed stays on the cashier list layout,
// its filter line, its totals as the list shows them and the logo rule.
#include "cashier/daftartamu.h"

#include "cashier/registration.h"
#include "core/loginstate.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/placed.h"
#include "support/worktable.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using cashier::DaftarTamu;
using platform::windows;
using testsupport::firstText;
using testsupport::fullTexts;

namespace {

const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");

// The keys follow from the room, so "101" gives TG101 and BL101. Every stay leaves on 16 March,
// which lets a filter on that date keep all of them.
records::Stay stay(const char *room, const char *partner, const char *rate, const char *balance)
{
    records::Stay s;
    s.nokamar = QString::fromLatin1(room);
    s.notamu = QStringLiteral("TG") + s.nokamar;
    s.notagihan = QStringLiteral("BL") + s.nokamar;
    s.nama = QStringLiteral("Tamu ") + s.nokamar;
    s.tanggal_CI = QDate(2024, 3, 14);
    s.Tanggal_CO = QDate(2024, 3, 16);
    s.harian = platform::Money::parse(QString::fromLatin1(rate)).value();
    s.totaltagihan = platform::Money::parse(QString::fromLatin1(balance)).value();
    s.namatravel = QString::fromLatin1(partner);
    return s;
}

// Three stays are stored out of room order, two with the same partner and one of those checked
// out. The partner filter, the printed order and the check-out time column can then each be told
// apart on the page.
class CashierListPrint : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        exec(QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR'"));
        // The apostrophe in the partner's name has to survive both the list's filter and the
        // printed filter line.
        records::addStay(db(), stay("103", "D'Tours", "400000", "750000.25"));
        records::Stay out = stay("101", "D'Tours", "275000.50", "-125");
        out.status = records::CheckedOut;
        out.waktuCO = QTime(10, 15, 30);
        records::addStay(db(), out);
        records::addStay(db(), stay("102", "Other", "350000", "1000000"));
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }

    DaftarTamu *open()
    {
        windows().show(DaftarTamu::Name);
        return windows().find<DaftarTamu>(DaftarTamu::Name);
    }
    // Clicks Print and lays out the report that this click produced. The recorder is cleared
    // first, so a report from an earlier click cannot be taken for the new one.
    platform::ReportPages print(DaftarTamu *l)
    {
        recorder.clear();
        l->Command8->click();
        // With no output there is no last report to read; the empty pages returned then fail the
        // caller's checks.
        if (recorder.outputs.empty())
            return {};
        EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Preview);
        return recorder.last().paginate();
    }

    // Keeps the last report until the next print() clears it, so a test can still write it to a
    // PDF after looking at its pages.
    platform::ReportRecorder recorder;
};

TEST_F(CashierListPrint, TheListedStaysOfAPartnerWithTheListsTotals)
{
    QList<core::ReportWorkRow> earlier;
    // Fifty rows left from an earlier report. The work table must hold just the two printed stays
    // at the end, so printing has to replace its contents and not add to them.
    for (int i = 0; i < 50; ++i)
        earlier << core::ReportWorkRow{{QStringLiteral("old%1").arg(i)}, {}};
    core::FillReportWorkTable(db(), earlier);
    exec(QStringLiteral("UPDATE header SET tampil = 'Y' WHERE keterangan = 'logo'"));
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The logo file is a real, readable picture, so its absence from the page can be put down to
    // the capital Y in the setting and not to a bad file.
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});

    DaftarTamu *l = open();
    EXPECT_TRUE(l->Command8->isEnabled());
    EXPECT_FALSE(l->P1->isVisible());
    l->Option5->click();
    l->Combo2->setCurrentIndex(l->Combo2->findText(QStringLiteral("D'Tours")));
    // Setting the index from code does not send the combo's activated signal, so the list is
    // loaded for the chosen partner by a direct call.
    l->isi_datab();

    const platform::ReportPages pages = print(l);
    ASSERT_EQ(pages.pageCount, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(recorder.last().layout().previewTitle(), QStringLiteral("Daftar Tagihan"));
    EXPECT_EQ(fullTexts(pages, "Text1"), (QStringList{"101", "103"}));
    EXPECT_EQ(fullTexts(pages, "Text6"), (QStringList{"1", "2"}));
    EXPECT_EQ(fullTexts(pages, "Text2"), (QStringList{"TG101", "TG103"}));
    EXPECT_EQ(fullTexts(pages, "Text4"), QStringList(2, platform::shortDateText(QDate(2024, 3, 14))));
    // The rates of the two D'Tours stays, 275,000.50 and 400,000.00, make the printed total of
    // 675,000.50; room 102 belongs to another partner and is left out.
    EXPECT_EQ(fullTexts(pages, "Text8"), (QStringList{"275,000.50", "400,000.00"}));
    EXPECT_EQ(fullTexts(pages, "Text9"), (QStringList{"-125.00", "750,000.25"}));
    // The check-out time as stored; none while in house.
    EXPECT_EQ(fullTexts(pages, "Text10"), (QStringList{"10:15:30", ""}));
    EXPECT_EQ(firstText(pages, "Label2"), QStringLiteral("HOTEL MAWAR"));
    EXPECT_EQ(firstText(pages, "Label11"), QStringLiteral("Travel"));
    EXPECT_EQ(firstText(pages, "Label12"), QStringLiteral("D'Tours"));
    EXPECT_EQ(firstText(pages, "Label4"), QStringLiteral("Daftar Tagihan"));
    // The totals are compared with the list's own boxes, and the rate total also with a fixed
    // figure, so both going wrong in the same way would still be noticed.
    EXPECT_EQ(firstText(pages, "Label25"), l->Text10->text());
    EXPECT_EQ(firstText(pages, "Label26"), l->Text4->text());
    EXPECT_EQ(firstText(pages, "Label25"), QStringLiteral("675,000.50"));
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Image1")).empty()) << "\"Y\" is not \"y\"";
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 2);
    EXPECT_FALSE(l->P1->isVisible());

    QString why;
    // Goes beyond laying out the pages: the same report must also write to a file, and the reason
    // is shown if it does not.
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("tagihan.pdf")), &why)) << why.toStdString();
}

TEST_F(CashierListPrint, FilterLinesAfterSearchesAndEmptyLists)
{
    DaftarTamu *l = open();
    // With no filter chosen, the line on the page says that everything is listed.
    EXPECT_EQ(firstText(print(l), "Label11"), QStringLiteral("Semua"));

    // A search keeps the option: the line names the check-out date chosen.
    l->Option6->click();
    l->Command7->click();
    // The search narrows the list to one room while the check-out option stays chosen, so the page
    // has one row under a filter line that still names 16 March.
    l->Text1->setText(QStringLiteral("102"));
    l->Command6->click();
    platform::ReportPages pages = print(l);
    EXPECT_EQ(fullTexts(pages, "Text1"), QStringList{"102"});
    EXPECT_EQ(firstText(pages, "Label11"), QStringLiteral("Check out"));
    EXPECT_EQ(firstText(pages, "Label12"), platform::shortDateText(QDate(2024, 3, 16)));
    EXPECT_EQ(firstText(pages, "Label26"), QStringLiteral("1,000,000.00"));

    // Nothing listed, no hotel, a logo file that does not load: the page
    // header and the footer print all the same.
    exec(QStringLiteral("DELETE FROM tamu"));
    // With the hotel's row gone there is neither a name nor a logo path, although the logo is
    // switched on next with the small y.
    exec(QStringLiteral("DELETE FROM hotelid"));
    exec(QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));
    l->Option7->click();
    pages = print(l);
    // An empty list still gives one page, with totals of 0.00 and no message.
    ASSERT_EQ(pages.pageCount, 1);
    EXPECT_TRUE(fullTexts(pages, "Text1").isEmpty());
    EXPECT_EQ(firstText(pages, "Label2"), QString());
    EXPECT_EQ(firstText(pages, "Label12"), QStringLiteral("Data"));
    EXPECT_EQ(firstText(pages, "Label25"), QStringLiteral("0.00"));
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Image1")).empty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CashierListPrint, WithoutTheRightNothingPrints)
{
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Rights are numbered from 1, so right 26 is the character at index 25. It is taken away
    // before the list opens.
    flag[26 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    DaftarTamu *l = open();
    EXPECT_FALSE(l->Command8->isEnabled());
    // The direct call goes past the disabled button, so the refusal has to come from the action
    // itself, before it produces any output.
    l->PrintCashierList();
    EXPECT_EQ(messages.texts(), QStringList{NoRight});
    EXPECT_TRUE(recorder.outputs.empty());
}

} // namespace
