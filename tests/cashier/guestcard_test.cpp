// The guest-card continuation print and the folio header report, on the
// template settings (MA 1440, s1 0, topdt 800, lefdt 600).
#include "cashier/folioheader.h"
#include "cashier/guestcard.h"
#include "cashier/layouts_folio.h"
#include "cashier/lunas.h"
#include "cashier/registration.h"
#include "cashier/tagihan.h"
#include "core/loginstate.h"
#include "handoffs/lunas.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "setup/billprint.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QApplication>
#include <QPointer>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using cashier::CardPrint;
using foliotest::addLine;
using platform::windows;

namespace {

// The folio number and the stay number are different keys. The print functions and the Guest Folio
// window take Folio, while the check-out window at the end is opened with Stay.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

// Gives each test a database holding one stay with one folio and a recorder that captures report
// output. The tests judge a run by three things: the rows left in tagihanCtk, one per row of the
// card including blank ones; the cetak flag on each tagihan line, 's' once printed; and the report
// handed to the recorder. Lines are read back in ID order, so expected lists follow the order in
// which lines were added.
class GuestCardPrint : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the stay is inserted through db(). The windows are
        // registered here so that later tests can show them by name.
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        foliotest::addStay(db(), Stay, Folio);
    }
    // ba is the last row of the card that may be printed. bt is the middle of the card, where
    // three rows, bt - 1 to bt + 1, stay blank. With bt 20 those are rows 19, 20 and 21. A bt well
    // past ba leaves the card without a blank band.
    void setCard(int ba, int bt)
    {
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'ba'"), {ba});
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'bt'"), {bt});
    }
    // Selects between preview and direct print: the folio window previews on a lower-case 'n' and
    // prints directly on the other values tried here, an upper-case 'N' among them.
    void setLangsung(const char *value)
    {
        platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = ?"), {QString::fromLatin1(value)});
    }
    // Adds bills BL1 to BLn. The first is 1500000 so that one amount is long enough to show
    // thousands separators; the others are 100.
    void addLines(int count)
    {
        for (int i = 1; i <= count; ++i)
            addLine(db(), Folio, QStringLiteral("BL%1").arg(i), i == 1 ? "1500000" : "100");
    }
    // Returns the first column of the result as text, with "-" for NULL. A NULL therefore can't
    // pass for an empty string, which matters because blank card rows are expected to hold an
    // empty string.
    QStringList column(const char *sql) const
    {
        QStringList out;
        platform::Sql q(db(), QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return out;
    }
    QStringList cardNumbers() const { return column("SELECT \"no\" FROM tagihanCtk ORDER BY ID"); }
    QStringList flags() const { return column("SELECT cetak FROM tagihan ORDER BY ID"); }
    // A default QString compares equal to an empty one, so this matches card rows whose number is
    // stored as ''.
    static QStringList blanks(int n) { return QStringList(n, QString()); }
    // Both ends are included, so numbers(22, 27) gives six entries and numbers(39, 39) gives one.
    static QStringList numbers(int from, int to)
    {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QString::number(i);
        return l;
    }
    // The start row is passed as the text a clerk would type, which lets the tests send input that
    // isn't a number.
    CardPrint print(const QString &start) { return cashier::PrintFolioOnCard(db(), Folio, start); }

    // Reset it to print through the real preview window.
    std::unique_ptr<platform::ReportRecorder> recording = std::make_unique<platform::ReportRecorder>();
    // Refers to the object that recording owns, so it must be declared after it, and it must not
    // be used once a test has reset recording.
    platform::ReportRecorder &recorder = *recording;
};

