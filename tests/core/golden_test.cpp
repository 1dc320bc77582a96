// Golden copies of the rights table, the menu tree and the dashboard's
// lock overlays, checked against the program's tables and against what a
// login with one right refused actually switches off. A swapped position,
// overlay or menu set-up fails here.

#include "core/corewindows.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "core/menutree.h"
#include "core/rights.h"
#include "handoffs/adeposit.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/daftartravel.h"
#include "handoffs/database.h"
#include "handoffs/denah.h"
#include "handoffs/pospendapatan.h"
#include "handoffs/statistik.h"
#include "platform/form.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/login.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using core::LoginState;
using platform::windows;

// Lets empty cells of the tables be compared like the others. QString treats a null and an empty
// string as equal, so these comparisons do not tell nullptr from "".
QString text(const char *s)
{
    return s ? QString::fromLatin1(s) : QString();
}

// Position, caption in the rights editor, caption in the add-user window
// where it differs, and what a '0' there switches off: menu entry, lock
// overlay shown, right box unchecked.
struct RightRow {
    // Counted from 1, while the number in brackets in the captions counts from 0: position 8 reads
    // "(7)".
    int p;
    // A nullptr means there is nothing of that sort to check. The last three do not exclude each
    // other: position 13 governs both the entry ta and the box R13, and position 7 both tb and
    // Picture11.
    const char *caption, *addCaption, *menuEntry, *overlay, *box;
};
// Rows are compared with the program's table index by index, so they must stay in position order.
// Similar captions are separate rights: checking in guests is position 11 with box R11 and again
// position 39 with box E39.
const RightRow Rights[] = {
    {1, "Membuat Database Baru (0)", nullptr, "br", nullptr, nullptr},
    {2, "Ubah Lokasi Database (1)", nullptr, "ld", nullptr, nullptr},
    {3, "Backup Dan Compress Data (2)", "Backup and Compress Data (2)", "bd", nullptr, nullptr},
    {4, "Melihat Statistic Kamar (3)", "Melihat Statistik Kamar (3)", "sk", "Picture19", nullptr},
    {5, "Melihat Peta Kamar (4)", nullptr, "pk", nullptr, nullptr},
    {6, "Melihat Log Activity (5)", nullptr, "la", nullptr, nullptr},
    {7, "Melihat Daftar Reservasi / Booking (6)", nullptr, "tb", "Picture11", nullptr},
    {8, "Membuat Data Reservasi Baru (7)", nullptr, nullptr, nullptr, "R08"},
    {9, "Edit Data Reservasi (8)", nullptr, nullptr, nullptr, "R09"},
    {10, "Melakukan Blocking Kamar (9)", nullptr, nullptr, nullptr, "R10"},
    {11, "Men CHECK IN kan Tamu (10)", nullptr, nullptr, nullptr, "R11"},
    {12, "Hapus Data reservasi (11)", nullptr, nullptr, nullptr, "R12"},
    {13, "Tambah dan Ubah Data Travel Agent (12)", nullptr, "ta", nullptr, "R13"},
    {14, "Cetak Data Reservasi (13)", nullptr, nullptr, nullptr, "R14"},
    {15, "Melihat Daftar Tamu (14)", nullptr, "df", "Picture12", nullptr},
    {16, "Merubah (Edit) Data Tamu (15)", nullptr, nullptr, nullptr, "T16"},
    {17, "Extend Tamu (16)", nullptr, nullptr, nullptr, "T17"},
    {18, "Pindah Kamar (17)", nullptr, nullptr, nullptr, "T18"},
    {19, "Cetak Daftar Tamu (18)", nullptr, nullptr, nullptr, "T19"},
    {20, "Melihat Daftar Tagihan (19)", nullptr, "tg", "Picture14", nullptr},
    {21, "Menambah Tagihan Tamu (20)", nullptr, nullptr, nullptr, "K21"},
    {22, "Cetak Bill Tamu /Cetak Split (21)", "Cetak Bill Tamu (21)", nullptr, nullptr, "K22"},
    {23, "Setup Tagihan Rutin (22)", nullptr, nullptr, nullptr, "K23"},
    {24, "Men CHECK OUT kan tamu (23)", nullptr, nullptr, nullptr, "K24"},
    {25, "Split (transfer) Tagihan (24)", "Split Tagihan (24)", nullptr, nullptr, "K25"},
    {26, "Cetak Daftar Tagihan (25)", nullptr, nullptr, nullptr, "K26"},
    {27, "Transaksi Kas Kecil (26)", nullptr, "kk", "Picture15", nullptr},
    {28, "Melihat daftar Deposit (27)", nullptr, "ad", "Picture20", nullptr},
    {29, "Menambah Deposit/Refund (28)", "Memasukkan Deposit (28)", nullptr, nullptr, "K29"},
    {30, "Mengalokasikan Deposit (29)", nullptr, nullptr, nullptr, "K30"},
    {31, "Melihat Status Kamar (30)", nullptr, "hk", "Picture13", nullptr},
    {32, "Mengganti Status Kamar (31)", nullptr, nullptr, nullptr, "H32"},
    {33, "Mencetak Status Kamar (32)", nullptr, nullptr, nullptr, "H33"},
    {34, "Laporan Reservasi / Reception (33)", nullptr, nullptr, nullptr, "L34"},
    {35, "Laporan Kasir (34)", nullptr, nullptr, nullptr, "L35"},
    {36, "Laporan House Keeping (35)", nullptr, nullptr, nullptr, "L36"},
    {37, "Laporan Managemen (36)", nullptr, nullptr, nullptr, "L37"},
    {38, "Melakukan Proses EOD (37)", nullptr, "th", "Picture17", nullptr},
    {39, "Men Check In kan Tamu (38)", nullptr, nullptr, nullptr, "E39"},
    {40, "Meng Extend kan Tamu (39)", nullptr, nullptr, nullptr, "E40"},
    {41, "Setup Tagihan Rutin (40)", nullptr, nullptr, nullptr, "E41"},
    {42, "Melakukan Posting EOD (41)", nullptr, nullptr, nullptr, "E42"},
    {43, "Melakukan Proses Export (42)", nullptr, "ke", "Picture18", nullptr},
    {44, "Rekap Laporan Kasir (43)", nullptr, nullptr, nullptr, "X44"},
    {45, "Melakukan Posting Export Transaksi (44)", nullptr, nullptr, nullptr, "X45"},
    {46, "Bisa Melakukan Setup System (45)", nullptr, "st", nullptr, nullptr},
    {47, "Setup Nama Hotel (46)", nullptr, "nm", nullptr, nullptr},
    {48, "Setup Kamar (47)", nullptr, "km", nullptr, nullptr},
    {49, "Setup Pos Pendapatan (48)", nullptr, "po", nullptr, nullptr},
    {50, "Setup Segmen Tamu (49)", nullptr, "sg", nullptr, nullptr},
    {51, "Setup Perkiraan Penghubung (50)", nullptr, "pp", nullptr, nullptr},
    {52, "Setup Properties (51)", nullptr, "sco", nullptr, nullptr},
    {53, "Setup Spasi Kartu Tagihan (52)", nullptr, "skt", nullptr, nullptr},
    {54, "Tambah User (53)", nullptr, "tu", nullptr, nullptr},
    {55, "Edit Password (54)", nullptr, "ep", nullptr, nullptr},
    {56, "Edit Hak Akses (55)", nullptr, "du", nullptr, nullptr},
    {57, "Membuka Laporan (56)", nullptr, "Lp", "Picture16", nullptr},
    {58, "Pendapatan Tamu Non Stay (57)", "Pendapatan Tamu Non Stay", "pns", nullptr, nullptr},
    {59, "Melihat Statistic History (58)", nullptr, nullptr, nullptr, "chkRoomS"},
};

