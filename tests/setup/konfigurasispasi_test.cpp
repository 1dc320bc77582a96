#include "setup/konfigurasispasi.h"

#include "cashier/guestcard.h"
#include "cashier/layouts_folio.h"

#include "platform/database.h"
#include "platform/report.h"
#include "platform/windowregistry.h"
#include "setup/billprint.h"
#include "setup/registration.h"
#include "support/fixture.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

#include <functional>
#include <limits>

using namespace setup;
using platform::execSql;
using platform::scalarSql;

namespace {

class KonfigurasiSpasiTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerSetupWindows(platform::windows());
    }

    KonfigurasiSpasi *open() { return testsupport::open<KonfigurasiSpasi>(); }
    bool isOpen() { return platform::windows().isOpen(KonfigurasiSpasi::Name); }

    // The stored settings: the SetupKartu rows and ba, bt, one text each.
    QStringList stored()
    {
        QStringList out;
        for (const char *sql : {"SELECT * FROM SetupKartu ORDER BY kode",
                                "SELECT kode, nilai FROM tambahan2 WHERE kode IN ('ba', 'bt') ORDER BY kode"}) {
            platform::Sql q(db(), QString::fromLatin1(sql));
            q.exec();
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < q.query().record().count(); ++c)
                    cells << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
                out << cells.join(QLatin1Char('|'));
            }
        }
        return out;
    }
    QString card(const char *column)
    {
        return scalarSql(db(), QStringLiteral("SELECT %1 FROM SetupKartu WHERE kode = '1'").arg(QLatin1String(column)))
            .toString();
    }
    QVariant line(const char *code)
    {
        return scalarSql(db(), QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = ?"), {QString::fromLatin1(code)});
    }
};

TEST_F(KonfigurasiSpasiTest, LoadShowsTheStoredRowAndTheCardLines)
{
    execSql(db(), QStringLiteral("UPDATE SetupKartu SET JH = 'Courier', UH = '10', MA = '720', mb = '1500', "
                                 "s1 = '1', s2 = '2', s3 = '3', s4 = '4', s5 = '5', s6 = '6', s7 = '7', s8 = '8', "
                                 "s9 = '9', Langsung = 'N'"));
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 36 WHERE kode = 'ba'"));
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'bt'"));

    KonfigurasiSpasi *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Setup Cetak Detail Invoce"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Courier"));
    EXPECT_EQ(w->TUH->text(), QStringLiteral("10"));
    EXPECT_EQ(w->TMA->text(), QStringLiteral("720"));
    EXPECT_EQ(w->TMB->text(), QStringLiteral("1500"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w->T[std::size_t(i)]->text(), QString::number(i + 1));
    // Only a lower-case 'n' means preview.
    EXPECT_FALSE(w->Option1->isChecked());
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(w->TBA->text(), QStringLiteral("36"));
    EXPECT_EQ(w->TBT->text(), QString());
    // What the save would refuse is said as the window opens.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Semua harus di-isi !")});
    messages.clear();

    // Saving writes 'y' for the direct print and creates the missing row;
    // the stored columns, over each other, are set apart first.
    w->TBT->setText(QStringLiteral("100"));
    for (std::size_t i = 0; i < 9; ++i)
        w->T[i]->setText(QString::number(DefaultBillColumnStops[i]));
    w->Command1->click();
    EXPECT_EQ(card("Langsung"), QStringLiteral("y"));
    EXPECT_EQ(line("bt").toInt(), 100);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Data Sudah Disimpan, Restart Program Anda untuk mengetahui hasil perubahannya !")});
    EXPECT_FALSE(isOpen());
}

// A stored setting the save would refuse, stored before the save checked
// it, is said as the window opens, its box in the focus; settings the save
// takes open without a word.
TEST_F(KonfigurasiSpasiTest, AStoredSettingTheSaveRefusesIsSaidAtOpen)
{
    KonfigurasiSpasi *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    platform::windows().close(KonfigurasiSpasi::Name);

    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 255 WHERE kode = 'ba'"));
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Baris Cetak Terakhir tidak boleh melebihi 39: dengan margin atas 1440 dan "
                                         "bawah 3000 twip kartu hanya memuat 39 baris !")});
    EXPECT_EQ(w->TBA->text(), QStringLiteral("255"));
    platform::windows().close(KonfigurasiSpasi::Name);

    // A site's own column stops over each other.
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 39 WHERE kode = 'ba'"));
    execSql(db(), QStringLiteral("UPDATE SetupKartu SET s5 = '5000'"));
    messages.clear();
    w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("Kolom f. Jumlah menimpa kolom e. Keterangan")))
        << messages.texts().front().toStdString();
}

