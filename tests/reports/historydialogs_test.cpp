// The reservation-history and room-bill history reports of the date-range
// dialog, and the date-and-cashier dialog Flaporan2, shown from the
// catalogue over the period 01/03/2024 to 03/03/2024.
#include "platform/database.h"
#include "reports/flaporan1.h"
#include "reports/flaporan2.h"
#include "reports/historyfixture.h"
#include "reports/laporan.h"
#include "support/pdftext.h"
#include "support/windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

using reports::Flaporan1;
using reports::Flaporan2;
using reports::Laporan;
using testsupport::texts;

namespace {

// Drives a report the way a user does: the catalogue code opens a dialog of type D, the period is
// set, and the one visible print button is clicked. run() does all of this and returns the
// recorded pages, while dialogFor() stops at the dialog for tests that look at or operate it
// themselves. Messages are not cleared between runs, so a check for none at the end of a test
// covers all its reports.
class HistoryDialogs : public testsupport::HistoryTest {
protected:
    // Runs the catalogue code; the dialog it shows, with the period set.
    template <class D>
    D *dialogFor(const char *code)
    {
        auto *catalogue = testsupport::open<Laporan>();
        catalogue->chooseReport(QString::fromLatin1(code));
        catalogue->Command1->click();
        auto *d = testsupport::find<D>();
        // Null if the code did not show a dialog of this type; callers have to check before using
        // it.
        if (d) {
            // Both ends belong to the period: the tests expect rows of the 1st and the 3rd and
            // leave out those of 29 February and 4 March.
            d->DTPicker1->setDate(QDate(2024, 3, 1));
            d->DTPicker2->setDate(QDate(2024, 3, 3));
        }
        return d;
    }

    // Shows the code's dialog and clicks its one "Tampilkan" button.
    template <class D>
    platform::ReportPages run(const char *code)
    {
        // Cleared before the dialog opens, so a report printed by the catalogue itself would also
        // be noticed.
        recorder.clear();
        D *d = dialogFor<D>(code);
        // Which button is visible depends on the code, for example Command1 for b8 and Command4
        // for b12. Without a dialog or a single visible button the result is an empty set of
        // pages.
        QPushButton *b = d ? onlyShown(d, d->Command2) : nullptr;
        if (!b)
            return {};
        b->click();
        // Empty pages may also mean that nothing was printed, which is why tests check the number
        // of outputs as well.
        return recorder.outputs.empty() ? platform::ReportPages{} : recorder.last().paginate();
    }

    // Rina comes first and is the user a freshly filled list chooses; the names are deliberately
    // not in alphabetical order.
    void users()
    {
        platform::execSql(db(), QStringLiteral("DELETE FROM user1"));
        platform::execSql(db(), QStringLiteral("INSERT INTO user1 (\"user\", user_id) VALUES ('Rina', '07'), ('Adi', '08')"));
    }

