// The registration form of the reservation window's Form Reg: the values,
// the room type line, the amounts, the growing note, the logo rule and the
// refusal of an unknown reservation.
#include "frontoffice/isireservasi.h"

#include "bookings.h"
#include "core/loginstate.h"
#include "frontoffice/registration.h"
#include "handoffs/isireservasi.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/reportoutput.h"
#include "handoffs/isireservasi.h"
#include "platform/windowregistry.h"
#include "support/boundedboxes.h"
#include "support/fixture.h"
#include "support/layoutcheck.h"
#include "support/login.h"
#include "support/pdftext.h"
#include "support/placed.h"
#include "support/rows.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <optional>

using bookings::booking;
using frontoffice::isireservasi;
using platform::windows;
using testsupport::firstText;

namespace {

// Sets up one reservation with one room and one room type, so every printed value can be traced to
// a line in SetUp. The tests change single columns, print through the window's own button, and
// then read the laid-out pages or the PDF written from them.
class RegistrationFormTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        exec(QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR', alamat = 'Jl. Raya 1', telp = '0361'"));
        exec(QStringLiteral("DELETE FROM tipekamar"));
        // The doubled quote is SQL for one apostrophe, so the code is D'X. Together with the
        // reservation number RV'1 it makes the form's lookups fail if they paste values into SQL
        // unescaped.
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe) VALUES ('D''X', 'Deluxe')"));
        exec(QStringLiteral("DELETE FROM kamar"));
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "D'X", .lokasi = "L1", .Harga = 0, .Status = "VC",
                                       .keterangan = "-", .nokey = "K101", .smoking = "Y", .block = ""});
        exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('jaminan', 'remark')"));
        exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('jaminan', 0, '-')"));
        // The note's text is kept in nilai2 and its two line breaks make three lines; the deposit
        // row above uses nilai, the number, instead.
        exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('remark', 0, ?)"),
             {QStringLiteral("Check out time is 12:00.\nNo smoking in the bathroom.\nThe hotel keeps no valuables.")});
        // Logo off by default, so tests that do not deal with the picture print without it.
        logoRow("n");
        // The name given here is the one the form prints as the user, in LblNama and Label88.
        // Every right is set to '1'.
        testsupport::logIn(QStringLiteral("Rina"), QStringLiteral("07"),
                                             QString(core::LoginState::RightCount, QLatin1Char('1')));
        records::Reservation r = booking("RV'1", "Ani", 10);
        r.nokamar = QStringLiteral("101");
        r.idtravel = QStringLiteral("TRV01");
        // Left empty so that the form has a travel code without a name to print beside it.
        r.namatravel = QString();
        records::addReservation(db(), r);
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }
    // Removes the old row first, so at most one logo row exists. A null pointer leaves none at
    // all, which the form treats differently from "n".
    void logoRow(const char *tampil)
    {
        exec(QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
        if (tampil)
            exec(QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', ?)"),
                 {QString::fromLatin1(tampil)});
    }
    // Opens the reservation as the Booking List's Edit does and clicks Form Reg.
    platform::ReportPages print(const QString &norsv = QStringLiteral("RV'1"),
                               std::optional<platform::Money> rate = std::nullopt)
    {
        // Reads the reservation from the database as it is now, so tests must change the tables
        // before they call this.
        isireservasi *w = isireservasi::openForEdit(norsv, false);
        EXPECT_TRUE(w->Command8->isEnabled());
        w->txtRevSblm->clear(); // it only shows the number the window holds
        // The rate reaches the window as a hand-off carrying its own reservation number, not
        // through a field. Without a rate nothing is delivered.
        if (rate)
            platform::windows().deliver(isireservasi::Name, handoffs::isireservasiDailyTotal{w->reservationNumber(), *rate});
        // Clears earlier reports, so an empty list after the click means that this click printed
        // nothing; the caller then gets empty pages.
        recorder.clear();
        w->Command8->click();
        if (recorder.outputs.empty())
            return {};
        EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Preview);
        return recorder.last().paginate();
    }

    // Keeps the last report after print() has returned, so a test can still write the same form to
    // a PDF or check its layout.
    platform::ReportRecorder recorder;
};

