// The Guest In House list's Print: the listed stays on the guest list
// layout, the rooms and persons in house, the filter line and the logo rule.
#include "frontoffice/datatamu.h"

#include "core/loginstate.h"
#include "core/reportwork.h"
#include "frontoffice/registration.h"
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
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using frontoffice::datatamu;
using platform::windows;
using testsupport::firstText;
using testsupport::fullTexts;

namespace {

// Compared with the whole message text, so the leading and trailing blanks count.
const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");

// A stay from the March day for three nights.
records::Stay stay(const char *room, int pax, int marchDay, const char *status = "CI")
{
    // The texts are built from the room number, so a printed value can be traced to its stay: room
    // 101 gives TG101, Tamu 101 and BL101. Arrival on day 15 means departure on the 18th.
    records::Stay s;
    s.nokamar = QString::fromLatin1(room);
    s.notamu = QStringLiteral("TG") + s.nokamar;
    s.nama = QStringLiteral("Tamu ") + s.nokamar;
    s.notagihan = QStringLiteral("BL") + s.nokamar;
    s.tanggal_CI = QDate(2024, 3, marchDay);
    s.Tanggal_CO = s.tanggal_CI.addDays(3);
    s.lama = 3;
    s.pax = pax;
    s.warga = QStringLiteral("WNI");
    s.catatan = QStringLiteral("catatan ") + s.nokamar;
    s.WaktuCI = QTime(9, 5, 7);
    s.status = QString::fromLatin1(status);
    // The check-out time goes with the checked-out status, so both marks of a departed guest
    // agree.
    if (s.status == records::CheckedOut)
        s.waktuCO = QTime(11, 30);
    return s;
}

// Fixture for printing from the real window. Stays go into the table, open() loads the list, and
// print() presses the button and lays out the recorded report in pages. The tests then read texts
// from those pages by the name of the layout item, so nothing reaches a printer.
class GuestListPrint : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // A known hotel name, which the report heading is later checked against.
        exec(QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR'"));
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }

    // Two stays in house with 2 and 3 persons and one checked out with 1. The report must
    // therefore count 2 rooms and 5 persons; with the departed guest it would be 3 and 6. The
    // first two share group G, and the third has none.
    void addThree()
    {
        records::Stay a = stay("101", 2, 15); // checked in today
        a.grup = QStringLiteral("G");
        records::addStay(db(), a);
        records::Stay b = stay("102", 3, 13);
        b.grup = QStringLiteral("G");
        records::addStay(db(), b);
        records::addStay(db(), stay("103", 1, 12, "CO"));
    }
    datatamu *open()
    {
        windows().show(datatamu::Name);
        return windows().find<datatamu>(datatamu::Name);
    }
    // Clears the recorder first, so whatever it holds afterwards comes from this click. If nothing
    // was put out, the result is an empty set of pages, which callers notice by the page count or
    // the missing texts.
    platform::ReportPages print(datatamu *w)
    {
        recorder.clear();
        w->Command8->click();
        if (recorder.outputs.empty())
            return {};
        EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Preview);
        return recorder.last().paginate();
    }

    platform::ReportRecorder recorder;
};