    // The entries in list order, so a comparison checks the sequence as well as the contents.
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    QString logoFile()
    {
        const QString path = file(QStringLiteral("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path);
        return path;
    }
};

TEST_F(HistoryDialogs, ReservationHistoriesGroupEveryStatusByTheirColumn)
{
    // R5 and R7 lie on the first day of the period and R3 on the last, while R1 is one day too
    // early and R9 one day too late. The statuses differ, and none of them may keep a reservation
    // out.
    add(Reservation{"R5", "2024-03-01", "Open", "TA", "Bandung", "INDONESIA", "Alpha Tour", "Lantai atas", 5});
    add(Reservation{"R7", "2024-03-01", "Cancel", "GOV", "Jakarta", "JEPANG", "Beta", "", 7});
    add(Reservation{"R3", "2024-03-03", "Confirmed", "TA", "Bandung", "INDONESIA", "Alpha Tour", "", 3});
    add(Reservation{"R1", "2024-02-29", "Open", "TA", "Bandung", "INDONESIA", "Alpha Tour", "", 1});
    add(Reservation{"R9", "2024-03-04", "Open", "TA", "Bandung", "INDONESIA", "Alpha Tour", "", 9});
    // The same three reservations under five groupings. By date R5 and R7 share the 1st and R3
    // stands alone; by the other columns R5 and R3 belong together and R7 forms the second group,
    // so the order of numbers changes.
    const struct {
        const char *code, *layout, *caption;
        QStringList groups, numbers;
    } cases[] = {
        {"a2", "LapReservasiHis", "Check In :", {"01/03/2024", "03/03/2024"}, {"R5", "R7", "R3"}},
        {"a3", "LapReservasihisSg", "Segmen :", {"TA", "GOV"}, {"R5", "R3", "R7"}},
        {"a4", "LapReservasiHisKota", "Kota :", {"Bandung", "Jakarta"}, {"R5", "R3", "R7"}},
        {"a5", "LapReservasiHisNat", "Kewarganegaraan :", {"INDONESIA", "JEPANG"}, {"R5", "R3", "R7"}},
        {"a6", "LapReservasiHisTrav", "Travel :", {"Alpha Tour", "Beta"}, {"R5", "R3", "R7"}},
    };
    for (const auto &c : cases) {
        const platform::ReportPages pages = run<Flaporan1>(c.code);
        ASSERT_EQ(recorder.outputs.size(), 1u) << c.code;
        EXPECT_EQ(recorder.last().name(), QString::fromLatin1(c.layout));
        // The caption is repeated for each group, so two groups give it twice.
        EXPECT_EQ(texts(pages, "Label8"), QStringList(c.groups.size(), QString::fromLatin1(c.caption))) << c.code;
        EXPECT_EQ(texts(pages, "Text10"), c.groups) << c.code;
        EXPECT_EQ(texts(pages, "Text1"), c.numbers) << c.code;
        EXPECT_EQ(texts(pages, "Label33"), QStringList{"01/03/2024"}) << c.code;
    }
    // Every status, each with its own.
    const platform::ReportPages a3 = run<Flaporan1>("a3");
    QStringList statuses;
    for (const platform::PlacedItem &i : a3.itemsOf(QStringLiteral("Text7")))
        statuses << i.fullText; // the column is as narrow as designed
    // Follows the segment order R5, R3, R7.
    EXPECT_EQ(statuses, QStringList({"Open", "Confirmed", "Cancel"}));
    EXPECT_EQ(texts(a3, "Label4"), QStringList{"Laporan Daftar Reservasi Histori By Segmen"});
    // The travel layout: "Block" over the room and the note under "Keterangan".
    const platform::ReportPages a6 = run<Flaporan1>("a6");
    EXPECT_EQ(texts(a6, "Head6"), QStringList{"Block"});
    EXPECT_EQ(texts(a6, "Head9"), QStringList{"Keterangan"});
    // Only R5 has a note. The two empty ones are still placed, which keeps the list in step with
    // the lines.
    EXPECT_EQ(texts(a6, "Text9"), QStringList({"Lantai atas", "", ""}));
    const QString pdf = file(QStringLiteral("a6.pdf"));
    EXPECT_TRUE(recorder.last().writePdf(pdf));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The checked-out guests' details carry each guest's identity number as
// typed: whole on paper, as a reader finds it in the written PDF.
TEST_F(HistoryDialogs, GuestDetailsPrintTheIdentityNumberWhole)
{
    const QString identity = QStringLiteral("3273012345678901");
    // The stay began before the period and ended within it; the check-out date is what counts.
    stay("T1", "2024-02-28", "2024-03-02", QStringLiteral("Ani"));
    // No WHERE is needed, as T1 is the one checked-out stay here; the single item expected below
    // depends on that.
    platform::execSql(db(), QStringLiteral("UPDATE tamuhis SET identitas = 'KTP', noid = ?"), {identity});
    const platform::ReportPages pages = run<Flaporan1>("a8");
    ASSERT_EQ(recorder.last().name(), QStringLiteral("LapTamuHis"));
    const auto items = pages.itemsOf(QStringLiteral("Text6"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().fullText, identity);
    // fullText is the value and text is what was placed on the page; equality of both shows that
    // the column did not cut the number.
    EXPECT_EQ(items.front().text, identity);

    const QString pdf = file(QStringLiteral("guests.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    const QStringList read = testsupport::pdfWords(pdf);
    // No words at all is taken as a missing tool, so the test is skipped here; the checks on the
    // recorded pages have already run.
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Counts whole words, so a number broken over two lines or split by separators would not be
    // found.
    EXPECT_EQ(read.count(identity), 1) << read.join(QLatin1Char(' ')).toStdString();
}

TEST_F(HistoryDialogs, RoomBillsListEachCheckedOutStaysLines)
{
    // Stays are chosen by check-out. T1 and T4 leave on the last and first day of the period, T3
    // leaves on the 5th and drops out together with its line D1, and T2 is in range but has no
    // lines to print.
    add(Stay{"T1", "2024-02-27", "2024-03-03", QStringLiteral("Ani"), {}, "", "", "", 3, "101"});
    add(Stay{"T2", "2024-03-01", "2024-03-03", QStringLiteral("Budi")}); // no lines
    add(Stay{"T3", "2024-03-02", "2024-03-05", QStringLiteral("Citra")});
    add(Stay{"T4", "2024-02-28", "2024-03-01", QStringLiteral("Dedi"), {}, "", "", "", 1, "102"});
    // B1 is entered before B0 but carries a later time on the same day, so the list must put B0
    // first.
    add(Line{"2024-02-27", "B1", "ROOM", 100000, "N", {}, "T1", "07", "14:00:00"});
    add(Line{"2024-02-27", "B0", "FB", 20000, "N", {}, "T1", "07", "09:00:00"});
    // B5 is a package whose parts are booked under the number PACK. The guest's bill shows the
    // package line alone, without its parts.
    add(Line{"2024-03-01", "B5", "PKG", 300000, "N", QStringLiteral("PACK"), "T1"});
    add(Line{"2024-03-01", "PACK", "ROOM", 200000, "N", {}, "T1"});
    add(Line{"2024-03-03", "K1", "CASH", -500000, "Y", {}, "T1"});
    add(Line{"2024-02-28", "C1", "ROOM", 90000, "N", {}, "T4"});
    add(Line{"2024-03-04", "D1", "ROOM", 90000, "N", {}, "T3"});
    const platform::ReportPages pages = run<Flaporan1>("b10");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("HisTagKamar"));
    // The stays by check-out date (T4 out the 1st, T1 the 3rd), each stay's
    // lines by date and time.
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"TG-T4", "TG-T1"}));
    EXPECT_EQ(texts(pages, "Text2"), QStringList({"102", "101"}));
    EXPECT_EQ(texts(pages, "Text4"), QStringList({"01/03/2024", "03/03/2024"}));
    EXPECT_EQ(texts(pages, "Text6"), QStringList({"28/02/2024", "27/02/2024"}));
    // The stored number of nights, not one worked out from the dates: T1 is given 3, though 27
    // February to 3 March spans five days.
    EXPECT_EQ(texts(pages, "Text7"), QStringList({"1", "3"}));
    EXPECT_EQ(texts(pages, "Label40"), QStringList({"hari", "hari"}));
    EXPECT_EQ(texts(pages, "Text9"), QStringList({"C1", "B0", "B1", "B5", "K1"}));
    EXPECT_EQ(texts(pages, "Text8"),
              QStringList({"28/02/2024", "27/02/2024", "27/02/2024", "01/03/2024", "03/03/2024"}));
    EXPECT_EQ(texts(pages, "Text12"), QStringList({"90,000", "20,000", "100,000", "300,000", "-500,000"}));
    // Each figure is double the Text12 amount on the same line, the payment's minus sign included:
    // -500,000 gives -1,000,000.
    EXPECT_EQ(texts(pages, "Text13"), QStringList({"180,000", "40,000", "200,000", "600,000", "-1,000,000"}));
    // These two labels carry the group in b12 and must stay away when the report is not for a
    // group.
    EXPECT_TRUE(texts(pages, "Label26").isEmpty());
    EXPECT_TRUE(texts(pages, "Label27").isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(HistoryDialogs, CashierHistoriesPrintOneCashiersLinesWithTheName)
{
    users();
    // Lines without a named cashier belong to 07. B3 is the other cashier's, B4 falls after the
    // period, and K1 is a cash line that b8 leaves to b9.
    add(Line{"2024-03-01", "B1", "ROOM", 100000});
    add(Line{"2024-03-02", "B2", "PKG", 300000, "N", QStringLiteral("PACK")});
    add(Line{"2024-03-02", "PACK", "ROOM", 200000});
    add(Line{"2024-03-02", "PACK", "FB", 100000});
    add(Line{"2024-03-03", "K1", "CASH", -750000, "Y"});
    add(Line{"2024-03-03", "B3", "ROOM", 50000, "N", {}, "T1", "08"});
    add(Line{"2024-03-04", "B4", "ROOM", 70000});

    platform::ReportPages pages = run<Flaporan2>("b8");
    auto *d = testsupport::find<Flaporan2>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pilih Tanggal dan User"));
    EXPECT_EQ(d->Label7->text(), QStringLiteral("User "));
    EXPECT_EQ(d->Text3->text(), QStringLiteral("07"));
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapTagihanKamHis"));
    // The package does not appear as a department of its own: its parts go to ROOM and FB. ROOM is
    // B1's 100,000 plus 200,000, FB the other 100,000, and together they make 400,000.
    EXPECT_EQ(texts(pages, "Text9"), QStringList({"ROOM", "FB"}));
    EXPECT_EQ(texts(pages, "Function1"), QStringList({"300,000", "100,000"}));
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"400,000"});
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"KASIR"});
    EXPECT_EQ(texts(pages, "Label27"), QStringList{":"});
    ASSERT_EQ(texts(pages, "Label28"), QStringList{"Rina"});
    const QString pdf = file(QStringLiteral("b8.pdf"));
    EXPECT_TRUE(recorder.last().writePdf(pdf));