// Covers a whole run on a card with a middle band: which rows are filled, which lines are flagged,
// what is stored and where it lands on the page.
TEST_F(GuestCardPrint, FillsTheCardAroundTheFoldAndMarksOnlyWhatItPrinted)
{
    setCard(40, 20);
    addLines(14);
    // BL15 and the two PACK lines name each other in their last argument. BL15 is printed as the
    // fifteenth line, while the two PACK lines are left off the card and keep their 'N'.
    addLine(db(), Folio, QStringLiteral("BL15"), "300", QStringLiteral("PACK"));
    addLine(db(), Folio, QStringLiteral("PACK"), "200", QStringLiteral("BL15"));
    addLine(db(), Folio, QStringLiteral("PACK"), "100", QStringLiteral("BL15"));

    const CardPrint run = print(QStringLiteral("10"));
    ASSERT_EQ(run.outcome, CardPrint::Printed) << run.message.toStdString();
    // Start 10 leaves nine blank rows above. Nine bills fill rows 10 to 18, rows 19 to 21 are the
    // blank band around bt 20, and the remaining six bills take rows 22 to 27. That is 15 printed
    // lines on 27 rows.
    EXPECT_EQ(cardNumbers(), blanks(9) + numbers(10, 18) + blanks(3) + numbers(22, 27));
    EXPECT_EQ(flags(), QStringList(15, QStringLiteral("s")) + QStringList(2, QStringLiteral("N")));
    // Amounts are stored as whole numbers scaled by 10000, so 1500000 becomes 15000000000. The
    // cashier is stored as '07' here but appears as 7 on the report, and the total comes back as
    // 1,500,000.
    EXPECT_EQ(column("SELECT TOTAL || '|' || kasir || '|' || jam || '|' || tanggal FROM tagihanCtk WHERE \"no\" = '10'"),
              QStringList{QStringLiteral("15000000000|07|09:05:07|15/03/2024")});

    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Preview);
    const platform::ReportPages pages = recorder.last().paginate();
    const auto tNo = pages.itemsOf(QStringLiteral("tNo"));
    // Blank rows also produce a tNo item, which is why there are 27 items rather than 15. They are
    // what pushes the first printed line down to its place on a card that already has lines.
    ASSERT_EQ(tNo.size(), 27u);
    for (int k : {1, 10, 27}) {
        // Rows are 240 twips high below the top margin of 1440, so row 10 starts at 1440 + 9 * 240
        // = 3600 and row 27 at 7680.
        EXPECT_EQ(tNo[std::size_t(k - 1)].box.top, 1440 + (k - 1) * 240) << k;
        EXPECT_EQ(tNo[std::size_t(k - 1)].box.left, 200 + 0) << k;
    }
    // Index 9 is the tenth row, the first one that carries a bill.
    EXPECT_EQ(tNo[9].text, QStringLiteral("10"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tTotal"))[9].text, QStringLiteral("1,500,000"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tKasir"))[9].text, QStringLiteral("7"));
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("card.pdf"))));
}

TEST_F(GuestCardPrint, RefusedStartLinesWriteNothing)
{
    // With ba 39 and bt 20, start 40 is just past the end and starts 20 to 22 fall in the refused
    // middle range, so the cases sit right on the limits.
    setCard(39, 20);
    addLines(5);
    // The cases cover three kinds of refusal in turn: text that isn't a whole number, a row
    // outside 1 to 39, and a row in the middle of the card. The message quotes the limits taken
    // from the settings.
    const struct {
        const char *start;
        const char *message;
    } cases[] = {
        {"", "Isian harus berupa angka !"},
        {"-", "Isian harus berupa angka !"},
        {"2.5", "Isian harus berupa angka !"},
        {"0", "Baris pencetakan tidak boleh kurang dari 1"},
        {"40", "Baris pencetakan tidak boleh melebihi 39"},
        {"20", "Baris pencetakan tidak boleh terletak di antara 20 sampai 22"},
        {"21", "Baris pencetakan tidak boleh terletak di antara 20 sampai 22"},
        {"22", "Baris pencetakan tidak boleh terletak di antara 20 sampai 22"},
    };
    // This row stands for the card rows of an earlier run. It must survive a refusal, which shows
    // that the start row is checked before tagihanCtk is emptied.
    platform::execSql(db(), QStringLiteral("INSERT INTO tagihanCtk (\"no\") VALUES ('earlier')"));
    for (const auto &c : cases) {
        const CardPrint run = print(QString::fromLatin1(c.start));
        EXPECT_EQ(run.outcome, CardPrint::Refused) << c.start;
        EXPECT_EQ(run.message, QString::fromLatin1(c.message)) << c.start;
        EXPECT_EQ(cardNumbers(), QStringList{QStringLiteral("earlier")}) << c.start;
        EXPECT_EQ(flags(), QStringList(5, QStringLiteral("N"))) << c.start;
    }
    EXPECT_TRUE(recorder.outputs.empty());

    // Row 19 is accepted as a start, but it lies in the blank band. The 18 rows above it and the
    // three band rows stay blank, so the first bill lands on row 22. The earlier row is gone,
    // since an accepted run replaces the contents of the table.
    ASSERT_EQ(print(QStringLiteral("19")).outcome, CardPrint::Printed);
    EXPECT_EQ(cardNumbers(), blanks(21) + numbers(22, 26));
    // The run before flagged the five lines as printed, so they are reset to give the next run
    // something to print.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 'N'"));
    // The last row is itself a valid start. It takes one bill, and the other four keep 'N' for a
    // later card.
    ASSERT_EQ(print(QStringLiteral("39")).outcome, CardPrint::Printed);
    EXPECT_EQ(cardNumbers(), blanks(38) + numbers(39, 39));
    EXPECT_EQ(flags(), QStringList({"s", "N", "N", "N", "N"}));
}

