/*
 * Drives the SalamPisah settings window through its widgets and compares the result with the rows
 * of table tambahan2. A test opens the window with open(), changes boxes, presses a button, and
 * then reads a setting by its code with nilai() or nilai2(). Submitting needs the footer and
 * deposit boxes filled, so most submits are prepared with fillFooter(). Messages are collected by
 * the base fixture, and the file chooser is replaced so that no dialog appears. The chooser and
 * the login state are shared by the whole program, so what a test sets there outlasts its window.
 */
#include "setup/salampisah.h"

#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/windowregistry.h"
#include "platform/filechooser.h"
#include "setup/propertysettings.h"
#include "setup/registration.h"
#include "support/fixture.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

using namespace setup;
using platform::execSql;
using platform::scalarSql;

namespace {

class SalamPisahTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerSetupWindows(platform::windows());
    }
    void TearDown() override
    {
        // Removes the chooser a test may have installed, so that it does not answer in a later
        // one.
        platform::setOpenFileChooser({});
        HotelTest::TearDown();
    }

    // The registry is asked for the typed window first and then told to show it under the same
    // name. After a submit or exit that closes the window, use isOpen() and not this pointer.
    SalamPisah *open()
    {
        auto *w = platform::windows().get<SalamPisah>(QStringLiteral("SalamPisah"));
        platform::windows().show(QStringLiteral("SalamPisah"));
        return w;
    }
    bool isOpen() { return platform::windows().isOpen(QStringLiteral("SalamPisah")); }

    // A setting is one row found by kode. Its number is in nilai and its text in nilai2, so the
    // code alone does not tell which of the two helpers to use.
    double nilai(const char *code)
    {
        return scalarSql(db(), QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = ?"),
                         {QString::fromLatin1(code)}).toDouble();
    }
    QString nilai2(const char *code)
    {
        return scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = ?"),
                         {QString::fromLatin1(code)}).toString();
    }
    // A dash counts as filled in. An empty footer box makes the submit refuse, which a test can
    // provoke by clearing one after this call.
    void fillFooter(SalamPisah *w)
    {
        w->Text1->setText(QStringLiteral("Terima kasih"));
        w->Text2->setText(QStringLiteral("-"));
        w->Text3->setText(QStringLiteral("-"));
        w->Text4->setText(QStringLiteral("-"));
    }
};

} // namespace

TEST_F(SalamPisahTest, LoadFillsTheBoxesAndTheKeySwitchGovernsTheTimes)
{
    // With these rows gone, the window has to come up with its own starting values, such as 800
    // and 1300 for the times.
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('key', 'port', 'ipadr', 'cit', 'cot', 'day', "
                                 "'onindb', 'oninsoft', 'onindbloc')"));
    SalamPisah *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Setup Proerties"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("800"));
    EXPECT_EQ(w->Text10->text(), QStringLiteral("1300"));
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    EXPECT_FALSE(w->Check1->isChecked());
    // The frame is enabled on loading although the switch is off. Only clicking governs it: the
    // first click turns the switch on and leaves the frame enabled, the second turns it off and
    // disables the frame.
    EXPECT_TRUE(w->Frame1->isEnabled());
    // The created Onity edition is not one of the list's items; it is shown as stored.
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("MHS"));
    EXPECT_EQ(w->Text5->text(), QString());
    EXPECT_EQ(w->Text5->echoMode(), QLineEdit::Password);
    // The mask character is decided by the style, so the style is asked with an option set up from
    // this very box.
    QStyleOptionFrame frame;
    frame.initFrom(w->Text5);
    EXPECT_EQ(QChar(w->Text5->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &frame, w->Text5)),
              QLatin1Char('*'));

    w->Check1->click();
    EXPECT_TRUE(w->Frame1->isEnabled());
    w->Check1->click();
    EXPECT_FALSE(w->Frame1->isEnabled());
    // A disabled box can still be changed by the program, which gives a time that differs from the
    // starting 1300.
    w->Text10->setText(QStringLiteral("1430"));
    fillFooter(w);
    w->txtDep->setText(QStringLiteral("0"));
    w->Command1->click();
    // Disabled time boxes are written all the same.
    EXPECT_EQ(nilai2("cit"), QStringLiteral("1430"));
    EXPECT_EQ(nilai2("oninsoft"), QStringLiteral("MHS"));
    EXPECT_EQ(nilai2("key"), QString());
}