// Gives a rights string that grants everything except one position. Positions start at 1 and the
// string at 0, so allBut(8) has its '0' at index 7. The position must lie between 1 and
// RightCount, or the index falls outside the string.
QString allBut(int position)
{
    QString flag(LoginState::RightCount, QLatin1Char('1'));
    flag[position - 1] = QLatin1Char('0');
    return flag;
}

TEST(GoldenRights, TheProgramsTableIsTheGoldenOne)
{
    const auto table = core::rightsTable();
    // Stops here if the sizes differ, because the loop uses one index for both tables and would
    // run past the end of the shorter one.
    ASSERT_EQ(table.size(), std::size(Rights));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RightRow &g = Rights[i];
        const core::RightEffect &r = table[i];
        SCOPED_TRACE(g.p);
        EXPECT_EQ(r.position, g.p);
        EXPECT_EQ(text(r.caption), text(g.caption));
        EXPECT_EQ(text(r.addCaption), text(g.addCaption));
        EXPECT_EQ(text(r.menuEntry), text(g.menuEntry));
        EXPECT_EQ(text(r.overlay), text(g.overlay));
        EXPECT_EQ(text(r.box), text(g.box));
    }
}

// The login state's rights under their English names, by the right box each
// stands for.
using L = LoginState;
// Pairs a box name with the LoginState method that answers for it, as a pointer to member, so the
// test below can call the right method by name. A new box in Rights needs a row here too.
const std::pair<const char *, bool (L::*)() const> Boxes[] = {
    {"R08", &L::mayCreateReservations}, {"R09", &L::mayEditReservations}, {"R10", &L::mayBlockRooms},
    {"R11", &L::mayCheckInReservations}, {"R12", &L::mayDeleteReservations}, {"R13", &L::mayEditPartners},
    {"R14", &L::mayPrintReservations}, {"T16", &L::mayEditGuests}, {"T17", &L::mayExtendStays},
    {"T18", &L::mayMoveRooms}, {"T19", &L::mayPrintGuestList}, {"K21", &L::mayPostToFolios},
    {"K22", &L::mayPrintBills}, {"K23", &L::mayEditDailyCharges}, {"K24", &L::mayCheckOut},
    {"K25", &L::mayTransferBills}, {"K26", &L::mayPrintFolioList}, {"K29", &L::mayTakeDeposits},
    {"K30", &L::mayApplyDeposits}, {"H32", &L::mayChangeRoomStatus}, {"H33", &L::mayPrintRoomStatus},
    {"L34", &L::mayOpenFrontOfficeReports}, {"L35", &L::mayOpenCashierReports},
    {"L36", &L::mayOpenHousekeepingReports}, {"L37", &L::mayOpenManagementReports},
    {"E39", &L::mayCheckInFromAudit}, {"E40", &L::mayExtendFromAudit}, {"E41", &L::mayEditDailyChargesFromAudit},
    {"E42", &L::mayPostAudit}, {"X44", &L::mayPrintExportRecaps}, {"X45", &L::mayPostExport},
    {"chkRoomS", &L::mayViewRoomStatistics},
};