TEST_F(GuestListPrint, ListedStaysWithTheRoomsAndPersonsInHouse)
{
    addThree();
    // Fifty rows left by an earlier report. Printing must replace them, or they would appear among
    // the guests; the work table is checked for exactly three rows further down.
    QList<core::ReportWorkRow> earlier;
    for (int i = 0; i < 50; ++i)
        earlier << core::ReportWorkRow{{QStringLiteral("old%1").arg(i)}, {}};
    core::FillReportWorkTable(db(), earlier);
    const QString logo = file(QStringLiteral("logo.png"));
    // The logo needs both a picture file that loads and the header row for it switched to 'y'.
    // This test meets both conditions, so one image is expected.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    exec(QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));

    datatamu *w = open();
    EXPECT_TRUE(w->Command8->isEnabled());
    const platform::ReportPages pages = print(w);
    ASSERT_EQ(pages.pageCount, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(recorder.last().layout().previewTitle(), QStringLiteral("Cetak Daftar tamu"));
    EXPECT_EQ(fullTexts(pages, "Text2"), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(fullTexts(pages, "Text1"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(fullTexts(pages, "Text3"), (QStringList{"2", "3", "1"}));
    // Days stayed over nights booked, with 15 March as the current date: arrivals on the 15th,
    // 13th and 12th give 0, 2 and 3 of 3 nights.
    EXPECT_EQ(fullTexts(pages, "Text11"), (QStringList{"0/3", "2/3", "3/3"}));
    EXPECT_EQ(fullTexts(pages, "Text10"), (QStringList{"CI", "CI", "CO"}));
    EXPECT_EQ(fullTexts(pages, "Text5"), QStringList(3, QStringLiteral("WNI")));
    EXPECT_EQ(fullTexts(pages, "Text9"), (QStringList{"catatan 101", "catatan 102", "catatan 103"}));
    // The first listed stay is room 101, which arrived on the 15th for three nights and so leaves
    // on the 18th.
    EXPECT_EQ(firstText(pages, "Text6"), platform::shortDateText(QDate(2024, 3, 15)));
    EXPECT_EQ(firstText(pages, "Text8"), platform::shortDateText(QDate(2024, 3, 18)));
    EXPECT_EQ(firstText(pages, "Text7"), QStringLiteral("09:05:07"));
    EXPECT_EQ(fullTexts(pages, "Slash1").size(), 3);
    EXPECT_EQ(firstText(pages, "Label2"), QStringLiteral("HOTEL MAWAR"));
    EXPECT_EQ(firstText(pages, "Label4"), QStringLiteral("Daftar Tamu (Guest In House )"));
    // With no filter chosen, the two parts of the filter line read "Semua" and "Data". Under a
    // filter they hold the option's name and the chosen value.
    EXPECT_EQ(firstText(pages, "Label11"), QStringLiteral("Semua"));
    EXPECT_EQ(firstText(pages, "Label12"), QStringLiteral("Data"));
    // Checked-out stays are listed but not counted.
    EXPECT_EQ(firstText(pages, "Label29"), QStringLiteral("2"));
    // Rooms 101 and 102 give 2 + 3 persons; the one person of room 103 is left out.
    EXPECT_EQ(firstText(pages, "Label31"), QStringLiteral("5"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Image1")).size(), 1u);
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 3);
    EXPECT_FALSE(w->P1->isVisible());

    QString why;
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("tamu.pdf")), &why)) << why.toStdString();
}

TEST_F(GuestListPrint, FilterLinesSearchesAndAnEmptyList)
{
    addThree();
    datatamu *w = open();

    w->Option4->click();
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("G")));
    // Setting the index from code does not send the list's activated signal, so the filtered load
    // is called directly.
    w->isi_datad();
    platform::ReportPages pages = print(w);
    EXPECT_EQ(fullTexts(pages, "Text2"), (QStringList{"101", "102"}));
    EXPECT_EQ(firstText(pages, "Label11"), QStringLiteral("Group"));
    EXPECT_EQ(firstText(pages, "Label12"), QStringLiteral("G"));

    // A search keeps the option: the hits under the check-in date chosen.
    w->Option6->click();
    // Read before the search, because the filter line is expected to go on showing this date while
    // the rows come from the search.
    const QString chosen = w->Combo4->currentText();
    w->command7->click();
    w->Text1->setText(QStringLiteral("103"));
    w->Command2->click();
    pages = print(w);
    EXPECT_EQ(fullTexts(pages, "Text2"), QStringList{"103"});
    EXPECT_EQ(firstText(pages, "Label11"), QStringLiteral("Check in"));
    EXPECT_EQ(firstText(pages, "Label12"), chosen);
    // Room 103 is the single hit and is checked out, so it is printed while the rooms in house
    // stay at 0.
    EXPECT_EQ(firstText(pages, "Label29"), QStringLiteral("0"));

    // Nothing listed and a logo file that does not load: the headings, 0
    // and 0, no logo.
    exec(QStringLiteral("DELETE FROM tamu"));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {file(QStringLiteral("missing.png"))});
    // The header still asks for a logo, so its absence below can only come from the file that does
    // not exist.
    exec(QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));
    // Choosing this option reloads the list, which is how the emptied table reaches the grid
    // before printing.
    w->Option7->click();
    pages = print(w);
    ASSERT_EQ(pages.pageCount, 1);
    EXPECT_TRUE(fullTexts(pages, "Text2").isEmpty());
    EXPECT_EQ(firstText(pages, "HeadLos"), QStringLiteral("LOS"));
    EXPECT_EQ(firstText(pages, "Label29"), QStringLiteral("0"));
    EXPECT_EQ(firstText(pages, "Label31"), QStringLiteral("0"));
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Image1")).empty());
    // Neither the missing picture nor the empty list may interrupt the print with a message.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GuestListPrint, WithoutTheRightNothingPrints)
{
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // The nineteenth character of the flag, index 18, is the one that governs Print.
    flag[19 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    datatamu *w = open();
    EXPECT_FALSE(w->Command8->isEnabled());
    // Called directly, since a click on the disabled button would do nothing. The method checks
    // the right itself, shows the refusal once and stops before any report is put out.
    w->printGuestList();
    EXPECT_EQ(messages.texts(), QStringList{NoRight});
    EXPECT_TRUE(recorder.outputs.empty());
}

} // namespace
