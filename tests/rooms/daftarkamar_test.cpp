// The housekeeping window driven as housekeeping uses it: the list with its
// colours and counts, the filters, the status change and the worksheet.
#include "rooms/daftarkamar.h"

#include "core/corewindows.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "core/reportwork.h"
#include "handoffs/daftarkamar.h"
#include "handoffs/passmanager.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "records/cetakkamar.h"
#include "rooms/housekeeping.h"
#include "rooms/registration.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/workstation.h"
#include "support/rows.h"
#include "support/worktable.h"
#include "users/passmanager.h"
#include "users/registration.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

using platform::windows;
using rooms::DaftarKamar;
using rooms::RoomListCol::nomor;

namespace {

// The tests compare the message text whole, so the spaces at both ends are part of the expected
// value. The status change and the worksheet must both refuse with this same text.
const QString RightsRefused = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");

// The supervisor-password window, standing in: what it was handed.
class PassManagerStandIn : public QWidget, public platform::Form {
public:
    // The handler stores a copy of each setup, so a test can check how often the window was called
    // as well as what it was given. An empty list means that the window was opened at most, never
    // handed a room.
    PassManagerStandIn()
    {
        onHandoff<handoffs::PassManagerSetup>([this](const handoffs::PassManagerSetup &s) { setups.push_back(s); });
    }
    std::vector<handoffs::PassManagerSetup> setups;
};

// The fixture starts with no room rows of its own. A test adds them before open(), or calls
// isi_data() afterwards, because an open window does not pick up rows that are inserted later by
// itself.
class HousekeepingTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        rooms::registerRoomsWindows(windows());
        windows().add(QStringLiteral("PassManager"), [] { return new PassManagerStandIn; });
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QString scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values).toString();
    }
    // A null status is stored as a typed null and "" as an empty string, so that the two cases can
    // be told apart in the table. The remark starts as "note": a status change replaces it with
    // "-", so a remaining "note" shows that the row was not written.
    void room(const char *number, const char *status, const char *tipe = "STD", const char *lokasi = "LT1")
    {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(number), .tipe = QString::fromLatin1(tipe),
                                       .lokasi = QString::fromLatin1(lokasi),
                                       .Status = status ? QVariant(QString::fromLatin1(status)) : QVariant(QMetaType(QMetaType::QString)),
                                       .keterangan = "note", .nokey = QString::fromLatin1(number)});
    }
    // Rooms 101 VC, 102 OD, 103 VD, 104 OC, 105 OOO, 106 ENR, 107 XX.
    void example()
    {
        // Each status occurs exactly once, so any count or colour can be traced to one room. The
        // types split into STD 101, 103, 105, 106, DLX 102, 104 and SUI 107; the locations into
        // LT1 for the odd numbers and LT2 for the even ones.
        room("101", "VC", "STD", "LT1");
        room("102", "OD", "DLX", "LT2");
        room("103", "VD", "STD", "LT1");
        room("104", "OC", "DLX", "LT2");
        room("105", "OOO", "STD", "LT1");
        room("106", "ENR", "STD", "LT2");
        room("107", "XX", "SUI", "LT1");
    }

    // Returns whatever the registry holds after show(). To get a window in its just-opened state,
    // close it first; several tests depend on that, since the options behave differently before
    // and after the first Cancel.
    DaftarKamar *open()
    {
        windows().show(DaftarKamar::Name);
        return windows().find<DaftarKamar>(DaftarKamar::Name);
    }
    // Reads the rows from top to bottom as they are displayed, so comparing the result with a list
    // checks the sort order as well as the content.
    static QStringList numbers(const DaftarKamar *w)
    {
        QStringList out;
        for (int r = 0; r < w->FlexGrid->rowCount(); ++r)
            out << w->FlexGrid->text(r, nomor);
        return out;
    }
    // Gives -1 when the room is not listed, and the row changes with filter and sort order. Look
    // it up again after a reload instead of keeping it.
    static int rowOf(const DaftarKamar *w, const QString &number)
    {
        return int(numbers(w).indexOf(number));
    }
    // Text2 counts OC, Text3 counts OD, Text1 takes the remaining statuses and Text8 is the number
    // of rooms listed. Text4 and Text5 hold the two vacant statuses. Expected lists in the tests
    // follow this order, not the numbering of the fields.
    static QStringList legend(const DaftarKamar *w)
    {
        return {w->Text4->text(), w->Text2->text(), w->Text3->text(), w->Text5->text(), w->Text1->text(),
                w->Text8->text()};
    }
    // Asks the grid for its current row, independently of Text6, so a test can check that the
    // highlight and the displayed room number agree.
    static QString chosen(const DaftarKamar *w)
    {
        const int r = w->FlexGrid->currentRow();
        return r < 0 ? QString() : w->FlexGrid->text(r, nomor);
    }
    // visualRect() answers in viewport coordinates, which is why the clicks are sent to the
    // viewport and not to the grid itself. The room number column is used because it is visible; a
    // hidden column has no area to click.
    QPoint cellCentre(const DaftarKamar *w, int row)
    {
        return w->FlexGrid->visualRect(w->FlexGrid->model()->index(row, nomor)).center();
    }
    // The plain click comes first so that the row is already chosen when the double click arrives,
    // as with a real mouse. A failed assertion here leaves this helper only; the calling test
    // carries on, so its own expectations will fail as well.
    void doubleClick(DaftarKamar *w, const QString &number)
    {
        const int row = rowOf(w, number);
        ASSERT_GE(row, 0);
        QTest::mouseClick(w->FlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w, row));
        QTest::mouseDClick(w->FlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w, row));
    }
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so it is emitted by hand. This also makes it possible to pick the entry that is
    // already current and so run the same filter again.
    static void pick(QComboBox *list, const QString &text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // Hidden previews are skipped because a closed one can still be among the top-level widgets.
    // If several are visible the last one found wins, so a test that prints twice closes the first
    // preview before it looks for the second.
    static platform::ReportPreview *preview()
    {
        platform::ReportPreview *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                found = p;
        return found;
    }
    static void closePreviews()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w))
                p->close();
        QApplication::processEvents();
    }
    // Positions count from one: 32 clears the character at index 31 and leaves the rest at '1'.
    // Call it before open(), because the window sets its buttons from the rights when it loads.
    void withoutRight(int position)
    {
        QString flag(core::LoginState::RightCount, QLatin1Char('1'));
        flag[position - 1] = QLatin1Char('0');
        testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    }
};