// Tries each refused position against the whole table, 59 logins by 59 rows. Checking the rows
// that must stay granted as well is what finds a right that switches off something belonging to
// another: with position 7 refused, tb is off and Picture11 shown, while Picture12 must stay
// hidden.
TEST(GoldenRights, EachRefusedPositionSwitchesOffExactlyItsOwnEffects)
{
    // The one shared login state; each logIn() below changes what this reference reads.
    LoginState &state = LoginState::instance();
    for (const RightRow &refused : Rights) {
        SCOPED_TRACE(refused.p);
        testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"), allBut(refused.p));
        for (const RightRow &g : Rights) {
            const bool granted = g.p != refused.p;
            EXPECT_EQ(core::flagGrants(state.flag(), g.p), granted) << g.p;
            if (g.menuEntry) {
                EXPECT_EQ(state.menuEntryRight(text(g.menuEntry)), granted) << g.menuEntry;
                // The lookup from name back to position must lead to the same row, so an entry
                // listed under the wrong position fails even where the right itself reads
                // correctly.
                EXPECT_EQ(core::rightOfMenuEntry(text(g.menuEntry)), g.p) << g.menuEntry;
            }
            if (g.overlay) {
                // Turned round compared with the menu entry: the overlay is a lock, so it shows
                // when the right is refused.
                EXPECT_EQ(state.overlayShown(text(g.overlay)), !granted) << g.overlay;
                EXPECT_EQ(core::rightOfOverlay(text(g.overlay)), g.p) << g.overlay;
            }
            if (g.box) {
                // The program's table is in position order, so position p is found at index p - 1.
                EXPECT_STREQ(core::rightsTable()[std::size_t(g.p - 1)].box, g.box) << g.p;
                // Compares the characters, since equal string literals need not share one address.
                const auto accessor = std::find_if(std::begin(Boxes), std::end(Boxes),
                                                   [&](const auto &b) { return std::strcmp(b.first, g.box) == 0; });
                // Must stop before the next line, which would otherwise read through the end
                // iterator.
                ASSERT_NE(accessor, std::end(Boxes)) << g.box;
                // Calls the method found for this box on the shared state, so two methods swapped
                // in LoginState show up as two failing positions.
                EXPECT_EQ((state.*(accessor->second))(), granted) << g.box;
            }
        }
    }
    // The login state is shared by the whole process, so the last restricted login is not left for
    // the tests that follow.
    testsupport::logOut();
}