TEST_F(KonfigurasiSpasiTest, SaveStoresEveryBoxAndATypedFontAsTyped)
{
    KonfigurasiSpasi *w = open();
    w->Option1->setChecked(true);
    w->Combo1->setEditText(QStringLiteral("Huruf Buatan Sendiri"));
    w->TUH->setText(QStringLiteral("9"));
    w->TMA->setText(QStringLiteral(" 900 "));
    w->TMB->setText(QStringLiteral("2000"));
    // Each column moved on by ten twips, the last one kept clear of the
    // paper's edge; the last line the most these margins leave room for.
    for (int i = 0; i < 9; ++i)
        w->T[std::size_t(i)]->setText(QString::number(DefaultBillColumnStops[std::size_t(i)] + 10));
    ASSERT_EQ(mostBillLastLine(900, 2000), 46);
    w->TBA->setText(QStringLiteral("46"));
    w->TBT->setText(QStringLiteral("0"));
    w->Command1->click();

    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|Huruf Buatan Sendiri|9|900|2000|10|442|1378|2674|3970|6058|7426|8866|9298|n"),
                                     QStringLiteral("ba|46"), QStringLiteral("bt|0")}));
    EXPECT_FALSE(isOpen());
}

TEST_F(KonfigurasiSpasiTest, RefusedEntriesStoreNothingAndKeepTheWindowOpen)
{
    const QString empty = QStringLiteral("Semua harus di-isi !");
    const QString number = QStringLiteral("Isian harus berupa angka !");
    const QString size = QStringLiteral("Ukuran Huruf harus 4 sampai 10 !");
    const QString margins =
        QStringLiteral("Margin atas dan bawah bersama tidak boleh melebihi 10358 twip, agar tagihan muat di kertas !");
    const QString billNumber = QStringLiteral("Kolom c. No Bill harus 0 sampai 10216 twip, agar kolomnya muat di kertas !");
    const QString time = QStringLiteral("Kolom i. Jam harus 0 sampai 10786 twip, agar kolomnya muat di kertas !");
    const QString lastLine = QStringLiteral(
        "Baris Cetak Terakhir tidak boleh melebihi 39: dengan margin atas 1440 dan bawah 3000 twip kartu hanya memuat "
        "39 baris !");
    const QString middleLine = QStringLiteral("Baris Tengah harus 0 sampai 255 !");
    const QString remarkOverAmount =
        QStringLiteral("Kolom e. Keterangan menimpa kolom f. Jumlah: kolom e. Keterangan mulai 5000 twip dan lebarnya "
                       "2016 twip, sedangkan kolom f. Jumlah mulai 6048 twip !");
    const QString amountOverRemark =
        QStringLiteral("Kolom f. Jumlah menimpa kolom e. Keterangan: kolom e. Keterangan mulai 3960 twip dan lebarnya "
                       "2016 twip, sedangkan kolom f. Jumlah mulai 5000 twip !");
    const QString timeOnUser =
        QStringLiteral("Kolom i. Jam menimpa kolom h. ID: kolom h. ID mulai 8856 twip dan lebarnya 360 twip, "
                       "sedangkan kolom i. Jam mulai 8856 twip !");
    struct Case {
        const char *what;
        std::function<QLineEdit *(KonfigurasiSpasi *)> box;
        const char *text;
        const QString &message;
    };
    const Case cases[] = {
        {"empty middle line", [](auto *w) { return w->TBT; }, "", empty},
        {"empty column", [](auto *w) { return w->T[4]; }, "", empty},
        // The stored margins, 1440 and 3000, leave room for 39 card lines
        // and the check-out card's closing block.
        {"last line past the card", [](auto *w) { return w->TBA; }, "40", lastLine},
        {"last line the printers hold in a byte", [](auto *w) { return w->TBA; }, "255", lastLine},
        {"last line above a byte", [](auto *w) { return w->TBA; }, "256", lastLine},
        {"middle line above a byte", [](auto *w) { return w->TBT; }, "256", middleLine},
        {"remark column over the amount", [](auto *w) { return w->T[4]; }, "5000", remarkOverAmount},
        {"amount column over the remark", [](auto *w) { return w->T[5]; }, "5000", amountOverRemark},
        {"time column on the user's", [](auto *w) { return w->T[8]; }, "8856", timeOnUser},
        {"blank last line", [](auto *w) { return w->TBA; }, "  ", number},
        {"negative margin", [](auto *w) { return w->TMA; }, "-1", number},
        {"margin with letters", [](auto *w) { return w->TMB; }, "3000abc", number},
        {"font size zero", [](auto *w) { return w->TUH; }, "0", size},
        {"font size below the printable", [](auto *w) { return w->TUH; }, "3", size},
        {"font size no page can print", [](auto *w) { return w->TUH; }, "4000", size},
        {"font size with letters", [](auto *w) { return w->TUH; }, "9pt", number},
        {"font size whose lines run into each other", [](auto *w) { return w->TUH; }, "12", size},
        {"font size of a poster", [](auto *w) { return w->TUH; }, "72", size},
        {"top margin past the paper", [](auto *w) { return w->TMA; }, "10359", margins},
        // The stored top margin is 1440: with it the bottom may take the rest.
        {"bottom margin past the paper with the top", [](auto *w) { return w->TMB; }, "8919", margins},
        {"bottom margin past the paper", [](auto *w) { return w->TMB; }, "999999999", margins},
        {"bill number column past the paper", [](auto *w) { return w->T[2]; }, "10217", billNumber},
        {"time column past the paper", [](auto *w) { return w->T[8]; }, "999999999", time},
        {"fractional column", [](auto *w) { return w->T[8]; }, "43.5", number},
    };
    const QStringList before = stored();
    KonfigurasiSpasi *w = open();
    testsupport::activate(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const QString loaded = c.box(w)->text();
        c.box(w)->setText(QString::fromLatin1(c.text));
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        if (&c.message != &empty) {
            EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
            EXPECT_TRUE(c.box(w)->hasFocus());
        }
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(isOpen());
        c.box(w)->setText(loaded); // the next case starts from the loaded boxes
    }
    // An empty field is reported before a wrong number elsewhere.
    messages.clear();
    w->TBA->setText(QStringLiteral("999"));
    w->TBT->clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{empty});
}

