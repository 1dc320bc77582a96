// The location list lokasi with its entry isilokasi, and the list as the
// room entry's location picker.
#include "roomsetup.h"

#include "platform/filechooser.h"
#include "setup/isikamar.h"
#include "setup/isilokasi.h"
#include "setup/lokasi.h"
#include "support/rows.h"

#include <QImage>
#include <QLabel>

using namespace setup;
using namespace roomsetup;

namespace {

const QString LocationList = QStringLiteral("lokasi");
const QString LocationEntry = QStringLiteral("isilokasi");

// Each test starts from two locations and drives the windows by their own buttons, then checks
// both what they show and what the table holds.
class LocationTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        // LT2 goes in before LT1, so a list that shows LT1 first has sorted by code and not kept
        // the order of insertion. Both have "-" as file, for which the entry shows no picture.
        exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('LT2', 'LANTAI 2', '-'), ('LT1', 'LANTAI 1', '-')"));
    }
    void TearDown() override
    {
        // A test may have set a chooser that refers to its own local variables. They are gone by
        // now, so the chooser must not outlive the test.
        platform::setOpenFileChooser({});
        RoomSetupTest::TearDown();
    }
    lokasi *list() { return find<lokasi>(LocationList); }
    isilokasi *entry() { return find<isilokasi>(LocationEntry); }
    QString stored(const char *column, const QString &kode)
    {
        // A column name can't be bound as a parameter, so it is put into the text; the code is
        // bound.
        return scalar(QStringLiteral("SELECT %1 FROM lokasi WHERE kode = ?").arg(QLatin1String(column)), {kode});
    }
};

TEST_F(LocationTest, FromTheMenuTheListHasNoSelectAndForTheRoomEntryItHandsTheFirstCode)
{
    lokasi *l = open<lokasi>(LocationList);
    EXPECT_EQ(headings(l->FlexGrid), (QStringList{"", "Kode", "Lokasi "}));
    expectWidths(l->FlexGrid, {0, 2300, 6050});
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"LT1", "LT2"}));
    EXPECT_TRUE(l->Command5->isHidden());
    // Closed here so that list() below can find nothing but the list the room entry opens.
    l->close();

    auto *room = static_cast<isikamar *>(windows().show(QStringLiteral("isikamar")));
    room->Command5->click();
    l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->Command5->isVisible());
    // No row was clicked, so Select hands over the first one, LT1, and closes the list.
    l->Command5->click();
    EXPECT_EQ(room->Text4->text(), QStringLiteral("LT1"));
    EXPECT_EQ(list(), nullptr);

    room->Command5->click();
    // Rows count from 0 without the heading, so row 1 is LT2. It replaces the LT1 already in the
    // room's box.
    clickRow(list()->FlexGrid, 1);
    list()->Command5->click();
    EXPECT_EQ(room->Text4->text(), QStringLiteral("LT2"));
}

TEST_F(LocationTest, AddRefusesACodeInUseAndKeepsThePictureForTheNext)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString plan = file(QStringLiteral("plan.bmp"));
    ASSERT_TRUE(image.save(plan));
    // Answers with the path of the real picture saved above, so ComSelect opens no dialog and the
    // entry has an image to load.
    platform::setOpenFileChooser([&](QWidget *, const QString &) { return plan; });

    lokasi *l = open<lokasi>(LocationList);
    l->Command1->click();
    isilokasi *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Add Room Location"));
    EXPECT_EQ(e->Label5->text(), QStringLiteral("Image Size 1.000 X 600 Pixel"));
    for (QLineEdit *f : {e->Text1, e->Text2, e->Text3})
        EXPECT_EQ(f->text(), QStringLiteral("-"));

    // The table holds LT1 in capitals; a code that differs in case alone still counts as in use.
    e->Text1->setText(QStringLiteral("lt1"));
    e->Text2->setText(QStringLiteral("OTHER"));
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("kode tersebut sudah dipakai,\n     Cari kode yang lain! ")});
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(e->focusWidget(), e->Text1);
    EXPECT_EQ(count(QStringLiteral("lokasi")), 2);

    // A code that only rooms still carry is accepted.
    testsupport::insertRoom(db(), {.nomor = "501", .lokasi = "LT5"});
    messages.clear();
    e->Text1->setText(QStringLiteral("LT5"));
    e->Text2->setText(QStringLiteral("LANTAI 5"));
    e->ComSelect->click();
    EXPECT_EQ(e->Text3->text(), plan);
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_EQ(stored("file", QStringLiteral("LT5")), plan);
    // After a save the entry stays open. Code and name go back to "-", while path and picture stay
    // for the next location, and the list behind already shows LT5.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text3->text(), plan);
    EXPECT_FALSE(e->Image1->pixmap().isNull());
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"LT1", "LT2", "LT5"}));
}

TEST_F(LocationTest, EditAndUpdateRewriteNameAndPictureOfThatCode)
{
    lokasi *l = open<lokasi>(LocationList);
    clickRow(l->FlexGrid, 1);
    l->Command3->click();
    isilokasi *e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("LT2"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("-"));
    EXPECT_TRUE(e->Image1->pixmap().isNull());
    EXPECT_TRUE(e->Text1->isReadOnly());
    e->Text2->setText(QStringLiteral("SECOND FLOOR"));
    // A successful update closes the entry without a message, unlike a successful add, which
    // reports and stays open.
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(entry(), nullptr);
    EXPECT_EQ(stored("lokasi", QStringLiteral("LT2")), QStringLiteral("SECOND FLOOR"));

    // The location went meanwhile: the update says so and stays open.
    l->Command3->click();
    e = entry();
    // Edit was pressed without a new click and took LT1. The row goes while its entry is open, so
    // the update finds nothing to write.
    exec(QStringLiteral("DELETE FROM lokasi WHERE kode = 'LT1'"));
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Lokasi LT1 sudah tidak ada, data tidak disimpan ... ")});
    EXPECT_EQ(entry(), e);
}

TEST_F(LocationTest, DeleteAsksAndSaysWhenTheLastIsGone)
{
    lokasi *l = open<lokasi>(LocationList);
    messages.answerNo();
    l->Command4->click();
    EXPECT_EQ(count(QStringLiteral("lokasi")), 2);
    // One answer for each of the two clicks that follow.
    messages.answerYes();
    messages.answerYes();
    l->Command4->click();
    l->Command4->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Tidak ada data ! "));
    // One question answered no, one answered yes, then a question and the notice for the last row:
    // 1 + 1 + 2 = 4. Deleting a row that isn't the last brings no notice.
    EXPECT_EQ(messages.texts().size(), 4);
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
}

} // namespace
