// Pictures of the main window with its dashboard and of the Booking List,
// as the offscreen platform paints them, written to the build folder
// (screenshots/) for a person to look at: the tiles' pictures, whole
// headings and whole cells.

#include "core/corewindows.h"
#include "core/testusers.h"
#include "frontoffice/registration.h"
#include "platform/database.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QHeaderView>
#include <QWidget>

namespace {

using platform::windows;

class Screenshots : public testsupport::HotelTest {
protected:
    // Registers only the modules this test opens windows from, after the base fixture is set up.
    void SetUp() override
    {
        HotelTest::SetUp();
        platform::registerPlatformWindows(windows());
        core::registerCoreWindows(windows());
        frontoffice::registerFrontOfficeWindows(windows());
        QDir().mkpath(folderOfPictures());
    }
    static QString folderOfPictures()
    {
        // The program folder is a string literal joined to "/.." at compile time, so the pictures
        // land beside that folder, wherever the test is started from.
        return QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR "/..")).absoluteFilePath(QStringLiteral("screenshots"));
    }
    static void save(QWidget *w, const char *name)
    {
        // Runs the event loop for 50 ms so that pending layout and paint events are done before
        // the widget is grabbed.
        QTest::qWait(50);
        const QString path = folderOfPictures() + QLatin1Char('/') + QString::fromLatin1(name);
        const QPixmap picture = w->grab();
        EXPECT_FALSE(picture.isNull()) << name;
        // The file name's suffix picks the format, PNG here. A failed write, as into a folder that
        // could not be made, fails the test but lets it go on to the next picture.
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }
};

TEST_F(Screenshots, MainWindowAndBookingList)
{
    // The login below types this name and password, so they must stay the same in both places.
    testsupport::addUser(db(), QStringLiteral("Rina"), QStringLiteral("R1"), QStringLiteral("pw"),
                         QString(59, QLatin1Char('1')));
    // Gives RV0324070001 to RV0324070003, with a long guest name so that the width checks at the
    // end have a wide cell to measure.
    for (int i = 1; i <= 3; ++i)
        testsupport::insertReservation(db(), {.norsv = QStringLiteral("RV032407000%1").arg(i),
                                              .nama = QStringLiteral("Ani Rahmawati Kusumaningrum %1").arg(i),
                                              .tanggal_CI = "2026-12-14", .Tanggal_CO = "2026-12-17",
                                              .tanggal_rs = "2026-12-01", .nokamar = "-", .Status = "Confirmed",
                                              .pax = 2, .Status_CI = "N"});

    core::startProgram();
    QWidget *login = windows().find<QWidget>(QStringLiteral("frmuser"));
    ASSERT_NE(login, nullptr);
    login->findChild<QLineEdit *>(QStringLiteral("txtuser"))->setText(QStringLiteral("Rina"));
    login->findChild<QLineEdit *>(QStringLiteral("txtpassword"))->setText(QStringLiteral("pw"));
    // click() runs the button's handler before it returns, so the main window is looked up at
    // once, without waiting.
    login->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QWidget *main = windows().find<QWidget>(QStringLiteral("MDIForm1"));
    ASSERT_NE(main, nullptr);
    // A fixed size keeps the picture's dimensions the same from run to run.
    main->resize(1024, 768);
    save(main, "main-window.png");

    windows().show(QStringLiteral("daftarReservasi"));
    QWidget *list = windows().find<QWidget>(QStringLiteral("daftarReservasi"));
    ASSERT_NE(list, nullptr);
    save(list, "booking-list.png");
    // Every shown heading and cell has the room its text needs.
    auto *grid = list->findChild<QTableView *>(QStringLiteral("FlexGrid1"));
    ASSERT_NE(grid, nullptr);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // A hidden column reports a width of 0 and would fail both checks below.
        if (grid->isColumnHidden(c))
            continue;
        // A heading may fit exactly, but a cell must have a pixel to spare, since the grid line
        // takes its room from the column: with a hint of 80, a width of 80 passes for the heading
        // and fails for the cell, which needs 81.
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            EXPECT_GT(grid->columnWidth(c), grid->sizeHintForIndex(grid->model()->index(r, c)).width()) << r << "/" << c;
    }
}

} // namespace
