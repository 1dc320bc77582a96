// The segment list daftarsegmen with its entry isi_segmen, and the list as
// the segment picker of its three callers.
#include "roomsetup.h"

#include "setup/daftarsegmen.h"
#include "setup/isi_segmen.h"
#include "setup/segments.h"

using namespace setup;
using namespace roomsetup;

namespace {

const QString SegmentList = QStringLiteral("daftarsegmen");
const QString SegmentEntry = QStringLiteral("isi_segmen");

class SegmentTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        registerCallers();
        // FIT goes in before CORP, so the sorted list differs from the insertion order. OLD is in
        // the table with tampil 'N' and must stay out of the list, though its code remains taken.
        exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES"
                            " ('FIT', 'INDIVIDUAL', 'Y'), ('CORP', 'CORPORATE', 'Y'), ('OLD', 'NO LONGER USED', 'N')"));
    }
    daftarsegmen *list() { return find<daftarsegmen>(SegmentList); }
    isi_segmen *entry() { return find<isi_segmen>(SegmentEntry); }
};

TEST_F(SegmentTest, TheListShowsTheListedSegmentsInCodeOrder)
{
    daftarsegmen *l = open<daftarsegmen>(SegmentList);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Segmentation"));
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"CORP", "FIT"}));
    // Only the leading headings are compared; the count of 14 below covers the remaining columns.
    EXPECT_EQ(headings(l->FlexGrid).mid(0, 4), (QStringList{"", "Id", "Description", "today"}));
    expectWidths(l->FlexGrid, {0, 1500, 6000});
    EXPECT_EQ(l->FlexGrid->columnCount(), 14);
    for (QPushButton *select : {l->Command3, l->Command5, l->Command7})
        EXPECT_TRUE(select->isHidden());
    for (QPushButton *b : {l->Command1, l->Command4, l->Command2})
        EXPECT_TRUE(b->isVisible());
    // The list is already open here, so l must still be the window shown, with its add button kept
    // for setup work.
    windows().show(SegmentList, handoffs::daftarsegmenSetup{true});
    EXPECT_TRUE(l->Command1->isVisible());
}

TEST_F(SegmentTest, AddWritesAListedSegmentWithNoughtFiguresAndRefusesWhatIsMissingOrInUse)
{
    daftarsegmen *l = open<daftarsegmen>(SegmentList);
    l->Command1->click();
    isi_segmen *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Add Segmentation"));
    EXPECT_EQ(e->Text1->maxLength(), 10);

    const QString missing = QStringLiteral(" Isi Data terlebih dahulu ... ");
    const QString inUse = QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! ");
    // A dash counts as missing in either box, and so does an empty code. The lower-case fit
    // collides with FIT, so codes are compared without regard to case.
    const struct {
        const char *kode, *nama;
        QString text;
    } refused[] = {
        {"-", "HOUSE USE", missing},
        {"", "HOUSE USE", missing},
        {"HU", "-", missing},
        {"fit", "AGAIN", inUse},
        {"OLD", "AGAIN", inUse}, // not listed, but there
    };
    for (const auto &c : refused) {
        messages.clear();
        e->Text1->setText(QString::fromLatin1(c.kode));
        e->Text2->setText(QString::fromLatin1(c.nama));
        e->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.kode << " " << c.nama;
        // A refusal leaves the typed text in place, so the user can correct it.
        EXPECT_EQ(e->Text2->text(), QString::fromLatin1(c.nama));
    }
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(count(QStringLiteral("segmen")), 3);

    messages.clear();
    e->Text1->setText(QStringLiteral("HU"));
    e->Text2->setText(QString()); // an empty description is accepted
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    // The ten figures and tampil are joined into one text: ten noughts and a Y. In SQL a single
    // NULL would make the whole text NULL, so a figure left unset fails here too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT today || mtd || bmtd || varmtd || ytd || ntoday || nmtd || bnmtd || varnmtd"
                                    " || nytd || tampil FROM segmen WHERE kode = 'HU'")),
              QStringLiteral("0000000000Y"));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(e->focusWidget(), e->Text1);
    // The entry stays open, cleared for the next segment, and the list behind it already shows HU.
    EXPECT_EQ(entry(), e);
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"CORP", "FIT", "HU"}));
}

