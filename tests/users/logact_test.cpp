// The activity-log viewer: lists by range and sub-module, the row message,
// the move of today's log and the activity report.
#include "core/activitylog.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/placed.h"
#include "support/worktable.h"
#include "users/logact.h"
#include "users/logactdata.h"
#include "users/registration.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace users;
using platform::windows;

namespace {

// The fixture's day is 15 March 2024, so "today" in these tests always means that date. Three of
// the four lines inserted here belong to it and one to the day before.
class LogActTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerUsersWindows(windows());
        // Two days of the permanent log; ids not in date order.
        permanent("2024-03-15", "08:00:00", "Ani", "Kasir", "Hitung Ulang", "Hitung Ulang Semua");
        // This line has the second id but the earliest date. A list over both days shows it in
        // second place, which tells the stored order apart from an order by date or by time.
        permanent("2024-03-14", "22:10:00", "Budi", "Reservasi", "Block Kamar", "RSV No : RV1 Block : 101");
        permanent("2024-03-15", "09:15:00", "Budi", "House Keeping", "Status Kamar", " Kamar : 101 Status OOO ");
        permanent("2024-03-15", "09:40:00", "Ani", "Kasir", "Cancel C/O", " Kamar : 102 No : CI1");
    }

    // Writes straight into LogActivity, the permanent log. Today's own log is LogActivity_temp,
    // which the move test fills through core::AppendActivityLog.
    void permanent(const char *tanggal, const char *jam, const char *user, const char *modul, const char *submodul,
                   const char *keterangan)
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO LogActivity (tanggal, jam, \"user\", modul, submodul, keterangan) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {QString::fromLatin1(tanggal), QString::fromLatin1(jam), QString::fromLatin1(user),
                           QString::fromLatin1(modul), QString::fromLatin1(submodul), QString::fromLatin1(keterangan)});
    }

    // show() creates or raises the window and find() fetches it by type, so the tests check the
    // pointer before using it.
    LogAct *open()
    {
        windows().show(LogAct::Name);
        return windows().find<LogAct>(LogAct::Name);
    }
    static QStringList column(const platform::Grid *grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, c);
        return out;
    }
    QString scalar(const char *sql)
    {
        return platform::scalarSql(db(), QString::fromLatin1(sql)).toString();
    }
    // The preview is a window of its own and not a child of LogAct, so it is looked for among the
    // top-level widgets. Hidden ones are passed over, and nullptr means that none is on screen.
    static platform::ReportPreview *preview()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
};

TEST_F(LogActTest, OpensOnTodaysRowsInTheirOrder)
{
    LogAct *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Log Activity"));
    // windowState() is a set of flags, so the maximized bit is tested by itself.
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_FALSE(w->P1->isVisible());
    QStringList headings;
    // Column 0 is hidden, so the visible headings start at 1. In the checks below, column 5 is
    // therefore the sub-module and column 6 the description.
    for (int c = 1; c < w->FlexGrid->columnCount(); ++c)
        headings << testsupport::heading(w->FlexGrid, c);
    EXPECT_EQ(headings, (QStringList{"Tanggal", "Jam", "User", "Modul", "Sub Modul", "Keterangan"}));
    EXPECT_TRUE(w->FlexGrid->isColumnHidden(0));
    // Block Kamar is missing because it happened on the 14th.
    EXPECT_EQ(column(w->FlexGrid, 5), (QStringList{"Hitung Ulang", "Status Kamar", "Cancel C/O"}));
    EXPECT_EQ(column(w->FlexGrid, 1).first(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(column(w->FlexGrid, 2).first(), QStringLiteral("08:00:00"));
    EXPECT_TRUE(w->Option1->isEnabled());
    EXPECT_TRUE(w->Combo1->isEnabled());
}

TEST_F(LogActTest, ARangeListsOnlyOnViewAndAnEmptyOneDisablesTheSubModules)
{
    LogAct *w = open();
    ASSERT_NE(w, nullptr);
    w->DTPicker1->setDate(QDate(2024, 3, 14));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 3) << "a new date reloads nothing";
    // Picking a date only updates the text box beside it; the grid is read again when this button
    // is clicked.
    w->Command1->click();
    EXPECT_EQ(column(w->FlexGrid, 5), (QStringList{"Hitung Ulang", "Block Kamar", "Status Kamar", "Cancel C/O"}));

    // Until before From: nothing, and no sub-module to choose.
    w->DTPicker2->setDate(QDate(2024, 3, 13));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("13/03/2024"));
    // The range now runs from the 14th to the 13th. That is no error and gives no message, just an
    // empty list, and the sub-module choice is switched off with it.
    w->Command1->click();
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_FALSE(w->Option1->isEnabled());
    EXPECT_FALSE(w->Combo1->isEnabled());

    // The ends of the range are included.
    w->DTPicker1->setDate(QDate(2024, 3, 14));
    w->DTPicker2->setDate(QDate(2024, 3, 14));
    // Option2 has been checked since the window opened, but click() emits clicked on a checked
    // radio button too, so the list is read again without the View button.
    w->Option2->click();
    // From and Until are the same day, and its line is still found, so both ends count.
    EXPECT_EQ(column(w->FlexGrid, 6), QStringList{"RSV No : RV1 Block : 101"});
    EXPECT_TRUE(w->Option1->isEnabled());
}