// The menu tree in menu order: name, caption, parent, window, the position
// governing the entry (0: none) and the set-up the entry hands its window.
struct MenuRow {
    // The parent is the name of another row and is nullptr only for the root. A nullptr window
    // marks the entries that hold a submenu, and also ro and kl, which open no window from this
    // table.
    const char *name, *caption, *parent, *window;
    // Speaks for the entry alone and not for those above it: tk has 0 although its parent km has
    // 48. Where an entry also stands in Rights, this number repeats its position there, so the two
    // tables must be changed together.
    int right;
    // The text a Recorder is expected to hold after the entry was triggered: the hand-off's type
    // and the flags that are true, in the order Recorder lists them. With nullptr the entry is not
    // triggered at all, as for frmSplash.
    const char *setup;
};
// The order counts, since rows are compared by index with the program's tree. Each parent stands
// above its children.
const MenuRow Tree[] = {
    {"Menu", "Menu", nullptr, nullptr, 0, nullptr},
    {"fd", "File Data", "Menu", nullptr, 0, nullptr},
    {"br", "Create New Database", "fd", "databasebaru", 1, ""},
    {"ld", "Change Database Location", "fd", "database", 2, "databaseSetup{showSubmit}"},
    {"bd", "Backup Dan Compress Data", "fd", "Compress", 3, ""},
    {"Op", "Operational", "Menu", nullptr, 0, nullptr},
    {"rs", "Reservation", "Op", nullptr, 0, nullptr},
    {"tb", "Reservation List", "rs", "daftarReservasi", 7, ""},
    {"df", "Guest List", "rs", "datatamu", 15, ""},
    {"ta", "Travel Agent List", "rs", "daftartravel", 13, "daftartravelSetup{showReset}"},
    {"dm", "Member List", "rs", "MemberList", 0, ""},
    {"ks", "Cashier", "Op", nullptr, 0, nullptr},
    {"tg", "Guest Folio", "ks", "DaftarTamu", 20, ""},
    {"kk", "Petty Cash", "ks", "transkas", 27, ""},
    {"pns", "Dummy Folio", "ks", "tagihannonstay", 58, ""},
    {"ad", "Advance Deposit", "ks", "aDeposit", 28, "aDepositSetup{showAdd}"},
    {"th", "Night Audit", "ks", "tutuphari", 38, ""},
    {"ke", "Export Corvantis Accounting", "ks", "export", 43, ""},
    {"hk", "House Keeping", "Op", "DaftarKamar", 31, ""},
    {"sk", "Room Info", "Menu", "statistik", 4, ""},
    {"Lp", "Report", "Menu", "Laporan", 57, ""},
    {"la", "Log Activity", "Menu", "LogAct", 6, ""},
    {"pk", "Density Room Chart", "Menu", "Sediakamar", 5, ""},
    {"st", "Setup", "Menu", nullptr, 46, nullptr},
    {"nm", "About Hotel", "st", "hotelid", 47, ""},
    {"km", "Room", "st", nullptr, 48, nullptr},
    {"tk", "Type", "km", "tipekamar", 0, ""},
    {"lo", "Location", "km", "lokasi", 0, ""},
    {"nk", "Room Number", "km", "setupkamar", 0, ""},
    {"dlk", "Mapping Room", "km", "Denah", 0, "DenahSetup{showSave,manualDrag}"},
    {"po", "Revenue Account", "st", "pospendapatan", 49, "pospendapatanSetup{publishRates}"},
    {"sg", "Segmentation", "st", "daftarsegmen", 50, "daftarsegmenSetup{showAddDelete}"},
    {"pp", "Back Office Link", "st", "penghubung", 51, ""},
    {"sco", "Properties", "st", "SalamPisah", 52, ""},
    {"sht", "Header Invoice", "st", "frmHeader", 0, ""},
    {"skt", "Detail Invoice", "st", "KonfigurasiSpasi", 53, ""},
    {"us", "User Authority", "st", nullptr, 0, nullptr},
    {"tu", "Add User", "us", "tambahuser", 54, ""},
    {"ep", "Edit Password", "us", "gantipass", 55, ""},
    {"du", "Edit Authority", "us", "hakakses", 56, ""},
    {"mnll", "Others", "Menu", nullptr, 0, nullptr},
    {"if", "Info Version", "mnll", "frmSplash", 0, nullptr},
    {"ro", "Remote Online", "mnll", nullptr, 0, nullptr},
    {"kl", "Logout", "Menu", nullptr, 0, nullptr},
};