TEST_F(HousekeepingTest, TheListPaintsAndCountsTheRoomsByStatus)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Housekeeping"));
    EXPECT_EQ(numbers(w), (QStringList{"101", "102", "103", "104", "105", "106", "107"}));
    QStringList headings;
    // Columns 4 and 5 carry the same heading, Lokasi. The check below that column 4 is hidden is
    // what guarantees that the user sees it once.
    for (int c = 1; c <= 6; ++c)
        headings << testsupport::heading(w->FlexGrid, c);
    EXPECT_EQ(headings, (QStringList{"Nomor", "Tipe", "Status ", "Lokasi", "Lokasi", "Keterangan"}));
    EXPECT_TRUE(w->FlexGrid->isColumnHidden(0));
    EXPECT_TRUE(w->FlexGrid->isColumnHidden(4));
    EXPECT_EQ(w->FlexGrid->text(0, rooms::RoomListCol::tipe), QStringLiteral("STD"));
    EXPECT_EQ(w->FlexGrid->text(1, rooms::RoomListCol::Status), QStringLiteral("OD"));
    EXPECT_EQ(w->FlexGrid->text(1, rooms::RoomListCol::lokasi), QStringLiteral("LT2"));
    EXPECT_EQ(w->FlexGrid->text(1, rooms::RoomListCol::keterangan), QStringLiteral("note"));

    // The low byte is red: 0xFFC0DD splits into blue FF, green C0 and red DD, which gives 221,
    // 192, 255. The two checks against plain RGB values pin that byte order before the colours are
    // used for comparison.
    const QColor dirty = platform::bgrColor(0xC0C0FF);  // RGB(255,192,192)
    const QColor violet = platform::bgrColor(0xFFC0DD); // RGB(221,192,255)
    EXPECT_EQ(dirty, QColor(255, 192, 192));
    EXPECT_EQ(violet, QColor(221, 192, 255));
    // Indexed by row, in the order of the room numbers: 102 and 103 are dirty, 105 and 106 violet.
    // For 101, 104 and 107 no exact colour is required, just neither of these two, so the default
    // background of the grid may vary.
    const std::optional<QColor> expected[] = {std::nullopt, dirty,  dirty,       std::nullopt,
                                              violet,       violet, std::nullopt};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        for (int c = 1; c <= 6; ++c) {
            const QColor got = testsupport::backColor(w->FlexGrid, r, c);
            if (expected[r])
                EXPECT_EQ(got, *expected[r]);
            else {
                EXPECT_NE(got, dirty);
                EXPECT_NE(got, violet);
            }
        }
    }
    // The 3 is made up of 105 OOO, 106 ENR and 107 XX. Without a filter the first five boxes add
    // up to the total: 1 + 1 + 1 + 1 + 3 = 7.
    EXPECT_EQ(legend(w), (QStringList{"1", "1", "1", "1", "3", "7"}));
    // A dash means that no room is chosen. The field keeps the number for the status change but is
    // not shown to the user.
    EXPECT_EQ(w->Text6->text(), QStringLiteral("-"));
    EXPECT_FALSE(w->Text6->isVisible());
    EXPECT_FALSE(w->P1->isVisible());
}