TEST_F(KonfigurasiSpasiTest, ThePrintersReadTheNumberAtTheStartOfEachText)
{
    execSql(db(), QStringLiteral("UPDATE SetupKartu SET JH = 'Courier', UH = '9pt', MA = '1440abc', mb = 'abc', "
                                 "s1 = ' 72', s9 = ' 9300abc', Langsung = 'n'"));
    BillPrintSettings s = readBillPrintSettings(db());
    EXPECT_EQ(s.fontName, QStringLiteral("Courier"));
    EXPECT_EQ(s.fontSize, 9.0);
    EXPECT_EQ(s.topMargin, 1440);
    EXPECT_EQ(s.bottomMargin, 0);
    EXPECT_EQ(s.columns[0], 72);
    EXPECT_EQ(s.columns[8], 9300);
    EXPECT_TRUE(s.preview);
    EXPECT_EQ(s.lastLine, 39);
    EXPECT_EQ(s.middleLine, 100);

    execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = 'N'"));
    EXPECT_FALSE(readBillPrintSettings(db()).preview);

    // A size stored before the sizes were checked prints at the nearest
    // printable one.
    const std::pair<const char *, double> sizes[] = {{"4000", 10}, {"0", 4}, {"abc", 4}, {"72", 10}, {"10", 10}};
    for (const auto &[size, printed] : sizes) {
        execSql(db(), QStringLiteral("UPDATE SetupKartu SET UH = ?"), {QString::fromLatin1(size)});
        EXPECT_EQ(readBillPrintSettings(db()).fontSize, printed) << size;
    }

    // A last line past what the sheet holds between the margins prints to
    // the last it holds; stops over each other, which the save never takes,
    // print where a new database puts them.
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 255 WHERE kode = 'ba'"));
    EXPECT_EQ(readBillPrintSettings(db()).lastLine, mostBillLastLine(1440, 0));
    execSql(db(), QStringLiteral("UPDATE SetupKartu SET s9 = '', s5 = '5000'"));
    EXPECT_EQ(readBillPrintSettings(db()).columns, DefaultBillColumnStops);
}

// The last and middle lines are stored as numbers: one past a whole
// number's range reads as no line, as a missing row does, never as what a
// plain conversion makes of it.
TEST_F(KonfigurasiSpasiTest, AStoredLineOutOfRangeReadsAsNone)
{
    const struct {
        QVariant stored;
        int read;
    } cases[] = {
        {30, 30},
        {30.6, 31},
        {1e300, 0},
        {-1e300, 0},
        {1e23, 0},
        {3e9, 0},
        {QStringLiteral("nan"), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const char *code : {"ba", "bt"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(code) + " " + c.stored.toString().toStdString());
            execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = ?"),
                    {c.stored, QString::fromLatin1(code)});
            const BillPrintSettings s = readBillPrintSettings(db());
            EXPECT_EQ(QString::fromLatin1(code) == QLatin1String("ba") ? s.lastLine : s.middleLine, c.read);
        }
    }
}