TEST_F(LogActTest, ActivityListsOneSubModuleAndARowClickSaysItInFull)
{
    LogAct *w = open();
    ASSERT_NE(w, nullptr);
    // Added after the window has opened, so it can only appear if the lists below are read from
    // the table again.
    permanent("2024-03-15", "11:00:00", "Citra", "Kasir", "Hitung Ulang", "No Tagihan: TG9 No Tamu : CI9 ");
    w->Option1->click();
    QStringList items;
    for (int i = 0; i < w->Combo1->count(); ++i)
        items << w->Combo1->itemText(i);
    // Four lines of today give three names, because Hitung Ulang occurs twice. The names are in
    // alphabetical order, unlike the grid.
    EXPECT_EQ(items, (QStringList{"Cancel C/O", "Hitung Ulang", "Status Kamar"}));
    EXPECT_EQ(w->Combo1->currentIndex(), 0);
    // Choosing Option1 already filters by the first name in the box, Cancel C/O, without a pick in
    // the box.
    EXPECT_EQ(column(w->FlexGrid, 6), QStringList{" Kamar : 102 No : CI1"});

    w->Combo1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox keeps for choices made by the user,
    // so the signal is sent by hand.
    emit w->Combo1->activated(1);
    EXPECT_EQ(column(w->FlexGrid, 3), (QStringList{"Ani", "Citra"}));
    EXPECT_TRUE(w->Option1->isEnabled());

    // "View" lists every sub-module again, "Activity :" still chosen.
    w->Command1->click();
    EXPECT_EQ(w->FlexGrid->rowCount(), 4);
    EXPECT_TRUE(w->Option1->isChecked());

    // Rows count from 0, so row 1 is the second line of today, Budi's room status.
    emit w->FlexGrid->rowClicked(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message joins sub-module, description and user. The stored description begins and ends
    // with a blank of its own, which is why two blanks stand on either side of it.
    EXPECT_EQ(messages.last().text, QStringLiteral("Status Kamar  Kamar : 101 Status OOO  oleh : Budi"));
    EXPECT_EQ(messages.last().title, platform::programTitle());
}

TEST_F(LogActTest, UpdateMovesTodaysLogInOrderOnce)
{
    LogAct *w = open();
    ASSERT_NE(w, nullptr);
    // Writes as the program itself does, into LogActivity_temp, with the date, time and user left
    // to AppendActivityLog.
    const auto log = [&](const char *modul, const char *submodul, const char *text) {
        core::AppendActivityLog(db(), actor(), {QString::fromLatin1(modul), QString::fromLatin1(submodul),
                                                QString::fromLatin1(text)});
    };
    log("Kasir", "Hitung Ulang", "first");
    log("Kunci", "Tulis Data", "second");
    log("Reception", "Extend", "third");

    w->Command2->click();
    // The lines are moved, not copied, so today's log has to be empty afterwards.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LogActivity_temp"), QStringLiteral("0"));
    // The fixture's lines took ids 1 to 4, so everything above 4 came from the move. The inner
    // query sorts by id to show that the lines kept their order.
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(keterangan) FROM (SELECT keterangan FROM LogActivity WHERE id > 4 "
                     "ORDER BY id)"),
              QStringLiteral("first,second,third"));
    // The first three rows are the fixture's lines of today, so mid(3) leaves the moved ones.
    EXPECT_EQ(column(w->FlexGrid, 6).mid(3), (QStringList{"first", "second", "third"})) << "listed again";
    EXPECT_FALSE(w->P1->isVisible());
    EXPECT_TRUE(messages.shown.empty());

    // A second move finds nothing and changes nothing, the list included.
    platform::execSql(db(), QStringLiteral("DELETE FROM LogActivity WHERE id = 1"));
    // One line was just deleted behind the window's back. Reading the list again would show 5
    // rows, so the 6 expected below prove that an empty move leaves the grid alone.
    w->Command2->click();
    // Four fixture lines and three moved ones, less the deleted one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LogActivity"), QStringLiteral("6"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 6);
}