TEST_F(RegistrationFormTest, TheFormShowsTheReservationTheRoomTypeTheAmountsAndTheGrowingNote)
{
    const platform::ReportPages pages = print(QStringLiteral("RV'1"), platform::Money::fromWhole(1250000));
    ASSERT_EQ(pages.pageCount, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(recorder.last().layout().previewTitle(), QStringLiteral("Registration Form"));
    EXPECT_EQ(firstText(pages, "Label1"), QStringLiteral("HOTEL MAWAR"));
    EXPECT_EQ(firstText(pages, "Label2"), QStringLiteral("Jl. Raya 1"));
    EXPECT_EQ(firstText(pages, "Label92"), QStringLiteral("0361"));
    EXPECT_EQ(firstText(pages, "Label3"), QStringLiteral("RV'1"));
    EXPECT_EQ(firstText(pages, "Label8"), QStringLiteral("101"));
    // Built from two lookups: the room's type code D'X gives "Deluxe", and its smoking flag "Y"
    // gives "SMOKING".
    EXPECT_EQ(firstText(pages, "Label28"), QStringLiteral("Deluxe / SMOKING"));
    // The separator is printed even though the travel name is empty.
    EXPECT_EQ(firstText(pages, "Label16"), QStringLiteral("TRV01 / "));
    EXPECT_EQ(firstText(pages, "Label91"), QStringLiteral("1,250,000"));
    // The deposit is 0 in SetUp, and a zero amount prints as nothing, not as "0".
    EXPECT_EQ(firstText(pages, "Label75"), QString());
    EXPECT_EQ(firstText(pages, "Label6"), platform::shortDateText(QDate(2024, 3, 10)));
    EXPECT_EQ(firstText(pages, "LblNama"), QStringLiteral("Rina"));
    EXPECT_EQ(firstText(pages, "Label88"), QStringLiteral("Rina"));
    EXPECT_EQ(firstText(pages, "Label89"), QStringLiteral("Ani"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Image1")).size(), 0u);

    // The three-line note grows past one line and pushes the footer down.
    const auto note = pages.itemsOf(QStringLiteral("Label15"));
    ASSERT_EQ(note.size(), 1u);
    // text is what the box shows and fullText is what it was given, so equality means that nothing
    // was cut.
    EXPECT_EQ(note.front().text, note.front().fullText);
    // The limit is 495, three times 165, so a box that kept the height of a single line would
    // fail.
    EXPECT_GT(note.front().box.height, 3 * 165);
    const auto printedBy = pages.itemsOf(QStringLiteral("LblNama"));
    ASSERT_EQ(printedBy.size(), 1u);
    // The first item of the footer must start at or below the note's lower edge; a footer that
    // stayed in place would be printed over.
    EXPECT_GE(printedBy.front().box.top, note.front().box.top + note.front().box.height);

    QString why;
    ASSERT_TRUE(recorder.last().writePdf(file(QStringLiteral("form.pdf")), &why)) << why.toStdString();
}

// The guest's identity number and phones as typed: each whole on paper, as
// a reader finds it in the written PDF.
TEST_F(RegistrationFormTest, TheIdentityNumberAndThePhonesPrintWhole)
{
    const QString identity = QStringLiteral("3273012345678901");
    const QString phones = QStringLiteral("022-4201234 / 022-4201235 / 0812-2000-1111");
    // The update has no WHERE clause; the form under test prints RV'1 like the others.
    exec(QStringLiteral("UPDATE reservasi SET identitas = 'KTP', noid = ?, telp = ?"), {identity, phones});
    const platform::ReportPages pages = print();
    for (const char *control : {"Label13", "Label21"}) {
        const auto items = pages.itemsOf(QString::fromLatin1(control));
        ASSERT_EQ(items.size(), 1u) << control;
        EXPECT_EQ(items.front().text, items.front().fullText) << control;
    }
    EXPECT_EQ(firstText(pages, "Label13"), QStringLiteral("KTP / ") + identity);
    EXPECT_EQ(firstText(pages, "Label21"), phones);

    const QString pdf = file(QStringLiteral("identity.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    const QStringList read = testsupport::pdfWords(pdf);
    // Skips only the PDF part: the checks on the laid-out pages have already run and their
    // failures still count.
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString joined = read.join(QLatin1Char(' '));
    // The number must be found as one unbroken word, exactly once. The phones contain blanks, so
    // they are looked for in the joined text instead.
    EXPECT_EQ(read.count(identity), 1) << joined.toStdString();
    EXPECT_TRUE(joined.contains(QStringLiteral("KTP / ") + identity)) << joined.toStdString();
    EXPECT_TRUE(joined.contains(phones)) << joined.toStdString();
}

// The hotel at its longest, as the hotel window takes it: a name of
// forty-two wide letters, a long address and three phone numbers, and a
// segment code of ten letters. The name is set smaller (wrapped at its
// blanks where it must), the phones and the code print whole, and a reader
// finds each in the written PDF.
TEST_F(RegistrationFormTest, TheHotelsNamePhonesAndTheSegmentPrintWhole)
{
    const QString name = QStringLiteral("HOTEL WWWWWWWW MMMMMMMM WWWWWWW MMMMMMMMMM");
    // Guards the test data: a shorter name after an edit would no longer test the longest case.
    ASSERT_EQ(name.size(), 42);
    const QString phones = QStringLiteral("022-4201234 / 022-4201235 / 0812-2000-1111");
    exec(QStringLiteral("UPDATE hotelid SET nama = ?, alamat = ?, telp = ?"),
         {name, QStringLiteral("JL. JENDERAL GATOT SUBROTO KAVLING 52 BANDUNG"), phones});
    // Both codes have ten letters, but W is among the widest, so the second needs more room in a
    // proportional font than the first.
    for (const QString &segment : {QStringLiteral("GOVERNMENT"), QStringLiteral("WWWWWWWWWW")}) {
        SCOPED_TRACE(segment.toStdString());
        exec(QStringLiteral("UPDATE reservasi SET segmen = ?"), {segment});
        const platform::ReportPages pages = print();
        for (const char *control : {"Label1", "Label92", "Label30"}) {
            const auto items = pages.itemsOf(QString::fromLatin1(control));
            ASSERT_EQ(items.size(), 1u) << control;
            EXPECT_EQ(items.front().text, items.front().fullText) << control;
        }
        // A size below 14 shows that the name was made to fit by shrinking and not by cutting.
        EXPECT_LT(pages.itemsOf(QStringLiteral("Label1")).front().font.size, 14);
        EXPECT_EQ(testsupport::printFaults(recorder.last()), QStringList());

        const QString pdf = file(QStringLiteral("hotel.pdf"));
        ASSERT_TRUE(recorder.last().writePdf(pdf));
        const QStringList lines = testsupport::pdfLines(pdf);
        if (lines.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        const QString read = lines.join(QLatin1Char('\n'));
        // Turns each run of blanks and line breaks into one blank, so a name wrapped at its blanks
        // is still found. The phones and the segment are searched in the unchanged lines, so each
        // of them must stand on a single line.
        const QString words = QStringList(read.split(QRegularExpression(QStringLiteral("\\s+")))).join(' ');
        EXPECT_TRUE(words.contains(name)) << read.toStdString();
        EXPECT_TRUE(read.contains(phones)) << read.toStdString();
        EXPECT_TRUE(read.contains(QStringLiteral("Segmen : ") + segment)) << read.toStdString();
    }
}

TEST_F(RegistrationFormTest, SmokingNoRoomAmountsAndUnknownNumbers)
{
    // Of the values tested, only "Y" prints as smoking; "N", an empty flag and an unknown letter
    // all give NON SMOKING.
    for (const char *smoking : {"N", "", "x"}) {
        exec(QStringLiteral("UPDATE kamar SET smoking = ?"), {QString::fromLatin1(smoking)});
        EXPECT_EQ(firstText(print(), "Label28"), QStringLiteral("Deluxe / NON SMOKING")) << smoking;
        // Closes the window so that the next round opens a new one and keeps nothing from the
        // last.
        windows().close(isireservasi::Name);
    }

    exec(QStringLiteral("UPDATE tambahan2 SET nilai = 1500000 WHERE kode = 'jaminan'"));
    exec(QStringLiteral("UPDATE reservasi SET nokamar = '-'"));
    // The reverse of the first test's amounts: the deposit is now 1500000 and prints as
    // "1,500,000", while a delivered rate of zero prints as nothing.
    const platform::ReportPages noRoom = print(QStringLiteral("RV'1"), platform::Money());
    EXPECT_EQ(firstText(noRoom, "Label8"), QStringLiteral("-"));
    // A room of '-' prints as it stands but has no type to look up, so the whole type line is
    // empty, including its separator.
    EXPECT_EQ(firstText(noRoom, "Label28"), QString());
    EXPECT_EQ(firstText(noRoom, "Label75"), QStringLiteral("1,500,000"));
    EXPECT_EQ(firstText(noRoom, "Label91"), QString());

    // The reservation went meanwhile: refused, no preview.
    isireservasi *w = windows().find<isireservasi>(isireservasi::Name);
    exec(QStringLiteral("DELETE FROM reservasi"));
    recorder.clear();
    messages.clear();
    w->Command8->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Tidak bisa dicetak !")});
    EXPECT_TRUE(recorder.outputs.empty());
}

TEST_F(RegistrationFormTest, TheLogoForLowerCaseYAndForNoLogoRow)
{
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // A real picture has to exist on disk, or the cases that expect a logo would print none.
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    const struct {
        const char *tampil;
        bool placed;
    } cases[] = {{"y", true}, {nullptr, true}, {"n", false}, {"Y", false}};
    for (const auto &c : cases) {
        logoRow(c.tampil);
        EXPECT_EQ(print().itemsOf(QStringLiteral("Image1")).size(), c.placed ? 1u : 0u)
            << (c.tampil ? c.tampil : "no row");
        windows().close(isireservasi::Name);
    }
    // A file that does not load leaves the place empty; the form still prints.
    logoRow("y");
    QFile::remove(logo);
    const platform::ReportPages pages = print();
    EXPECT_EQ(firstText(pages, "Label3"), QStringLiteral("RV'1"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Image1")).size(), 0u);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A clerk's note prints on the lines its box has, set smaller where it
// must; one that goes on past them ends with the mark that says so, and a
// reader finds on paper what the form shows, never a note cut without it.
TEST_F(RegistrationFormTest, TheNotePrintsWholeOrMarkedWhereItGoesOn)
{
    for (const QString &note : {testsupport::VipNote, testsupport::noteStoredLonger()}) {
        SCOPED_TRACE(note.size());
        exec(QStringLiteral("UPDATE reservasi SET catatan = ?"), {note});
        const platform::ReportPages pages = print();
        const auto items = pages.itemsOf(QStringLiteral("Label26"));
        ASSERT_EQ(items.size(), 1u);
        const platform::PlacedItem &item = items.front();
        // The first note has to fit completely, at a smaller size if needed; the other is too long
        // for the box and must end with the mark.
        if (note == testsupport::VipNote) {
            EXPECT_EQ(item.text, note);
        } else {
            EXPECT_TRUE(item.wraps);
            EXPECT_TRUE(item.text.endsWith(platform::GoesOnMark)) << item.text.toStdString();
            // chopped(1) takes off the mark, and what is left must be the beginning of the stored
            // note. A note "ABCDEF" shown as "ABC" plus the mark passes; one with letters missing
            // before the mark does not.
            EXPECT_TRUE(note.startsWith(item.text.chopped(1))) << item.text.toStdString();
        }
        // Label26 is named here because a marked cut is expected in it; its text is judged by the
        // checks above.
        EXPECT_EQ(testsupport::printFaults(recorder.last(), {QStringLiteral("Label26")}), QStringList());

        const QString pdf = file(QStringLiteral("note.pdf"));
        ASSERT_TRUE(recorder.last().writePdf(pdf));
        // Reads only the area that the note's ink covers on its page, so neighbouring labels do
        // not mix into the text that is compared.
        const platform::TwipBox ink = platform::inkBox(item);
        const QString read = testsupport::pdfTextIn(pdf, item.page, ink.left, ink.top, ink.width, ink.height);
        // A null string means the tool is missing, while an empty one means that nothing was found
        // there. Testing isNull lets the second case fail in the comparison below and not be
        // skipped.
        if (read.isNull())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_EQ(read, item.text);
    }
}

} // namespace