// Covers a middle band that begins on the card's last row, so that the band and the end of the
// card meet.
TEST_F(GuestCardPrint, SheetCardStopsAtItsLastLine)
{
    setCard(30, 31);
    addLines(5);
    ASSERT_EQ(print(QStringLiteral("28")).outcome, CardPrint::Printed);
    // With ba 30 and bt 31 the band covers rows 30 to 32. Two bills go on rows 28 and 29, the
    // three band rows are still written, and the next free row, 33, is past the end. Only the two
    // bills that got a row are flagged.
    EXPECT_EQ(cardNumbers(), blanks(27) + numbers(28, 29) + blanks(3));
    EXPECT_EQ(flags(), QStringList({"s", "s", "N", "N", "N"}));
}

// Each case removes a setting or stores a value that can't be a row number, and expects a failure
// that leaves both tables as they were.
TEST_F(GuestCardPrint, MissingOrSpoiledSettingsStopBeforeAnyWrite)
{
    addLines(2);
    // The whole-number cases lie just outside the accepted range: 256 fails here, while 255 is
    // accepted in a later test. In SQLite a literal such as 1e999 becomes infinity, 'nan' stays
    // text, and 40.5 is in range but not whole.
    const char *spoil[] = {"DELETE FROM tambahan2 WHERE kode = 'ba'", "DELETE FROM tambahan2 WHERE kode = 'bt'",
                           "DELETE FROM SetupKartu", "UPDATE tambahan2 SET nilai = 256 WHERE kode = 'ba'",
                           "UPDATE tambahan2 SET nilai = -1 WHERE kode = 'bt'",
                           // Stored past any line's range: read without converting first.
                           "UPDATE tambahan2 SET nilai = 1e300 WHERE kode = 'ba'",
                           "UPDATE tambahan2 SET nilai = -1e300 WHERE kode = 'ba'",
                           "UPDATE tambahan2 SET nilai = 1e23 WHERE kode = 'bt'",
                           "UPDATE tambahan2 SET nilai = 'nan' WHERE kode = 'ba'",
                           "UPDATE tambahan2 SET nilai = 1e999 WHERE kode = 'bt'",
                           "UPDATE tambahan2 SET nilai = -1e999 WHERE kode = 'ba'",
                           "UPDATE tambahan2 SET nilai = 40.5 WHERE kode = 'ba'"};
    for (const char *sql : spoil) {
        platform::Transaction t(db());
        platform::execSql(db(), QString::fromLatin1(sql));
        // Row 1 is a valid start on a sound card, so the failure can only come from the spoiled
        // setting.
        const CardPrint run = print(QStringLiteral("1"));
        EXPECT_EQ(run.outcome, CardPrint::Failed) << sql;
        EXPECT_EQ(run.message, QStringLiteral("Proses tidak berhasil ...!"));
        EXPECT_TRUE(cardNumbers().isEmpty()) << sql;
        EXPECT_EQ(flags(), QStringList({"N", "N"})) << sql;
        // t rolls back: the next case starts from the template again.
    }
}