TEST(GoldenMenu, TheProgramsTreeIsTheGoldenOne)
{
    const auto tree = core::menuTree();
    // As with the rights, differing sizes must end the test before the shared index runs past the
    // shorter table.
    ASSERT_EQ(tree.size(), std::size(Tree));
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const MenuRow &g = Tree[i];
        SCOPED_TRACE(g.name);
        EXPECT_EQ(text(tree[i].name), text(g.name));
        EXPECT_EQ(text(tree[i].caption), text(g.caption));
        EXPECT_EQ(text(tree[i].parent), text(g.parent));
        // The program's tree holds a pointer to the window's name here, not the characters, so it
        // is checked for null before it is read.
        EXPECT_EQ(tree[i].window ? *tree[i].window : QString(), text(g.window));
        // Entries without a position of their own must come back as 0, so a right newly attached
        // to one of them fails here as well.
        EXPECT_EQ(core::rightOfMenuEntry(text(g.name)), g.right);
    }
}

// Stands in for every window the menu and the dashboard open: records the
// set-up it was handed, as text.
class Recorder : public QWidget, public platform::Form {
public:
    // Sets up one handler for each hand-off type the tests know. They all write to the same
    // string, and the type name at its start tells which one arrived, so this one class can stand
    // in for windows with quite different set-ups.
    Recorder()
    {
        // Keeps the names whose value is true, in the order given, and joins them with commas:
        // showAdd true with enableAdd and hideSubmit false gives "{showAdd}".
        auto flags = [](std::initializer_list<std::pair<const char *, bool>> fields) {
            QStringList on;
            for (const auto &[name, value] : fields) {
                if (value)
                    on << QString::fromLatin1(name);
            }
            return QStringLiteral("{") + on.join(QLatin1Char(',')) + QStringLiteral("}");
        };
        // The handlers run after the constructor has returned, so flags is captured by copy; a
        // reference to that local would no longer be valid.
        onHandoff<handoffs::databaseSetup>(
            [=, this](const auto &s) { setup = "databaseSetup" + flags({{"showSubmit", s.showSubmit}}); });
        onHandoff<handoffs::daftartravelSetup>(
            [=, this](const auto &s) { setup = "daftartravelSetup" + flags({{"showReset", s.showReset}}); });
        // Names all three flags although the golden text has only showAdd, so that enableAdd or
        // hideSubmit turned on by mistake changes the text and fails.
        onHandoff<handoffs::aDepositSetup>([=, this](const auto &s) {
            setup = "aDepositSetup" +
                    flags({{"showAdd", s.showAdd}, {"enableAdd", s.enableAdd}, {"hideSubmit", s.hideSubmit}});
        });
        onHandoff<handoffs::DenahSetup>([=, this](const auto &s) {
            setup = "DenahSetup" + flags({{"showSave", s.showSave}, {"manualDrag", s.manualDrag}});
        });
        onHandoff<handoffs::pospendapatanSetup>(
            [=, this](const auto &s) { setup = "pospendapatanSetup" + flags({{"publishRates", s.publishRates}}); });
        onHandoff<handoffs::daftarsegmenSetup>([=, this](const auto &s) {
            setup = "daftarsegmenSetup" + flags({{"showAddDelete", s.showAddDelete}});
        });
        // No row of Tree expects this hand-off, so a menu entry that sent it would leave a text
        // matching none of the golden ones.
        onHandoff<handoffs::statistikSetup>([=, this](const auto &s) {
            setup = "statistikSetup" + flags({{"disableStatistics", s.disableStatistics}});
        });
    }
    // Holds the last hand-off only, as each handler overwrites it, and stays empty if none came.
    QString setup;
};

