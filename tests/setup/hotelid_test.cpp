/*
 * Drives the hotelid window through its widgets and checks what reaches the hotelid table, the
 * bahasa captions, the message list and the rename signal. A typical test prepares the row, opens
 * the window, types or clicks, then reads the table back with SQL, so the database rather than the
 * window has the last word on a save. Since the boxes are filled as the window opens, the row has
 * to be changed before open(). The window registry and the file chooser are shared by the whole
 * process, which is why the fixture registers windows before and resets the chooser after a test.
 */
#include "setup/hotelid.h"

#include "core/hotelname.h"
#include "handoffs/hotelid.h"
#include "platform/database.h"
#include "platform/windowregistry.h"
#include "platform/filechooser.h"
#include "setup/hotelidentity.h"
#include "setup/registration.h"
#include "setup/setupkamar.h"
#include "support/fixture.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace setup;
using platform::execSql;
using platform::scalarSql;

namespace {

const QString Name = QStringLiteral("hotelid");

class HotelIdWindowTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Must come before any open(), because the tests reach the windows through the registry by
        // name.
        registerSetupWindows(platform::windows());
    }
    void TearDown() override
    {
        // The chooser is global and holds a test's own lambda; left in place it would answer for
        // the next test too.
        platform::setOpenFileChooser({});
        HotelTest::TearDown();
    }

    // Serves for the first opening and for a reopening after a close, when the boxes show the
    // stored row again and unsaved entries are gone.
    hotelid *open()
    {
        auto *w = platform::windows().get<hotelid>(Name);
        platform::windows().show(Name);
        return w;
    }
    bool isOpen() { return platform::windows().isOpen(Name); }
    QString stored(const char *column)
    {
        // A column name can't be bound as a parameter, so it is pasted into the text; pass only
        // literal names. There is no WHERE, which relies on the table holding a single row.
        return scalarSql(db(), QStringLiteral("SELECT %1 FROM hotelid").arg(QLatin1String(column))).toString();
    }
    // Expected captions are looked up rather than spelled out, so the tests follow the wording in
    // the database.
    QString caption(const char *component, const QString &language)
    {
        return scalarSql(db(), QStringLiteral("SELECT capt FROM bahasa WHERE modul = 'hotelid' AND compon = ? "
                                              "AND bahasa = ?"),
                         {QString::fromLatin1(component), language}).toString();
    }
    // A small picture on disk.
    QString picture(const char *name)
    {
        QImage image(20, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = file(QString::fromLatin1(name));
        // EXPECT and not ASSERT: the fatal form returns without a value and won't compile in a
        // function that returns a QString. The format is given explicitly, so the bytes are BMP
        // whatever extension the name has.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
};

} // namespace

TEST_F(HotelIdWindowTest, LoadShowsTheRowAndItsLogo)
{
    const QString logo = picture("logo.bmp");
    execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR', alamat = 'Jl. Braga 5', telp = '022-1', "
                                 "tipe = '***', kamar = '32', logo = ?"), {logo});
    hotelid *w = open();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("HOTEL MAWAR"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Jl. Braga 5"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("022-1"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("***"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("32"));
    EXPECT_EQ(w->txtLogo->text(), logo);
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    // Command1 is the ordinary save and Command3 takes its place in setup mode, so just one of
    // them shows. isVisibleTo(w) asks about the button's own state within w, whether or not w is
    // on screen.
    EXPECT_TRUE(w->Command1->isVisibleTo(w));
    EXPECT_FALSE(w->Command3->isVisibleTo(w));
    EXPECT_FALSE(w->Frame1->isVisibleTo(w));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->windowTitle(), caption("form", setup::Indonesian));
}

TEST_F(HotelIdWindowTest, NoPictureForADashOrAMissingFile)
{
    // QString() stands for a logo never filled in. Qt treats a null and an empty string as equal,
    // so the txtLogo comparison below holds for that round as well.
    for (const QString &logo : {QStringLiteral("-"), QString(), QStringLiteral("/nowhere/logo.jpg")}) {
        execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
        hotelid *w = open();
        EXPECT_TRUE(w->Image1->pixmap().isNull()) << logo.toStdString();
        EXPECT_EQ(w->txtLogo->text(), logo);
        // Leaves without saving, so the next round opens the window on the newly written logo.
        w->Command2->click();
    }
}