// Runs the same print through the Guest Folio window, which adds the buttons, the messages and the
// question whether the print came out right.
class GuestFolioCardPrint : public GuestCardPrint {
protected:
    // Shows the window through the registry, as the program does, and then looks it up to reach
    // its controls. The registry keeps the window; the caller only borrows the pointer.
    cashier::tagihan *open()
    {
        windows().show(cashier::tagihan::Name, handoffs::guestFolio(Folio));
        return windows().find<cashier::tagihan>(cashier::tagihan::Name);
    }
    // Goes through the clerk's steps in order: Command3 opens the start-row frame, Return in
    // TBaris accepts the row and enables Command11, and Command11 runs the print. A failed ASSERT
    // here leaves only this helper, so the calling test carries on with its own checks.
    void runOk(cashier::tagihan *w, const char *start)
    {
        w->Command3->click();
        w->TBaris->setText(QString::fromLatin1(start));
        QTest::keyClick(w->TBaris, Qt::Key_Return);
        ASSERT_TRUE(w->Command11->isEnabled());
        w->Command11->click();
    }
};

TEST_F(GuestFolioCardPrint, AllPrintedNoAnswerAndOutputs)
{
    addLines(5);
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 's'"));
    platform::execSql(db(), QStringLiteral("INSERT INTO tagihanCtk (\"no\") VALUES ('earlier')"));
    cashier::tagihan *w = open();
    runOk(w, "1");
    // With nothing left to print, the window reports it and puts its controls back. The old card
    // rows stay, so the check for unprinted lines comes before the table is emptied.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Semua data sudah pernah dicetak dengan benar !")});
    EXPECT_EQ(cardNumbers(), QStringList{QStringLiteral("earlier")});
    EXPECT_TRUE(w->Frame7->isHidden());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command11->isEnabled());

    // A run that stops at the card's end, then No: every selected line back.
    setCard(3, 100);
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = CASE WHEN ID = 2 THEN NULL ELSE 'N' END"));
    messages.clear();
    messages.answerNo();
    runOk(w, "1");
    // The flags are already 's' while the preview is open, but the question has not been asked.
    // Closing the preview is what brings it up.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(flags(), QStringList({"s", "s", "s", "N", "N"}));
    recorder.closePreviews();
    EXPECT_EQ(messages.last().text, QStringLiteral("Apakah semua data sudah tercetak dengan benar ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    // Answering No resets the flags but leaves the card rows of the run in place. The line that
    // began with NULL now holds 'N'.
    EXPECT_EQ(cardNumbers(), numbers(1, 3));
    EXPECT_EQ(flags(), QStringList(5, QStringLiteral("N")));

    // Direct print for any Langsung but 'n'; a failed one changes nothing.
    setLangsung("N");
    recorder.clear();
    // The recorder reports a failed print, so the lines must keep 'N' and the window must show the
    // failure instead of asking the question.
    recorder.directSucceeds = false;
    messages.clear();
    runOk(w, "1");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Direct);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(flags(), QStringList(5, QStringLiteral("N")));
    // The frame stays open after a failure, so the clerk can try again without entering the start
    // row a second time.
    EXPECT_FALSE(w->Frame7->isHidden());

    setLangsung("y");
    recorder.clear();
    recorder.directSucceeds = true;
    messages.clear();
    messages.answerYes();
    // Clicks Command11 directly rather than calling runOk, because the frame and its accepted
    // start row are still there from the failed run.
    w->Command11->click();
    EXPECT_EQ(recorder.outputs.at(0).output, platform::ReportOutput::Direct);
    // Answering Yes leaves the flags as the run set them, so the next run would begin with the
    // fourth line.
    EXPECT_EQ(flags(), QStringList({"s", "s", "s", "N", "N"}));
    EXPECT_TRUE(w->Frame7->isHidden());
}

// The preview is the clerk's to use (zoom, PDF) until it closes; only then
// comes the question, and No still takes the run's lines back.
TEST_F(GuestFolioCardPrint, TheQuestionComesWhenThePreviewCloses)
{
    addLines(3);
    // Without the recorder, output goes to a real preview window. The recorder reference is dead
    // from here on, so this test looks only at the window, the messages and the flags.
    recording.reset();
    cashier::tagihan *w = open();
    messages.answerNo();
    runOk(w, "1");
    platform::ReportPreview *preview = nullptr;
    // The print call hands back no pointer to the preview, so it is found among the application's
    // top-level windows. Hidden ones are skipped.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(top); p && p->isVisible())
            preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(flags(), QStringList(3, QStringLiteral("s")));
    // Zooming and saving a PDF must not count as closing: the question is still unasked
    // afterwards.
    preview->zoomIn();
    EXPECT_TRUE(preview->savePdf(file(QStringLiteral("card.pdf"))));
    EXPECT_TRUE(messages.shown.empty());

    preview->close();
    // Qt holds back deleteLater until its event loop runs, and processEvents alone doesn't carry
    // it out, so the deletions are flushed by hand. processEvents then delivers whatever the
    // deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Apakah semua data sudah tercetak dengan benar ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(flags(), QStringList(3, QStringLiteral("N")));
}