TEST_F(HousekeepingTest, TheStatusFilterCountsOnlyOutOfOrderInItsFifthBox)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    w->Option2->click();
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_FALSE(w->Combo2->isEnabled());
    EXPECT_FALSE(w->Combo3->isEnabled());
    QStringList values;
    for (int i = 0; i < w->Combo1->count(); ++i)
        values << w->Combo1->itemText(i);
    // The box offers each status found in the table once, in alphabetical order. ENR therefore
    // comes first, and switching the filter on lists room 106 without any pick.
    EXPECT_EQ(values, (QStringList{"ENR", "OC", "OD", "OOO", "VC", "VD", "XX"}));
    // The first value is chosen and listed.
    EXPECT_EQ(numbers(w), QStringList{"106"});
    // ENR still counts in the fifth box under this filter, while XX below does not. For XX the
    // five boxes add up to 0 although the total is 1, so the total cannot be derived from the
    // boxes here.
    EXPECT_EQ(legend(w), (QStringList{"0", "0", "0", "0", "1", "1"}));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, 1), platform::bgrColor(0xFFC0DD));

    pick(w->Combo1, QStringLiteral("XX"));
    EXPECT_EQ(numbers(w), QStringList{"107"});
    EXPECT_EQ(legend(w), (QStringList{"0", "0", "0", "0", "0", "1"}));

    // The rooms of a status deleted meanwhile: nothing listed, all counts 0.
    pick(w->Combo1, QStringLiteral("OD"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    exec(QStringLiteral("DELETE FROM kamar WHERE Status = 'OD'"));
    // OD is already the current entry, so the index does not change and the emitted activated()
    // alone makes the window query again. The entry is still offered although its last room is
    // gone.
    pick(w->Combo1, QStringLiteral("OD"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_EQ(legend(w), (QStringList{"0", "0", "0", "0", "0", "0"}));

    w->Option1->click();
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 6);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HousekeepingTest, TypeAndLocationFiltersAndAMissingValue)
{
    room("301", "VC", "DLX", "LT2");
    room("201", "VD", "STD", "LT1");
    room("101", "VC", "DLX", "LT2");
    // Rooms 401 and 402 differ in that one has a null status and the other an empty one. The
    // checks below require both to be treated as the same value when counting, when filling the
    // filter boxes and when filtering.
    room("401", nullptr, "STD", nullptr);
    room("402", "", "STD", "");
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2")) << "empty and missing statuses count with the rest";

    w->Option8->click();
    EXPECT_TRUE(w->Combo2->isEnabled());
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_EQ(w->Combo2->count(), 2);
    // DLX is the first type, so it is listed at once. Room 301 was added before 101 but comes
    // after it: this filter sorts by room number, unlike the location filter further down.
    EXPECT_EQ(numbers(w), (QStringList{"101", "301"}));
    pick(w->Combo2, QStringLiteral("STD"));
    EXPECT_EQ(numbers(w), (QStringList{"201", "401", "402"}));

    // The location list: by location, then in the order rooms were added.
    w->Option3->click();
    // The three entries are the empty one, LT1 and LT2. Since the empty entry sorts first,
    // choosing the filter lists 401 and 402 straight away.
    EXPECT_EQ(w->Combo3->count(), 3);
    EXPECT_EQ(w->Combo3->itemText(0), QString()) << "missing and empty are one entry, first";
    EXPECT_EQ(numbers(w), (QStringList{"401", "402"}));
    pick(w->Combo3, QStringLiteral("LT2"));
    EXPECT_EQ(numbers(w), (QStringList{"301", "101"}));

    // The status list offers the missing status once, and lists both rooms.
    w->Option2->click();
    EXPECT_EQ(w->Combo1->itemText(0), QString());
    EXPECT_EQ(w->Combo1->count(), 3);
    EXPECT_EQ(numbers(w), (QStringList{"401", "402"}));
    // Without a filter the same two rooms gave 2 in this box. Under the status filter a missing
    // status is not counted there, and only the total shows the rooms.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("2"));

    // A value with a quote is a value, not SQL.
    EXPECT_TRUE(rooms::housekeepingRooms(db(), rooms::RoomFilter::Type, QStringLiteral("x' OR '1'='1")).isEmpty());
}

TEST_F(HousekeepingTest, TheChosenRoomFollowsTheHighlightAndSurvivesAReload)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FlexGrid->currentRow(), -1);
    QTest::mouseClick(w->FlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w, 2));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("103"));
    w->FlexGrid->setFocus();
    // The click chose row 2, room 103, and the arrow key moves to 104. This requires Text6 to
    // follow the highlight itself and not just mouse clicks.
    QTest::keyClick(w->FlexGrid, Qt::Key_Down);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("104"));

    // A reload fills the grid again, yet the highlight must return to the same room number. Text6
    // is checked too, because it must not fall back to the dash on the way.
    EXPECT_TRUE(windows().reload(DaftarKamar::Name));
    EXPECT_EQ(chosen(w), QStringLiteral("104"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("104"));

    // Under a filter that does not list it, it is dropped.
    w->Option8->click();
    // The type filter begins with DLX, which still includes 104. Picking STD lists 101, 103, 105
    // and 106, so the chosen room is gone and both the highlight and Text6 must be cleared.
    pick(w->Combo2, QStringLiteral("STD"));
    EXPECT_EQ(w->FlexGrid->currentRow(), -1);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("-"));
}

