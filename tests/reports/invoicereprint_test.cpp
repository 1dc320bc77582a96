// The reprints of a checked-out folio from the history, through the
// catalogue's code b1 and the reprint window, and the guest-history picker
// that fills its folio number.
#include "core/loginstate.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "reports/flaporan3.h"
#include "reports/guesthistory.h"
#include "reports/laporan.h"
#include "reports/pilihtamu.h"
#include "reports/registration.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/placed.h"
#include "support/plans.h"
#include "support/steprows.h"
#include "support/windows.h"
#include "support/worktable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

using platform::Money;
using platform::windows;
using reports::Flaporan3;
using reports::pilihtamu;
using testsupport::texts;

namespace {

// The leading blank is part of the text: the tests compare whole messages, so dropping it here
// would make them fail.
const QString NoData = QStringLiteral(" Data tidak ada atau tidak bisa ditampilkan");
// The same number stands as a literal in the SQL of SetUp and line(), so the three must change
// together.
const QString Folio = QStringLiteral("TG0324010001");

// One checked-out stay and its nine bill lines, set up anew for each test. The running balance
// climbs to 500,000 and the two payments bring it back to 0. GuestPicker builds on this fixture
// and swaps only the stay for its own.
class InvoiceReprint : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // Must come first, since the inserts below go through the database that the base fixture
        // provides.
        HotelTest::SetUp();
        // The windows have to be registered before openFromCatalogue() can look one up by its
        // name.
        reports::registerReportsWindows(windows());
        // The user's name is printed on both reprints, where Label35 is expected to show it.
        testsupport::logIn(QStringLiteral("Kasir Satu"), QStringLiteral("07"));
        exec("INSERT INTO tamuhis (notagihan, notamu, nama, nokamar, tanggal_CI, Tanggal_CO, waktuCO, harian) "
             "VALUES ('TG0324010001', 'CI0324010001', 'Budi', '101', '2024-02-27', '2024-03-03', '12:05:00', ?)",
             {Money::fromWhole(1250000).toSql()});
        line(11, "B11", "ROOM", 100000, 100000);
        line(12, "B12", "ROOM", 100000, 200000);
        line(13, "B13", "ROOM", 100000, 300000);
        // A reversal: it takes the ROOM account from 300,000 back to 200,000, so the sum by
        // account and the plain list of lines give different row counts.
        line(14, "B14", "ROOM", -100000, 200000);
        // A package line and its two components. The components, 200,000 and 100,000, add up to
        // the 300,000 of B15 and leave the balance at 500,000. A report that counted them as well
        // would show 400,000 for FB instead of 300,000.
        line(15, "B15", "FB", 300000, 500000, "N", "PACK");
        line(16, "PACK", "ROOM", 200000, 500000, "N", "B15");
        line(17, "PACK", "FB", 100000, 500000, "N", "B15");
        // Payments are negative amounts with kas set to Y. The detailed reprint's paid total is
        // checked against these two lines.
        line(18, "B18", "CASH", -300000, 200000, "Y");
        line(19, "B19", "CASH", -200000, 0, "Y");
    }
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    // Adds one history line to the folio. The amount goes into both jumlah and TOTAL, while saldo
    // is given by the caller and not worked out, so a new line needs a balance that follows from
    // the one before. The date and time are the same on each line, so a newest-first listing
    // cannot come from them.
    void line(int id, const char *nobill, const char *dept, qint64 amount, qint64 saldo, const char *kas = "N",
              const char *paket = "")
    {
        const QVariant money = Money::fromWhole(amount).toSql();
        exec("INSERT INTO tagihanhis (ID, notagihan, notamu, tanggal, nobill, dept, keterangan, jumlah, TOTAL, saldo, "
             "kas, kasir, jam, paket) VALUES (?, 'TG0324010001', 'CI0324010001', '2024-03-01', ?, ?, ?, ?, ?, ?, ?, "
             "'07', '10:00:00', ?)",
             {id, QString::fromLatin1(nobill), QString::fromLatin1(dept), QStringLiteral("Line %1").arg(id), money,
              money, Money::fromWhole(saldo).toSql(), QString::fromLatin1(kas), QString::fromLatin1(paket)});
    }
    // Goes the way a user does: the catalogue's second tab, report b1, then view. The window is
    // looked up by name afterwards, so callers check the pointer before they use it.
    Flaporan3 *openFromCatalogue()
    {
        auto *catalogue = testsupport::open<reports::Laporan>();
        catalogue->SSTab1->setCurrentIndex(1);
        catalogue->chooseReport(QStringLiteral("b1"));
        catalogue->view();
        return windows().find<Flaporan3>(Flaporan3::Name);
    }
    // The table name is put into the statement because SQL cannot bind an identifier; callers pass
    // literals only.
    int count(const char *table)
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
            .toInt();
    }

    // GoogleTest builds a new fixture for each test, so the recorded outputs start empty and the
    // tests can check their exact number.
    platform::ReportRecorder recorder;
};

