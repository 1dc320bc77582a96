/*
 * Tests the rights editor, which lists the users of one login group, shows the chosen user's flag
 * string as 59 check boxes and writes the boxes back on Submit. The fixture inserts four users
 * straight into user1, and the tests move through the grid, tick boxes and compare record().flag
 * on screen with flagOf() in the table. Box i stands for character i of the string, "1" when
 * checked. Several tests change the table behind the open window, to show that a save depends on
 * the row still being as it was when shown. The last ones compare the editor with the add-user
 * window and open the user windows from the main window's entries.
 */
#include "core/corewindows.h"
#include "core/mdiform1.h"
#include "core/rights.h"
#include "platform/stalerow.h"
#include "platform/grid.h"
#include "users/hakakses.h"
#include "users/tambahuser.h"
#include "support/gridcells.h"
#include "support/windows.h"
#include "support/workstation.h"
#include "usersfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using platform::windows;
using testsupport::flagWith;
using users::hakakses;

namespace {

class RightsEditor : public testsupport::UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        // The four users differ on purpose: Budi has three rights, andi has all 59, Citra has a
        // string of only three characters, and Gudang is in group "b" and so must not be listed.
        // The lower-case andi shows that sorting ignores case, since a plain byte order would put
        // it last.
        add("Budi", "B1", flagWith({0, 1, 2}));
        add("andi", "A1", QString(59, QLatin1Char('1')));
        add("Citra", "C1", QStringLiteral("111"));
        add("Gudang", "G1", QString(59, QLatin1Char('1')), "b");
    }

    // The editor never reads a password, so none is hashed here.
    void add(const char *name, const char *id, const QString &flag, const char *group = "a")
    {
        // The column name user is quoted because it is a keyword in several SQL dialects.
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO user1 (\"user\", user_id, Password, Flag, kelompok) "
                                         "VALUES (?, ?, '-', ?, ?)"),
                          {QString::fromUtf8(name), QString::fromUtf8(id), flag, QString::fromUtf8(group)});
    }
};

TEST_F(RightsEditor, ListsTheLoginGroupByNameAndShowsTheFirst)
{
    hakakses *w = open<hakakses>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("User Authority"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Setup User Authority"));
    platform::Grid *g = w->MSHFlexGrid1;
    ASSERT_EQ(g->rowCount(), 3);
    ASSERT_EQ(g->columnCount(), 3);
    const QStringList headings{"No.", " Nama User", " ID"};
    // These are twips, 15 to a pixel at 96 dpi, so a column of 300 passes from 285 upwards.
    const QList<int> widths{300, 1800, 400};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(testsupport::heading(g, c), headings[c]);
        // The given width (within a pixel), wider where its text needs it.
        EXPECT_GE(testsupport::columnWidthTwips(g, c), widths[c] - 15);
    }
    const QStringList names{"andi", "Budi", "Citra"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g->text(r, 0), QString::number(r + 1));
        EXPECT_EQ(g->text(r, 1), names[r]);
    }
    EXPECT_EQ(g->text(1, 2), QStringLiteral("B1"));

    EXPECT_EQ(w->txtuser->text(), QStringLiteral("andi"));
    EXPECT_TRUE(w->txtuser->isReadOnly());
    EXPECT_EQ(w->record().flag, QString(59, QLatin1Char('1')));

    const QStringList tabs{"Reservation", "Reception", "Cashier", "House Keeping", "General", "Report",
                           "EOD and Export", "Setup"};
    ASSERT_EQ(w->SSTab1->count(), tabs.size());
    for (int t = 0; t < tabs.size(); ++t)
        EXPECT_EQ(w->SSTab1->tabText(t), tabs[t]);
    // The box is found by its object name, which carries the index in parentheses; findChild
    // searches the tab pages as well, because it descends through all children.
    QCheckBox *split = w->findChild<QCheckBox *>(QStringLiteral("chkMelihatLog(24)"));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->text(), QStringLiteral("Split (transfer) Tagihan (24)"));
}