TEST_F(HousekeepingTest, ADoubleClickProposesWhatTheStatusCallsFor)
{
    example();
    // The options are kept as pointers to members because each case opens a new window; plain
    // pointers to the buttons would belong to a window that has since been closed.
    struct Case {
        const char *room;
        QRadioButton *DaftarKamar::*chosenOption; // nullptr: none
        std::vector<QRadioButton *DaftarKamar::*> enabled;
    };
    using K = DaftarKamar;
    const Case cases[] = {
        {"102", &K::Option4, {&K::Option4}},               // OD
        {"103", &K::Option5, {&K::Option5, &K::Option6}},  // VD right after opening
        {"105", &K::Option5, {&K::Option5}},               // OOO
        {"101", &K::Option6, {&K::Option6}},               // VC
        {"106", &K::Option6, {&K::Option6}},               // ENR
        {"107", &K::Option6, {&K::Option6}},               // any other
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.room);
        // Each case needs a window that has just been opened. Room 103 offers Option6 only in that
        // state, and the grid stays locked after a double click, so a reused window could not take
        // the next one.
        windows().close(DaftarKamar::Name);
        DaftarKamar *w = open();
        ASSERT_NE(w, nullptr);
        doubleClick(w, QString::fromLatin1(c.room));
        EXPECT_EQ(w->Text6->text(), QString::fromLatin1(c.room));
        // All four options are checked in each case, not just the expected ones. Option7 is in
        // none of the lists, so it must stay disabled and unchecked for all six statuses.
        for (auto option : {&K::Option4, &K::Option5, &K::Option6, &K::Option7}) {
            const bool on = std::find(c.enabled.begin(), c.enabled.end(), option) != c.enabled.end();
            EXPECT_EQ((w->*option)->isEnabled(), on) << (w->*option)->objectName().toStdString();
            EXPECT_EQ((w->*option)->isChecked(), option == c.chosenOption) << (w->*option)->objectName().toStdString();
        }
        // The grid is locked while a proposal is pending, so the room cannot change between the
        // proposal and the confirmation.
        EXPECT_FALSE(w->FlexGrid->isEnabled());
        EXPECT_TRUE(w->Command1->isEnabled());
    }
    EXPECT_TRUE(messages.shown.empty());

    // After a Cancel, a dirty vacant room no longer offers out of order.
    DaftarKamar *w = windows().find<DaftarKamar>(DaftarKamar::Name);
    // The window still open is the one of the last case, with room 107 pending. Cancel unlocks the
    // grid and disables all four options, which is why the next double click on 103 enables
    // Option5 alone.
    w->Command2->click();
    EXPECT_TRUE(w->FlexGrid->isEnabled());
    for (QRadioButton *o : {w->Option4, w->Option5, w->Option6, w->Option7})
        EXPECT_FALSE(o->isEnabled() || o->isChecked());
    doubleClick(w, QStringLiteral("103"));
    EXPECT_TRUE(w->Option5->isChecked());
    EXPECT_FALSE(w->Option6->isEnabled());
}