// Margins and column stops stored before they were checked, past the paper
// or past any whole number, print at the nearest the window accepts, for
// the settings and for the card print's own reading of the margins.
TEST_F(KonfigurasiSpasiTest, StoredMarginsAndColumnsPastThePaperAreHeldToIt)
{
    struct Case {
        const char *top, *bottom, *column;
        int printedTop, printedBottom, printedColumn;
    };
    const Case cases[] = {
        {"999999999", "3000", "999999999", MostBillMargins, 0, mostBillColumnStop(8)},
        // A column held onto another's place prints where a new database
        // puts the columns.
        {"99999999999999999999999", "99999999999999999999999", "-5", MostBillMargins, 0, DefaultBillColumnStops[8]},
        {"720", "99999999999999999999", "99999999999", 720, MostBillMargins - 720, mostBillColumnStop(8)},
        {"-2147483649", "2500.5", "8640", 0, 2500, DefaultBillColumnStops[8]},
        {"10000", "358", "10786", 10000, 358, 10786},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.top + std::string(" / ") + c.bottom + " / " + c.column);
        execSql(db(), QStringLiteral("UPDATE SetupKartu SET MA = ?, mb = ?, s9 = ?"),
                {QString::fromLatin1(c.top), QString::fromLatin1(c.bottom), QString::fromLatin1(c.column)});
        const BillPrintSettings s = readBillPrintSettings(db());
        EXPECT_EQ(s.topMargin, c.printedTop);
        EXPECT_EQ(s.bottomMargin, c.printedBottom);
        EXPECT_EQ(s.columns[8], c.printedColumn);
        const std::optional<cashier::CardSettings> card = cashier::readCardSettings(db(), false, false);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->print.topMargin, c.printedTop);
        EXPECT_EQ(card->print.bottomMargin, c.printedBottom);
    }
}

TEST_F(KonfigurasiSpasiTest, TheLeastAndTheLargestPrintableSizeAreSaved)
{
    for (const char *size : {"4", "10"}) {
        const BillPrintForm loaded = loadBillPrintForm(db());
        BillPrintForm form = loaded;
        form.size = QString::fromLatin1(size);
        EXPECT_EQ(saveBillPrintForm(db(), loaded, form).outcome, BillPrintSave::Saved) << size;
        EXPECT_EQ(readBillPrintSettings(db()).fontSize, QString::fromLatin1(size).toDouble());
    }
}

} // namespace

// The most last line the save takes at a pair of margins: a card filled
// from line 1 to it prints every line, and all it prints after them (the
// bill's footer, the check-out card's closing block), on its one sheet, at
// the margins a new database has, at none and at the most the paper
// leaves, top or bottom.
TEST(BillLastLine, TheMostTheMarginsTakePrintsOnOneSheet)
{
    for (const auto &[top, bottom] : {std::pair{1440, 3000}, std::pair{0, 0}, std::pair{MostBillMargins, 0},
                                      std::pair{0, MostBillMargins}}) {
        for (auto make : {&cashier::layouts::DataReport1, &cashier::layouts::DataReport11}) {
            platform::Report report(make());
            SCOPED_TRACE(report.layout().name().toStdString() + " at " + std::to_string(top) + " / " +
                         std::to_string(bottom));
            const platform::ReportLayout &l = report.layout();
            ASSERT_EQ(l.detail().height, BillCardLineHeight);
            const int bands =
                l.reportHeader().height + l.pageHeader().height + l.pageFooter().height + l.reportFooter().height;
            ASSERT_LE(bands, BillCardBands);
            const int most = mostBillLastLine(top, bottom);
            const QStringList fields = {QStringLiteral("no"),    QStringLiteral("tanggal"), QStringLiteral("nobill"),
                                        QStringLiteral("dept"),  QStringLiteral("keterangan"), QStringLiteral("total"),
                                        QStringLiteral("saldo"), QStringLiteral("kasir"),   QStringLiteral("jam")};
            const platform::ReportRow::Columns columns =
                platform::ReportRow::columns(std::vector<QString>(fields.begin(), fields.end()));
            auto line = [&](int n) {
                std::vector<QVariant> values(std::size_t(fields.size()));
                values[0] = n;
                return platform::ReportRow(columns, values);
            };
            platform::ReportRows rows;
            for (int n = 1; n <= most; ++n)
                rows.push_back(line(n));
            report.setRows(rows);
            report.setTopMargin(top);
            report.setBottomMargin(bottom);
            const platform::ReportPages pages = report.paginate();
            const std::vector<platform::PlacedItem> lines = pages.itemsOf(QStringLiteral("tNo"));
            ASSERT_EQ(int(lines.size()), most);
            EXPECT_EQ(lines.back().page, 1);
            EXPECT_EQ(pages.pageCount, 1);
            // On the card that takes the most besides its lines, one more
            // line would not.
            if (bands == BillCardBands) {
                rows.push_back(line(most + 1));
                report.setRows(rows);
                EXPECT_EQ(report.paginate().pageCount, 2);
            }
        }
    }
}
