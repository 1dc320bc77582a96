/*
 * Drives the window that adds a user account, from its opening state to the rows it leaves in the
 * database. The tests open the window, fill its fields directly or by key strokes, press its
 * buttons, and then read the recorded messages, the open windows and the tables user1 and hitung.
 * A successful save closes the window, while a refused or failed one leaves it open with a message
 * and no new rows. The 59 rights boxes travel as a string of 0 and 1 characters, one per box in
 * index order.
 */
#include "core/login.h"
#include "core/rights.h"
#include "platform/failure.h"
#include "platform/passwords.h"
#include "users/tambahuser.h"
#include "usersfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using platform::MsgIcon;
using platform::windows;
using users::tambahuser;

namespace {

class AddUser : public testsupport::UsersTest {
protected:
    // Sets the four fields with setText, which sends no key events, so the Enter handling stays
    // out of tests that use this. Each call replaces all four texts, so one window can serve
    // several entries in a row.
    void type(tambahuser *w, const char *name, const char *id, const char *pw, const char *pw2)
    {
        w->txtuser->setText(QString::fromUtf8(name));
        w->txtid->setText(QString::fromUtf8(id));
        w->baru1->setText(QString::fromUtf8(pw));
        w->baru2->setText(QString::fromUtf8(pw2));
    }
};

TEST_F(AddUser, OpensWithTheRightsOnTheirTabsAllCleared)
{
    tambahuser *w = open<tambahuser>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tambah User"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Add User"));
    EXPECT_EQ(w->txtuser->maxLength(), core::UserNameMaxLength);
    EXPECT_EQ(w->txtid->maxLength(), 2);
    for (QLineEdit *pw : {w->baru1, w->baru2}) {
        EXPECT_EQ(pw->maxLength(), core::PasswordMaxLength);
        EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    }
    const QStringList tabs{"Reservasi", "Reception", "Kasir", "House Keeping", "General", "Laporan",
                           "EOD dan Export", "Setup"};
    // The count is asserted first because the loop pairs tabs with names by position, so the order
    // of the list matters too.
    ASSERT_EQ(w->SSTab1->count(), tabs.size());
    for (int t = 0; t < tabs.size(); ++t)
        EXPECT_EQ(w->SSTab1->tabText(t), tabs[t]);

    // A sample of boxes: the index is both the slot in Check1 and the number in the object name,
    // so index 24 must be found as "Check1(24)".
    struct Box {
        int index;
        const char *caption;
        const char *tab;
    };
    const Box boxes[] = {
        {0, "Membuat Database Baru (0)", "General"},
        {2, "Backup and Compress Data (2)", "General"},
        {6, "Melihat Daftar Reservasi / Booking (6)", "Reservasi"},
        {24, "Split Tagihan (24)", "Kasir"},
        {56, "Membuka Laporan (56)", "Laporan"},
        {57, "Pendapatan Tamu Non Stay", "Kasir"},
        {58, "Melihat Statistic History (58)", "General"},
    };
    for (const Box &b : boxes) {
        QCheckBox *box = w->findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(b.index));
        ASSERT_TRUE(box) << b.index;
        EXPECT_EQ(box, w->Check1[b.index]);
        EXPECT_EQ(box->text(), QString::fromUtf8(b.caption));
        // indexOf takes a tab page, so each box has to be a direct child of its page. With another
        // widget in between it would return -1 and the tab text would come back empty.
        EXPECT_EQ(w->SSTab1->tabText(w->SSTab1->indexOf(box->parentWidget())), QString::fromUtf8(b.tab));
    }
    for (QCheckBox *box : w->Check1)
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Check All"));
    EXPECT_FALSE(w->Command4->isVisible());
}

TEST_F(AddUser, CheckAllAndUncheckAllAlternateOnOneButton)
{
    tambahuser *w = open<tambahuser>();
    w->Command1->click();
    // One character for each box, indexes 0 to 58, hence a length of 59.
    EXPECT_EQ(w->record().flag, QString(59, QLatin1Char('1')));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Uncheck All"));
    EXPECT_TRUE(w->Command4->isVisible());
    EXPECT_EQ(w->Command4->text(), QStringLiteral("Uncheck All"));

    // Leaves a mixed state, with box 3 off and the others on. Command4 must clear them all; merely
    // inverting each box would turn box 3 back on and fail the next check.
    w->Check1[3]->setChecked(false);
    w->Command4->click();
    EXPECT_EQ(w->record().flag, QString(59, QLatin1Char('0')));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Check All"));
    EXPECT_FALSE(w->Command4->isVisible());
}