TEST_F(HousekeepingTest, AnOccupiedCleanRoomIsRefusedUntilCancel)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    doubleClick(w, QStringLiteral("104"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Anda Tidak bisa merubah status OC..."));
    for (QRadioButton *o : {w->Option4, w->Option5, w->Option6, w->Option7})
        EXPECT_FALSE(o->isEnabled());
    // Refusing the room does not reset the window. Both the grid and Command1 stay locked after
    // the message, and Cancel releases them.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->FlexGrid->isEnabled());
    w->Command2->click();
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->FlexGrid->isEnabled());
}

TEST_F(HousekeepingTest, ChageStatusCleansTheRoomAfterYesAndListsAllRooms)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    // The status filter is set first so that the return to all rooms after the change can be seen.
    // Under the OD filter room 102 would drop out of the list as soon as it became OC.
    w->Option2->click();
    pick(w->Combo1, QStringLiteral("OD"));
    doubleClick(w, QStringLiteral("102"));
    ASSERT_TRUE(w->Option4->isChecked());

    // The answer is prepared before the click, because the question is asked and answered inside
    // click().
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin merubah status kamar :  '102'  ? "));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.last().buttons, platform::MsgButtons::YesNo);
    // Answering No keeps the proposal and the lock, so the second click on Command1 below works
    // without another double click.
    EXPECT_TRUE(w->Option4->isChecked());
    EXPECT_FALSE(w->FlexGrid->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '102'")), QStringLiteral("OD"));

    messages.answerYes();
    w->Command1->click();
    // Both columns are read in one value: OD becomes OC, and the remark "note" is replaced with
    // "-" in the same change.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '102'")),
              QStringLiteral("OC|-"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")), QStringLiteral("0"));
    // The two messages are the question asked twice. A successful change shows no message of its
    // own.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 7);
    EXPECT_EQ(chosen(w), QStringLiteral("102"));
    EXPECT_TRUE(w->FlexGrid->isEnabled());
    for (QRadioButton *o : {w->Option4, w->Option5, w->Option6, w->Option7})
        EXPECT_FALSE(o->isEnabled() || o->isChecked());
    // Rooms 102 and 104 are now both OC, and no OD room is left. The counts come from the reloaded
    // list, not from the one shown before the change.
    EXPECT_EQ(w->Text2->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));

    // Right after opening a room can be cleaned without a proposal.
    windows().close(DaftarKamar::Name);
    w = open();
    // A single click chooses the room but proposes nothing, so the options keep their state from
    // opening and Option5 can be clicked directly.
    QTest::mouseClick(w->FlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w, rowOf(w, QStringLiteral("105"))));
    w->Option5->click();
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '105'")),
              QStringLiteral("VC|-"));
}

// Another desk checks a guest into the dirty room the housekeeper is about
// to mark vacant clean: the change is refused and the list shows the room
// as it now stands.
TEST_F(HousekeepingTest, AStatusChangedElsewhereSinceTheListShowedItIsNotOverwritten)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    doubleClick(w, QStringLiteral("103"));
    ASSERT_TRUE(w->Option5->isChecked()); // VD: vacant clean proposed
    // A second connection to the same database plays the other desk. The housekeeping window is
    // not told of the change and still shows 103 as VD.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    platform::execSql(other.db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '103'"));

    messages.clear();
    messages.answerYes();
    w->Command1->click();
    // The first message is the question and the second the refusal, so the conflict is found after
    // Yes, when the change is about to be written.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral(" Status kamar sudah diubah dari komputer lain, silakan pilih kembali ... "));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    // The remark is still "note", so the refused change wrote neither column. The list must then
    // show OC without any action by the user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '103'")),
              QStringLiteral("OC|note"));
    EXPECT_EQ(w->FlexGrid->text(rowOf(w, QStringLiteral("103")), rooms::RoomListCol::Status), QStringLiteral("OC"));

    // The status as the list now shows it is what the next change goes by.
    platform::execSql(other.db(), QStringLiteral("UPDATE kamar SET Status = 'OD' WHERE nomor = '103'"));
    // The change is compared with the status the list last loaded. This reload makes that OD,
    // which matches the table, so the cleaning to OC goes through; without it the list would still
    // hold the older OC.
    w->isi_data();
    doubleClick(w, QStringLiteral("103"));
    ASSERT_TRUE(w->Option4->isChecked());
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '103'")), QStringLiteral("OC"));
}