// Prints the folio summed by dept, then takes away the last payment and prints again from the same
// window to see that the second print reads the history afresh.
TEST_F(InvoiceReprint, SimpleReprintSumsTheHistoryByAccount)
{
    // Set on the shared login state before the print; the column checks further down therefore
    // apply to the layout with this setting on.
    core::LoginState::instance().setGuestSignatureColumn(true);
    Flaporan3 *w = openFromCatalogue();
    ASSERT_TRUE(w);
    w->Text1->setText(Folio);
    w->cmdSimple->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Preview);
    const platform::Report &report = recorder.last();
    EXPECT_EQ(report.name(), "CetakTagFullSimple");
    QStringList rows;
    for (const platform::ReportRow &r : report.rows())
        rows << r.value("no").toString() + " " + r.value("dept").toString() + " " + r.value("nobill").toString() +
                    " " + r.value("total").value<Money>().grouped();
    // CASH is -300,000 and -200,000. FB is B15 alone, without its component. ROOM is three charges
    // of 100,000 less the reversal, 200,000; its count of 2 fits three charges less one reversal,
    // though four lines stand in the history. The accounts come in alphabetical order and are
    // numbered in that order.
    EXPECT_EQ(rows, QStringList({"1 CASH 2 -500,000", "2 FB 1 300,000", "3 ROOM 2 200,000"}));
    const platform::ReportPages pages = report.paginate();
    // Charges of 500,000 less payments of 500,000 leave nothing open.
    EXPECT_EQ(texts(pages, "totpay"), QStringList{"0"});
    // The daily rate comes from harian of the stay and not from the bill lines, none of which has
    // this amount.
    EXPECT_EQ(texts(pages, "Label26"), QStringList{": 1,250,000"});
    EXPECT_EQ(texts(pages, "Label44"), QStringList{": 27/02/2024"});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{": " + Folio});
    EXPECT_EQ(texts(pages, "Label8"), QStringList{"Budi"});
    EXPECT_EQ(texts(pages, "Label35"), QStringList{"Kasir Satu"});
    // The heading's remark stands over the remark column.
    const std::optional<double> remark =
        testsupport::headingWordFromColumn(pages, QStringLiteral("Keterangan"), "tKeterangan");
    // An assertion and not an expectation, because the optional is read on the next line.
    ASSERT_TRUE(remark);
    EXPECT_LT(std::abs(*remark), 0.5);
    EXPECT_TRUE(messages.shown.empty());

    // Without the last payment 300,000 is paid against 500,000. The 200,000 still open is printed
    // with a minus sign.
    exec("DELETE FROM tagihanhis WHERE ID = 19");
    w->cmdSimple->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(texts(recorder.last().paginate(), "totpay"), QStringList{"-200,000"});
    EXPECT_EQ(w->Text1->text(), Folio); // kept for the next print
}