TEST_F(LogActTest, ThePrintNumbersTheListedLinesUnderTheRange)
{
    // Without a logo row in header the report still has to open, and without a message.
    platform::execSql(db(), QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
    LogAct *w = open();
    ASSERT_NE(w, nullptr);
    w->Text1->clear(); // the range's boxes only show the picked dates
    w->Text2->setText(QStringLiteral("01/01/2000"));
    w->Command4->click();
    EXPECT_TRUE(messages.shown.empty());
    platform::ReportPreview *p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Activity Report"));

    const QList<core::ReportWorkRow> work = testsupport::workTableRows(db());
    // The report is built from the work table, so its rows are checked as well as the printed
    // page. The three rows are the lines listed in the grid.
    ASSERT_EQ(work.size(), 3);
    EXPECT_EQ(work.at(2).texts.mid(0, 6),
              (QStringList{"15/03/2024", "09:40:00", "Ani", "Kasir", "Cancel C/O", " Kamar : 102 No : CI1"}));

    const platform::ReportPages pages = p->report().paginate();
    EXPECT_EQ(testsupport::texts(pages, "Text6"), (QStringList{"1", "2", "3"}));
    // The printed range is the picked dates, although one box was emptied and the other
    // overwritten.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label12")).at(0).text, QStringLiteral("15/03/2024"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label15")).at(0).text, QStringLiteral("15/03/2024"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2")).at(0).text,
              scalar("SELECT nama FROM hotelid"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text7")).at(0).text, QStringLiteral("Hitung Ulang Semua"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label21")).at(0).text, QStringLiteral("1"));
}

TEST_F(LogActTest, TheLogoPrintsOnlyWhenSwitchedOnAndReadable)
{
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    const QList<QStringList> lines = {{"15/03/2024", "08:00:00", "Ani", "Kasir", "Hitung Ulang", "x"}};

    struct Case {
        const char *tampil;
        bool fileThere;
        bool printed;
    };
    // Only an exact lower-case "y" switches the logo on; a capital or a leading blank does not.
    // The case without the file has to come last, because the file is deleted and never written
    // again.
    for (const Case &c : {Case{"y", true, true}, Case{"n", true, false}, Case{"Y", true, false},
                         Case{" y", true, false}, Case{"y", false, false}}) {
        SCOPED_TRACE(std::string(c.tampil) + (c.fileThere ? " with file" : " without file"));
        platform::execSql(db(), QStringLiteral("UPDATE header SET tampil = ? WHERE keterangan = 'logo'"),
                          {QString::fromLatin1(c.tampil)});
        if (!c.fileThere)
            QFile::remove(logo);
        // activityReport is called directly with one line, so no window and no grid take part.
        const platform::Report r = activityReport(db(), lines, QStringLiteral("15/03/2024"), QStringLiteral("15/03/2024"));
        EXPECT_EQ(!r.layout().control(QStringLiteral("Image1")).picture.isNull(), c.printed);
        // The missing picture must not cost the report its lines.
        EXPECT_EQ(r.rows().size(), 1u);
    }
}

TEST_F(LogActTest, APrintThatFailsSaysSoAndShowsNoPreview)
{
    LogAct *w = open();
    ASSERT_NE(w, nullptr);
    // temp_report is the work table the print writes to. With it gone the print fails midway, and
    // the test expects one message, no preview and a hidden progress bar.
    platform::execSql(db(), QStringLiteral("DROP TABLE temp.temp_report"));
    w->Command4->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Cetak tidak berhasil ...")});
    EXPECT_EQ(preview(), nullptr);
    EXPECT_FALSE(w->P1->isVisible());
}

} // namespace