// The clerk may close the Guest Folio first: the preview stays open, and
// its closing still asks, and No still takes the lines back.
TEST_F(GuestFolioCardPrint, TheQuestionOutlivesTheFolioWindow)
{
    addLines(3);
    recording.reset();
    cashier::tagihan *w = open();
    messages.answerNo();
    runOk(w, "1");
    // A QPointer turns null when its object is destroyed, so the test can tell whether the preview
    // survived the folio window without touching a dead pointer.
    QPointer<platform::ReportPreview> preview;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(top); p && p->isVisible())
            preview = p;
    ASSERT_NE(preview, nullptr);

    // w must not be used after the close below; folio is what tells whether the window was really
    // destroyed and not just hidden.
    QPointer<cashier::tagihan> folio(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_TRUE(folio.isNull());
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    // Closing the folio window neither asks the question nor undoes the flags. Both wait for the
    // preview.
    EXPECT_EQ(flags(), QStringList(3, QStringLiteral("s")));

    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Apakah semua data sudah tercetak dengan benar ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    // The lines go back to 'N' although the window that started the run no longer exists, so the
    // answer can't depend on that window.
    EXPECT_EQ(flags(), QStringList(3, QStringLiteral("N")));
}

// Covers the check-out card in its two forms: with no lines left to print, and with lines still
// pending.
TEST_F(GuestCardPrint, CheckOutClosingPrintAndClosingBlock)
{
    addLines(2);
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 's'"));
    const cashier::CardClosing closing{QStringLiteral("10:00:00"), QStringLiteral("Tester"), true};
    // Unlike the folio window's run, a check-out card with no unprinted lines is still printed,
    // because the closing block has to go on the card.
    CardPrint run = cashier::PrintCheckOutCard(db(), Folio, QStringLiteral("12"), closing);
    ASSERT_EQ(run.outcome, CardPrint::Printed);
    // Start 12 gives eleven blank rows and no numbered row. They only move the closing block down
    // to the right place.
    EXPECT_EQ(cardNumbers(), blanks(11));
    platform::ReportPages pages = recorder.last().paginate();
    ASSERT_EQ(pages.itemsOf(QStringLiteral("Label37")).size(), 1u);
    // Eleven rows of 240 twips make 2640 below the margin of 1440; with the offsets 45 and 144 the
    // label lands at 4269.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].box.top, 1440 + 45 + 11 * 240 + 144);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].text, QStringLiteral("10:00:00"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label35"))[0].text, QStringLiteral("Tester"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label31"))[0].text, QStringLiteral("Terima kasih atas kunjungan Anda"));
    // The guest's name appears when no bill lines are printed. In the second run, where two lines
    // are printed, this label is absent.
    ASSERT_EQ(pages.itemsOf(QStringLiteral("Label3")).size(), 1u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label3"))[0].text, QStringLiteral("Ani"));
    int vertical = 0;
    for (const char *l : {"Line1", "Line6", "Line3", "Line2"})
        vertical += int(pages.itemsOf(QString::fromLatin1(l)).size());
    EXPECT_EQ(vertical, 4);

    // Both lines become pending again, so the second run prints them on rows 1 and 2 and flags
    // them.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 'N'"));
    run = cashier::PrintCheckOutCard(db(), Folio, QStringLiteral("1"), closing);
    ASSERT_EQ(run.outcome, CardPrint::Printed);
    pages = recorder.last().paginate();
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Label3")).empty());
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Label2")).empty());
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tNo")).size(), 2u);
    EXPECT_EQ(flags(), QStringList({"s", "s"}));
}

// The sheets a card prints, read back from its PDF: a last line stored
// past the sheet (before the settings held it) is held as the settings
// window holds it, so a start past the sheet is refused and prints no
// blank sheet; a bill at the last line the settings take prints on one
// sheet at the margins a new database has, at none and at the most, top or
// bottom; and the check-out card at a new database's settings, its lines
// up to its last line, prints its closing block on that sheet.
TEST_F(GuestCardPrint, EveryCardEndsOnTheSheetItStarts)
{
    // Writes the last recorded report to a PDF and returns its page count together with the path,
    // so that the text can be read as well. A count of 0 means the page-counting tool is missing.
    auto sheets = [this](const char *name) {
        const QString pdf = file(QString::fromLatin1(name));
        EXPECT_TRUE(recorder.last().writePdf(pdf));
        return std::make_pair(testsupport::pdfPages(pdf), pdf);
    };
    const int shippedLast = platform::scalarSql(db(), QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = 'ba'")).toInt();
    const int shippedMiddle = platform::scalarSql(db(), QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = 'bt'")).toInt();
    // The stored last row must agree with what the setup code calculates for the same margins, or
    // a new database would start with a card that doesn't fit.
    ASSERT_EQ(shippedLast, setup::mostBillLastLine(1440, 3000));
    addLines(2);
    // 255 is a legal stored value but too long for the sheet. The run uses 39 instead, as the
    // refusal message shows: 200 is turned down and 38 is taken.
    setCard(255, 255);
    CardPrint run = print(QStringLiteral("200"));
    EXPECT_EQ(run.outcome, CardPrint::Refused);
    EXPECT_EQ(run.message, QStringLiteral("Baris pencetakan tidak boleh melebihi 39"));
    EXPECT_TRUE(recorder.outputs.empty());
    // Two bills starting on row 38 fill rows 38 and 39, the last usable ones, so a limit set one
    // row too high would show up as a second page.
    run = print(QStringLiteral("38"));
    ASSERT_EQ(run.outcome, CardPrint::Printed) << run.message.toStdString();
    // The refusal checks above need no PDF tool and have already run. What follows depends on
    // counting pages, so it is skipped when that can't be done.
    if (sheets("stored.pdf").first == 0)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(sheets("stored.pdf").first, 1);

    for (const auto &[top, bottom] : {std::pair{1440, 3000}, std::pair{0, 0}, std::pair{setup::MostBillMargins, 0},
                                      std::pair{0, setup::MostBillMargins}}) {
        SCOPED_TRACE(std::to_string(top) + " / " + std::to_string(bottom));
        // The last row is worked out again for each pair of margins, and the two bills are placed
        // on the final two rows, where an overflow would show first.
        const int last = setup::mostBillLastLine(top, bottom);
        platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET MA = ?, mb = ?"), {top, bottom});
        setCard(last, 255);
        platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 'N'"));
        run = print(QString::number(last - 1));
        ASSERT_EQ(run.outcome, CardPrint::Printed) << run.message.toStdString();
        // mid counts from 0, so last - 2 is the index of row last - 1. With last 39, it drops 37
        // entries and leaves rows 38 and 39.
        EXPECT_EQ(cardNumbers().mid(last - 2), (QStringList{QString::number(last - 1), QString::number(last)}));
        EXPECT_EQ(sheets("bill.pdf").first, 1);
    }

    // The check-out card at a new database's settings, from its first line
    // to its last.
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET MA = '1440', mb = '3000'"));
    setCard(shippedLast, shippedMiddle);
    // The two bills from before are removed so that the card holds exactly as many lines as it has
    // rows.
    platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
    addLines(shippedLast);
    run = cashier::PrintCheckOutCard(db(), Folio, QStringLiteral("1"),
                                     {QStringLiteral("10:00:00"), QStringLiteral("Tester"), true});
    ASSERT_EQ(run.outcome, CardPrint::Printed) << run.message.toStdString();
    // The rows run from 1 to the last without a gap, so the stored middle setting must put its
    // blank band outside the card.
    EXPECT_EQ(cardNumbers(), numbers(1, shippedLast));
    const auto [count, pdf] = sheets("checkout.pdf");
    EXPECT_EQ(count, 1);
    // A single page isn't enough on its own: the text is read back to show that the closing block
    // is on that page and wasn't dropped.
    const QString page = testsupport::pdfPageText(pdf, 1);
    EXPECT_TRUE(page.contains(QStringLiteral("Waktu C/O")) && page.contains(QStringLiteral("Tester"))
                && page.contains(QStringLiteral("Terima kasih atas kunjungan Anda")))
        << page.toStdString();
}

TEST_F(GuestCardPrint, FolioHeaderReportAlwaysPreviews)
{
    // With this setting the card would go straight to the printer, so a preview here shows that
    // the header report doesn't follow it.
    setLangsung("y");
    // SQLite's total_changes counts the rows changed on this connection since it was opened. An
    // equal count after the print means the report wrote nothing, not even to a work table.
    const int before = platform::scalarSql(db(), QStringLiteral("SELECT total_changes()")).toInt();
    const cashier::FolioParticulars p{Folio, QStringLiteral("101"), Stay, QStringLiteral("Ani"), QString(),
                                      QStringLiteral("17/03/2024")};
    ASSERT_TRUE(cashier::PrintFolioHeader(db(), p));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT total_changes()")).toInt(), before);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Preview);
    EXPECT_EQ(recorder.last().layout().margins().top, 800);
    EXPECT_EQ(recorder.last().layout().margins().left, 600);
    const platform::ReportPages pages = recorder.last().paginate();
    const auto label12 = pages.itemsOf(QStringLiteral("Label12"));
    ASSERT_EQ(label12.size(), 1u);
    EXPECT_EQ(label12[0].fullText, QStringLiteral(": ") + Folio);
    // The position includes the report's own margins: 2184 is 600 plus 1584, and 1988 is 800 plus
    // 1188.
    EXPECT_EQ(label12[0].box.left, 2184);
    EXPECT_EQ(label12[0].box.top, 1988);
    // An empty value still prints its leading colon, so the form keeps its shape.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label44")).at(0).fullText, QStringLiteral(": "));
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("header.pdf"))));
}