TEST_F(HousekeepingTest, OutOfOrderGoesToTheSupervisorWindowAndComesBackSaved)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    doubleClick(w, QStringLiteral("101"));
    ASSERT_TRUE(w->Option6->isChecked());
    messages.answerYes();
    w->Command1->click();
    auto *supervisor = windows().find<PassManagerStandIn>(QStringLiteral("PassManager"));
    ASSERT_NE(supervisor, nullptr);
    // Exactly one setup is expected. It carries the room and the status shown in the list, and the
    // room row itself must still read VC with its old remark, because this window leaves the
    // saving to the supervisor window.
    ASSERT_EQ(supervisor->setups.size(), 1u);
    EXPECT_EQ(supervisor->setups.at(0).action, handoffs::PassManagerSetup::Action::OutOfOrder);
    EXPECT_EQ(supervisor->setups.at(0).room, QStringLiteral("101"));
    EXPECT_EQ(supervisor->setups.at(0).shownStatus, QStringLiteral("VC")) << "the status the room is taken from";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '101'")),
              QStringLiteral("VC|note"));
    EXPECT_TRUE(w->FlexGrid->isEnabled());

    // The supervisor saved: the status frame goes, the list shows the change.
    exec(QStringLiteral("UPDATE kamar SET Status = 'OOO' WHERE nomor = '101'"));
    // A proposal is left pending on another room on purpose. The notice must end it too, so the
    // unlocked grid afterwards comes from the notice and not from a grid that was never locked.
    doubleClick(w, QStringLiteral("103"));
    EXPECT_FALSE(w->FlexGrid->isEnabled());
    EXPECT_TRUE(windows().deliver(DaftarKamar::Name, handoffs::DaftarKamarOutOfOrderSaved{}));
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_FALSE(w->Option7->isVisible());
    EXPECT_TRUE(w->Option4->isEnabled() && w->Option5->isEnabled() && w->Option6->isEnabled());
    EXPECT_TRUE(w->FlexGrid->isEnabled());
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, rowOf(w, QStringLiteral("101")), 1), platform::bgrColor(0xFFC0DD));
    // Room 101 joins 105, 106 and 107 in the fifth box, which raises it from 3 to 4.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("4"));
}

TEST_F(HousekeepingTest, TheSupervisorWindowTakesTheRoomOutOfOrderAndTheListFollows)
{
    users::registerUsersWindows(windows()); // the real supervisor-password window
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    doubleClick(w, QStringLiteral("101"));
    messages.answerYes();
    w->Command1->click();
    auto *supervisor = windows().find<users::PassManager>(users::PassManager::Name);
    ASSERT_NE(supervisor, nullptr);
    EXPECT_EQ(supervisor->Text6->text(), QStringLiteral("101"));
    QTest::keyClicks(supervisor->Text8, QStringLiteral("80967"));
    supervisor->Text10->setText(QStringLiteral("AC rusak"));
    supervisor->Command1->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '101'")), QStringLiteral("OOO"));
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_TRUE(w->FlexGrid->isEnabled());
    // The supervisor window puts the date in front of the typed remark. Finding it in the grid
    // shows that the list was loaded again after the save, with no reload called by the test.
    EXPECT_EQ(w->FlexGrid->text(rowOf(w, QStringLiteral("101")), rooms::RoomListCol::keterangan),
              QStringLiteral("15/03/2024 AC rusak"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("4"));
}

TEST_F(HousekeepingTest, ChageStatusWithoutARoomOrForARoomDeletedMeanwhileWritesNothing)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    // Option4 can be clicked right after opening, before a room is chosen. The missing room is
    // then reported first, and the question is not asked at all.
    w->Option4->click();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Pilih Kamar terlebih dahulu... ")});

    // Option5 writes the status directly while Option6 goes by way of the supervisor window. Both
    // paths must notice that the room no longer exists.
    for (QRadioButton *DaftarKamar::*option : {&DaftarKamar::Option5, &DaftarKamar::Option6}) {
        SCOPED_TRACE(option == &DaftarKamar::Option5 ? "Option5" : "Option6");
        windows().close(DaftarKamar::Name);
        w = open();
        // The room is added after opening, so isi_data() is needed to list it. It is deleted again
        // after the click, which leaves a chosen room that exists in the grid but not in the
        // table.
        testsupport::insertRoom(db(), {.nomor = "999", .Status = "VD"});
        w->isi_data();
        QTest::mouseClick(w->FlexGrid->viewport(), Qt::LeftButton, {},
                          cellCentre(w, rowOf(w, QStringLiteral("999"))));
        exec(QStringLiteral("DELETE FROM kamar WHERE nomor = '999'"));
        (w->*option)->click();
        messages.clear();
        messages.answerYes();
        w->Command1->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kamar WHERE nomor = '999'")), QStringLiteral("0"));
    }
    // The window may not have been opened at all, or opened without a setup. Either way no missing
    // room may be handed to the supervisor.
    auto *supervisor = windows().find<PassManagerStandIn>(QStringLiteral("PassManager"));
    EXPECT_TRUE(supervisor == nullptr || supervisor->setups.empty());
}

