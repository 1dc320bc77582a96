// The site plan Denah: rooms of a location coloured by status, the clicked
// room's description, and the places stored with "Simpan".
#include "roomsetup.h"

#include "handoffs/denah.h"
#include "platform/colors.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "setup/denah.h"
#include "setup/siteplan.h"
#include "platform/stalerow.h"
#include "records/roomstatus.h"
#include "support/otherdesk.h"
#include "support/rows.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>

#include <functional>
#include <tuple>

using namespace setup;
using namespace roomsetup;

namespace {

// The whole text including its leading blank, as it is compared exactly. It is also what a save of
// an empty plan reports.
const QString Saved = QStringLiteral(" koordinat baru letak kamar sudah di simpan...");

// Four rooms stand in L1 and one in GONE, a code without a row in lokasi. Their statuses differ so
// that the colours and descriptions can be told apart.
class SitePlanTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        // One plain yellow picture serves both as the room type's photo and as the floor plan. The
        // single colour lets showsPlan recognise it by any pixel.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        const QString picture = file(QStringLiteral("picture.bmp"));
        ASSERT_TRUE(image.save(picture));
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                            " ('STD', 'STANDARD', 0, 'AC, TV', ?, 'STANDARD')"),
             {picture});
        exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('L1', 'LANTAI 1', ?)"), {picture});
        // The rooms go in from 104 down to 101, so the rising order the tests expect cannot come
        // from the order of insertion.
        testsupport::insertRoom(db(), {.nomor = "104", .tipe = "STD", .lokasi = "L1", .Status = "VD",
                                       .keterangan = "-"});
        testsupport::insertRoom(db(), {.nomor = "103", .tipe = "STD", .lokasi = "L1", .Status = "OOO",
                                       .keterangan = "AC rusak"});
        testsupport::insertRoom(db(), {.nomor = "102", .tipe = "STD", .lokasi = "L1", .Status = "OC",
                                       .keterangan = "-"});
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "STD", .lokasi = "L1", .Status = "VC",
                                       .keterangan = "-"});
        // No lokasi row is added for GONE. As GONE sorts before L1, this is the location the
        // window starts on.
        testsupport::insertRoom(db(), {.nomor = "901", .tipe = "STD", .lokasi = "GONE", .Status = "ENR",
                                       .keterangan = "-"});
        // 102: an old stay, then the one in house.
        testsupport::insertStay(db(), {.nokamar = "102", .notamu = "CI-OLD", .nama = "TAMU LAMA", .status = "CO",
                                       .tanggal_CI = "2024-02-01", .Tanggal_CO = "2024-02-03", .catatan = "lama"});
        // The note is NULL here, so the plain description ends after the check-out date.
        testsupport::insertStay(db(), {.nokamar = "102", .notamu = "CI-NOW", .nama = "BUDI", .status = "CI",
                                       .tanggal_CI = "2024-03-14", .Tanggal_CO = "2024-03-16", .catatan = QVariant()});
    }

    // The default hand-off lets the rooms be dragged and the plan be saved. If the window is
    // already open, the new hand-off is applied to that same window.
    Denah *openPlan(const handoffs::DenahSetup &setup = {true, true})
    {
        windows().show(Denah::Name, setup);
        return find<Denah>(Denah::Name);
    }

    // visualRect answers in viewport coordinates, which is what the mouse events below are sent
    // in.
    static QPoint centreOf(PlanView *plan, int row)
    {
        return plan->visualRect(plan->model()->index(row, 0)).center();
    }
    // As in Qt's own events, button is the one that changed and held are those still down: a move
    // has no changed button, and after the release nothing is held.
    static void mouse(PlanView *plan, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, at, plan->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        // An item view receives its mouse events through its viewport, so the event is sent there
        // and not to the view.
        QApplication::sendEvent(plan->viewport(), &e);
    }
    // What the clerk does: takes the room by the mouse and drops it further on.
    static void drag(PlanView *plan, int row, QPoint by)
    {
        // Taken once before the press, because the room's rectangle follows the mouse and would
        // shift the later points.
        const QPoint from = centreOf(plan, row);
        mouse(plan, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The way is covered in two moves. For a drag by (120, 90) the first stops at (60, 45) and
        // the second at the full distance, where the button is released.
        mouse(plan, QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
        mouse(plan, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
        mouse(plan, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    }
    static void clickRoom(PlanView *plan, int row)
    {
        QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, centreOf(plan, row));
    }
    // Whether the floor plan (the yellow picture of the fixture) lies under
    // the rooms, as the clerk sees the plan.
    static bool showsPlan(PlanView *plan)
    {
        // Looks at what is actually painted, so a plan that is loaded but not drawn does not
        // count.
        const QImage shown = plan->viewport()->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == QColor(Qt::yellow))
                    return true;
        return false;
    }
    static QStringList labels(PlanView *plan)
    {
        QStringList out;
        for (int r = 0; r < plan->count(); ++r)
            out << plan->item(r)->text();
        return out;
    }
    // The column names are quoted because LEFT is an SQL keyword. The values are read as real
    // numbers and rounded, so they compare exactly with whole points.
    QPoint stored(const QString &nomor)
    {
        return QPoint(qRound(platform::scalarSql(db(), QStringLiteral("SELECT \"Left\" FROM kamar WHERE nomor = ?"), {nomor}).toDouble()),
                      qRound(platform::scalarSql(db(), QStringLiteral("SELECT \"Top\" FROM kamar WHERE nomor = ?"), {nomor}).toDouble()));
    }
    // The table holds places in twips and the view works in pixels, at 15 twips to the pixel:
    // pixel 100 is stored as 1500.
    static QPoint twips(QPoint pixels)
    {
        return QPoint(platform::pixelsToTwips(pixels.x()), platform::pixelsToTwips(pixels.y()));
    }
};

TEST_F(SitePlanTest, ShowsTheRoomsOfEachLocationCodeColouredAndDescribesTheClickedOne)
{
    Denah *d = openPlan();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Site Plan"));
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
    // GONE is offered although lokasi has no such row, so the codes are those the rooms carry.
    ASSERT_EQ(d->Combo1->count(), 2);
    EXPECT_EQ(d->Combo1->itemText(0), QStringLiteral("GONE"));
    EXPECT_EQ(d->Combo1->itemText(1), QStringLiteral("L1"));

    // The first code is chosen at load: a location whose row is gone.
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Room Info"));
    // Without a row in lokasi there is no name and no picture: the label keeps its general text
    // and the plain background shows, but the rooms are still listed and can be clicked.
    EXPECT_EQ(labels(d->ListView1), QStringList{QStringLiteral("901")});
    EXPECT_FALSE(showsPlan(d->ListView1));
    clickRoom(d->ListView1, 0);
    EXPECT_EQ(d->Text1->toPlainText(), QStringLiteral("Kamar Kosong | Status : KOTOR | Tipe : STANDARD Fasilitas : AC, TV"));

    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(d->Label1->text(), QStringLiteral("LANTAI 1"));
    EXPECT_TRUE(showsPlan(d->ListView1));
    EXPECT_EQ(labels(d->ListView1), (QStringList{"101", "102", "103", "104"}));

    // An empty brush is what an item returns when no colour of its own was set, so these rooms are
    // drawn in the view's normal text colour.
    const QBrush planOwn;
    // In row order: 101 is VC and clean, 102 is OC and shows its stay in red, 103 is OOO and shows
    // its remark in green, 104 is VD and dirty.
    const struct {
        QBrush text;
        const char *description;
    } expected[] = {
        {planOwn, "Kamar Kosong | Status : BERSIH | Tipe : STANDARD Fasilitas : AC, TV"},
        {QBrush(platform::bgrColor(0xFF)), "102 : BUDI C/I: 14/03/2024 C/O: 16/03/2024"},
        {QBrush(platform::bgrColor(0xFF00)), "Kamar rusak AC rusak"},
        {planOwn, "Kamar Kosong | Status : KOTOR | Tipe : STANDARD Fasilitas : AC, TV"},
    };
    // The colour number carries red in its lowest byte, so 0xFF is red and 0xFF00 is green.
    EXPECT_EQ(platform::bgrColor(0xFF), QColor(Qt::red));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(d->ListView1->item(row)->foreground(), expected[row].text) << row;
        // The photo is removed before the click. The four rooms share one type, so a photo left
        // from the previous room would otherwise pass for a new one.
        d->Image1->clear();
        clickRoom(d->ListView1, row);
        EXPECT_EQ(d->Text1->toPlainText(), QString::fromUtf8(expected[row].description)) << row;
        EXPECT_FALSE(d->Image1->pixmap().isNull()) << row;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SitePlanTest, TheDescriptionOfAnOccupiedRoomIsItsStayInHouse)
{
    // The room is handed over as OD while its row says OC. The status is taken from this object
    // and the stay is looked up by room number in tamu.
    const PlanRoom room{QStringLiteral("102"), QStringLiteral("OD"), QStringLiteral("L1"), QStringLiteral("STD"),
                        std::nullopt, std::nullopt, QStringLiteral("-")};
    // The changes add up from one case to the next: the note set in the second is still there in
    // the third, so the order of the cases matters.
    const struct {
        const char *name;
        const char *change;
        const char *text;
    } cases[] = {
        {"no note", "", "102 : BUDI C/I: 14/03/2024 C/O: 16/03/2024"},
        {"a note", "UPDATE tamu SET catatan = 'late check-out' WHERE notamu = 'CI-NOW'",
         "102 : BUDI C/I: 14/03/2024 C/O: 16/03/2024 Note: late check-out"},
        {"no name", "UPDATE tamu SET nama = NULL WHERE notamu = 'CI-NOW'",
         "14/03/2024 C/O: 16/03/2024 Note: late check-out"},
        {"only a checked-out stay", "DELETE FROM tamu WHERE notamu = 'CI-NOW'", ""},
    };
    for (const auto &c : cases) {
        if (*c.change)
            exec(QString::fromLatin1(c.change));
        const RoomDescription d = describeRoom(db(), room);
        // A missing name takes away everything up to and including "C/I: ", so the text then
        // starts with the bare check-in date.
        EXPECT_EQ(d.text, QString::fromLatin1(c.text)) << c.name;
        // The picture goes with the text: when no stay in house is found, neither is given.
        EXPECT_EQ(d.picture.isEmpty(), !*c.text) << c.name;
    }

    // In the window an occupied room without a stay leaves nothing of the
    // room clicked before.
    Denah *d = openPlan();
    d->Combo1->setCurrentIndex(1);
    clickRoom(d->ListView1, 0);
    // Room 101 must have left a text first, or the empty box after the next click would prove
    // nothing. By now 102 has just its checked-out stay.
    ASSERT_FALSE(d->Text1->toPlainText().isEmpty());
    clickRoom(d->ListView1, 1);
    EXPECT_EQ(d->Text1->toPlainText(), QString());
    EXPECT_TRUE(d->Image1->pixmap().isNull());
}

TEST_F(SitePlanTest, MappingRoomStoresEveryPlaceAndALocationChangeDropsUnsavedMoves)
{
    Denah *d = openPlan();
    d->Combo1->setCurrentIndex(1);
    PlanView *plan = d->ListView1;
    // Nothing is stored yet, so these are the places the plan itself gives to the first two rooms.
    const QPoint first = plan->placeOf(0);
    const QPoint second = plan->placeOf(1);
    drag(plan, 0, QPoint(120, 90));
    const QPoint moved = plan->placeOf(0);
    EXPECT_EQ(moved, first + QPoint(120, 90));
    EXPECT_EQ(plan->placeOf(1), second);

    d->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{Saved});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    // The save converts from pixels to twips, so the expected place is converted the same way.
    EXPECT_EQ(stored(QStringLiteral("101")), twips(moved));
    EXPECT_EQ(stored(QStringLiteral("102")), twips(second)) << "a room never moved keeps where the plan put it";
    // The four rooms of L1. Room 901 belongs to the other location and keeps its NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kamar WHERE \"Left\" IS NOT NULL")), QStringLiteral("4"))
        << "only the rooms of the plan";

    // Moved, then another location: the move is gone.
    drag(plan, 0, QPoint(40, 40));
    d->Combo1->setCurrentIndex(0);
    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(plan->placeOf(0), moved);

    d->close();
    // A new window knows nothing but what the database holds. It starts on GONE again, so L1 has
    // to be chosen before the places are compared.
    d = openPlan();
    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(d->ListView1->placeOf(0), moved);
    EXPECT_EQ(d->ListView1->placeOf(1), second);
}