// The header page goes on the sheet the card's lines print on later: at
// any left margin the clerk sets for it (lefdt), each word of its column
// heading stands over where its column prints on the card, from the card's
// own margin (within half a blank of the column's left, or a blank after
// the word before where that one reaches past it). A left margin that
// would put a page past the paper's edge is held on the paper, for the
// header page and the two invoices that take it, and so is the header
// page's top margin (topdt).
TEST_F(GuestCardPrint, TheHeaderPageStandsOverTheCardColumnsAndOnThePaperAtEveryMargin)
{
    const QSizeF a4(11906, 16838);
    addLines(1);
    // One printed line is enough to learn where the columns lie, as the left edge of a column is
    // the same on every row.
    ASSERT_EQ(print(QStringLiteral("1")).outcome, CardPrint::Printed);
    const platform::ReportPages card = recorder.last().paginate(a4);
    // The two lists run in parallel: word i of the heading belongs above column i. Both must be
    // changed together when a column is added or moved.
    const QStringList words = {QStringLiteral("No"),    QStringLiteral("Tanggal"),    QStringLiteral("No Bill"),
                               QStringLiteral("Kode"),  QStringLiteral("Keterangan"), QStringLiteral("Jumlah"),
                               QStringLiteral("Saldo"), QStringLiteral("User"),       QStringLiteral("Jam")};
    const char *columns[] = {"tNo", "tTanggal", "tNobill", "tDept", "tKeterangan", "tTotal", "tSaldo", "tKasir", "tJam"};
    // The values include a negative margin, ordinary ones and one far wider than the paper, so
    // both ends of the clamp are reached.
    for (const int lefdt : {-3000, 0, 200, 600, 1397, 1500, 20000}) {
        SCOPED_TRACE("lefdt " + std::to_string(lefdt));
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'lefdt'"), {lefdt});
        platform::Report header = cashier::folioHeaderPage(db());
        const platform::ReportPages pages = header.paginate(a4);
        const platform::PlacedItem heading = pages.itemsOf(QStringLiteral("Label31")).at(0);
        // The text must not have been cut to fit its box, otherwise the words measured below might
        // not all be there.
        ASSERT_EQ(heading.text, heading.fullText);
        const double blank = platform::textAdvance(QStringLiteral(" "), heading.font);
        // Searching on from the previous match keeps the words in order. The leading blank in the
        // search makes it match the start of a word, and stepping over that blank gives the
        // position of the word itself.
        qsizetype from = 0;
        double previousEnd = heading.box.left + platform::textAdvance(words.at(0), heading.font);
        for (int i = 1; i < words.size(); ++i) {
            from = heading.text.indexOf(QStringLiteral(" ") + words.at(i), from);
            ASSERT_GE(from, 0) << words.at(i).toStdString();
            ++from;
            const double at = heading.box.left + platform::textAdvance(heading.text.left(from), heading.font);
            const double column = card.itemsOf(QString::fromLatin1(columns[i])).at(0).box.left;
            // The heading is one string spaced with blanks, so a word can only be placed to the
            // nearest blank. That allows half a blank of error, plus one twip for rounding.
            EXPECT_NEAR(at, std::max(column, previousEnd + blank), blank / 2 + 1) << columns[i];
            previousEnd = at + platform::textAdvance(words.at(i), heading.font);
        }
        for (const platform::ReportLayout &layout :
             {cashier::layouts::CetakDetailTagihan1(), cashier::layouts::CetakTagFull(),
              cashier::layouts::CetakTagFullSimple()}) {
            platform::Report page(layout);
            records::applyLeftMarginSetting(db(), page);
            // For example, lefdt -3000 gives 0, and 20000 gives 11905 less the width of the
            // layout, which puts the right edge exactly on the paper's edge.
            const int left = page.layout().margins().left;
            // A4, 210 mm wide, in whole twips.
            EXPECT_EQ(left, std::clamp(lefdt, 0, 11905 - layout.width())) << layout.name().toStdString();
        }
        for (const platform::PlacedItem &item : pages.items) {
            // Checks the area the item really marks on the paper, rather than only the box it was
            // given.
            const platform::TwipBox ink = platform::inkBox(item);
            EXPECT_GE(ink.left, 0) << item.control.toStdString();
            EXPECT_LE(ink.left + ink.width, a4.width()) << item.control.toStdString();
        }
    }
    // Its top margin too is held so the whole page stays on its one sheet.
    // A4, 297 mm high in whole twips, less the page's bottom margin and bands.
    const int mostTop = 16837 - 700 - (180 + 2520 + 240 + 360 + 360);
    for (const int topdt : {-3000, 0, 800, mostTop, 20000}) {
        SCOPED_TRACE("topdt " + std::to_string(topdt));
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'topdt'"), {topdt});
        // The page is built again in each pass because the setting is read when the page is made.
        const platform::ReportPages pages = cashier::folioHeaderPage(db()).paginate(a4);
        EXPECT_EQ(pages.pageCount, 1);
        for (const platform::PlacedItem &item : pages.items) {
            // Items may not start above the margin in force: 0 for -3000, and 12477 for 20000.
            EXPECT_GE(item.box.top, std::clamp(topdt, 0, mostTop)) << item.control.toStdString();
            EXPECT_LE(item.box.top + item.box.height, a4.height()) << item.control.toStdString();
        }
    }
}

// Runs the check-out card through its window, from opening the frame to the controls going back to
// their first state.
TEST_F(GuestCardPrint, CheckOutWindowOkPrintsAndClosesTheFrame)
{
    addLines(2);
    windows().show(cashier::lunas::Name, handoffs::lunasSetup{Stay, false});
    auto *w = windows().find<cashier::lunas>(cashier::lunas::Name);
    ASSERT_NE(w, nullptr);
    // The button is enabled by hand so that the test can reach the print without going through the
    // rest of the check-out.
    w->Command41->setEnabled(true);
    w->Command41->click();
    w->TBaris->setText(QStringLiteral("20"));
    QTest::keyClick(w->TBaris, Qt::Key_Return);
    ASSERT_TRUE(w->Command11->isEnabled());
    w->Command11->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("DataReport11"));
    // Unlike the Guest Folio window, this one doesn't ask whether the print came out right; the
    // lines are flagged and stay so.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(flags(), QStringList({"s", "s"}));
    EXPECT_TRUE(w->Frame7->isHidden());
    EXPECT_TRUE(w->Command41->isEnabled());
    EXPECT_FALSE(w->Command11->isEnabled());
}

} // namespace