TEST_F(AddUser, AddsTheAccountWithItsCountersAndTheUserLogsIn)
{
    tambahuser *w = open<tambahuser>();
    type(w, "kasir2", "K2", "abc123", "abc123");
    w->Command1->click(); // Check All
    w->Command3->click();

    EXPECT_EQ(messages.last().text, QStringLiteral(" Nama User / Pemakai Berhasil ditambahkan... "));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_FALSE(windows().isOpen(tambahuser::Name));

    // The save has closed the window by now, so the result is read from the tables and not through
    // w.
    platform::Sql q(db(), QStringLiteral("SELECT \"user\", Password, Flag, kelompok FROM user1 WHERE user_id = 'K2'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("kasir2"));
    // The stored password must differ from the typed text yet still verify against it, which
    // avoids tying the test to an exact stored form.
    EXPECT_NE(q.value(1).toString(), QStringLiteral("abc123"));
    EXPECT_TRUE(platform::verifyPassword(q.value(1).toString(), QStringLiteral("abc123")));
    EXPECT_EQ(q.value(2).toString(), QString(59, QLatin1Char('1')));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("a"));
    // Exactly one row must match with every counter at 0. A counter left NULL would not satisfy "=
    // 0", and the count would drop to 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hitung WHERE user_id = 'K2' AND RV = 0 AND ci = 0 AND "
                                   "tg = 0 AND bl = 0 AND ex = 0 AND ns = 0 AND rt = 0 AND ks = 0 AND AV = 0 "
                                   "AND tn = 0")),
              1);
    EXPECT_EQ(core::checkLogin(db(), QStringLiteral("kasir2"), QStringLiteral("abc123")).outcome,
              core::LoginOutcome::Granted);
}

TEST_F(AddUser, StoresExactlyTheCheckedBoxes)
{
    // Covers no box, the first index, the last index and a mixture, so a flag shifted by one place
    // or cut short would show.
    const QList<QList<int>> cases{{}, {0}, {58}, {0, 29, 57, 58}};
    int n = 0;
    for (const QList<int> &checked : cases) {
        tambahuser *w = open<tambahuser>();
        // Accounts from earlier rounds stay in the database, so each round takes a fresh name and
        // id: "user1" with "1", then "user2" with "2", and so on.
        const QString id = QString::number(++n);
        w->setRecord({QStringLiteral("user") + id, id, QStringLiteral("pw"), QStringLiteral("pw"), {}});
        for (const int i : checked)
            w->Check1[i]->setChecked(true);
        w->Command3->click();
        EXPECT_EQ(flagOf(id), testsupport::flagWith(checked)) << n;
    }
}