TEST_F(SalamPisahTest, SubmitSwitchesKeyCardsOffAtOnceAndCloses)
{
    // The switch is turned on in both places, the stored row and the running login state. The
    // submit has to turn both off, or the program would go on using key cards until the next
    // login.
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 1, nilai2 = 'Xeeder' WHERE kode = 'key'"));
    core::LoginState::instance().setKeyCardsInUse(true);
    SalamPisah *w = open();
    ASSERT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Xeeder"));
    fillFooter(w);
    w->txtDep->setText(QStringLiteral("0"));

    w->Check1->click();
    w->Command1->click();

    EXPECT_EQ(messages.last().text, QStringLiteral("Data Sudah disimpan"));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_FALSE(core::LoginState::instance().keyCardsInUse());
    EXPECT_EQ(nilai("key"), 0.0);
    EXPECT_FALSE(isOpen());
}

TEST_F(SalamPisahTest, RefusedSubmitsKeepTheWindowOpen)
{
    SalamPisah *w = open();
    fillFooter(w);
    w->Text3->clear();
    // A valid number that differs from the stored one. If the submit wrote anything before finding
    // the empty footer box, 999 would turn up in topdt.
    w->Text6->setText(QStringLiteral("999"));
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Data harus diisi... "));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_NE(nilai("topdt"), 999.0);

    w->Text3->setText(QStringLiteral("-"));
    // The footer is complete again, so the refusal now comes from a word in a box that is stored
    // as a number. It has a different text and title from the first.
    w->Text6->setText(QStringLiteral("atas"));
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Masih ada data yang belum diisi!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(w->Text6->text(), QStringLiteral("atas"));
}

TEST_F(SalamPisahTest, DepositBoxTakesDigitsAndShowsThousandsOnEnter)
{
    SalamPisah *w = open();
    // QApplication::focusWidget() reports a box only in the active window, and a box on a hidden
    // tab page cannot take the focus. Both steps must come before setFocus().
    testsupport::activate(w);
    w->SSTab1->setCurrentIndex(4);
    w->txtDep->setFocus();
    w->txtDep->clear();

    QTest::keyClick(w->txtDep, Qt::Key_Return);
    EXPECT_EQ(messages.last().text, QStringLiteral("Jumlah harus diisi !"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtDep);

    // The letter and the comma are dropped while typing, so 15 and 00000 join to 1500000. Return
    // then adds the commas.
    QTest::keyClicks(w->txtDep, QStringLiteral("15a,00000"));
    EXPECT_EQ(w->txtDep->text(), QStringLiteral("1500000"));
    QTest::keyClick(w->txtDep, Qt::Key_Return);
    EXPECT_EQ(w->txtDep->text(), QStringLiteral("1,500,000"));

    fillFooter(w);
    // Earlier messages are still in the list, so the count is taken to make sure that the last one
    // belongs to this submit.
    const std::size_t shown = messages.shown.size();
    w->Command1->click();
    ASSERT_GT(messages.shown.size(), shown);
    EXPECT_EQ(messages.last().text, QStringLiteral("Data Sudah disimpan"));
    // The commas are taken out again before saving: 1,500,000 times 10,000 gives 15,000,000,000.
    EXPECT_EQ(nilai("jaminan"), 15000000000.0); // Money's stored form
}

TEST_F(SalamPisahTest, ChangingTheEGuardLocation)
{
    SalamPisah *w = open();
    w->txtmdbpath->setText(QStringLiteral("/old/eguard.db"));
    platform::setOpenFileChooser([](QWidget *, const QString &filter) {
        // The location is asked for without a file filter.
        EXPECT_EQ(filter, QString());
        return QStringLiteral("/new/eguard.db");
    });
    w->Command4->click();
    EXPECT_EQ(w->txtmdbpath->text(), QStringLiteral("/new/eguard.db"));

    // A cancelled dialog keeps the location.
    platform::setOpenFileChooser([](QWidget *, const QString &) { return QString(); });
    w->Command4->click();
    EXPECT_EQ(w->txtmdbpath->text(), QStringLiteral("/new/eguard.db"));
}

TEST_F(SalamPisahTest, ExitWritesNothing)
{
    SalamPisah *w = open();
    // The stored value is read instead of assumed. The new text is a valid number, so only the way
    // of leaving the window keeps it from being saved.
    const double before = nilai("topdt");
    w->Text6->setText(QStringLiteral("1234"));
    w->Command3->click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(nilai("topdt"), before);
}
