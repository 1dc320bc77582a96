/*
 * Drives the invoice header setup window through its real widgets and compares the result with the
 * rows of the header table and the two texts kept in tambahan2. Each test first puts known values
 * into the database, then opens the window, which loads them, and finally reads the tables again
 * to see what a button stored. The tests cover an unchanged save, the return to default values,
 * and the refusal of positions that are no whole number in range. Widgets are reached by an
 * element's keterangan, whose place in headerElements() is also its place in the window's rows.
 * The windows must be registered before one can be opened, which the fixture does for each test.
 */
#include "setup/frmheader.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"
#include "setup/headerlayout.h"
#include "setup/registration.h"
#include "support/fixture.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace setup;
using platform::execSql;
using platform::scalarSql;

namespace {

class FrmHeaderTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerSetupWindows(platform::windows());
    }

    frmHeader *open() { return testsupport::open<frmHeader>(); }
    bool isOpen() { return platform::windows().isOpen(frmHeader::Name); }

    // Every header row and the title and heading, one text each.
    QStringList stored()
    {
        // The header rows come first in rowid order, then the title (hdjudul) and last the heading
        // (hdheader). The default test reads the final two entries by position, so keep this order
        // when adding anything.
        QStringList out;
        platform::Sql q(db(), QStringLiteral("SELECT keterangan, kapsen, tampil, ex, ye FROM header ORDER BY rowid"));
        q.exec();
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(),
                                                      q.value(2).toString(), q.value(3).toString(),
                                                      q.value(4).toString());
        for (const char *code : {"hdjudul", "hdheader"})
            out << scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = ?"),
                             {QString::fromLatin1(code)})
                       .toString();
        return out;
    }
    QString row(const char *keterangan)
    {
        // Gives tampil, ex and ye in one text, for example "y|1008|32767" for an element that is
        // printed, with top 1008 and left 32767.
        return scalarSql(db(), QStringLiteral("SELECT tampil || '|' || ex || '|' || ye FROM header WHERE keterangan = ?"),
                         {QString::fromLatin1(keterangan)})
            .toString();
    }
    std::size_t index(const char *keterangan)
    {
        const auto &e = headerElements();
        for (std::size_t i = 0; i < e.size(); ++i)
            if (qstrcmp(e[i].keterangan, keterangan) == 0)
                return i;
        // An unknown name fails the test but still returns a usable index, so the caller goes on
        // with row 0 instead of reading outside the list.
        ADD_FAILURE() << keterangan;
        return 0;
    }
};