TEST_F(AddUser, RefusedEntriesSayWhyAndWriteNothing)
{
    testsupport::addUser(db(), QStringLiteral("kasir2"), QStringLiteral("K2"), QStringLiteral("x"));
    // This account differs from the first in its last argument, "b", and its name and id must be
    // refused just the same.
    testsupport::addUser(db(), QStringLiteral("gudang"), QStringLiteral("G1"), QStringLiteral("x"),
                         QString(59, QLatin1Char('1')), QStringLiteral("b"));
    // The field that must hold the focus after the refusal; Password stands for baru1, the first
    // of the two password fields.
    enum Focus { Name, Id, Password };
    struct Case {
        const char *name, *id, *pw, *pw2;
        const char *message;
        MsgIcon icon;
        Focus focus;
        bool beeps;
        bool passwordsEmptied;
    };
    const char *taken = "User tersebut sudah terdaftar. Cari yang lain ! ";
    const char *incomplete = "Data harus dilengkapi !";
    // Blanks count as missing, and completeness is judged before the passwords are compared:
    // "abc123" with an empty repeat gives the incomplete message, not the mismatch one. Taken
    // names match despite case or a trailing space, and ids despite case, as "k2" against "K2".
    // The duplicate rows are otherwise valid, so only the clash can refuse them.
    const Case cases[] = {
        {"kasir3", "K3", "abc123", "", incomplete, MsgIcon::Information, Name, true, false},
        {"   ", "K3", "abc123", "abc123", incomplete, MsgIcon::Information, Name, true, false},
        {"kasir3", "K3", " ", "abc123", incomplete, MsgIcon::Information, Name, true, false},
        {"kasir3", "K3", "abc123", "abc124", "Ulangi pengisian password !", MsgIcon::None, Password, false, true},
        {"kasir2 ", "K3", "abc123", "abc123", taken, MsgIcon::None, Name, false, false},
        {"KASIR2", "K3", "abc123", "abc123", taken, MsgIcon::None, Name, false, false},
        {"Gudang", "K3", "abc123", "abc123", taken, MsgIcon::None, Name, false, false},
        {"kasir3", "G1", "abc123", "abc123", "User ID sudah dipakai. Cari yang lain ! ", MsgIcon::None, Id, false,
         false},
        {"kasir3", "k2", "abc123", "abc123", "User ID sudah dipakai. Cari yang lain ! ", MsgIcon::None, Id, false,
         false},
    };
    tambahuser *w = open<tambahuser>();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.id + "/" + c.pw + "/" + c.pw2);
        // The window and the message recorder are shared by all cases, so both counters restart
        // here; otherwise the size check below would fail from the second case on.
        messages.clear();
        messages.beeps = 0;
        type(w, c.name, c.id, c.pw, c.pw2);
        w->Command3->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(messages.last().icon, c.icon);
        EXPECT_EQ(messages.beeps, c.beeps ? 1 : 0);
        QLineEdit *focus = c.focus == Name ? w->txtuser : c.focus == Id ? w->txtid : w->baru1;
        EXPECT_EQ(w->focusWidget(), focus);
        EXPECT_EQ(w->txtuser->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(w->txtid->text(), QString::fromUtf8(c.id));
        // A password field is empty either because the refusal cleared it or because nothing was
        // typed. In the first case baru1 keeps "abc123" while baru2 is empty only because it was
        // entered so.
        EXPECT_EQ(w->baru1->text().isEmpty(), c.passwordsEmptied || !*c.pw);
        EXPECT_EQ(w->baru2->text().isEmpty(), c.passwordsEmptied || !*c.pw2);
        EXPECT_TRUE(windows().isOpen(tambahuser::Name));
    }
    // Only the two accounts added at the start remain, and no refused entry left a counter row
    // behind.
    EXPECT_EQ(userRows(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hitung")), 0);
}

TEST_F(AddUser, NamesWithAQuoteAreStoredAndFound)
{
    tambahuser *w = open<tambahuser>();
    // The outer spaces must be trimmed before storing, since the query below looks for "O'Neil"
    // exactly. The id "O'" just fits the limit of two characters.
    type(w, " O'Neil ", "O'", "pw", "pw");
    w->Command3->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE \"user\" = ? AND user_id = ?"),
                    {QStringLiteral("O'Neil"), QStringLiteral("O'")}),
              1);
    EXPECT_EQ(core::checkLogin(db(), QStringLiteral("o'neil"), QStringLiteral("pw")).outcome, core::LoginOutcome::Granted);

    w = open<tambahuser>();
    // The id O2 is free, so the refusal can come only from the name, which matches the stored one
    // apart from case.
    type(w, "O'NEIL", "O2", "pw", "pw");
    w->Command3->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! "));
}

TEST_F(AddUser, AFailedCounterRowLeavesNoAccount)
{
    // The trigger aborts every insert into hitung while user1 still accepts rows, so just one of
    // the two writes of a save fails.
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER no_counters BEFORE INSERT ON hitung "
                                           "BEGIN SELECT RAISE(ABORT, 'counters refused'); END"));
    tambahuser *w = open<tambahuser>();
    type(w, "kasir2", "K2", "abc123", "abc123");
    w->Command3->click();
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    // The clerk reads the standard text, never the driver's.
    EXPECT_EQ(messages.last().text, platform::DatabaseFailedText);
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(windows().isOpen(tambahuser::Name));
    // The account and its counter row must be written together or not at all; an account insert
    // kept on its own would give 1 here.
    EXPECT_EQ(userRows(), 0);
}

TEST_F(AddUser, EnterWalksTheBoxesAndTheRepeatedPasswordMustMatch)
{
    tambahuser *w = open<tambahuser>();
    w->activateWindow();
    w->txtuser->setFocus();
    // Real key events are needed here, because the moves between fields hang on the Return key.
    QTest::keyClicks(w->txtuser, QStringLiteral("kasir2"));
    QTest::keyClick(w->txtuser, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->txtid);
    // The id is still empty, yet Enter moves on: missing data is not reported at this stage.
    QTest::keyClick(w->txtid, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->baru1);
    QTest::keyClicks(w->baru1, QStringLiteral("abc123"));
    QTest::keyClick(w->baru1, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->baru2);

    QTest::keyClicks(w->baru2, QStringLiteral("abc12"));
    // "abc12" against "abc123" is refused at once, without pressing Command3; the repeat is
    // emptied and keeps the focus for another try.
    QTest::keyClick(w->baru2, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Harus sama dengan password sebelumnya !"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(w->baru2->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->baru2);

    QTest::keyClicks(w->baru2, QStringLiteral("abc123"));
    QTest::keyClick(w->baru2, Qt::Key_Return);
    // Still the single message from the mismatch, so the matching repeat was accepted silently.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(w->focusWidget(), w->baru2);
    // Walking through the fields with Enter must not save the account by itself.
    EXPECT_EQ(userRows(), 0);
}

} // namespace
