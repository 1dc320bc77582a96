/*
 * Drives the change-password window through its own boxes and button, then judges the result by
 * the recorded messages, by core::checkLogin and by the stored Password column. The fixture adds
 * two users of different groups before each test, so one can be changed while the other shows that
 * nothing else was written. A test fills the four boxes, usually with setRecord, and clicks
 * Command1. Success closes the window silently, while a refusal leaves it open with one message,
 * and the refusal test relies on that to run all its cases in one window.
 */
#include "core/login.h"
#include "platform/passwords.h"
#include "users/gantipass.h"
#include "usersfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::MsgIcon;
using platform::windows;
using users::gantipass;

namespace {

class ChangePassword : public testsupport::UsersTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because both users are inserted through its db().
        UsersTest::SetUp();
        testsupport::addUser(db(), QStringLiteral("kasir2"), QStringLiteral("K2"), QStringLiteral("abc123"));
        // Fifty-nine ones give this user every right, and "b" puts it in the other group.
        testsupport::addUser(db(), QStringLiteral("gudang"), QStringLiteral("G1"), QStringLiteral("lama"),
                             QString(59, QLatin1Char('1')), QStringLiteral("b"));
    }

    // Takes the user_id, not the login name: K2 is kasir2 and G1 is gudang. The value is a hash,
    // so tests pass it to verifyPassword or compare it with an earlier reading.
    QString hashOf(const char *id) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT Password FROM user1 WHERE user_id = ?"),
                                   {QString::fromLatin1(id)})
            .toString();
    }
};

TEST_F(ChangePassword, OpensWithItsLabelsAndLimits)
{
    gantipass *w = open<gantipass>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Change Password"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Change Password"));
    EXPECT_EQ(w->txtuser->maxLength(), core::UserNameMaxLength);
    QStringList labels;
    for (const QLabel *l : w->findChildren<QLabel *>())
        labels << l->text();
    // contains() compares whole texts, so the runs of blanks before each colon have to match
    // exactly.
    for (const char *text : {"Masukkan Nama User (pemakai ) yang ingin di ganti passwordnya   :",
                             "Tuliskan password sebelumnya (yang ingin diganti)                     :",
                             "Masukkan password baru  (pengganti)                                :",
                             "Ulangi  lagi penulisan password Baru diatas                                :"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    for (QLineEdit *pw : {w->txtPassword, w->baru1, w->baru2})
        EXPECT_EQ(pw->echoMode(), QLineEdit::Password);

    // The login takes ten characters, so no box takes an eleventh.
    for (QLineEdit *pw : {w->txtPassword, w->baru1, w->baru2}) {
        // A full QLineEdit ignores further typing, so of these eleven letters the k is dropped.
        // text() returns the real characters even though the box displays them masked.
        QTest::keyClicks(pw, QStringLiteral("abcdefghijk"));
        EXPECT_EQ(pw->text(), QStringLiteral("abcdefghij"));
    }
}

TEST_F(ChangePassword, AChangedPasswordReplacesTheOldOneSilently)
{
    gantipass *w = open<gantipass>();
    // The leading blank and the capitals still find kasir2, so the name is matched without regard
    // to either. The values go in as name, old password, new password and its repeat.
    w->setRecord({QStringLiteral(" KASIR2"), QStringLiteral("abc123"), QStringLiteral("baru99"),
                  QStringLiteral("baru99")});
    w->Command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(windows().isOpen(gantipass::Name));
    // Both halves are needed: the old password has to stop working and the new one has to be
    // granted.
    EXPECT_EQ(core::checkLogin(db(), QStringLiteral("kasir2"), QStringLiteral("abc123")).message,
              QStringLiteral("Password salah ! "));
    EXPECT_EQ(core::checkLogin(db(), QStringLiteral("kasir2"), QStringLiteral("baru99")).outcome,
              core::LoginOutcome::Granted);
    // An update that hit every row would break this check on the other user.
    EXPECT_TRUE(platform::verifyPassword(hashOf("G1"), QStringLiteral("lama")));

    // A user of another group has a password that can be changed too.
    w = open<gantipass>();
    // The successful change closed the first window, so w had to be fetched again before this
    // call.
    w->setRecord({QStringLiteral("gudang"), QStringLiteral("lama"), QStringLiteral("b2"), QStringLiteral("b2")});
    w->Command1->click();
    EXPECT_TRUE(platform::verifyPassword(hashOf("G1"), QStringLiteral("b2")));
}

TEST_F(ChangePassword, RefusedChangesSayWhyAndKeepThePassword)
{
    // beeps expects exactly one beep and the focus in the user box. newEmptied expects both
    // new-password boxes cleared and the focus in the first of them.
    struct Case {
        const char *name, *old, *pw, *pw2;
        const char *message;
        MsgIcon icon;
        bool beeps;
        bool newEmptied;
    };
    // ABC123 fails where abc123 is right, so passwords are case-sensitive although names are not.
    // A single blank counts as not filled in, for the name as well as for the repeat.
    const Case cases[] = {
        {"kasir2", "salah", "baru99", "baru99", "Password salah ! ", MsgIcon::None, false, false},
        {"kasir2", "ABC123", "baru99", "baru99", "Password salah ! ", MsgIcon::None, false, false},
        {"kasir9", "abc123", "baru99", "baru99", "User tidak terdaftar ! ", MsgIcon::None, false, false},
        {"kasir2", "abc123", "baru99", "baru98", "Ulangi pengisian password baru !", MsgIcon::None, false, true},
        {"kasir2", "", "baru99", "baru99", "User dan Password harus diisi !", MsgIcon::Information, true, false},
        {"kasir2", "abc123", "baru99", " ", "User dan Password harus diisi !", MsgIcon::Information, true, false},
        {" ", "abc123", "baru99", "baru99", "User dan Password harus diisi !", MsgIcon::Information, true, false},
    };
    const QString before = hashOf("K2");
    gantipass *w = open<gantipass>();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.old + "/" + c.pw + "/" + c.pw2);
        messages.clear();
        messages.beeps = 0;
        w->setRecord({QString::fromUtf8(c.name), QString::fromUtf8(c.old), QString::fromUtf8(c.pw),
                      QString::fromUtf8(c.pw2)});
        w->Command1->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(messages.last().icon, c.icon);
        EXPECT_EQ(messages.beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(w->baru1->text().isEmpty(), c.newEmptied);
        // The repeat " " has size 1, so that case expects the blank to be still in the box, not
        // cleared.
        EXPECT_EQ(w->baru2->text().isEmpty(), c.newEmptied || !QString::fromUtf8(c.pw2).size());
        if (c.newEmptied) {
            EXPECT_EQ(w->focusWidget(), w->baru1);
        }
        if (c.beeps) {
            EXPECT_EQ(w->focusWidget(), w->txtuser);
        }
        EXPECT_TRUE(windows().isOpen(gantipass::Name));
    }
    // One comparison after the loop covers all seven refusals, since a write by any of them would
    // have changed the hash.
    EXPECT_EQ(hashOf("K2"), before);
}

TEST_F(ChangePassword, EnterInTheRepeatedPasswordChecksIt)
{
    gantipass *w = open<gantipass>();
    w->baru1->setText(QStringLiteral("baru99"));
    w->baru2->setFocus();
    // The repeat is one character short of baru99, and Enter alone triggers the comparison;
    // Command1 is never clicked.
    QTest::keyClicks(w->baru2, QStringLiteral("baru9"));
    QTest::keyClick(w->baru2, Qt::Key_Enter);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Harus sama dengan password sebelumnya !"));
    EXPECT_TRUE(w->baru2->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->baru2);
}

} // namespace