// The name, the address and the telephone take no more than every print is
// laid out to print whole (the layout check fills them at these lengths).
TEST_F(HotelIdWindowTest, TheNameAddressAndTelephoneTakeWhatThePrintsHold)
{
    hotelid *w = open();
    const struct {
        QLineEdit *box;
        int most;
    } boxes[] = {{w->Text1, setup::HotelNameLength},
                 {w->Text2, setup::HotelAddressLength},
                 {w->Text5, setup::HotelPhoneLength}};
    for (const auto &b : boxes) {
        b.box->clear();
        b.box->setFocus();
        // Real key events are needed here, eight more than the limit, since the bound under test
        // is on typing. Text loaded from the row may be longer, as the next test shows.
        QTest::keyClicks(b.box, QString(b.most + 8, QLatin1Char('8')));
        EXPECT_EQ(b.box->text().size(), b.most) << b.box->objectName().toStdString();
    }
    w->Command2->click();
}

// A name, address or telephone stored longer than the window now takes
// (from before its bound) shows whole, saves whole unless the clerk
// shortens it, and takes no more typing than it holds.
TEST_F(HotelIdWindowTest, AValueStoredLongerThanTheBoxTakesShowsAndSavesWhole)
{
    const QString name = QStringLiteral("GRAND PALACE HOTEL AND CONVENTION CENTRE BANDUNG");
    // Built from the limit itself plus 14 characters, so it is too long whatever the limit is; the
    // name and the telephone are fixed texts and need the two asserts below.
    const QString address = QString(setup::HotelAddressLength, QLatin1Char('J')) + QStringLiteral(" BANDUNG 40111");
    const QString phone = QStringLiteral("022-4201234 / 022-4201235 / 0812-2000-1111 / 0813-1000-2222");
    ASSERT_GT(name.size(), setup::HotelNameLength);
    ASSERT_GT(phone.size(), setup::HotelPhoneLength);
    execSql(db(), QStringLiteral("UPDATE hotelid SET nama = ?, alamat = ?, telp = ?"), {name, address, phone});
    hotelid *w = open();
    EXPECT_EQ(w->Text1->text(), name);
    EXPECT_EQ(w->Text2->text(), address);
    EXPECT_EQ(w->Text5->text(), phone);
    w->Text5->setFocus();
    // Puts the cursor at the end with nothing selected. With a selection the 9 would replace text
    // instead of asking for one character more.
    w->Text5->end(false);
    QTest::keyClicks(w->Text5, QStringLiteral("9"));
    EXPECT_EQ(w->Text5->text(), phone);
    w->Command1->click();
    EXPECT_EQ(stored("nama"), name);
    EXPECT_EQ(stored("alamat"), address);
    EXPECT_EQ(stored("telp"), phone);

    // Shortened by the clerk, the name is saved as shortened.
    w = open();
    w->Text1->setFocus();
    // The first key replaces the whole selection, which takes the text from over the limit to one
    // character and leaves room for the rest.
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, QStringLiteral("GRAND PALACE HOTEL"));
    w->Command1->click();
    EXPECT_EQ(stored("nama"), QStringLiteral("GRAND PALACE HOTEL"));
}

TEST_F(HotelIdWindowTest, SaveRenamesTheHotelAndCloses)
{
    QSignalSpy renamed(&core::HotelName::instance(), &core::HotelName::renamed);
    hotelid *w = open();
    w->Text1->setText(QStringLiteral("HOTEL MELATI"));
    // A dash counts as filled in, so the save goes through where an empty box would be refused.
    w->Text2->setText(QStringLiteral("-"));
    w->Command1->click();

    EXPECT_EQ(messages.last().text, caption("txtmsg2", setup::Indonesian));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_EQ(stored("nama"), QStringLiteral("HOTEL MELATI"));
    EXPECT_EQ(stored("alamat"), QStringLiteral("-"));
    // Fatal, because the next line reads the first signal and there must be one. Exactly one also
    // rules out a second announcement for the same save.
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).toString(), QStringLiteral("HOTEL MELATI"));
    EXPECT_FALSE(isOpen());
}