TEST_F(SitePlanTest, EachOpenerSetsSimpanAndMovingItsOwnWay)
{
    // The guest list: the window as laid out; the rooms stay where they are.
    windows().show(Denah::Name);
    Denah *d = find<Denah>(Denah::Name);
    d->Combo1->setCurrentIndex(1);
    EXPECT_TRUE(d->Command1->isVisible());
    EXPECT_TRUE(d->Command1->isEnabled());
    const QPoint first = d->ListView1->placeOf(0);
    drag(d->ListView1, 0, QPoint(120, 90));
    EXPECT_EQ(d->ListView1->placeOf(0), first);

    // The status board, on top of the open window.
    openPlan({.disableSave = true});
    EXPECT_TRUE(d->Command1->isVisible());
    EXPECT_FALSE(d->Command1->isEnabled());
    d->close();

    // "Mapping Room" from the main menu now finds its window.
    EXPECT_TRUE(windows().isRegistered(QStringLiteral("Denah")));
}

TEST_F(SitePlanTest, SimpanSkipsAGoneRoomAndAFailureChangesNoRow)
{
    Denah *d = openPlan();
    d->Combo1->setCurrentIndex(1);
    // The plan still shows 104 when the save starts. Its missing row is passed over without a
    // message and the other three rooms are stored.
    exec(QStringLiteral("DELETE FROM kamar WHERE nomor = '104'"));
    d->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{Saved});
    EXPECT_EQ(count(QStringLiteral("kamar WHERE \"Left\" IS NOT NULL")), 3);

    // A write refused half-way leaves every place as it was.
    exec(QStringLiteral("UPDATE kamar SET \"Left\" = NULL, \"Top\" = NULL"));
    // Without reading again, the places emptied above would count as a change made elsewhere, and
    // the save would be refused before it reached the trigger.
    d->isi_data(); // the plan as it now stands
    // The trigger refuses room 103 alone. Places written for other rooms in the same save must be
    // rolled back with it, which is why none may remain.
    exec(QStringLiteral("CREATE TRIGGER refuse103 BEFORE UPDATE ON kamar WHEN NEW.nomor = '103'"
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    messages.clear();
    d->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, platform::DatabaseFailedText);
    EXPECT_EQ(count(QStringLiteral("kamar WHERE \"Left\" IS NOT NULL")), 0);

    // An empty plan only says so.
    exec(QStringLiteral("DROP TRIGGER refuse103"));
    exec(QStringLiteral("DELETE FROM kamar"));
    d->isi_data();
    messages.clear();
    d->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{Saved});
}