    // Choosing a name puts that user's number into Text3, the number the report is then filtered
    // by.
    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(d->Text3->text(), QStringLiteral("08"));
    recorder.clear();
    // Clicked directly, because run() would go through the catalogue again, refill the list and
    // return to the first user.
    d->Command1->click();
    pages = recorder.last().paginate();
    EXPECT_EQ(texts(pages, "Text3"), QStringList{"B3"});
    EXPECT_EQ(texts(pages, "Label28"), QStringList{"Adi"});

    pages = run<Flaporan2>("b9");
    EXPECT_EQ(d->Text3->text(), QStringLiteral("07")); // the list filled afresh, its first user chosen
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LaporanKasHis"));
    // The payment is stored as -750,000; the cash report prints it without the minus sign, in the
    // line and in both totals.
    EXPECT_EQ(texts(pages, "Text7"), QStringList{"750,000"});
    EXPECT_EQ(texts(pages, "Function1"), QStringList{"750,000"});
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"750,000"});
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"Kasir"});
    EXPECT_EQ(texts(pages, "Label28"), QStringList{"Rina"});

    // The all-cashier print right after: a fresh layout without the cashier.
    pages = run<Flaporan1>("b6");
    // Both cashiers together: Rina's 400,000 and Adi's 50,000. The package line is again counted
    // through its parts, not on top of them.
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"450,000"});
    EXPECT_TRUE(texts(pages, "Label26").isEmpty());
    EXPECT_TRUE(texts(pages, "Label28").isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(HistoryDialogs, WithoutUsersTheDialogSaysSoOnceShown)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM user1"));
    // Stops at the dialog, since the message is due when it is shown and not when a report is
    // asked for.
    dialogFor<Flaporan2>("b9");
    auto *d = testsupport::find<Flaporan2>();
    ASSERT_NE(d, nullptr);
    // The message does not close the dialog; it stays open with an empty list.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{"Belum ada data !"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(d->Combo1->count(), 0);
}