TEST_F(HotelIdWindowTest, AnEmptyFieldIsRefusedAndTheWindowStays)
{
    const QString before = stored("nama");
    hotelid *w = open();
    w->Text1->setText(QStringLiteral("HOTEL BARU"));
    // One empty box refuses the whole save: the valid new name in Text1 must not be stored either,
    // and it stays in its box for the clerk to go on with.
    w->Text4->clear();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, caption("txtmsg1", setup::Indonesian));
    EXPECT_EQ(stored("nama"), before);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("HOTEL BARU"));
}

TEST_F(HotelIdWindowTest, EnglishCaptionsUntilTheWindowIsReopened)
{
    hotelid *w = open();
    // The language choice in Frame1 is hidden at opening; a double click on Label1 brings it out.
    QTest::mouseDClick(w->Label1, Qt::LeftButton);
    ASSERT_TRUE(w->Frame1->isVisibleTo(w));
    w->Option2->click();

    EXPECT_EQ(w->Label1->text(), caption("label1", setup::English));
    EXPECT_EQ(w->Label2->text(), caption("label2", setup::English));
    EXPECT_EQ(w->Label7->text(), caption("label7", setup::English));
    EXPECT_EQ(w->Command1->text(), caption("command1", setup::English));
    EXPECT_EQ(w->Command2->text(), caption("command2", setup::English));
    EXPECT_EQ(w->windowTitle(), caption("form", setup::English));
    // These two captions are compared with fixed texts, not with rows of bahasa.
    EXPECT_EQ(w->lblLogo->text(), QStringLiteral("Icon"));
    EXPECT_EQ(w->cmdPilih->text(), QStringLiteral("Select Image (Max 200x80 Pxl)"));

    // The chosen language has to reach the messages too, so a refusal is provoked once in English
    // and, after reopening, once in Indonesian.
    w->Text1->clear();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, caption("txtmsg1", setup::English));

    w->Command2->click();
    w = open();
    EXPECT_EQ(w->Label2->text(), caption("label2", setup::Indonesian));
    w->Text1->clear();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, caption("txtmsg1", setup::Indonesian));
}

TEST_F(HotelIdWindowTest, ChoosingALogoIsKeptOnlyBySave)
{
    const QString logo = picture("new.bmp");
    hotelid *w = open();
    const QString before = w->txtLogo->text();

    // An empty path is what a cancelled choice returns; the logo shown must then stay.
    platform::setOpenFileChooser([](QWidget *, const QString &) { return QString(); });
    w->cmdPilih->click();
    EXPECT_EQ(w->txtLogo->text(), before);

    platform::setOpenFileChooser([logo](QWidget *, const QString &filter) {
        EXPECT_EQ(filter, QStringLiteral("JPEG Picture(*.jpg);;Bitmap Picture(*.bmp);;Icon Picture(*.ico)"));
        return logo;
    });
    w->cmdPilih->click();
    EXPECT_EQ(w->txtLogo->text(), logo);
    EXPECT_FALSE(w->Image1->pixmap().isNull());

    // Leaving by Command2 drops the chosen picture, although the window already showed it.
    w->Command2->click();
    EXPECT_EQ(stored("logo"), before);

    w = open();
    // The second chooser is still installed and holds its own copy of the path, so this click
    // picks the same picture again, this time followed by a save.
    w->cmdPilih->click();
    w->Command1->click();
    EXPECT_EQ(stored("logo"), logo);
}

TEST_F(HotelIdWindowTest, SetupModeSaveLeadsOnToTheRoomList)
{
    // The handoff passed with show() puts the window in setup mode; open() passes none, so it
    // isn't used here.
    platform::windows().show(Name, handoffs::hotelidSetup{true});
    auto *w = platform::windows().find<hotelid>(Name);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Command1->isVisibleTo(w));
    EXPECT_TRUE(w->Command3->isVisibleTo(w));

    w->Text1->setText(QStringLiteral("HOTEL SETUP"));
    w->Command3->click();

    EXPECT_EQ(stored("nama"), QStringLiteral("HOTEL SETUP"));
    EXPECT_FALSE(isOpen());
    auto *rooms = platform::windows().find<setupkamar>(setupkamar::Name);
    ASSERT_TRUE(rooms);
    EXPECT_TRUE(rooms->isVisible());
    EXPECT_TRUE(rooms->Command5->isVisibleTo(rooms));
}