// Prints the folio line by line, checks the printed cells against the work table behind them, and
// then prints a folio without payments.
TEST_F(InvoiceReprint, DetailedReprintListsTheLinesNewestFirst)
{
    Flaporan3 *w = openFromCatalogue();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Command1->isVisibleTo(w));
    w->Text1->setText(Folio);
    w->Command1->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const platform::ReportPages pages = recorder.last().paginate();
    EXPECT_EQ(recorder.last().name(), "CetakDetailTagihan");
    EXPECT_EQ(texts(pages, "Text6"), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    // Seven of the nine lines, by falling ID: the two with the bill number PACK are left out,
    // while B15, which they belong to, stays.
    EXPECT_EQ(texts(pages, "Text2"), QStringList({"B19", "B18", "B15", "B14", "B13", "B12", "B11"}));
    EXPECT_EQ(texts(pages, "Text5").first(), "-200,000.00");
    EXPECT_EQ(texts(pages, "Text7").first(), "0.00");
    // The rows are read back from the work table to show that it holds the same seven lines in the
    // printed order, from B19 at index 0 to B11 at index 6.
    const QList<core::ReportWorkRow> work = testsupport::workTableRows(db());
    ASSERT_EQ(work.size(), 7);
    EXPECT_EQ(work[0].T(1), "01/03/2024");
    EXPECT_EQ(work[0].n(2), Money::fromWhole(-200000));
    EXPECT_EQ(work[6].T(2), "B11");
    // The two payments, 300,000 and 200,000, shown as a positive sum although they are stored as
    // negative amounts.
    EXPECT_EQ(texts(pages, "txtTotpay"), QStringList{"500,000.00"});
    EXPECT_EQ(texts(pages, "Label37"), QStringList{"12:05:00"});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{Folio});
    EXPECT_EQ(texts(pages, "Label30"), QStringList{"Budi"});
    EXPECT_EQ(texts(pages, "Label46"), QStringList{"Cetak Ulang"});
    EXPECT_EQ(texts(pages, "Label35"), QStringList{"Kasir Satu"});
    EXPECT_EQ(texts(pages, "Line5").size(), 1u);
    EXPECT_TRUE(w->P1->isHidden());

    // No payment: nothing paid.
    exec("DELETE FROM tagihanhis WHERE ID IN (18, 19)");
    // Prints from the window as it stands, so this also shows that the folio number is still there
    // after the first print.
    w->Command1->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(texts(recorder.last().paginate(), "txtTotpay"), QStringList{"0.00"});
    EXPECT_TRUE(messages.shown.empty());

    // Keluar, then b1 again: an empty number.
    w->Command2->click();
    EXPECT_FALSE(windows().isOpen(Flaporan3::Name));
    w = openFromCatalogue();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text1->text(), "");
}

// A folio that is not found must be refused before the work tables are touched. Both tables
// therefore start with rows of their own, whose counts must be unchanged after four refused
// prints.
TEST_F(InvoiceReprint, AnUnknownFolioPrintsNothingAndWritesNothing)
{
    for (int i = 0; i < 5; ++i)
        exec("INSERT INTO temp_report (T1) VALUES ('earlier')");
    exec("INSERT INTO tagihanCtk (\"no\", dept) VALUES ('1', 'KEEP')");
    auto *w = openFromCatalogue();
    ASSERT_TRUE(w);
    // The second number holds a quote, which would end the string early if the number were pasted
    // into the SQL. It has to give the same plain message as the first.
    for (const char *folio : {"TG9999", "TG'01"}) {
        w->Text1->setText(QString::fromLatin1(folio));
        for (QPushButton *b : {w->cmdSimple, w->Command1}) {
            // Messages add up over the rounds, so they are cleared before each click for the
            // comparison with a single text to hold.
            messages.clear();
            b->click();
            EXPECT_EQ(messages.texts(), QStringList{NoData}) << folio;
            EXPECT_TRUE(w->P1->isHidden());
        }
    }
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(count("temp_report"), 5);
    EXPECT_EQ(count("tagihanCtk"), 1);
    EXPECT_EQ(count("tagihanhis"), 9);
    EXPECT_EQ(count("tamuhis"), 1);

    // A stay whose lines are all package components: nothing shown.
    exec("DELETE FROM tagihanhis WHERE nobill <> 'PACK'");
    w->Text1->setText(Folio);
    messages.clear();
    w->cmdSimple->click();
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_TRUE(messages.shown.empty());
    // Here the KEEP row is gone, unlike after the refused prints: once the folio is found, the
    // work table is cleared even if nothing is then written to it.
    EXPECT_EQ(count("tagihanCtk"), 0);
}