// The dashboard's lock overlays: overlay, the tile it covers, the window
// the tile opens, the position that governs it.
struct OverlayRow {
    // The overlay number is the one in the Picture names of Rights: 11 here is Picture11 there,
    // and both rows give position 7.
    int overlay, tile;
    const char *window;
    int right;
};
// A tile is not simply its overlay less ten: overlay 13 covers tile 4 and overlay 14 covers tile
// 3, while the others do follow that pattern.
const OverlayRow Overlays[] = {
    {11, 1, "daftarReservasi", 7}, {12, 2, "datatamu", 15}, {13, 4, "DaftarKamar", 31}, {14, 3, "DaftarTamu", 20},
    {15, 5, "transkas", 27},       {16, 6, "Laporan", 57},   {17, 7, "tutuphari", 38},   {18, 8, "export", 43},
    {19, 9, "statistik", 4},       {20, 10, "aDeposit", 28},
};

void registerRecorders()
{
    for (const MenuRow &g : Tree) {
        // Rows without a set-up text are passed over, so frmSplash gets no Recorder here.
        if (g.window && g.setup)
            windows().add(text(g.window), [] { return new Recorder; });
    }
    for (const OverlayRow &o : Overlays)
        windows().add(QString::fromLatin1(o.window), [] { return new Recorder; });
}

class GoldenWindows : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // The core windows are registered first and the recorders after them. The tests need the
        // real MDIForm1 and Menu, but a Recorder behind the window names in the two tables.
        core::registerCoreWindows(windows());
        registerRecorders();
    }
};

TEST_F(GoldenWindows, EachMenuEntryShowsItsWindowWithItsSetUp)
{
    auto *main = windows().get<core::MDIForm1>(core::MDIForm1::Name);
    ASSERT_TRUE(main);
    for (const MenuRow &g : Tree) {
        if (!g.window || !g.setup)
            continue;
        SCOPED_TRACE(g.name);
        QAction *entry = main->entry(text(g.name));
        ASSERT_TRUE(entry);
        // This test does not log anyone in itself, so the login it gets from the fixture must
        // grant each entry it triggers.
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
        auto *shown = windows().find<Recorder>(text(g.window));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->setup, QString::fromLatin1(g.setup));
        // Closed so that the next entry is tried without this window still open.
        windows().close(text(g.window));
    }
}


TEST_F(GoldenWindows, EachOverlayAloneCoversItsTileWhenItsRightIsRefused)
{
    for (const OverlayRow &refused : Overlays) {
        SCOPED_TRACE(refused.overlay);
        // Must come before the Menu is fetched, so that the dashboard is set up under the
        // restricted rights.
        testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"), allBut(refused.right));
        auto *menu = windows().get<core::Menu>(core::Menu::Name);
        ASSERT_TRUE(menu);
        for (const OverlayRow &o : Overlays) {
            // Asks whether the overlay would be visible if the menu were, so the answer does not
            // depend on the menu being on screen. With position 31 refused, only overlay 13 may
            // show.
            EXPECT_EQ(menu->overlay(o.overlay)->isVisibleTo(menu), o.overlay == refused.overlay) << o.overlay;
            // Calls the handler directly, past any overlay lying on the tile, so the refusal has
            // to hold in the code behind the click and not just in the covering picture.
            menu->tileClicked(o.tile);
            // With overlay 13 refused, tile 4 must leave DaftarKamar closed while the other nine
            // tiles open their windows.
            EXPECT_EQ(windows().isOpen(QString::fromLatin1(o.window)), o.overlay != refused.overlay) << o.window;
            // Runs for the refused tile as well, where no window was opened, and clears the others
            // so that isOpen() in the next round reports only new clicks.
            windows().close(QString::fromLatin1(o.window));
        }
        // Closed so that the next login gets a dashboard fetched under its own rights, not the one
        // showing this round's lock.
        windows().close(core::Menu::Name);
    }
}

} // namespace