TEST_F(HousekeepingTest, RightsAreCheckedAtLoadAndAtTheAction)
{
    example();
    withoutRight(32);
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
    doubleClick(w, QStringLiteral("102"));
    w->Command2->click();
    // Elsewhere Cancel enables Command1 again. Without the right it must not, so the reset has to
    // take the rights into account.
    EXPECT_FALSE(w->Command1->isEnabled()) << "Cancel gives no right";
    // The button is disabled, so the method is called directly to reach its own check of the
    // rights. The single message also shows that the double click and the Cancel before it
    // reported nothing.
    w->changeStatus();
    EXPECT_EQ(messages.texts(), QStringList{RightsRefused});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '102'")), QStringLiteral("OD"));

    windows().close(DaftarKamar::Name);
    // The window is closed first because the buttons follow the rights at loading. Position 32
    // governs the status change and 33 the worksheet, and each must leave the other button
    // enabled.
    withoutRight(33);
    w = open();
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    messages.clear();
    w->printWorksheet();
    EXPECT_EQ(messages.texts(), QStringList{RightsRefused});
    EXPECT_EQ(preview(), nullptr);
}

TEST_F(HousekeepingTest, TheWorksheetPrintsTheListedRoomsUnderTheFilter)
{
    example();
    // A row from an earlier report is placed in the work table. The size of 1 checked below holds
    // only if printing empties the table before it writes.
    core::ReportWorkWriter(db()).append({{QStringLiteral("left over")}, {}});
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    w->Option2->click();
    pick(w->Combo1, QStringLiteral("OD"));
    w->Command4->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(w->P1->isVisible());
    platform::ReportPreview *p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Cetak Kamar"));
    QList<core::ReportWorkRow> work = testsupport::workTableRows(db());
    ASSERT_EQ(work.size(), 1);
    // The first four texts of a work row are number, type, status and location. The first number
    // is the position in the list, starting at 1, and is printed through Text6.
    EXPECT_EQ(work.at(0).texts.mid(0, 4), (QStringList{"102", "DLX", "OD", "LT2"}));
    EXPECT_EQ(work.at(0).n(1), platform::Money::fromWhole(1));
    platform::ReportPages pages = p->report().paginate();
    // Label11 names the kind of filter and Label12 its value. Without a filter the two read
    // "Semua" and "Kamar", as checked for the second worksheet.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label11")).at(0).text, QStringLiteral("Status"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label12")).at(0).text, QStringLiteral("OD"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2")).at(0).text, QStringLiteral("NAMA HOTEL"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text6")).at(0).text, QStringLiteral("1"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text3")).at(0).text, QStringLiteral("OD"));
    closePreviews();

    w->Option1->click();
    w->Command4->click();
    p = preview();
    ASSERT_NE(p, nullptr);
    work = testsupport::workTableRows(db());
    ASSERT_EQ(work.size(), 7);
    QStringList rooms;
    for (int i = 0; i < work.size(); ++i) {
        rooms << work.at(i).T(1);
        // The numbering starts again at 1 for each worksheet, so the row at index 6 carries 7. The
        // order of the rows is that of the list on screen.
        EXPECT_EQ(work.at(i).n(1), platform::Money::fromWhole(i + 1));
    }
    EXPECT_EQ(rooms, (QStringList{"101", "102", "103", "104", "105", "106", "107"}));
    pages = p->report().paginate();
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label11")).at(0).text, QStringLiteral("Semua"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label12")).at(0).text, QStringLiteral("Kamar"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text1")).size(), 7u);
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Image11")).empty()
                || pages.itemsOf(QStringLiteral("Image11")).at(0).text.isEmpty());
    closePreviews();
}