// Replaces the one stay with three, chosen so that each filter and search gives a different list.
// The base set-up runs first, because it registers the windows and adds the stay that is deleted
// here.
class GuestPicker : public InvoiceReprint {
protected:
    void SetUp() override
    {
        InvoiceReprint::SetUp();
        exec("DELETE FROM tamuhis");
        // Check-in on 3 April against 4 March for the next stay: the same digits with day and
        // month swapped, so a date read the wrong way round would pick the wrong guest.
        stay("TG01", "Budi", "101", "2024-04-03", "D'Tours");
        stay("TG02", "Ani", "1101", "2024-03-04", nullptr);
        // The name begins with the whole of the first guest's name, so a search for part of a name
        // has two hits.
        stay("TG03", "Budiman", "205", "2024-04-10", "D'Tours");
    }
    // A null travel pointer is stored as SQL NULL and not as an empty string; the group filter has
    // to cope with both. The departure day is the same for each stay added here.
    void stay(const char *folio, const char *nama, const char *room, const char *in, const char *travel)
    {
        exec("INSERT INTO tamuhis (notagihan, nama, nokamar, tanggal_CI, Tanggal_CO, namatravel) "
             "VALUES (?, ?, ?, ?, '2024-04-20', ?)",
             {QString::fromLatin1(folio), QString::fromLatin1(nama), QString::fromLatin1(room),
              QString::fromLatin1(in),
              travel ? QVariant(QString::fromLatin1(travel)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // Column 3 is the guest's name. The rows are read in grid order, so a comparison checks the
    // sorting as well as the selection.
    static QStringList names(const pilihtamu *p) { return testsupport::column(p->FlexGrid, 3); }
};

// Takes one picker through its options in turn and then its search. Each step starts from the
// state the one before left, so the order of the blocks matters.
TEST_F(GuestPicker, OptionsListsAndSearch)
{
    auto *reprint = openFromCatalogue();
    ASSERT_TRUE(reprint);
    reprint->cmdPilihTamu->click();
    auto *p = windows().find<pilihtamu>(pilihtamu::Name);
    ASSERT_TRUE(p);
    EXPECT_EQ(names(p), QStringList({"Ani", "Budi", "Budiman"}));
    EXPECT_EQ(testsupport::headings(p->FlexGrid),
              QStringList({"", "No Kamar", "No Tagihan", "Nama", "Check In", "Check Out"}));
    testsupport::expectWidths(p->FlexGrid, {0, 1000, 1700, 5000, 1300, 1300});

    // The click alone fills the combo with the check-in days, earliest first, enables it and lists
    // the stays of its first entry.
    QTest::mouseClick(p->OptionCI, Qt::LeftButton);
    ASSERT_GE(p->ComboCI->count(), 1);
    EXPECT_EQ(p->ComboCI->itemText(0), "04/03/2024");
    EXPECT_TRUE(p->ComboCI->isEnabled());
    EXPECT_FALSE(p->ComboGroup->isEnabled());
    EXPECT_EQ(names(p), QStringList{"Ani"});
    // Qt sends a combo's activated signal only when the user chooses, so after a change made in
    // code the test calls the listing method itself.
    p->ComboCI->setCurrentIndex(1);
    p->isi_datab();
    EXPECT_EQ(p->ComboCI->itemText(1), "03/04/2024");
    EXPECT_EQ(names(p), QStringList{"Budi"}); // 3 April, not 4 March

    QTest::mouseClick(p->OptionGroup, Qt::LeftButton);
    // Two stays share the one travel name, which appears once. The stay without a name is offered
    // as the empty entry, and that entry lists it.
    EXPECT_EQ(p->ComboGroup->count(), 2);
    EXPECT_EQ(p->ComboGroup->itemText(0), "");
    EXPECT_EQ(p->ComboGroup->itemText(1), "D'Tours");
    EXPECT_EQ(names(p), QStringList{"Ani"});
    // The quote in the chosen name must reach the query as data, or the list would fail instead of
    // showing both stays.
    p->ComboGroup->setCurrentIndex(1);
    p->isi_dataa();
    EXPECT_EQ(names(p), QStringList({"Budi", "Budiman"}));

    QTest::mouseClick(p->OptionSemua, Qt::LeftButton);
    EXPECT_EQ(names(p).size(), 3);
    EXPECT_FALSE(p->ComboGroup->isEnabled() || p->ComboCI->isEnabled() || p->ComboCO->isEnabled());

    // "01" finds Ani through room 1101, so the search looks inside the room number and not only at
    // its start. An empty text lists everyone, and " budi " shows that outer blanks and case do
    // not count.
    const struct {
        const char *text;
        QStringList names;
    } searches[] = {{"01", {"Ani", "Budi"}}, {"", {"Ani", "Budi", "Budiman"}}, {" budi ", {"Budi", "Budiman"}}};
    for (const auto &s : searches) {
        p->Text4->setText(QString::fromLatin1(s.text));
        p->cmdCari->click();
        EXPECT_EQ(names(p), s.names) << s.text;
    }
    EXPECT_TRUE(messages.shown.empty());
    // A percent sign has to be taken literally. As a LIKE wildcard it would match every stay and
    // the message would not come.
    p->Text4->setText(QStringLiteral("%"));
    p->cmdCari->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Tidak Ditemukan!"});
    EXPECT_EQ(names(p), QStringList({"Budi", "Budiman"})); // unchanged
}

// Checks order, filters and search on 300 stays, while wholeTableReads watches that no step reads
// tamuhis from end to end.
TEST_F(GuestPicker, AnArchiveOfManyPagesListsInOrderThroughItsIndexes)
{
    // 300 stays, more than two pages of the grid: ten check-in days given
    // against the order of entry, the travel name missing, empty, or one
    // name in two cases.
    exec("DELETE FROM tamuhis");
    // Entry i gets folio Hi, name T(299 - i) and day 9 - i % 10 after 1 January. Entry 0 is T299
    // on 10 January without a travel name, entry 9 is T290 on 1 January. Neither name order nor
    // day order thus agrees with the order of entry.
    exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
         "INSERT INTO tamuhis (notagihan, nama, nokamar, tanggal_CI, Tanggal_CO, namatravel) "
         "SELECT printf('H%03d', i), printf('T%03d', 299 - i), '9', date('2024-01-01', printf('+%d days', 9 - i % 10)), "
         "'2024-02-01', CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'Agoda' ELSE 'AGODA' END FROM n");
    // The order the picker lists: by check-in day, then entry.
    QStringList byArrival, withoutTravel;
    // Rebuilds the expected order without the database: days outside, entries inside, so stays of
    // one day keep their order of entry. The first name is T290, from entry 9, followed by T280,
    // from entry 19.
    for (int day = 0; day < 10; ++day)
        for (int i = 0; i < 300; ++i)
            if (9 - i % 10 == day) {
                const QString name = QStringLiteral("T%1").arg(299 - i, 3, 10, QLatin1Char('0'));
                byArrival << name;
                // Remainders 0 and 1 are the NULL and the empty travel names, 150 stays that the
                // picker must treat as one group.
                if (i % 4 < 2)
                    withoutTravel << name;
            }
    QStringList byName;
    for (int i = 0; i < 300; ++i)
        byName << QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));

    pilihtamu *p = nullptr;
    // The whole session runs inside the lambda so that each of its queries is watched. A failed
    // ASSERT in there leaves only the lambda, and the checks after it do not use p.
    const QStringList reads = testsupport::wholeTableReads(db(), {QStringLiteral("tamuhis")}, [&] {
        auto *reprint = openFromCatalogue();
        ASSERT_TRUE(reprint);
        reprint->cmdPilihTamu->click();
        p = windows().find<pilihtamu>(pilihtamu::Name);
        ASSERT_TRUE(p);
        // The first screen shows before the stays are counted; the count
        // follows and every row is then reachable.
        EXPECT_EQ(names(p), byArrival.mid(0, reports::FirstScreenRows));
        // Lets the grid paint and the work waiting for that paint run, after which the row count
        // is the full one.
        testsupport::paintAndAfter();
        EXPECT_EQ(names(p), byArrival);
        // A list shown before the count comes keeps its own rows.
        p->isi_data();
        // Clicked before a paint, while the count for isi_data() may still be due. That late count
        // must not give the group's 150 rows the total of the full list.
        QTest::mouseClick(p->OptionGroup, Qt::LeftButton);
        testsupport::paintAndAfter();
        EXPECT_EQ(names(p), withoutTravel);
        QTest::mouseClick(p->OptionSemua, Qt::LeftButton);
        testsupport::paintAndAfter();
        EXPECT_EQ(names(p), byArrival);

        QTest::mouseClick(p->OptionGroup, Qt::LeftButton);
        ASSERT_EQ(p->ComboGroup->count(), 2); // no name, and the one name whatever its case
        EXPECT_EQ(p->ComboGroup->itemText(0), "");
        EXPECT_EQ(p->ComboGroup->itemText(1).toUpper(), "AGODA");
        EXPECT_EQ(names(p), withoutTravel);
        p->ComboGroup->setCurrentIndex(1);
        p->isi_dataa();
        // Entries with remainders 2 and 3, 75 of each spelling, come together under the one combo
        // entry.
        EXPECT_EQ(names(p).size(), 150);

        QTest::mouseClick(p->OptionCO, Qt::LeftButton);
        // The stays all leave on 1 February, so the first departure day already covers the whole
        // archive.
        EXPECT_EQ(names(p).size(), 300);

        // A small letter that is in all 300 names: the search finds them whatever the case, and
        // its result is sorted by name and not by arrival.
        p->Text4->setText(QStringLiteral("t"));
        p->cmdCari->click();
        EXPECT_EQ(names(p), byName);
        // T000 is entry 299, whose day offset is 9 - 9 = 0, so the first row shows 1 January.
        EXPECT_EQ(testsupport::column(p->FlexGrid, 4).first(), "01/01/2024");
    });
    EXPECT_TRUE(reads.isEmpty()) << qPrintable(reads.join(QLatin1Char('\n')));
    EXPECT_TRUE(messages.shown.empty());
}

// Opening the picker reads its first screen once, rows and all, in one
// statement: no count and no second read of its ids before that screen is
// painted; the count follows.
TEST_F(GuestPicker, TheFirstScreenIsTheOnlyReadBeforeItsPaint)
{
    // With the three stays of the fixture this makes 300. The new ones arrive on 1 May, after the
    // fixture's last check-in on 10 April, so they follow it in the list.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 297) "
         "INSERT INTO tamuhis (notagihan, nama, nokamar, tanggal_CI, Tanggal_CO) "
         "SELECT printf('H%03d', i), printf('T%03d', i), '9', '2024-05-01', '2024-05-02' FROM n");
    auto *reprint = openFromCatalogue();
    ASSERT_TRUE(reprint);
    // Only the click is recorded; the reprint window is opened beforehand so that its own
    // statements do not count.
    const std::vector<testsupport::StatementRun> opening =
        testsupport::statementRuns(db(), [&] { reprint->cmdPilihTamu->click(); });
    auto *p = windows().find<pilihtamu>(pilihtamu::Name);
    ASSERT_TRUE(p);
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening.front().rows, reports::FirstScreenRows) << qPrintable(opening.front().sql);
    EXPECT_FALSE(opening.front().sql.contains(QStringLiteral("COUNT("), Qt::CaseInsensitive));
    // repaint() paints at once, without going back to the event loop, so whatever is recorded here
    // was read by the painting itself.
    const std::vector<testsupport::StatementRun> painting =
        testsupport::statementRuns(db(), [&] { p->FlexGrid->viewport()->repaint(); });
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(painting.empty()) << qPrintable(painting.front().sql);
    ASSERT_EQ(p->FlexGrid->rowCount(), reports::FirstScreenRows);
    // The stays by check-in: the three of the fixture first, dates shown short.
    EXPECT_EQ(names(p).mid(0, 4), QStringList({"Ani", "Budi", "Budiman", "T001"}));
    EXPECT_EQ(p->FlexGrid->text(0, 4), QStringLiteral("04/03/2024"));
    testsupport::paintAndAfter();
    // The grid has grown from its first screen to the full count; reading the last row's cells
    // then shows that rows beyond that screen can be reached.
    EXPECT_EQ(p->FlexGrid->rowCount(), 300);
    EXPECT_EQ(names(p).last(), QStringLiteral("T297"));
    EXPECT_EQ(p->FlexGrid->text(299, 5), QStringLiteral("02/05/2024"));
}