// Two desks storing the plan of one location, the other desk as another
// process: a plan stored elsewhere since this one was read is refused whole
// and never put back by places this plan only showed; in the other order the
// other desk's plan, read before ours was stored, is refused the same way. A
// room's housekeeping status changed meanwhile is no change of the plan.
struct PlanRace {
    const char *name;
    bool movesRoom; // the other desk stores room 101 elsewhere; else it makes 101 dirty
};

// GoogleTest finds this function through the argument's type, so it has to stay in the namespace
// of PlanRace. Failures then show the case's name and not its raw bytes.
void PrintTo(const PlanRace &c, std::ostream *os)
{
    *os << c.name;
}

const PlanRace PlanRaces[] = {{"PlanStored", true}, {"RoomMadeDirty", false}};

// The first part of the parameter says what the other desk does, the second is true when that desk
// goes first.
class SitePlanRace : public SitePlanTest, public ::testing::WithParamInterface<std::tuple<PlanRace, bool>> {
protected:
    // The other desk's work, on the plan of L1 as it read it.
    bool elsewhere(const QList<PlanRoom> &read, bool refused)
    {
        const bool moves = std::get<0>(GetParam()).movesRoom;
        return testsupport::onOtherDesk(db().databaseName(), [=](const QSqlDatabase &desk) {
            if (!moves) {
                // The fixture has room 101 at VC with the note "-", and this turns it to VD. It
                // must report Changed, or the race would run without any change from the other
                // desk.
                testsupport::deskExpects(records::setRoomStatusAsShown(desk, QStringLiteral("101"),
                                                                       QStringLiteral("VD"), QStringLiteral("-"),
                                                                       QStringLiteral("VC")) ==
                                             records::RoomStatusWrite::Changed,
                                         "status");
                return;
            }
            QList<PlanRoom> loaded = read;
            QList<RoomPlace> places;
            // The other desk places 101 at (3000, 1500) and the other rooms at (1500, 1500), in
            // twips. These fixed points tell its plan from ours afterwards.
            for (const PlanRoom &r : loaded)
                places << RoomPlace{r.nomor, r.nomor == QLatin1String("101") ? 3000.0 : 1500.0, 1500.0};
            try {
                // Returning means stored, and the exception means refused. Both ways are checked
                // against what the caller expects, so an unexpected success fails just as an
                // unexpected refusal does.
                storePlaces(desk, loaded, places);
                testsupport::deskExpects(!refused, "the other desk's plan stored");
            } catch (const platform::ChangedElsewhere &) {
                testsupport::deskExpects(refused, "the other desk's plan refused");
            }
        });
    }
};