TEST_F(HistoryDialogs, GroupBillsListTheGroupsStaysAndNameTheGroup)
{
    users();
    // Two groups check out within the period. T4 has no group, and T5's group leaves on the 5th,
    // so neither may add an entry to the list. The apostrophe in O'Brien checks that a name with a
    // quote gets through the queries.
    add(Stay{"T1", "2024-02-28", "2024-03-01", QStringLiteral("Ani"), {}, "", "", "ABC Tour"});
    add(Stay{"T2", "2024-02-27", "2024-03-02", QStringLiteral("Budi"), {}, "", "", "O'Brien Tour", 4, "201"});
    add(Stay{"T3", "2024-03-01", "2024-03-03", QStringLiteral("Citra"), {}, "", "", "O'Brien Tour", 2, "202"});
    add(Stay{"T4", "2024-03-01", "2024-03-02", QStringLiteral("Dedi")});
    add(Stay{"T5", "2024-03-01", "2024-03-05", QStringLiteral("Eko"), {}, "", "", "Later Tour"});
    add(Line{"2024-02-20", "B1", "ROOM", 100000, "N", {}, "T2"}); // before the period, printed all the same
    add(Line{"2024-03-02", "B2", "ROOM", 100000, "N", {}, "T3"});
    add(Line{"2024-03-02", "B3", "ROOM", 100000, "N", {}, "T1", "07", "09:00:00"});
    add(Line{"2024-03-02", "B4", "ROOM", 100000, "N", {}, "T5"});

    auto *d = dialogFor<Flaporan2>("b12");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(onlyShown(d, d->Command2), d->Command4);
    EXPECT_FALSE(d->Command5->isHidden());
    EXPECT_EQ(d->Label7->text(), QStringLiteral("Grup"));
    // For b12 the list starts empty; it is filled by Command5 from the period set at that moment.
    EXPECT_EQ(d->Combo1->count(), 0);
    // A marker: choosing a group must leave this field alone, whereas choosing a user in b8
    // overwrites it.
    d->Text3->setText(QStringLiteral("07"));
    d->Command5->click();
    // One entry per group, though O'Brien Tour has two stays.
    EXPECT_EQ(items(d->Combo1), QStringList({"ABC Tour", "O'Brien Tour"}));
    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(d->Text3->text(), QStringLiteral("07"));
    recorder.clear();
    d->Command4->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    platform::ReportPages pages = recorder.last().paginate();
    EXPECT_EQ(recorder.last().name(), QStringLiteral("HisTagKamar"));
    // Both stays of the group by check-out, the 2nd and then the 3rd; Ani belongs to the other
    // group.
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"Budi", "Citra"}));
    EXPECT_EQ(texts(pages, "Text9"), QStringList({"B1", "B2"}));
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"Group"});
    EXPECT_EQ(texts(pages, "Label27"), QStringList{"O'Brien Tour"});
    EXPECT_TRUE(messages.texts().isEmpty());

    // b10 right after: no group in its page header; the stays by check-out.
    pages = run<Flaporan1>("b10");
    // Ani, Budi and Citra left on the 1st, 2nd and 3rd. Dedi also left in time but has no lines,
    // and Eko left too late.
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"Ani", "Budi", "Citra"}));
    EXPECT_TRUE(texts(pages, "Label26").isEmpty());
    EXPECT_TRUE(texts(pages, "Label27").isEmpty());

    // No check-outs in the period: nothing to choose, nothing printed.
    recorder.clear();
    // The end date is still 3 March, so the period now runs backwards and no check-out can fall
    // into it.
    d->DTPicker1->setDate(QDate(2024, 4, 1));
    d->Command5->click();
    EXPECT_EQ(messages.texts(), QStringList{"Belum ada data !"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(d->Combo1->count(), 0);
    d->Command4->click();
    // Messages add up here, so the list holds the one from filling and then the one from printing
    // without a chosen group. The second has the program's title instead of "Pesan".
    EXPECT_EQ(messages.texts(), QStringList({"Belum ada data !", " Pilih dulu nama grup nya"}));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_TRUE(recorder.outputs.empty());

    // b8 on the open dialog: set up for b8 alone.
    dialogFor<Flaporan2>("b8");
    EXPECT_EQ(onlyShown(d, d->Command2), d->Command1);
    EXPECT_TRUE(d->Command5->isHidden());
    EXPECT_EQ(d->Label7->text(), QStringLiteral("User "));
    EXPECT_EQ(items(d->Combo1), QStringList({"Rina", "Adi"}));
}

TEST_F(HistoryDialogs, LogoPrintsOnlyWhenSwitchedOnAndReadable)
{
    // b10 skips stays without lines, so the stay needs one for the report to have contents.
    add(Stay{"T1", "2024-02-27", "2024-03-03", QStringLiteral("Ani")});
    add(Line{"2024-03-01", "B1", "ROOM", 100000});
    const QString logo = logoFile();
    const struct {
        const char *tampil; // null: no 'logo' row
        bool readable, placed;
    } cases[] = {{"n", true, false}, {"Y", true, false}, {nullptr, true, false}, {"y", false, false}, {"y", true, true}};
    // The first three cases have a good file and differ in the flag alone; the last two have the
    // flag on and differ in the file. Only "y" with a loadable file places the image.
    for (const auto &c : cases) {
        // Deleted and inserted again instead of updated, so that the null case really has no row.
        platform::execSql(db(), QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
        if (c.tampil)
            platform::execSql(db(), QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', ?)"),
                              {QString::fromLatin1(c.tampil)});
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"),
                          {c.readable ? logo : file(QStringLiteral("missing.png"))});
        const platform::ReportPages pages = run<Flaporan1>("b10");
        const char *which = c.tampil ? c.tampil : "no row";
        ASSERT_EQ(recorder.outputs.size(), 1u) << which;
        // A logo that cannot be loaded is left out without a message here, and the report still
        // prints, unlike d1, d2 and a9, which stop with a failure text.
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Image1")).size(), c.placed ? 1u : 0u) << which;
        // The bill line must print in every case, whatever happens to the logo.
        EXPECT_EQ(texts(pages, "Text9"), QStringList{"B1"}) << which;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