TEST_F(RightsEditor, ArrowKeysAndClicksShowEachUsersRights)
{
    hakakses *w = open<hakakses>();
    // The editor opens on row 0, andi, so one Down reaches Budi and the next reaches Citra.
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Down);
    EXPECT_EQ(w->txtuser->text(), QStringLiteral("Budi"));
    EXPECT_EQ(w->record().flag, flagWith({0, 1, 2}));
    // A stored "111" shows its three boxes checked and the rest cleared.
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Down);
    EXPECT_EQ(w->txtuser->text(), QStringLiteral("Citra"));
    // Citra's three stored characters read the same as Budi's 59, because positions past the end
    // of the string count as cleared.
    EXPECT_EQ(w->record().flag, flagWith({0, 1, 2}));
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Up);
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Up);
    EXPECT_EQ(w->txtuser->text(), QStringLiteral("andi"));
    EXPECT_EQ(w->record().flag, QString(59, QLatin1Char('1')));

    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the grid itself.
    const QRect cell = w->MSHFlexGrid1->visualRect(w->MSHFlexGrid1->model()->index(1, 1));
    QTest::mouseClick(w->MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w->txtuser->text(), QStringLiteral("Budi"));
}

TEST_F(RightsEditor, SubmitRewritesOnlyTheShownUsersRights)
{
    hakakses *w = open<hakakses>();
    w->chkMelihatLog[0]->setChecked(false);
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    // Only the first character changes: one "0" and 58 ones still make 59.
    EXPECT_EQ(flagOf(QStringLiteral("A1")), QStringLiteral("0") + QString(58, QLatin1Char('1')));
    EXPECT_EQ(w->txtuser->text(), QStringLiteral("andi"));

    w->chkMelihatLog[58]->setChecked(false);
    // This second save starts from the string the first one stored. If the editor still compared
    // with what it read on opening, it would take its own save for a change made elsewhere.
    w->Command1->click();
    EXPECT_EQ(flagOf(QStringLiteral("A1")), QStringLiteral("0") + QString(57, QLatin1Char('1')) + QLatin1Char('0'));

    // A short stored string is written back whole.
    testsupport::clickRow(w->MSHFlexGrid1, 2);
    w->Command1->click();
    // Citra's boxes were not touched, yet "111" becomes the full 59 characters with the same three
    // rights.
    EXPECT_EQ(flagOf(QStringLiteral("C1")), flagWith({0, 1, 2}));

    EXPECT_EQ(flagOf(QStringLiteral("B1")), flagWith({0, 1, 2}));
    EXPECT_EQ(flagOf(QStringLiteral("G1")), QString(59, QLatin1Char('1')));
    // Three submits gave three messages, so choosing rows in between reported nothing.
    EXPECT_EQ(messages.shown.size(), 3u);

    // Choosing the saved user again shows what was saved.
    testsupport::clickRow(w->MSHFlexGrid1, 0);
    EXPECT_EQ(w->record().flag, QStringLiteral("0") + QString(57, QLatin1Char('1')) + QLatin1Char('0'));
}

TEST_F(RightsEditor, ChoosingAnotherUserDropsUnsavedChanges)
{
    hakakses *w = open<hakakses>();
    // All 59 boxes are cleared but never submitted, so going down and up again has to read andi's
    // rights afresh instead of keeping the boxes.
    for (QCheckBox *box : w->chkMelihatLog)
        box->setChecked(false);
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Down);
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Up);
    EXPECT_EQ(w->record().flag, QString(59, QLatin1Char('1')));
    EXPECT_EQ(flagOf(QStringLiteral("A1")), QString(59, QLatin1Char('1')));
}

TEST_F(RightsEditor, AUserGoneSinceTheListWasReadIsNotWritten)
{
    hakakses *w = open<hakakses>();
    // The row disappears while the window still shows andi, so the save finds nothing to update.
    platform::execSql(db(), QStringLiteral("DELETE FROM user1 WHERE user_id = 'A1'"));
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("User tidak terdaftar ! "));
    // Gudang is the one remaining user with all 59 rights. A count of 2 would mean the save had
    // put a row back or written to someone else.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE Flag = ?"), {QString(59, QLatin1Char('1'))}),
              1);
}

TEST_F(RightsEditor, ARightAnotherDeskRevokedDoesNotComeBack)
{
    hakakses *w = open<hakakses>();
    testsupport::clickRow(w->MSHFlexGrid1, 1);
    ASSERT_EQ(w->txtuser->text(), QStringLiteral("Budi"));
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    // saveUserRights takes the string the caller was shown and then the one to store. Here the
    // other desk removes right 1 and leaves 0 and 2.
    ASSERT_EQ(users::saveUserRights(other.db(), QStringLiteral("B1"), flagWith({0, 1, 2}), flagWith({0, 2})),
              users::RightsSave::Saved);

    // The open editor still has boxes 0, 1 and 2 checked. Saving them together with box 5 would
    // bring right 1 back, so the whole save has to be refused.
    w->chkMelihatLog[5]->setChecked(true);
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(flagOf(QStringLiteral("B1")), flagWith({0, 2}));
    EXPECT_TRUE(w->chkMelihatLog[5]->isChecked()) << "the clerk's boxes stay on screen";
}