TEST_P(SitePlanRace, APlanStoredElsewhereIsNeverPutBackUnseen)
{
    const auto &[c, otherDeskFirst] = GetParam();
    Denah *d = openPlan();
    d->Combo1->setCurrentIndex(1);
    // Our desk moves row 1 and not 101, so the two desks set different rooms apart from the rest.
    // The refusal must therefore cover the plan as a whole.
    drag(d->ListView1, 1, QPoint(60, 30));
    const QPoint ours = twips(d->ListView1->placeOf(1));
    const QString roomOfOurs = d->ListView1->item(1)->text();
    ASSERT_NE(roomOfOurs, QStringLiteral("101"));
    // Read before either desk stores, so both work from the same starting places whichever goes
    // first.
    const QList<PlanRoom> readElsewhere = planRooms(db(), QStringLiteral("L1"));
    messages.clear();
    if (otherDeskFirst) {
        // The other desk meets an unchanged plan here, so its own write must succeed.
        ASSERT_TRUE(elsewhere(readElsewhere, false));
        d->Command1->click();
        if (c.movesRoom) {
            EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
            EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
            EXPECT_EQ(stored(QStringLiteral("101")), QPoint(3000, 1500)) << "the other desk's plan stands";
            // Our moved room also holds the other desk's place, which shows that no part of our
            // plan was written.
            EXPECT_EQ(stored(roomOfOurs), QPoint(1500, 1500));
            return;
        }
        EXPECT_EQ(messages.texts(), QStringList{Saved});
    } else {
        d->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{Saved});
        // Our plan is stored by now, so the other desk is refused if it stores places. If it only
        // changes the status, the second argument plays no part.
        ASSERT_TRUE(elsewhere(readElsewhere, c.movesRoom));
    }
    EXPECT_EQ(stored(roomOfOurs), ours);
    EXPECT_NE(stored(QStringLiteral("101")), QPoint(3000, 1500));
    // Stored once, the plan stores again over its own places.
    messages.clear();
    // A successful save has to make the places just written the ones the next save compares with.
    // Otherwise the window would take its own work for a change made elsewhere.
    drag(d->ListView1, 1, QPoint(10, 10));
    d->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{Saved});
    EXPECT_EQ(stored(roomOfOurs), twips(d->ListView1->placeOf(1)));
}