TEST_F(HousekeepingTest, TheLogoPrintsOnlyWhenSwitchedOnExactlyAndReadable)
{
    room("101", "VC");
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    const QList<records::WorksheetRoom> one = {{"101", "STD", "VC", "LT1"}};
    struct Case {
        const char *tampil; // nullptr: no 'logo' row
        bool fileThere;
        bool printed;
    };
    // The case without a file has to stay last, because it deletes the picture that the others
    // need. "Y" and "yes" print nothing: the setting is compared exactly with a lower-case "y".
    for (const Case &c : {Case{"y", true, true}, Case{"Y", true, false}, Case{"yes", true, false},
                          Case{nullptr, true, false}, Case{"y", false, false}}) {
        SCOPED_TRACE(std::string(c.tampil ? c.tampil : "no row") + (c.fileThere ? " with file" : " without file"));
        // The previous case may have left a row, so it is removed first. Each case then sees one
        // 'logo' row or none.
        exec(QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
        if (c.tampil)
            exec(QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', ?)"),
                 {QString::fromLatin1(c.tampil)});
        if (!c.fileThere)
            QFile::remove(logo);
        const platform::Report r =
            records::housekeepingWorksheet(db(), one, QStringLiteral("Semua"), QStringLiteral("Kamar"));
        EXPECT_EQ(!r.layout().control(QStringLiteral("Image11")).picture.isNull(), c.printed);
        // A logo that is switched off or cannot be read leaves out the picture and nothing else;
        // the room is still printed.
        EXPECT_EQ(r.rows().size(), 1u);
    }

    // An empty list prints the page header alone.
    const platform::Report empty = records::housekeepingWorksheet(db(), {}, QStringLiteral("Status"), QStringLiteral("XX"));
    EXPECT_TRUE(empty.rows().empty());
    const platform::ReportPages pages = empty.paginate();
    EXPECT_EQ(pages.pageCount, 1);
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Text1")).empty());
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label4")).at(0).text, QStringLiteral("Daftar Status Kamar"));
    // The runs above wrote one room each. An empty list must clear that row too, not merely add
    // nothing.
    EXPECT_TRUE(testsupport::workTableRows(db()).isEmpty());
}

TEST_F(HousekeepingTest, ACleanStatusWriteRefusesOtherStatusesAndMissingRooms)
{
    room("101", "VD");
    // The arguments after the room are the new status and then the status it was shown with. A
    // room that does not exist is an ordinary outcome and is returned, while a new status that is
    // not a clean one is a caller's mistake and throws.
    EXPECT_EQ(rooms::setCleanStatus(db(), QStringLiteral("999"), QStringLiteral("VC"), QStringLiteral("VD")),
              rooms::StatusChangeOutcome::NoSuchRoom);
    EXPECT_THROW(rooms::setCleanStatus(db(), QStringLiteral("101"), QStringLiteral("OOO"), QStringLiteral("VD")),
                 std::invalid_argument);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '101'")),
              QStringLiteral("VD|note"));
}

TEST_F(HousekeepingTest, AFailedReloadIsReportedAndKeepsTheList)
{
    example();
    DaftarKamar *w = open();
    ASSERT_NE(w, nullptr);
    // With the table renamed the query fails, unlike a query that finds no rooms. The failure must
    // give one message and leave the seven rows and their counts standing, where an empty result
    // would clear them.
    exec(QStringLiteral("ALTER TABLE kamar RENAME TO kamar_away"));
    w->isi_data();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(w->FlexGrid->rowCount(), 7);
    EXPECT_EQ(w->Text8->text(), QStringLiteral("7"));
    exec(QStringLiteral("ALTER TABLE kamar_away RENAME TO kamar"));
}

TEST_F(HousekeepingTest, TheMenuEntryAndTheTileOpenTheWindow)
{
    core::registerCoreWindows(windows());
    rooms::registerRoomsWindows(windows());
    auto *main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(main);
    windows().show(QStringLiteral("MDIForm1"));
    // Announces the login state so that the main window sets its entries by the rights; the hk
    // entry is expected to be enabled after that.
    core::LoginState::instance().notifyChanged();
    EXPECT_TRUE(main->entry(QStringLiteral("hk"))->isEnabled());
    main->entry(QStringLiteral("hk"))->trigger();
    EXPECT_TRUE(windows().isOpen(DaftarKamar::Name));
    // Closed again so that the check after the tile cannot be met by the window the menu entry
    // opened.
    windows().close(DaftarKamar::Name);

    windows().show(QStringLiteral("Menu"));
    auto *dashboard = windows().find<core::Menu>(QStringLiteral("Menu"));
    ASSERT_TRUE(dashboard);
    QTest::mouseClick(dashboard->tile(4), Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(DaftarKamar::Name));
}

} // namespace