TEST_F(SegmentTest, DeleteTakesTheFirstRowOfTheCodeAndSaysWhenTheTableIsEmpty)
{
    // The table accepts the same code twice, so a delete by code alone would remove both rows.
    // Only the earlier one, CORPORATE, may go.
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('CORP', 'SECOND CORP', 'Y')"));
    daftarsegmen *l = open<daftarsegmen>(SegmentList);
    messages.answerYes();
    l->Command4->click(); // CORP, the first row of that code
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama FROM segmen WHERE kode = 'CORP'")), QStringLiteral("SECOND CORP"));

    // OLD goes as well as the second CORP, so that deleting FIT leaves the table itself empty and
    // not just the list. The reload is needed because this statement bypasses the window.
    exec(QStringLiteral("DELETE FROM segmen WHERE kode <> 'FIT'"));
    l->isi_data();
    messages.clear();
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin menghapus data ini?", "Tidak ada data ! "}));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
}

TEST_F(SegmentTest, ThePickerFillsTheCallerThatOpenedItAndMovesItsFocus)
{
    // Each row gives the caller, the box that takes the code, the field that gets the focus, and
    // the list's pick button for that caller.
    const struct {
        const char *caller, *box, *next, *select;
    } callers[] = {
        {"isitamu", "Text3", "Combo3", "Command3"},
        {"isiMember", "Text24", "Combo3", "Command5"},
        {"isireservasi", "Text24", "Text13", "Command7"},
    };
    QList<QWidget *> opened;
    for (const auto &c : callers) {
        SCOPED_TRACE(c.caller);
        QWidget *w = windows().show(QString::fromLatin1(c.caller));
        opened << w;
        // This Command5 is the caller's own button that opens the list; the list has another
        // button of the same name.
        w->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        daftarsegmen *l = list();
        ASSERT_NE(l, nullptr);
        // Exactly the button that belongs to the caller may be visible, and the other two must be
        // hidden.
        for (QPushButton *select : {l->Command3, l->Command5, l->Command7})
            EXPECT_EQ(select->isVisible(), select->objectName() == QLatin1String(c.select));
        // Without a click the selection is the lowest listed code.
        QTest::keyClick(l->FlexGrid, Qt::Key_Return);
        EXPECT_EQ(w->findChild<QLineEdit *>(QString::fromLatin1(c.box))->text(), QStringLiteral("CORP"));
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.next));
        // A pick closes the list, so the next caller in the loop gets a fresh one.
        EXPECT_EQ(list(), nullptr);
    }

    // A double-clicked second row, and only the reservation entry takes it.
    auto *reservation = opened.at(2);
    reservation->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    clickRow(list()->FlexGrid, 1);
    // Item views receive mouse events on their viewport, and visualRect() gives its place in the
    // same coordinates. Row 1 is FIT.
    QTest::mouseDClick(list()->FlexGrid->viewport(), Qt::LeftButton, {},
                       list()->FlexGrid->visualRect(list()->FlexGrid->model()->index(1, 1)).center());
    EXPECT_EQ(reservation->findChild<QLineEdit *>(QStringLiteral("Text24"))->text(), QStringLiteral("FIT"));
    EXPECT_EQ(opened.at(0)->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("CORP"));
    EXPECT_EQ(opened.at(1)->findChild<QLineEdit *>(QStringLiteral("Text24"))->text(), QStringLiteral("CORP"));

    // An empty list hands on nothing, not even a placeholder.
    exec(QStringLiteral("DELETE FROM segmen"));
    auto *guest = opened.at(0);
    // The box still holds CORP from the loop, so it is set back to a dash before the empty pick.
    guest->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("-"));
    guest->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    list()->Command3->click();
    EXPECT_EQ(guest->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("-"));
    // With nothing to hand on, the list stays open instead of closing as it does after a pick.
    EXPECT_NE(list(), nullptr);
}

} // namespace