// Two kinds of change in two orders give four tests. GoogleTest accepts only letters, digits and
// underscores in these names and needs them to be unique, as in PlanStored_OtherDeskFirst.
INSTANTIATE_TEST_SUITE_P(BothOrders, SitePlanRace, ::testing::Combine(::testing::ValuesIn(PlanRaces), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<SitePlanRace::ParamType> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_OtherDeskFirst" : "_OursFirst");
                         });

// A stored place past a whole number's range (what another program or an
// old file may hold) moves nothing: the room stands where the plan puts it,
// and its other coordinate still counts.
TEST_F(SitePlanTest, AStoredPlaceOutOfRangeLeavesTheRoomWhereThePlanPutsIt)
{
    Denah *d = openPlan();
    d->Combo1->setCurrentIndex(1);
    // Taken while nothing is stored, so this is the place a coordinate must fall back to.
    const QPoint planned = d->ListView1->placeOf(0);
    // 3e9 is the nearest miss: it is past 2147483647, the largest 32-bit whole number, yet divided
    // by 15 it would fit. The range therefore has to be judged on the stored twips and not on the
    // pixels. The texts nan and inf try values that are no finite number.
    const QVariant spoiled[] = {1e300, -1e300, 1e23, -1e23, QStringLiteral("nan"), QStringLiteral("inf"),
                                QStringLiteral("-inf"), 3e9};
    for (const QVariant &left : spoiled) {
        // Adds the value being tried to any failure message, since the checks below look the same
        // in each pass.
        SCOPED_TRACE(left.toString().toStdString());
        exec(QStringLiteral("UPDATE kamar SET \"Left\" = ?, \"Top\" = 1500 WHERE nomor = '101'"), {left});
        // Leaving L1 and returning makes the window read the places from the database again.
        d->Combo1->setCurrentIndex(0);
        d->Combo1->setCurrentIndex(1);
        // The unusable Left falls back to the planned x, while the stored Top still counts: 1500
        // twips are 100 pixels.
        EXPECT_EQ(d->ListView1->placeOf(0), QPoint(planned.x(), 100));
        // The same with the axes exchanged, so that a check made for one coordinate only would
        // show.
        exec(QStringLiteral("UPDATE kamar SET \"Left\" = 1500, \"Top\" = ? WHERE nomor = '101'"), {left});
        d->Combo1->setCurrentIndex(0);
        d->Combo1->setCurrentIndex(1);
        EXPECT_EQ(d->ListView1->placeOf(0), QPoint(100, planned.y()));
    }
}

} // namespace