// Tries each way of choosing a row, then leaving without a choice, and last a choice made when the
// reprint window is already closed.
TEST_F(GuestPicker, ChoosingHandsTheFolioNumberToTheReprintWindow)
{
    auto *reprint = openFromCatalogue();
    ASSERT_TRUE(reprint);
    // Row 2 is the latest arrival, TG03. The three key entries move there themselves before
    // pressing their key; Escape is among them because it hands over the current row too, and only
    // the exit button leaves without a choice.
    const struct {
        const char *how;
        std::function<void(pilihtamu *)> choose;
    } ways[] = {
        {"double-click", [](pilihtamu *p) { testsupport::doubleClickRow(p->FlexGrid, 2); }},
        {"Space", [](pilihtamu *p) {
             p->FlexGrid->goToRow(2);
             QTest::keyClick(p->FlexGrid, Qt::Key_Space);
         }},
        {"Enter", [](pilihtamu *p) {
             p->FlexGrid->goToRow(2);
             QTest::keyClick(p->FlexGrid, Qt::Key_Return);
         }},
        {"Escape", [](pilihtamu *p) {
             p->FlexGrid->goToRow(2);
             QTest::keyClick(p->FlexGrid, Qt::Key_Escape);
         }},
    };
    for (const auto &way : ways) {
        // Put back before each round, so that a TG03 from the round before cannot pass for a new
        // choice.
        reprint->Text1->setText(QStringLiteral("-"));
        reprint->cmdPilihTamu->click();
        auto *p = windows().find<pilihtamu>(pilihtamu::Name);
        ASSERT_TRUE(p) << way.how;
        QTest::keyClick(p->FlexGrid, Qt::Key_Down); // only moves
        EXPECT_TRUE(windows().isOpen(pilihtamu::Name)) << way.how;
        way.choose(p);
        EXPECT_EQ(reprint->Text1->text(), "TG03") << way.how;
        EXPECT_FALSE(windows().isOpen(pilihtamu::Name)) << way.how;
    }

    // Exit leaves the number; with the reprint window closed no window is made.
    reprint->cmdPilihTamu->click();
    windows().find<pilihtamu>(pilihtamu::Name)->cmdKeluar->click();
    EXPECT_EQ(reprint->Text1->text(), "TG03");
    reprint->cmdPilihTamu->click();
    // Closes the reprint window while the picker stays open. The pointer to it is not used after
    // this click.
    reprint->Command2->click();
    auto *p = windows().find<pilihtamu>(pilihtamu::Name);
    ASSERT_TRUE(p);
    testsupport::doubleClickRow(p->FlexGrid, 0);
    EXPECT_FALSE(windows().isOpen(Flaporan3::Name));
    EXPECT_FALSE(windows().isOpen(pilihtamu::Name));
}

} // namespace