TEST_F(RightsEditor, TheLastLoginUserWhoMayEditRightsKeepsThatRight)
{
    const int box = 55; // the right that opens this editor
    // Ties the index to its caption, so a reordered rights table fails here and not in a confusing
    // way further down.
    ASSERT_STREQ(core::rightsTable()[size_t(box)].caption, "Edit Hak Akses (55)");
    hakakses *w = open<hakakses>();
    // Gudang has the right too, but belongs to group "b" and does not count as another holder.
    ASSERT_EQ(w->txtuser->text(), QStringLiteral("andi")); // the only one of the login group who has it
    w->chkMelihatLog[box]->setChecked(false);
    w->Command1->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Hak Edit Hak Akses tidak bisa dihapus: tidak ada user lain yang memilikinya ... "});
    EXPECT_EQ(flagOf(QStringLiteral("A1")), QString(59, QLatin1Char('1')));

    // Once another login user has it, andi may give it up.
    platform::execSql(db(), QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'B1'"), {flagWith({box})});
    messages.clear();
    // Box 55 is still cleared from the refused attempt, so the same click now goes through.
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data sudah disimpan !"});
    // flagGrants counts rights from 1 while the boxes count from 0, hence box 55 is asked for as
    // 56.
    EXPECT_FALSE(core::flagGrants(flagOf(QStringLiteral("A1")), box + 1));
}

TEST_F(RightsEditor, BothWindowsWriteTheSameStringForTheSameBoxes)
{
    // The cases cover no box, the first, the last, a scattered set and an unbroken run, so a shift
    // by one position in either window would show.
    const QList<QList<int>> cases{{}, {0}, {58}, {5, 29, 45, 57}, {6, 7, 8, 9, 10, 11, 12, 13}};
    hakakses *editor = open<hakakses>();
    for (const QList<int> &checked : cases) {
        auto *add = open<users::tambahuser>();
        core::RightsBoxes states{};
        for (const int i : checked)
            states[i] = true;
        for (int i = 0; i < 59; ++i) {
            // Each box is set both ways, not only checked, because the editor stays open and still
            // has the previous case's boxes.
            add->Check1[i]->setChecked(states[i]);
            editor->chkMelihatLog[i]->setChecked(states[i]);
        }
        EXPECT_EQ(add->record().flag, flagWith(checked));
        EXPECT_EQ(editor->record().flag, flagWith(checked));
        // Closing the add-user window here makes every case start with a newly opened one.
        windows().close(users::tambahuser::Name);
    }
}

TEST_F(RightsEditor, AnEmptyListShowsNoUser)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM user1"));
    hakakses *w = open<hakakses>();
    EXPECT_EQ(w->MSHFlexGrid1->rowCount(), 0);
    EXPECT_TRUE(w->txtuser->text().isEmpty());
    EXPECT_EQ(w->record().flag, QString(59, QLatin1Char('0')));
    // With no user shown, Submit does nothing at all and does not even give a message.
    w->Command1->click();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RightsEditor, TheMainWindowsUserEntriesOpenTheWindows)
{
    // The main window has to be registered here before the get() below can create it.
    core::registerCoreWindows(windows());
    auto *main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(main);
    windows().show(QStringLiteral("MDIForm1"));
    for (const char *entry : {"tu", "ep", "du"}) {
        SCOPED_TRACE(entry);
        // Asserted before the next line dereferences it, so a missing entry fails the test without
        // crashing it.
        ASSERT_TRUE(main->entry(QString::fromLatin1(entry)));
        EXPECT_TRUE(main->entry(QString::fromLatin1(entry))->isEnabled());
    }
    main->choose(QStringLiteral("tu"));
    EXPECT_TRUE(windows().isOpen(users::tambahuser::Name));
    main->choose(QStringLiteral("ep"));
    EXPECT_TRUE(windows().isOpen(QStringLiteral("gantipass")));
    main->choose(QStringLiteral("du"));
    EXPECT_TRUE(windows().isOpen(hakakses::Name));
}

} // namespace