TEST_F(FrmHeaderTest, LoadShowsTheRowsAndSavingAtOnceKeepsThem)
{
    // Values unlike each other show which column feeds which box: ex 500 must appear in top and ye
    // 700 in left, so a swap of the two would be noticed.
    execSql(db(), QStringLiteral("UPDATE header SET tampil = 'n', ex = 500, ye = 700 WHERE keterangan = 'garis2'"));
    // The two logo rows have separate widgets: logo decides the choice in Combo1, logoinvoice the
    // tick in chkLogo. Both are switched on here.
    execSql(db(), QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan IN ('logo', 'logoinvoice')"));
    const QStringList before = stored();

    frmHeader *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Setup Cetak Header Invoice"));
    const frmHeader::Row &garis2 = w->rows[index("garis2")];
    EXPECT_EQ(garis2.shown->objectName(), QStringLiteral("Check23"));
    EXPECT_FALSE(garis2.shown->isChecked());
    EXPECT_EQ(garis2.top->text(), QStringLiteral("500"));
    EXPECT_EQ(garis2.left->text(), QStringLiteral("700"));
    const frmHeader::Row &jam = w->rows[index("cetakjamtxt")];
    EXPECT_EQ(jam.top->objectName(), QStringLiteral("Text2"));
    EXPECT_TRUE(jam.shown->isChecked());
    EXPECT_EQ(jam.left->text(), QStringLiteral("9360"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Diplaying Logo On Invoice & Report"));
    EXPECT_TRUE(w->chkLogo->isChecked());
    EXPECT_EQ(w->Text51->text(), QStringLiteral("Tagihan (Invoice)"));

    // Nothing was edited, so the save must write back exactly what was loaded; any loss between
    // loading and storing would show up in the comparison with before.
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Proses Simpan Berhasil ... ")});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(row("logoinvoice"), QStringLiteral("y|0|0"));
    EXPECT_FALSE(isOpen());
}

TEST_F(FrmHeaderTest, DefaultFillsTheBoxesAndOnlySimpanStoresThem)
{
    // Every element is set to places and a state unlike the defaults, so the numbers checked after
    // the save can only come from the default button.
    execSql(db(), QStringLiteral("UPDATE header SET tampil = 'n', ex = 11, ye = 22"));
    execSql(db(), QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = 'Kuitansi' WHERE kode IN ('hdjudul', 'hdheader')"));
    const QStringList before = stored();

    frmHeader *w = open();
    // Answering No must leave the boxes alone, which the title still reading Kuitansi shows.
    messages.answerNo();
    w->Command3->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Kembalikan setup di posisi awal?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.last().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(w->Text51->text(), QStringLiteral("Kuitansi"));

    messages.answerYes();
    w->Command3->click();
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("No Logo On Invoice & Report"));
    EXPECT_TRUE(w->chkLogo->isChecked());
    EXPECT_EQ(w->Text52->text().size(), 171);
    // The boxes now hold the defaults, yet leaving with Command2 must store none of them.
    w->Command2->click();
    EXPECT_EQ(stored(), before);

    // A freshly opened window loads the stored values again, so the defaults have to be asked for
    // a second time before Command1 can save them.
    w = open();
    messages.answerYes();
    w->Command3->click();
    w->Command1->click();
    EXPECT_EQ(row("judul"), QStringLiteral("y|0|7056"));
    EXPECT_EQ(row("garis3"), QStringLiteral("y|2160|0"));
    EXPECT_EQ(row("cetaktgllbl"), QStringLiteral("y|1296|8640"));
    EXPECT_EQ(row("cetakjamtxt"), QStringLiteral("y|1584|9360"));
    EXPECT_EQ(row("logo"), QStringLiteral("n|0|0"));
    EXPECT_EQ(row("logoinvoice"), QStringLiteral("y|0|0"));
    const QStringList after = stored();
    EXPECT_EQ(after.at(after.size() - 2), QStringLiteral("Tagihan (Invoice)"));
    EXPECT_EQ(after.last(), DefaultHeading);
    EXPECT_EQ(DefaultHeading.size(), 171);
    // The heading places its column names with runs of blanks, 171 characters in all. Skipping
    // empty parts reduces it to the names, so their order is checked apart from the spacing.
    EXPECT_EQ(DefaultHeading.split(QLatin1Char(' '), Qt::SkipEmptyParts),
              QString("No Tanggal No Bill Kode Keterangan Jumlah Saldo User Jam").split(QLatin1Char(' ')));
}

TEST_F(FrmHeaderTest, APositionThatIsNoWholeTwipCountIsRefused)
{
    const QStringList before = stored();
    frmHeader *w = open();
    // A widget reports hasFocus() only inside the active window, so without this the focus check
    // below could not pass.
    testsupport::activate(w);
    // Five ways to be refused: no number, one above the highest place 32767, below zero, empty,
    // and a fraction. Nothing may be stored in any round, so one snapshot taken before the loop
    // serves them all.
    for (const char *text : {"abc", "32768", "-1", "", "1.5"}) {
        SCOPED_TRACE(text);
        messages.clear();
        w->rows[index("citxt")].left->setText(QString::fromLatin1(text));
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Isian harus berupa angka !")});
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_TRUE(w->rows[index("citxt")].left->hasFocus());
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(isOpen());
    }
    // The highest place and blanks around a number are taken.
    w->rows[index("citxt")].left->setText(QStringLiteral(" 32767 "));
    // The blanks are dropped and the limit itself is accepted: ye becomes 32767, while ex keeps
    // the 1008 it was loaded with.
    w->Command1->click();
    EXPECT_EQ(row("citxt"), QStringLiteral("y|1008|32767"));
}

} // namespace
